#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats every C++ source of the project with clang-format and the
# project's .clang-format.
#   scripts/formata.sh             rewrites the files in place
#   scripts/formata.sh --verifica  changes nothing; lists the files that
#                                  differ and exits 1 when there are any
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PASTAS="app base system storage search exchange settings session window dialogs widgets print desktop tests bench"
FORMATADOR=""
for nome in clang-format-14 clang-format; do
  if command -v "$nome" >/dev/null 2>&1; then FORMATADOR=$nome; break; fi
done
if [ -z "$FORMATADOR" ]; then
  echo "formata.sh: clang-format is missing (scripts/instala-dependencias.sh installs it)" >&2
  exit 2
fi
cd "$RAIZ"
# shellcheck disable=SC2086
ARQUIVOS=$(find $PASTAS \( -name '*.h' -o -name '*.cpp' \) -type f | LC_ALL=C sort)
if [ "$1" != "--verifica" ]; then
  echo "$ARQUIVOS" | xargs "$FORMATADOR" -i --style=file
  exit 0
fi
DIFEREM=0
for arquivo in $ARQUIVOS; do
  if ! "$FORMATADOR" --style=file "$arquivo" | cmp -s "$arquivo" -; then
    echo "$arquivo"
    DIFEREM=1
  fi
done
if [ "$DIFEREM" = 1 ]; then
  echo "formata.sh: the files above are not formatted; run scripts/formata.sh" >&2
fi
exit $DIFEREM
