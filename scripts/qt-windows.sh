#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase only, shared libraries) from Debian's own source package
# of the Qt the Linux build uses, with Debian's MinGW-w64 and Debian's Qt host tools, once per
# machine, into a cache folder outside the checkout:
#
#   ${XDG_CACHE_HOME:-~/.cache}/quenvara/qt-<versão>-mingw64-<chave>
#
# where <chave> is a hash of the version, the options below and the toolchain file: a second run
# with the same options finds the folder and does nothing; other options build beside it.
#
#   scripts/qt-windows.sh            builds when missing; the last line printed is the folder
#   scripts/qt-windows.sh --pasta    only prints the folder (built or not)
#
# Environment: QUENVARA_CACHE (instead of ${XDG_CACHE_HOME:-~/.cache}/quenvara).
#
# Only what the programs and their tests use is built: Core, Gui and Widgets; the Windows
# platform plugin, the Windows style, the JPEG image plugin (the splash picture) and the
# offscreen platform plugin (the desktop tests under Wine). No tools, examples or tests; the
# libraries at -O1. The first build takes 30 to 40 minutes on two idle cores (the configuration
# about 7 of them, on one core), much longer on a busy machine.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Qt of the Linux build: its host tools (moc, rcc, uic) build the Windows one too.
pacote_fonte=qt6-base
versao_debian=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null || true)
if [[ -z "$versao_debian" ]]; then
    echo "Falta o pacote qt6-base-dev-tools: execute scripts/instalar-dependencias.sh como root." >&2
    exit 1
fi
versao_qt=${versao_debian%%+*}
versao_qt=${versao_qt%%-*}

toolchain="$raiz/cmake/qt-mingw-w64-x86_64.cmake"
otimizacao="-O1"
opcoes=(
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS_RELEASE=$otimizacao -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELEASE=$otimizacao -DNDEBUG"
    -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DBUILD_WITH_PCH=ON
    # Modules the programs do not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengles2=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF
    # Debian's source leaves out the tablet header the Windows plugin includes.
    -DFEATURE_tabletevent=OFF
    # Third-party code built into Qt (no DLL of its own); none of the build machine's.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    # Image plugins: JPEG for the splash picture; PNG and the small formats are inside QtGui.
    -DFEATURE_jpeg=ON -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_movie=OFF
    # Features the windows never use.
    -DFEATURE_sessionmanager=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_undoview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_syntaxhighlighter=OFF
)

# Qt 6.4's Windows plugin asks for the DirectWrite font database whenever the directwrite3
# feature is on, but QtGui builds that database only with Direct2D on too (off here: it would
# only add a Direct2D platform plugin). The plugin then uses the GDI font database, Qt 6.4's
# default on Windows.
correcao_directwrite='s/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/'
arquivo_directwrite=src/plugins/platforms/windows/qwindowsintegration.cpp

cache=${QUENVARA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quenvara}
chave=$( (
    echo "$versao_debian"
    printf '%s\n' "${opcoes[@]}"
    echo "$correcao_directwrite"
    cat "$toolchain"
) | sha256sum | cut -c1-12)
pasta="$cache/qt-$versao_qt-mingw64-$chave"
marca="$pasta/.quenvara-qt-completo"

if [[ "${1:-}" == "--pasta" ]]; then
    echo "$pasta"
    exit 0
fi
if [[ -f "$marca" ]]; then
    echo "Qt $versao_qt para Windows já compilado em:" >&2
    echo "$pasta"
    exit 0
fi

for programa in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres cmake ninja dpkg-source; do
    if ! command -v "$programa" >/dev/null; then
        echo "Falta $programa: execute scripts/instalar-dependencias.sh como root." >&2
        exit 1
    fi
done

echo "== Qt $versao_qt para Windows: compilando (uma vez por máquina, de 30 a 40 minutos em dois núcleos livres)" >&2
inicio=$(date +%s)
mkdir -p "$cache/fontes"

# Debian's source package of the same version as the host tools, from the archive the
# machine's package list already uses (a deb-src entry beside it, added once).
dsc="$cache/fontes/${pacote_fonte}_${versao_debian#*:}.dsc"
if [[ ! -f "$dsc" ]]; then
    if ! apt-cache showsrc "$pacote_fonte" 2>/dev/null | grep -q "^Package: $pacote_fonte"; then
        if [[ $(id -u) -ne 0 ]]; then
            echo "Falta uma entrada deb-src nas fontes do apt para baixar o código do Qt;" >&2
            echo "execute este script uma vez como root." >&2
            exit 1
        fi
        fontes=/etc/apt/sources.list.d/quenvara-fontes
        if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
            sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
                >"$fontes.sources"
        fi
        if [[ -f /etc/apt/sources.list ]]; then
            sed -n -e 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$fontes.list"
            [[ -s "$fontes.list" ]] || rm -f "$fontes.list"
        fi
        apt-get update -qq
    fi
    (cd "$cache/fontes" && apt-get source --download-only -qq "$pacote_fonte=$versao_debian")
fi

trabalho="$cache/trabalho-$chave"
fonte="$trabalho/qtbase"
compilacao="$trabalho/build"
if [[ ! -f "$fonte/CMakeLists.txt" ]]; then
    rm -rf "$trabalho"
    mkdir -p "$trabalho"
    # Debian's patches (security fixes among them) are applied as it unpacks.
    dpkg-source -x "$dsc" "$fonte" >"$trabalho/fontes.log" 2>&1 || {
        cat "$trabalho/fontes.log" >&2
        exit 1
    }
    sed -i "$correcao_directwrite" "$fonte/$arquivo_directwrite"
    grep -q 'QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)' "$fonte/$arquivo_directwrite"
fi

nucleos=$(nproc 2>/dev/null || echo 2)
if [[ ! -f "$compilacao/build.ninja" ]]; then
    cmake -S "$fonte" -B "$compilacao" -G Ninja --toolchain "$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$pasta" "${opcoes[@]}" >"$trabalho/configuracao.log" 2>&1 || {
        tail -40 "$trabalho/configuracao.log" >&2
        echo "A configuração do Qt falhou; o registro completo está em $trabalho/configuracao.log" >&2
        exit 1
    }
fi
cmake --build "$compilacao" -j "$nucleos"
rm -rf "$pasta"
cmake --install "$compilacao" >/dev/null
{
    echo "Qt $versao_debian (pacote $pacote_fonte do Debian) para x86_64-w64-mingw32"
    printf '%s\n' "${opcoes[@]}"
    echo "Compilado em $(($(date +%s) - inicio)) s"
} >"$marca"
rm -rf "$trabalho"
echo "== Qt $versao_qt para Windows pronto em $(($(date +%s) - inicio)) s" >&2
echo "$pasta"
