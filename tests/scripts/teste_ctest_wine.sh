#!/usr/bin/env bash
# scripts/ctest-wine.sh over a project whose tests fail as Wine drops a program at its start,
# or on their own: only the first are run again, and the script says so.
#   teste_ctest_wine.sh <ctest-wine.sh> <cmake> <work folder>
set -uo pipefail
script=$1 cmake=$2 trabalho=$3
rm -rf "$trabalho"
mkdir -p "$trabalho/projeto"
cat >"$trabalho/projeto/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(ctest_wine NONE)
enable_testing()
set(marca ${CMAKE_BINARY_DIR}/derrubado)
add_test(NAME passa COMMAND sh -c "echo '[  PASSED  ] 3 tests.'")
# Dropped by Wine at its first start only (the names hold characters that a filter must escape).
add_test(NAME derrubado.uma+vez COMMAND sh -c
         "if [ -e ${marca} ]; then echo ok; else touch ${marca}; echo 'wine client error:2c: recvmsg: Connection reset by peer' >&2; exit 1; fi")
add_test(NAME derrubado_sempre COMMAND sh -c
         "echo 'wine client error:34: read: Connection reset by peer'; exit 1")
add_test(NAME falha_propria COMMAND sh -c
         "echo 'Expected equality of these values: recvmsg'; exit 1")
CMAKE
"$cmake" -S "$trabalho/projeto" -B "$trabalho/build" >/dev/null || exit 1

falhou=0
# confere <name> <expected exit status> <text the output must hold> <ctest arguments...>
confere() {
    local nome=$1 esperado=$2 texto=$3 saida=0
    shift 3
    rm -f "$trabalho/build/derrubado"
    "$script" --test-dir "$trabalho/build" "$@" >"$trabalho/$nome.log" 2>&1 || saida=$?
    if [[ $saida -ne $esperado ]] || ! grep -qF -- "$texto" "$trabalho/$nome.log"; then
        echo "FAILED: $nome: exit status $saida (expected $esperado), output:"
        sed 's/^/    /' "$trabalho/$nome.log"
        falhou=1
    else
        echo "ok: $nome"
    fi
}
# Starts of a test in a log.
inicios() { grep -c "Start .*: $1\$" "$trabalho/$2.log"; }

confere derrubado-uma-vez 0 "executando de novo" -R 'passa|derrubado\.uma'
[[ $(inicios 'derrubado\.uma+vez' derrubado-uma-vez) == 2 && $(inicios passa derrubado-uma-vez) == 1 ]] ||
    { echo "FAILED: only the dropped test runs again, once"; falhou=1; }

confere falha-propria 1 "falha_propria" -R 'passa|derrubado\.uma|falha_propria'
[[ $(inicios 'derrubado\.uma+vez' falha-propria) == 1 && $(inicios falha_propria falha-propria) == 1 ]] ||
    { echo "FAILED: beside a failure of its own, nothing runs again"; falhou=1; }

confere derrubado-sempre 1 "em 3 execuções seguidas" -R derrubado_sempre
[[ $(inicios derrubado_sempre derrubado-sempre) == 3 ]] ||
    { echo "FAILED: a test dropped every time runs three times"; falhou=1; }

confere tudo-passa 0 "100% tests passed" -R passa
exit $falhou
