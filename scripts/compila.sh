#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (or the folder given); any further
# arguments go to the configuration (e.g. -DCARTOES_WERROR=ON).
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PASTA=${1:-"$RAIZ/build"}
[ $# -gt 0 ] && shift
cmake -S "$RAIZ" -B "$PASTA" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$PASTA" -j"$(nproc)"
