#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
"$RAIZ/scripts/instala-dependencias.sh"
"$RAIZ/scripts/compila.sh" "$RAIZ/build"
exec "$RAIZ/build/cartoes"
