#!/usr/bin/env bash
# Builds everything for 64-bit Windows (MinGW-w64, preset "windows", folder build-windows) and
# runs it under Wine:
#   0. Qt for Windows, when this machine has none yet (scripts/qt-windows.sh: once, 30 to 40
#      minutes on two idle cores; afterwards found in its cache folder);
#   1. the whole core test suite, and the desktop tests (offscreen platform);
#   2. quenvara-cli on the shipped examples: verificar, gerar, extrair, listas mostrar and
#      listas empacotar, in folders whose names have accents. When the Linux build (build/) is
#      there, the import file and Listas.lst must come out byte for byte as it writes them;
#   3. the installer and the portable .zip (scripts/instalador.sh), and the installed programs
#      on a virtual display (scripts/testar-windows-instalado.sh).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

for programa in x86_64-w64-mingw32-g++-posix wine winepath makensis Xvfb; do
    if ! command -v "$programa" >/dev/null; then
        echo "Falta $programa: execute scripts/instalar-dependencias.sh como root." >&2
        exit 1
    fi
done

export WINEDEBUG=-all
export CTEST_OUTPUT_ON_FAILURE=1

# The Wine prefix is made on the first start (it takes a few seconds, once).
wineboot --init >/dev/null 2>&1 || true

QUENVARA_QT_WINDOWS=$("$raiz/scripts/qt-windows.sh" | tail -1)
export QUENVARA_QT_WINDOWS

echo "== Windows: compilação cruzada com MinGW-w64"
cmake --preset windows >/dev/null
cmake --build --preset windows

echo "== Windows: testes do núcleo e do programa de janelas no Wine"
# Now and then Wine's server drops a program as it starts ("wine client error: recvmsg:
# Connection reset by peer") before any of its code runs: ctest-wine.sh runs such a test once
# more and says so. Any other failure fails the stage at once.
"$raiz/scripts/ctest-wine.sh" --preset windows

echo "== Windows: quenvara-cli nos exemplos, no Wine"
cli="$raiz/build-windows/bin/quenvara-cli.exe"
exemplos="$raiz/data/exemplos"
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
exportacao="$trabalho/Exportação"
extraidos="$trabalho/Extraído"
mkdir -p "$exportacao"

falhou=0
# Runs quenvara-cli with its paths in Windows form; stdout and stderr go to files.
#   executa <name> <expected exit status> <arguments...>
executa() {
    local nome=$1 esperado=$2 saida=0
    shift 2
    wine "$cli" "$@" >"$trabalho/$nome.out" 2>"$trabalho/$nome.err" || saida=$?
    if [[ $saida -ne $esperado ]]; then
        echo "FALHOU: $nome terminou com $saida (esperado $esperado)"
        sed 's/^/    /' "$trabalho/$nome.out" "$trabalho/$nome.err"
        falhou=1
    else
        echo "ok: $nome"
    fi
}
# Fails unless file $2 holds the text $3.
contem() {
    if ! grep -qF -- "$3" "$2"; then
        echo "FALHOU: $1: \"$3\" não está em $(basename "$2")"
        falhou=1
    fi
}
janelas() { winepath -w "$1" 2>/dev/null; }

executa verificar-validas 0 verificar "$(janelas "$exemplos/vendas_validas.csv")"
contem verificar-validas "$trabalho/verificar-validas.out" "Erros: 0"
executa verificar-erros 1 verificar "$(janelas "$exemplos/vendas_com_erros.csv")"
contem verificar-erros "$trabalho/verificar-erros.out" "(código 3)"

executa gerar 0 gerar "$(janelas "$exemplos/vendas_validas.csv")" "$(janelas "$exportacao")"
vld="$exportacao/TORVANEXA_20_03_2024.vld"
[[ -f "$vld" ]] || { echo "FALHOU: gerar não criou $(basename "$vld")"; falhou=1; }

executa extrair 0 extrair "$(janelas "$vld")" "$(janelas "$extraidos")"
contem extrair "$trabalho/extrair.out" "temp.6"
[[ -f "$extraidos/temp.1" ]] || { echo "FALHOU: extrair não criou temp.1"; falhou=1; }

executa listas-mostrar 0 listas mostrar
contem listas-mostrar "$trabalho/listas-mostrar.out" "== Paises"
executa listas-empacotar 0 listas empacotar "$(janelas "$raiz/data/listas")" \
    "$(janelas "$trabalho/Listas ç.lst")"
executa listas-mostrar-empacotadas 0 listas mostrar --listas "$(janelas "$trabalho/Listas ç.lst")"
if ! cmp -s "$trabalho/listas-mostrar.out" "$trabalho/listas-mostrar-empacotadas.out"; then
    echo "FALHOU: as listas empacotadas diferem das do Listas.lst do programa"
    falhou=1
fi

# The same files as the Linux build writes them.
linux="$raiz/build/bin/quenvara-cli"
if [[ -x "$linux" ]]; then
    mkdir -p "$trabalho/linux"
    "$linux" gerar "$exemplos/vendas_validas.csv" "$trabalho/linux" >/dev/null
    "$linux" listas empacotar "$raiz/data/listas" "$trabalho/linux/Listas.lst"
    if cmp -s "$vld" "$trabalho/linux/TORVANEXA_20_03_2024.vld" &&
        cmp -s "$trabalho/Listas ç.lst" "$trabalho/linux/Listas.lst"; then
        echo "ok: arquivo de importação e Listas.lst iguais aos da compilação Linux"
    else
        echo "FALHOU: os arquivos gerados no Windows diferem dos gerados no Linux"
        falhou=1
    fi
fi

# Copies of the program adding to the same lists at once, each under the lists' lock (on
# Windows a file only one program may hold): none loses what another added.
cp "$raiz/build-windows/bin/Listas.lst" "$trabalho/Listas ç.lst"
for i in 1 2 3 4 5 6; do
    wine "$cli" listas incluir Marcas "MARCA $i" --listas "$(janelas "$trabalho/Listas ç.lst")" \
        >/dev/null 2>&1 &
done
wine "$cli" listas mesclar "$(janelas "$trabalho/Listas ç.lst")" \
    --listas "$(janelas "$trabalho/Listas ç.lst")" >/dev/null 2>&1 &
wait
executa listas-juntas 0 listas mostrar --listas "$(janelas "$trabalho/Listas ç.lst")"
for i in 1 2 3 4 5 6; do
    contem listas-juntas "$trabalho/listas-juntas.out" "MARCA $i"
done

executa versao 0 --version
contem versao "$trabalho/versao.out" "quenvara-cli "

if ((falhou)); then
    echo "== Windows: houve falhas."
    exit 1
fi

"$raiz/scripts/instalador.sh"
"$raiz/scripts/testar-windows-instalado.sh"
echo "== Windows: tudo certo."
