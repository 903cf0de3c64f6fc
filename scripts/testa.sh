#!/bin/sh
# Installs what is missing, builds, and runs every test through CTest on the
# offscreen platform.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
"$RAIZ/scripts/instala-dependencias.sh"
"$RAIZ/scripts/compila.sh" "$RAIZ/build"
export QT_QPA_PLATFORM=offscreen
cd "$RAIZ/build"
ctest --output-on-failure -j"$(nproc)"
