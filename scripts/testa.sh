#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks that the sources keep to their layers,
# their format and their licence line, builds, and runs every test through
# CTest on the offscreen platform; then builds the GUI-free core and its
# tests with ASan and UBSan in build-asan/ and runs those tests there.
# With CI set, every compiler warning fails the build.
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
"$RAIZ/scripts/instala-dependencias.sh"
# Before the build, so that a wrong include fails in a second.
if ! python3 "$RAIZ/scripts/verifica-camadas.py" "$RAIZ"; then
  echo "testa.sh: an include breaks the layers (see above and docs/arquitetura.md)" >&2
  exit 1
fi
if ! "$RAIZ/scripts/formata.sh" --verifica; then
  echo "testa.sh: the files above differ from the house format (scripts/formata.sh rewrites them)" >&2
  exit 1
fi
if ! python3 "$RAIZ/scripts/spdx.py" --verifica "$RAIZ"; then
  echo "testa.sh: the files above lack the licence line (scripts/spdx.py adds it)" >&2
  exit 1
fi
AVISOS=-DCARTOES_WERROR=OFF
[ -n "${CI:-}" ] && AVISOS=-DCARTOES_WERROR=ON
"$RAIZ/scripts/compila.sh" "$RAIZ/build" "$AVISOS"
export QT_QPA_PLATFORM=offscreen
cd "$RAIZ/build"
ctest --output-on-failure -j"$(nproc)"

# The GUI-free tests again under the sanitizers: the core and those tests
# only, as the GUI adds little the sanitizers could find and much to build.
cmake -S "$RAIZ" -B "$RAIZ/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARTOES_SANITIZA=ON "$AVISOS"
cmake --build "$RAIZ/build-asan" -j"$(nproc)" --target testes_sem_gui
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
NUCLEO=$(cd "$RAIZ/build-asan/tests" && for t in tst_*; do [ -f "$t" ] && [ -x "$t" ] && echo "$t"; done | paste -sd'|')
cd "$RAIZ/build-asan"
ctest --output-on-failure --no-tests=error -j"$(nproc)" -R "^($NUCLEO)\$"

# The fuzz targets, 30 s each, where clang can build them.
if "$RAIZ/scripts/fuzz.sh" --disponivel; then
  "$RAIZ/scripts/fuzz.sh" 30
else
  echo "testa.sh: no clang with libFuzzer; the fuzz targets were not run" >&2
fi
