#!/usr/bin/env bash
# Builds what a clerk gets on Windows, in build-windows/:
#   Quenvara-<versão>-instalador.exe   the installer (NSIS): for the current user, without an
#                                      administrator, into %LOCALAPPDATA%\Programs\Quenvara
#   Quenvara-<versão>-portatil.zip     the same folder, to unpack and run anywhere writable
#   pacote/Quenvara/                   that folder: quenvara.exe, quenvara-cli.exe, Listas.lst,
#                                      the Qt and MinGW DLLs, the plugins and Qt's translation
# Qt for Windows is built first when this machine has none yet (scripts/qt-windows.sh: 30 to
# 40 minutes on two idle cores, once); then the programs (preset "windows"). The folder is checked by the
# dependency listing of its files (scripts/conferir-dlls.sh) before it is packed.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

for programa in makensis x86_64-w64-mingw32-objdump x86_64-w64-mingw32-strip wine; do
    if ! command -v "$programa" >/dev/null; then
        echo "Falta $programa: execute scripts/instalar-dependencias.sh como root." >&2
        exit 1
    fi
done
export WINEDEBUG=-all

QUENVARA_QT_WINDOWS=$("$raiz/scripts/qt-windows.sh" | tail -1)
export QUENVARA_QT_WINDOWS

echo "== Instalador: compilando os programas para Windows"
cmake --preset windows >/dev/null
cmake --build --preset windows --target quenvara quenvara-cli listas_lst

versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
pacote="$raiz/build-windows/pacote"
pasta="$pacote/Quenvara"
rm -rf "$pacote"
cmake --install build-windows --prefix "$pasta" --component programa >/dev/null
# Without the symbols and debugging information (Debian's libstdc++-6.dll alone carries 20 MB).
find "$pasta" -type f \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
"$raiz/scripts/conferir-dlls.sh" "$pasta"

# The files the installer puts in place and the uninstaller takes away; Listas.lst apart, as the
# installer keeps the user's.
instalar="$pacote/arquivos.nsh"
remover="$pacote/remocao.nsh"
janelas() { sed 's|/|\\|g'; }
: >"$instalar"
: >"$remover"
while IFS= read -r -d '' sub; do
    relativo=${sub#"$pasta"}
    echo "SetOutPath \"\$INSTDIR$(echo "$relativo" | janelas)\"" >>"$instalar"
    while IFS= read -r -d '' arquivo; do
        nome=$(basename "$arquivo")
        [[ -z "$relativo" && "$nome" == Listas.lst ]] && continue
        echo "File \"$arquivo\"" >>"$instalar"
        echo "Delete \"\$INSTDIR$(echo "$relativo/$nome" | janelas)\"" >>"$remover"
    done < <(find "$sub" -maxdepth 1 -type f -print0 | sort -z)
    [[ -n "$relativo" ]] && echo "RMDir \"\$INSTDIR$(echo "$relativo" | janelas)\"" >>"$remover"
done < <(find "$pasta" -type d -print0 | sort -z)

instalador="$raiz/build-windows/Quenvara-$versao-instalador.exe"
zip="$raiz/build-windows/Quenvara-$versao-portatil.zip"
echo "== Instalador: $(basename "$instalador")"
# makensis reads the Unix paths of the build machine as they are.
makensis -V2 -INPUTCHARSET UTF8 -DVERSAO="$versao" -DORIGEM="$pasta" -DARQUIVOS="$instalar" \
    -DREMOCAO="$remover" -DSAIDA="$instalador" "$raiz/instalador/quenvara.nsi"
rm -f "$zip"
(cd "$pacote" && cmake -E tar cf "$zip" --format=zip Quenvara)
echo "== Pacote portátil: $(basename "$zip")"
ls -l "$instalador" "$zip" | awk '{print "   ", $5, $9}'
