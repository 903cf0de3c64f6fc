#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The print preview of 100,000 and 1,000,000 generated cards, every card
# chosen (bench_previa), each run under /usr/bin/time: the time from OK to
# the preview shown, the pages it shows, and the process's peak memory
# (target <= 300 MB). The card files (224 MB for a million) are made in
# $TMPDIR (default /var/tmp) and removed at the end.
# Usage: bench/run_previa.sh [BUILD_DIR] [CARDS...]   (default: build, 100000 1000000)
set -u
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 100000 1000000
BENCH=$BUILD/bench/bench_previa
[ -x "$BENCH" ] || { echo "missing $BENCH: build the target bench_previa first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package 'time')" >&2; exit 2; }
PASTA=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-previa.XXXXXX")
trap 'rm -rf "$PASTA"' EXIT INT TERM

FALHOU=0
for n in "$@"; do
  env QT_QPA_PLATFORM=offscreen LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 \
    /usr/bin/time -v -o "$PASTA/tempo" "$BENCH" "$n" "$PASTA" || FALHOU=1
  printf '  whole process: %s s elapsed, peak %s kB\n' \
    "$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$PASTA/tempo")" \
    "$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$PASTA/tempo")"
done
exit $FALHOU
