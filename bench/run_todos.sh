#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The main figures in one table, to compare two builds: page turn
# (bench_paginacao), organize and purge (run_manutencao.sh), find
# (run_localiza.sh), the command line's import and export (run_linha.sh)
# and start-up (run_inicio.sh). Each benchmark's own output is kept in the
# log folder printed at the end; a benchmark that fails or misses its
# target still gives its figures.
# Usage: bench/run_todos.sh [BUILD_DIR]   (default: build)
set -u
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
LOGS=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-todos.XXXXXX")
TRABALHO=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-todos-trabalho.XXXXXX")
trap 'rm -rf "$TRABALHO"' EXIT INT TERM

roda() {
  nome=$1; shift
  echo "running $nome ..." >&2
  if "$@" > "$LOGS/$nome.txt" 2>&1; then echo ok > "$LOGS/$nome.rc"; else echo "failed ($?)" > "$LOGS/$nome.rc"; fi
}
roda paginacao env QT_QPA_PLATFORM=offscreen LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 \
  "$BUILD/bench/bench_paginacao" "$TRABALHO"
roda manutencao env TMPDIR="$TRABALHO" "$RAIZ/bench/run_manutencao.sh" "$BUILD"
roda localiza env TMPDIR="$TRABALHO" "$RAIZ/bench/run_localiza.sh" "$BUILD"
roda linha env TMPDIR="$TRABALHO" "$RAIZ/bench/run_linha.sh" "$BUILD"
roda inicio env TMPDIR="$TRABALHO" "$RAIZ/bench/run_inicio.sh" "$BUILD"

# One line of the log whose start matches, without that start.
linha() { sed -n "s/^$2//p" "$LOGS/$1.txt" | head -1; }
estado() { cat "$LOGS/$1.rc"; }

printf '\n| Benchmark | Figures | Run |\n|---|---|---|\n'
printf '| Page turn, 10 vs 1,000,000 cards | %s | %s |\n' "$(linha paginacao 'page turn onto a full page: ')" "$(estado paginacao)"
printf '| Open 1,000,000 cards, page 1 shown | %s | %s |\n' "$(linha paginacao 'open ')" "$(estado paginacao)"
printf '| Organize by Nome / sort -f | %s; %s | %s |\n' "$(linha manutencao 'organize \/ sort -f: ')" \
  "$(linha manutencao 'organize by Nome:   ')" "$(estado manutencao)"
printf '| Purge / (cp + sync) | %s; %s | %s |\n' "$(linha manutencao 'purge \/ (cp+sync):  ')" \
  "$(linha manutencao 'purge:              ')" "$(estado manutencao)"
printf '| Find / grep | %s; %s | %s |\n' "$(linha localiza 'search \/ grep:         ')" \
  "$(linha localiza 'search "quintanilha": ')" "$(estado localiza)"
printf '| Find in the window | %s | %s |\n' "$(linha localiza 'window: ')" "$(estado localiza)"
printf '| Import (vs abook) | %s | %s |\n' "$(linha linha 'import of [0-9]* vCards: ')" "$(estado linha)"
printf '| Export to .vcf | %s | %s |\n' "$(linha linha 'export of [0-9]* cards to .vcf: ')" "$(estado linha)"
printf '| Export to .csv | %s | %s |\n' "$(linha linha 'export of [0-9]* cards to .csv: ')" "$(estado linha)"
printf '| Start-up to the about box, no settings | %s | %s |\n' "$(linha inicio 'sem-configuracao: ')" "$(estado inicio)"
printf '| Start-up, a saved printer setup | %s | %s |\n' "$(linha inicio 'com-impressora: ')" "$(estado inicio)"
echo
echo "logs: $LOGS"
