#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) and
# runs each one for a while over a copy of its seed corpus, one after another.
#
#   scripts/fuzz.sh [seconds per target] [target...]
#
#   seconds   how long each target runs (default 60)
#   target    carga, archive, importacao, listas, sugestoes, correcao (default: all six)
#
# Environment:
#   QUENVARA_FUZZ_CORPUS  a folder where each target's grown corpus is kept between runs
#                         (<folder>/<target>); by default a temporary copy is used and thrown
#                         away, so the committed seeds in fuzz/corpus never change.
#   QUENVARA_FUZZ_ARGS    more libFuzzer options, for instance "-max_len=65536".
#
# An input that crashes a target, breaks one of its checks, runs out of time or allocates more
# than the limits is kept in build-fuzz/achados/ and the script fails.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

segundos=${1:-60}
shift || true
alvos=("$@")
if ((${#alvos[@]} == 0)); then
    alvos=(carga archive importacao listas sugestoes correcao)
fi
if ! [[ "$segundos" =~ ^[0-9]+$ ]]; then
    echo "Uso: scripts/fuzz.sh [segundos por alvo] [alvo...]" >&2
    exit 2
fi

nucleos=$(nproc 2>/dev/null || echo 2)
((nucleos > 2)) && nucleos=2
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUENVARA_FUZZ=ON -DQUENVARA_DESKTOP=OFF \
    -DQUENVARA_TESTS=OFF -DQUENVARA_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$nucleos"

achados="$raiz/build-fuzz/achados"
mkdir -p "$achados"
trabalho=$(mktemp -d "${TMPDIR:-/tmp}/quenvara-fuzz.XXXXXX")
trap 'rm -rf "$trabalho"' EXIT

falhas=0
for alvo in "${alvos[@]}"; do
    programa="$raiz/build-fuzz/bin/fuzz_$alvo"
    if [[ ! -x "$programa" || ! -d "$raiz/fuzz/corpus/$alvo" ]]; then
        echo "Alvo desconhecido: $alvo" >&2
        exit 2
    fi
    if [[ -n "${QUENVARA_FUZZ_CORPUS:-}" ]]; then
        corpus="$QUENVARA_FUZZ_CORPUS/$alvo"
        mkdir -p "$corpus"
    else
        corpus="$trabalho/corpus-$alvo"
        mkdir -p "$corpus"
    fi
    cp -n "$raiz/fuzz/corpus/$alvo/"* "$corpus/" 2>/dev/null || true
    # The targets write their files under a private temporary folder of their own.
    temporario="$trabalho/tmp-$alvo"
    mkdir -p "$temporario"

    echo "== fuzz_$alvo: ${segundos}s"
    registro="$trabalho/$alvo.log"
    # Memory: 2 GiB in all, and no single allocation above 256 MiB; an input of a few kilobytes
    # that makes the program ask for more is a finding.
    # shellcheck disable=SC2086
    if TMPDIR="$temporario" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$programa" "$corpus" -max_total_time="$segundos" -timeout=20 \
        -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
        -artifact_prefix="$achados/$alvo-" ${QUENVARA_FUZZ_ARGS:-} >"$registro" 2>&1; then
        grep -E '^#[0-9]+[[:space:]]+DONE' "$registro" | tail -1 || true
        grep -E '^stat::number_of_executed_units' "$registro" || true
    else
        falhas=$((falhas + 1))
        tail -60 "$registro"
        echo "** fuzz_$alvo encontrou um problema; a entrada ficou em $achados/" >&2
    fi
    if [[ -n "$(ls -A "$temporario")" ]]; then
        echo "** fuzz_$alvo deixou arquivos na pasta temporária:" >&2
        ls -la "$temporario" >&2
        falhas=$((falhas + 1))
    fi
done

if ((falhas > 0)); then
    echo "== Fuzzing: $falhas problema(s)." >&2
    exit 1
fi
echo "== Fuzzing: nenhum problema."
