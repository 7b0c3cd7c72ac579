#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   1. the whole project (core, command line, desktop) with warnings as errors;
#   2. the core and its tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the record loading, which reads ahead on a second thread, under ThreadSanitizer;
#   4. everything built for Windows and run under Wine: the core's and the desktop program's
#      tests, quenvara-cli on the examples, the installer and the installed programs on a
#      virtual display (Qt for Windows is built first when this machine has none: once, 30 to
#      40 minutes on two idle cores);
#   5. the fuzz targets (clang, libFuzzer), each for about a minute over its seed corpus (20
#      seconds on the run that has just built Qt for Windows).
# The heavy tests (label "pesado", see tests/CMakeLists.txt) are left out of stages 2 and 3.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

"$raiz/scripts/instalar-dependencias.sh"

nucleos=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export CTEST_OUTPUT_ON_FAILURE=1

echo "== Compilação completa (avisos como erros)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENVARA_WERROR=ON >/dev/null
cmake --build build -j "$nucleos"
ctest --test-dir build -j "$nucleos" --timeout 600

echo "== Núcleo com AddressSanitizer e UndefinedBehaviorSanitizer"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVARA_WERROR=ON \
    -DQUENVARA_SANITIZE=ON -DQUENVARA_DESKTOP=OFF >/dev/null
cmake --build build-san -j "$nucleos"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-san -j "$nucleos" --timeout 900 -L core -LE pesado

echo "== Carga de registros com ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVARA_WERROR=ON \
    -DQUENVARA_SANITIZE_THREADS=ON -DQUENVARA_DESKTOP=OFF >/dev/null
cmake --build build-tsan -j "$nucleos" --target testes_threads
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$nucleos" --timeout 900 -L threads \
    -LE pesado

# A first run on a machine builds Qt for Windows too (30 to 40 minutes): the fuzzing then takes
# a shorter turn per target, so that the whole run keeps within CI's time.
qt_windows=$("$raiz/scripts/qt-windows.sh" --pasta)
fuzz_padrao=60
[[ -f "$qt_windows/.quenvara-qt-completo" ]] || fuzz_padrao=20

"$raiz/scripts/testar-windows.sh"

segundos=${QUENVARA_FUZZ_SEGUNDOS:-$fuzz_padrao}
echo "== Fuzzing: cada alvo por ${segundos} segundos"
"$raiz/scripts/fuzz.sh" "$segundos"

echo "== Todos os testes passaram."
