#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it.
set -euo pipefail
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$raiz"

"$raiz/scripts/instalar-dependencias.sh"

nucleos=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$nucleos"

if [[ -x build/bin/quenvara ]]; then
    if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
        echo "Não há tela disponível (DISPLAY vazio): o programa de janelas não pode ser aberto."
        echo "Para verificar arquivos sem janela, use o programa de linha de comando:"
        echo "    build/bin/quenvara-cli --help"
        exit 1
    fi
    exec build/bin/quenvara "$@"
fi
exec build/bin/quenvara-cli --help
