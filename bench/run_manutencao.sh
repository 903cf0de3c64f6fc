#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Organize and purge on a 1,000,000-card file, against the system's own tools
# in the same run:
#   organize by "Nome"   <= 0.75 x `sort -f` of the same keys (pt_BR.UTF-8),
#                           peak memory <= 300 MB;
#   purge                <= 1.5 x `cp` of the same file followed by `sync`
#                           (median of three rounds of each).
# Usage: bench/run_manutencao.sh [BUILD_DIR] [CARDS]   (default: build, 1000000)
# The work files go to $TMPDIR (default /var/tmp), which should be on a disk.
set -eu
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
CARTOES=${2:-1000000}
ORGANIZA=$BUILD/bench/bench_organiza
ELIMINA=$BUILD/bench/bench_elimina
for b in "$ORGANIZA" "$ELIMINA"; do
  [ -x "$b" ] || { echo "missing $b: build the project first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package 'time')" >&2; exit 2; }
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  echo "locale pt_BR.UTF-8 missing: run scripts/instala-dependencias.sh" >&2
  exit 2
fi

PASTA=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-bench.XXXXXX")
trap 'rm -rf "$PASTA"' EXIT INT TERM
ARQ=$PASTA/CARTOES.TXT

agora() { date +%s.%N; }
decorrido() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
razao() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
dentro() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

echo "generating $CARTOES cards in $PASTA ..."
"$ORGANIZA" gera "$ARQ" "$PASTA/chaves.txt" "$CARTOES"
sync

# sort -f of the same keys, in the user's collation.
t0=$(agora)
LC_ALL=pt_BR.UTF-8 sort -f "$PASTA/chaves.txt" > "$PASTA/ordenadas.txt"
t1=$(agora)
T_SORT=$(decorrido "$t0" "$t1")
sync

# Organize by "Nome": the dialog's rewrite, in its own process for its memory.
t0=$(agora)
LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 /usr/bin/time -v -o "$PASTA/time.txt" "$ORGANIZA" organiza "$ARQ" > /dev/null
t1=$(agora)
T_ORG=$(decorrido "$t0" "$t1")
RSS_KB=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$PASTA/time.txt")
RSS_MB=$(awk -v k="$RSS_KB" 'BEGIN { printf "%.1f", k / 1024 }')
sync

# Purge against cp + sync of the same file: three rounds, the median of each,
# as a single write-out to the disk varies from run to run.
cp "$ARQ" "$PASTA/ORIGINAL.TXT"
sync
T_CPS=""
T_ELIS=""
for rodada in 1 2 3; do
  t0=$(agora)
  cp "$PASTA/ORIGINAL.TXT" "$PASTA/copia.TXT"
  sync
  t1=$(agora)
  T_CPS="$T_CPS $(decorrido "$t0" "$t1")"
  rm -f "$PASTA/copia.TXT" "$ARQ"
  cp "$PASTA/ORIGINAL.TXT" "$ARQ"
  sync
  t0=$(agora)
  LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8 "$ELIMINA" "$ARQ" > /dev/null
  t1=$(agora)
  T_ELIS="$T_ELIS $(decorrido "$t0" "$t1")"
  sync
done
mediana() { echo "$@" | tr ' ' '\n' | sort -n | sed -n 2p; }
T_CP=$(mediana $T_CPS)
T_ELI=$(mediana $T_ELIS)

R_ORG=$(razao "$T_ORG" "$T_SORT")
R_ELI=$(razao "$T_ELI" "$T_CP")
echo "sort -f:            ${T_SORT}s"
echo "organize by Nome:   ${T_ORG}s, peak memory ${RSS_MB} MB"
echo "cp + sync:          ${T_CP}s (median of${T_CPS})"
echo "purge:              ${T_ELI}s (median of${T_ELIS})"
echo "organize / sort -f: $R_ORG (target <= 0.75)"
echo "organize memory:    ${RSS_MB} MB (target <= 300)"
echo "purge / (cp+sync):  $R_ELI (target <= 1.5)"
OK=0
dentro "$R_ORG" 0.75 || { echo "FAIL: organize ratio"; OK=1; }
dentro "$RSS_MB" 300 || { echo "FAIL: organize memory"; OK=1; }
dentro "$R_ELI" 1.5 || { echo "FAIL: purge ratio"; OK=1; }
exit $OK
