#!/usr/bin/env bash
# Checks a Windows program folder by the dependency listing of every .exe and .dll in it
# (x86_64-w64-mingw32-objdump -p): no DLL missing, none unused.
#
#   scripts/conferir-dlls.sh <pasta>
#
# A DLL a file imports must be in the folder itself (where Windows looks first) or be one of
# Windows' own (the list below). Every DLL in the folder must be imported by some file in it;
# the Qt plugins in its subfolders are the exception, as Qt loads them by name (the platform,
# the style, the JPEG reader), but only those listed below may be there. Prints each file with
# what it imports.
set -euo pipefail

pasta=${1:?Uso: scripts/conferir-dlls.sh <pasta>}
objdump=x86_64-w64-mingw32-objdump

# Windows' own DLLs (every Windows 10 and 11 has them; Wine too).
sistema=" advapi32.dll authz.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll
 d3d11.dll d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll gdiplus.dll imm32.dll kernel32.dll
 mpr.dll msvcrt.dll netapi32.dll ntdll.dll ole32.dll oleaut32.dll setupapi.dll shcore.dll
 shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
 wtsapi32.dll "
sistema=" $(echo $sistema) "
# The plugins Qt loads by name, with the folder each goes in.
plugins=" platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll "

minusculas() { tr '[:upper:]' '[:lower:]'; }

problemas=0
declare -A presentes=() importadas=()
while IFS= read -r -d '' arquivo; do
    nome=$(basename "$arquivo" | minusculas)
    relativo=${arquivo#"$pasta"/}
    if [[ "$relativo" == */* ]]; then
        if [[ "$plugins" != *" $(echo "$relativo" | minusculas) "* ]]; then
            echo "SOBRANDO: $relativo (plugin que o programa não usa)"
            problemas=1
        fi
    elif [[ "$nome" == *.dll ]]; then
        presentes[$nome]=1
    fi
done < <(find "$pasta" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)

while IFS= read -r -d '' arquivo; do
    relativo=${arquivo#"$pasta"/}
    mapfile -t dlls < <("$objdump" -p "$arquivo" | sed -n 's/^[[:space:]]*DLL Name: //p' | minusculas)
    echo "$relativo: ${dlls[*]}"
    for dll in "${dlls[@]}"; do
        importadas[$dll]=1
        if [[ -z "${presentes[$dll]:-}" && "$sistema" != *" $dll "* && "$dll" != api-ms-win-* ]]; then
            echo "FALTANDO: $dll, que $relativo usa"
            problemas=1
        fi
    done
done < <(find "$pasta" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

for dll in "${!presentes[@]}"; do
    if [[ -z "${importadas[$dll]:-}" ]]; then
        echo "SOBRANDO: $dll (nenhum arquivo da pasta a usa)"
        problemas=1
    fi
done
for plugin in $plugins; do
    if [[ ! -f "$pasta/$plugin" ]]; then
        echo "FALTANDO: $plugin"
        problemas=1
    fi
done

if ((problemas)); then
    echo "== DLLs: há problemas em $pasta" >&2
    exit 1
fi
echo "== DLLs: nenhuma faltando, nenhuma sobrando."
