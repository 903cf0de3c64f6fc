#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every benchmark against a Release build and prints its figures.
#   ./bench/run.sh [build folder]   (default: build-bench, configured here)
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PASTA=${1:-"$RAIZ/build-bench"}
cmake -S "$RAIZ" -B "$PASTA" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$PASTA" -j"$(nproc)" >/dev/null
export QT_QPA_PLATFORM=offscreen
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
TRABALHO=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-bench.XXXXXX")
trap 'rm -rf "$TRABALHO"' EXIT
FALHOU=0
echo "== page turns"
"$PASTA/bench/bench_paginacao" "$TRABALHO" || FALHOU=1
echo "== print selection listing and moves"
"$PASTA/bench/bench_imprime" 100000 || FALHOU=1
"$PASTA/bench/bench_imprime" 1000000 || FALHOU=1
echo "== card report to PDF"
"$PASTA/bench/bench_relatorio" 10000 || FALHOU=1
echo "== print engine to PDF"
"$PASTA/bench/bench_print" 10000 || FALHOU=1
echo "== vCard and CSV export and import"
"$PASTA/bench/bench_troca" "$TRABALHO" || FALHOU=1
echo "== hostile inputs"
"$PASTA/bench/bench_entradas_hostis" "$TRABALHO" || FALHOU=1
for extra in "$RAIZ"/bench/run_*.sh; do
  [ -x "$extra" ] || continue
  echo "== $(basename "$extra" .sh)"
  TMPDIR="$TRABALHO" "$extra" "$PASTA" || FALHOU=1
done
exit $FALHOU
