#!/usr/bin/env bash
# Runs tests under Wine with ctest, as ctest alone would, but for one known fault of Wine: now and
# then Wine's server drops a program as it starts, before any of its code runs, and the program
# says only "wine client error:<thread>: recvmsg: Connection reset by peer" (or the same error
# on another call of that connection, or "Broken pipe"). A test that failed with that in its
# output is run once more (twice at most), and this script says so. Any other failure fails at
# once, with no second run, and so does a test that fails again without that error.
#
#   scripts/ctest-wine.sh <ctest arguments...>      e.g. scripts/ctest-wine.sh --preset windows
#
# The arguments choose the tests of the first run (a preset, a build folder, filters); the
# second runs add only the names of the tests to run again.
set -euo pipefail

maximo_execucoes=3
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# Reads a JUnit file of ctest and prints one line per failed test: "wine <name>" when its output
# holds Wine's start-up error, "falha <name>" otherwise.
falhas_de() {
    python3 - "$1" <<'PYTHON'
import re
import sys
import xml.etree.ElementTree as ElementTree

ERRO_WINE = re.compile(r"wine client error:[0-9a-fA-F]*: [^\n]*"
                       r"(Connection reset by peer|Broken pipe)")
for caso in ElementTree.parse(sys.argv[1]).getroot().iter("testcase"):
    if caso.get("status") != "fail":
        continue
    saida = "".join(caso.find("system-out").itertext()) if caso.find("system-out") is not None \
        else ""
    print(("wine " if ERRO_WINE.search(saida) else "falha ") + caso.get("name"))
PYTHON
}

# The ctest filter that matches exactly these test names.
filtro_de() {
    python3 -c 'import re, sys; print("^(" + "|".join(map(re.escape, sys.argv[1:])) + ")$")' "$@"
}

argumentos=("$@")
filtro=()
for ((execucao = 1; ; execucao++)); do
    junit="$trabalho/execucao$execucao.xml"
    if ctest "${argumentos[@]}" "${filtro[@]}" --output-junit "$junit"; then
        if ((execucao > 1)); then
            echo "== Passaram na execução $execucao os testes que o Wine derrubou ao iniciar."
        fi
        exit 0
    fi
    if [[ ! -s "$junit" ]]; then
        echo "== ctest falhou sem relatório dos testes." >&2
        exit 1
    fi
    mapfile -t falhas < <(falhas_de "$junit")
    de_novo=()
    outras=()
    for falha in "${falhas[@]}"; do
        case "$falha" in
            "wine "*) de_novo+=("${falha#wine }") ;;
            *) outras+=("${falha#falha }") ;;
        esac
    done
    if ((${#outras[@]} > 0)); then
        echo "== Falharam (sem o erro de início do Wine; não são executados de novo):" >&2
        printf '     %s\n' "${outras[@]}" >&2
        exit 1
    fi
    if ((${#de_novo[@]} == 0)); then
        echo "== ctest falhou sem que um teste falhasse (um teste não executado?)." >&2
        exit 1
    fi
    if ((execucao >= maximo_execucoes)); then
        echo "== O Wine derrubou ao iniciar, em $execucao execuções seguidas:" >&2
        printf '     %s\n' "${de_novo[@]}" >&2
        exit 1
    fi
    echo "== O Wine derrubou ao iniciar (\"wine client error ... Connection reset by peer\");"
    echo "   executando de novo só estes:"
    printf '     %s\n' "${de_novo[@]}"
    filtro=(-R "$(filtro_de "${de_novo[@]}")")
done
