#!/usr/bin/env bash
# The Windows programs as a clerk gets them, under Wine, in a Wine of their own (a fresh user
# whose desktop is an empty folder) and on a virtual display (Xvfb), with Windows' own platform
# plugin:
#   1. the installer (scripts/instalador.sh builds it), silent: the files in
#      %LOCALAPPDATA%\Programs\Quenvara, the shortcuts, the entry among the user's programs;
#   2. the installed quenvara.exe started with vendas_com_erros.csv on its command line: a
#      screenshot (build-windows/telas/), and the grids' contents copied by the user's keys
#      (Ctrl+A, Ctrl+C) out of the clipboard; the same as the Linux program's when build/ has it;
#   3. vendas_validas.csv, from a folder with accents, saved through "&Salvar" into a folder of
#      the desktop chosen in the folder chooser: the import file byte for byte the Linux build's;
#      the folder of the last record file kept in the registry;
#   4. an upgrade over the installation whose Listas.lst has the user's additions: they stay, and
#      the entries new in the shipped lists come; a damaged Listas.lst is kept aside;
#   5. the uninstaller, silent: the program's files, shortcuts and entries gone, Listas.lst kept.
#
#   scripts/testar-windows-instalado.sh   (after scripts/instalador.sh)
#
# Environment: QUENVARA_TELA, the X display to use (default: a free one from :90 on).
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

for programa in Xvfb xdotool xclip import wine winepath wineserver makensis; do
    if ! command -v "$programa" >/dev/null; then
        echo "Falta $programa: execute scripts/instalar-dependencias.sh como root." >&2
        exit 1
    fi
done

versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
instalador="$raiz/build-windows/Quenvara-$versao-instalador.exe"
pacote="$raiz/build-windows/pacote"
if [[ ! -f "$instalador" ]]; then
    echo "Falta $instalador: execute scripts/instalador.sh." >&2
    exit 1
fi
telas="$raiz/build-windows/telas"
rm -rf "$telas"
mkdir -p "$telas"
exemplos="$raiz/data/exemplos"
linux="$raiz/build/bin"

trabalho=$(mktemp -d)
export WINEDEBUG=-all
export WINEPREFIX="$trabalho/wine"
export HOME="$trabalho/casa"  # Wine makes it the user's desktop and documents folder
mkdir -p "$HOME"

# The virtual display.
if [[ -n "${QUENVARA_TELA:-}" ]]; then
    tela=$QUENVARA_TELA
else
    for n in $(seq 90 189); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
    done
    tela=:$n
fi
Xvfb "$tela" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pid_xvfb=$!
export DISPLAY=$tela
encerra() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$pid_xvfb" 2>/dev/null || true
    rm -rf "$trabalho"
}
trap encerra EXIT
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.2
done

echo "== Windows instalado: preparando um Wine novo"
wineboot --init >/dev/null 2>&1
# Wine has none of Windows' fonts. The windows ask for "Microsoft Sans Serif", which every
# Windows has; here Wine draws it with a free font of like widths, one whose every letter its
# renderer draws (it loses the capital "I" of Liberation Sans at 11 pixels). The system's own
# font (message boxes, the folder chooser) the same way.
for fonte in "Microsoft Sans Serif" Tahoma "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$fonte" /d "Nimbus Sans" /f \
        >/dev/null 2>&1
done
wineserver -w

falhou=0
ok() { echo "ok: $1"; }
falha() {
    echo "FALHOU: $1"
    falhou=1
}
janelas() { winepath -w "$1" 2>/dev/null; }
unix() { winepath -u "$1" 2>/dev/null; }
pasta_windows() { wine cmd /c "echo $1" 2>/dev/null | tr -d '\r'; }

local_appdata=$(unix "$(pasta_windows '%LOCALAPPDATA%')")
programas_menu=$(unix "$(pasta_windows '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
instalado="$local_appdata/Programs/Quenvara"
cli_instalado() { wine "$instalado/quenvara-cli.exe" "$@" 2>&1 | tr -d '\r'; }

# Waits until a window whose title matches $1 is shown, other than the window $3; its id. At
# most $2 fifths of a second (300: a minute).
espera_janela() {
    local id="" janela
    for _ in $(seq "${2:-300}"); do
        for janela in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
            [[ "$janela" != "${3:-}" ]] && id=$janela
        done
        [[ -n "$id" ]] && break
        sleep 0.2
    done
    [[ -n "$id" ]] && echo "$id"
}
# Keys to the window $1, which a click at $2,$3 (a spot with nothing to press) brings to the
# front first: without a window manager, Wine gives a window the keyboard when it is clicked.
teclas() {
    local id=$1 x=$2 y=$3
    shift 3
    xdotool mousemove --window "$id" "$x" "$y" click 1 2>/dev/null || return 0
    sleep 0.5
    xdotool key --clearmodifiers --delay 150 "$@" || true
}
# Waits for the splash window (its fixed size) to come and go.
espera_abertura() {
    local estado=chegando
    for _ in $(seq 200); do
        local aberta=0 janela
        for janela in $(xdotool search --onlyvisible --name '' 2>/dev/null || true); do
            xdotool getwindowgeometry "$janela" 2>/dev/null | grep -q 'Geometry: 426x218' && aberta=1
        done
        if [[ $estado == chegando ]]; then
            ((aberta)) && estado=saindo
        elif ((!aberta)); then
            return 0
        fi
        sleep 0.2
    done
    return 1
}
foto() { import -window root "$telas/$1.png"; }

# -- 1. Silent installation ---------------------------------------------------------------------
echo "== Windows instalado: instalação silenciosa"
if wine "$instalador" /S && wineserver -w; then
    ok "instalador /S"
else
    falha "o instalador terminou com erro"
fi
for arquivo in quenvara.exe quenvara-cli.exe Listas.lst Desinstalar.exe Qt6Core.dll Qt6Gui.dll \
    Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll \
    translations/qtbase_pt_BR.qm libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [[ -f "$instalado/$arquivo" ]] || falha "não instalou $arquivo"
done
if cmp -s <(cd "$pacote/Quenvara" && find . -type f | sort) \
    <(cd "$instalado" && find . -type f ! -name Desinstalar.exe | sort); then
    ok "arquivos instalados em %LOCALAPPDATA%\\Programs\\Quenvara, os do pacote"
else
    falha "os arquivos instalados diferem dos do pacote"
fi
[[ -f "$programas_menu/Quenvara.lnk" ]] && ok "atalho no menu Iniciar" || falha "sem atalho no menu Iniciar"
[[ -f "$HOME/Quenvara.lnk" ]] && ok "atalho na área de trabalho" || falha "sem atalho na área de trabalho"
rm -f "$HOME/Quenvara.lnk"  # the desktop is the folder chooser's root below
chave='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenvara'
if wine reg query "$chave" /v UninstallString 2>/dev/null | grep -q 'Desinstalar.exe'; then
    ok "entrada entre os programas do usuário"
else
    falha "sem a entrada de desinstalação em $chave"
fi
versao_gui=$(wine "$instalado/quenvara.exe" --version 2>&1 | tr -d '\r')
versao_cli=$(cli_instalado --version)
if [[ "$versao_gui" == "quenvara $versao" && "$versao_cli" == "quenvara-cli $versao" ]]; then
    ok "--version: $versao_gui; $versao_cli"
else
    falha "--version: \"$versao_gui\", \"$versao_cli\""
fi

# -- 2. The installed program, the file with errors ----------------------------------------------
# The grids' text as the user copies it: a click in the record grid, Ctrl+A, Ctrl+C; then the
# error grid the same way. Both in $1 (line ends as LF).
copia_grades() {
    local id=$1 saida=$2
    : >"$saida"
    local y
    # The record grid, then the error grid (the "Verificar" page).
    for y in 120 300; do
        xdotool mousemove --window "$id" 360 "$y" click 1 || true
        sleep 0.5
        printf '' | xclip -selection clipboard
        xdotool key --clearmodifiers ctrl+a ctrl+c || true
        sleep 1
        xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >>"$saida" || true
        echo "--" >>"$saida"
    done
}
# After a program was started with a record file that has one short line: answers the
# question about it (a screenshot named $1 first), waits for the main window; its id.
responde_linha_curta() {
    local pergunta principal
    pergunta=$(espera_janela "Erro na importa") || return 1
    foto "$1-pergunta"
    teclas "$pergunta" 20 20 Return
    principal=$(espera_janela "^Quenvara$") || return 1
    sleep 2
    echo "$principal"
}
# The copied grids hold the file's records and errors.
confere_grades() {
    local texto
    texto=$(cat "$1")
    for esperado in $'\ttaurus\t' "A Marca 'taurus' não foi encontrada na listagem" \
        "O país 'ALEMANIA' não foi encontrado na listagem" "SSP/PR"; do
        [[ "$texto" == *"$esperado"* ]] || return 1
    done
}

echo "== Windows instalado: quenvara.exe com vendas_com_erros.csv, na tela virtual $tela"
wine "$instalado/quenvara.exe" "$(janelas "$exemplos/vendas_com_erros.csv")" >/dev/null 2>&1 &
disown
if principal=$(responde_linha_curta quenvara); then
    foto quenvara-verificar
    copia_grades "$principal" "$trabalho/grades-windows.txt"
    teclas "$principal" 700 8 alt+F4
    sleep 2
    wineserver -k >/dev/null 2>&1 || true
    if confere_grades "$trabalho/grades-windows.txt"; then
        ok "grades de vendas_com_erros.csv copiadas da área de transferência ($(wc -l <"$trabalho/grades-windows.txt") linhas)"
    else
        falha "as grades copiadas não têm o esperado: $(head -c 300 "$trabalho/grades-windows.txt")"
    fi
    if [[ -x "$linux/quenvara" ]]; then
        QT_QPA_PLATFORM=xcb "$linux/quenvara" "$exemplos/vendas_com_erros.csv" >/dev/null 2>&1 &
        pid_linux=$!
        if principal=$(responde_linha_curta quenvara-linux); then
            foto quenvara-linux-verificar
            copia_grades "$principal" "$trabalho/grades-linux.txt"
            if cmp -s "$trabalho/grades-windows.txt" "$trabalho/grades-linux.txt"; then
                ok "grades iguais às do programa Linux"
            else
                falha "as grades diferem das do programa Linux:"
                diff "$trabalho/grades-linux.txt" "$trabalho/grades-windows.txt" | head -20
            fi
        else
            falha "o programa Linux não abriu vendas_com_erros.csv"
        fi
        kill "$pid_linux" 2>/dev/null || true
        wait "$pid_linux" 2>/dev/null || true
    fi
else
    foto quenvara-falhou
    falha "quenvara.exe não mostrou a pergunta da linha curta e a janela principal"
    wineserver -k >/dev/null 2>&1 || true
fi

# -- 3. Saving through "&Salvar" -------------------------------------------------------------------
echo "== Windows instalado: \"&Salvar\" de vendas_validas.csv"
origem="$trabalho/Vendas de março"
destino="$HOME/Exportação"
mkdir -p "$origem" "$destino"
cp "$exemplos/vendas_validas.csv" "$origem/"
wine "$instalado/quenvara.exe" "$(janelas "$origem/vendas_validas.csv")" >/dev/null 2>&1 &
disown
# The splash is titled as the main window: the main window is the one left once it went.
if espera_janela "^Quenvara$" >/dev/null && espera_abertura &&
    principal=$(espera_janela "^Quenvara$"); then
    sleep 2
    foto quenvara-abrir
    # A click on "&Salvar" (its place in the window's layout).
    xdotool mousemove --window "$principal" 108 83 click 1 || true
    if escolha=$(espera_janela "Procurar Pasta" 100); then
        foto quenvara-procurar-pasta
        # The tree's keyboard search goes to the desktop's folder by its first letters; Enter
        # is OK.
        teclas "$escolha" 20 8 E x p o r t
        sleep 0.5
        foto quenvara-procurar-pasta-escolhida
        xdotool key --clearmodifiers Return || true
        if aviso=$(espera_janela "^Quenvara$" 50 "$principal"); then
            sleep 1
            foto quenvara-salvo
            teclas "$aviso" 20 20 Return
        fi
    else
        falha "\"&Salvar\" não abriu a escolha de pasta"
    fi
    sleep 1
    teclas "$principal" 700 8 alt+F4
    sleep 2
    wineserver -k >/dev/null 2>&1 || true
    vld=$(find "$destino" -name '*.vld' | head -1)
    if [[ -z "$vld" ]]; then
        falha "\"&Salvar\" não gerou o arquivo de importação em $destino"
    elif [[ -x "$linux/quenvara-cli" ]]; then
        mkdir -p "$trabalho/linux"
        "$linux/quenvara-cli" gerar "$exemplos/vendas_validas.csv" "$trabalho/linux" >/dev/null
        if cmp -s "$vld" "$trabalho/linux/$(basename "$vld")"; then
            ok "\"&Salvar\": $(basename "$vld") igual, byte a byte, ao da compilação Linux"
        else
            falha "\"&Salvar\": $(basename "$vld") difere do da compilação Linux"
        fi
    else
        ok "\"&Salvar\" gerou $(basename "$vld")"
    fi
    pasta_lembrada=$(wine reg query 'HKCU\Software\Quenvara' /s 2>/dev/null | tr -d '\r' || true)
    if grep -q "Vendas de mar" <<<"$pasta_lembrada"; then
        ok "a pasta do último arquivo fica no registro (HKCU\\Software\\Quenvara)"
    else
        falha "a pasta do último arquivo não está no registro: $pasta_lembrada"
    fi
else
    foto quenvara-falhou-salvar
    falha "quenvara.exe não abriu vendas_validas.csv"
fi

# -- 4. Upgrade ------------------------------------------------------------------------------------
echo "== Windows instalado: atualização que mantém as listas do usuário"
cli_instalado listas incluir Marcas "MARCA USUARIO" >/dev/null
# A newer version whose shipped lists have an entry of their own (names within the 15 characters
# a record keeps of a brand, which is all the lists take).
nova="$trabalho/versao-nova"
mkdir -p "$nova"
cp "$pacote/Quenvara/Listas.lst" "$nova/Listas.lst"
wine "$pacote/Quenvara/quenvara-cli.exe" listas incluir Marcas "MARCA DA VERSAO" \
    --listas "$(janelas "$nova/Listas.lst")" >/dev/null 2>&1
makensis -V1 -INPUTCHARSET UTF8 -DVERSAO="$versao" -DORIGEM="$nova" \
    -DARQUIVOS="$pacote/arquivos.nsh" -DREMOCAO="$pacote/remocao.nsh" \
    -DSAIDA="$trabalho/atualizacao.exe" "$raiz/instalador/quenvara.nsi"
# With the program open its files cannot be replaced: the silent installer gives up, and
# nothing changes.
wine "$instalado/quenvara.exe" >/dev/null 2>&1 &
disown
if espera_janela "^Quenvara$" >/dev/null; then
    antes=$(md5sum "$instalado/Listas.lst")
    if wine "$trabalho/atualizacao.exe" /S; then
        falha "a atualização seguiu com o programa aberto"
    elif [[ "$(md5sum "$instalado/Listas.lst")" == "$antes" ]]; then
        ok "com o programa aberto, a atualização não segue"
    else
        falha "a atualização mudou o Listas.lst com o programa aberto"
    fi
fi
wineserver -k >/dev/null 2>&1 || true
sleep 1
if wine "$trabalho/atualizacao.exe" /S && wineserver -w; then
    listas=$(cli_instalado listas mostrar)
    if grep -qx "MARCA USUARIO" <<<"$listas" && grep -qx "MARCA DA VERSAO" <<<"$listas"; then
        ok "atualização: a marca incluída pelo usuário ficou e a nova da versão entrou"
    else
        falha "atualização: as listas não têm as duas marcas"
    fi
else
    falha "a atualização terminou com erro"
fi
# A Listas.lst that cannot be read is kept aside, and the shipped one takes its place.
printf 'lixo que não é um Listas.lst' >"$instalado/Listas.lst"
wine "$trabalho/atualizacao.exe" /S && wineserver -w || true
if [[ "$(cat "$instalado/Listas anteriores.lst" 2>/dev/null)" == 'lixo que não é um Listas.lst' ]] &&
    cmp -s "$instalado/Listas.lst" "$nova/Listas.lst"; then
    ok "atualização sobre um Listas.lst danificado: guardado como \"Listas anteriores.lst\""
else
    falha "atualização sobre um Listas.lst danificado"
fi

# -- 5. Uninstallation -----------------------------------------------------------------------------
echo "== Windows instalado: desinstalação silenciosa"
wine "$instalado/Desinstalar.exe" /S && wineserver -w || falha "o desinstalador terminou com erro"
sleep 2
wineserver -w
restantes=$(cd "$instalado" 2>/dev/null && find . -type f | sort | tr '\n' ' ')
if [[ "$restantes" == "./Listas anteriores.lst ./Listas.lst " || "$restantes" == "./Listas.lst ./Listas anteriores.lst " ]]; then
    ok "desinstalado; ficaram só as listas"
else
    falha "depois da desinstalação ficou: $restantes"
fi
[[ ! -e "$programas_menu/Quenvara.lnk" ]] || falha "o atalho do menu Iniciar ficou"
if wine reg query "$chave" >/dev/null 2>&1; then
    falha "a entrada de desinstalação ficou"
else
    ok "atalhos e entrada de desinstalação removidos"
fi

echo "   telas em $telas"
if ((falhou)); then
    echo "== Windows instalado: houve falhas."
    exit 1
fi
echo "== Windows instalado: tudo certo."
