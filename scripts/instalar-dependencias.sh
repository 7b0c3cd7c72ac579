#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, run and test.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail

pacotes=(
    build-essential cmake ninja-build pkg-config
    zlib1g-dev
    libgtest-dev libgmock-dev googletest
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-translations-l10n fonts-liberation
    clang libclang-rt-14-dev
    libbenchmark-dev
    python3 poppler-utils
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
    dpkg-dev nsis xvfb xdotool xclip imagemagick fonts-urw-base35
)

faltando=()
for p in "${pacotes[@]}"; do
    estado=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$estado" == "install ok installed" ]] || faltando+=("$p")
done

if ((${#faltando[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "Faltam pacotes: ${faltando[*]}" >&2
    echo "Execute este script como root (ou instale-os com apt-get)." >&2
    exit 1
fi

echo "Instalando: ${faltando[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${faltando[@]}"
