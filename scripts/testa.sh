#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks that the sources keep to their layers,
# builds, and runs every test through CTest on the offscreen platform.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
"$RAIZ/scripts/instala-dependencias.sh"
# Before the build, so that a wrong include fails in a second.
if ! python3 "$RAIZ/scripts/verifica-camadas.py" "$RAIZ"; then
  echo "testa.sh: an include breaks the layers (see above and docs/arquitetura.md)" >&2
  exit 1
fi
# Every source file carries the licence line.
python3 "$RAIZ/scripts/spdx.py" --verifica "$RAIZ"
"$RAIZ/scripts/compila.sh" "$RAIZ/build"
export QT_QPA_PLATFORM=offscreen
cd "$RAIZ/build"
ctest --output-on-failure -j"$(nproc)"
# The fuzz targets, 30 s each, where clang can build them.
if "$RAIZ/scripts/fuzz.sh" --disponivel; then
  "$RAIZ/scripts/fuzz.sh" 30
else
  echo "testa.sh: no clang with libFuzzer; the fuzz targets were not run" >&2
fi
