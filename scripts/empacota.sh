#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds only what the package holds (the program,
# its icons, man page and changelog; no tests, no benchmarks) in
# build-pacote/, and makes the Debian package
# build-pacote/cartoes_<version>_<arch>.deb.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PASTA=${1:-"$RAIZ/build-pacote"}
"$RAIZ/scripts/instala-dependencias.sh"
GERADOR=""
command -v ninja >/dev/null 2>&1 && GERADOR="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$RAIZ" -B "$PASTA" $GERADOR -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARTOES_TESTES=OFF
cmake --build "$PASTA" -j"$(nproc)"
cd "$PASTA"
rm -f cartoes_*.deb
cpack -G DEB
ls "$PASTA"/cartoes_*.deb
