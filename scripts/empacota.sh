#!/bin/sh
# Installs what is missing, builds, and makes the Debian package
# build/cartoes_<version>_<arch>.deb.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
"$RAIZ/scripts/instala-dependencias.sh"
"$RAIZ/scripts/compila.sh" "$RAIZ/build"
cd "$RAIZ/build"
cpack -G DEB
ls "$RAIZ"/build/cartoes_*.deb
