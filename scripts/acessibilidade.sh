#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a virtual screen with a session bus and the
# accessibility bridge on, and prints its accessibility tree.
# Usage: scripts/acessibilidade.sh [program] [output file]
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PROGRAMA=${1:-$RAIZ/build/cartoes}
SAIDA=${2:-$RAIZ/docs/acessibilidade.txt}
TELA=${TELA:-:97}

Xvfb "$TELA" -screen 0 1024x768x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
sleep 1

# The pid of the program is kept so that only it is stopped.
DISPLAY="$TELA" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- sh -c '
  "$1" >/dev/null 2>&1 &
  PROGRAMA_PID=$!
  /usr/bin/python3 "$2" > "$3.tmp"; RC=$?
  kill $PROGRAMA_PID 2>/dev/null
  exit $RC
' sh "$PROGRAMA" "$RAIZ/scripts/acessibilidade.py" "$SAIDA"
mv "$SAIDA.tmp" "$SAIDA"
cat "$SAIDA"
