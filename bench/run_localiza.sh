#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Find on a 1,000,000-card file, the text only in the last card, against
#   LC_ALL=C grep -c -a   of the same bytes in the same file, same run:
#   search <= 3 x grep (medians of five rounds, file in the page cache),
#              for one word and for two in the other order,
#   memory  <= 64 MB above what the program holds at rest, on a small and
#              on the large file alike,
#   the find command in the album window under a second.
# Usage: bench/run_localiza.sh [BUILD_DIR] [CARDS]   (default: build, 1000000)
set -eu
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
CARTOES=${2:-1000000}
BENCH=$BUILD/bench/bench_localiza
[ -x "$BENCH" ] || { echo "missing $BENCH: build the project first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8

PASTA=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-localiza.XXXXXX")
trap 'rm -rf "$PASTA"' EXIT INT TERM
GRANDE=$PASTA/CARTOES.TXT
PEQUENO=$PASTA/PEQUENO.TXT
echo "generating $CARTOES cards in $PASTA ..."
"$BENCH" gera "$GRANDE" "$CARTOES"
"$BENCH" gera "$PEQUENO" 10000
cat "$GRANDE" > /dev/null # both read from the page cache

agora() { date +%s.%N; }
decorrido() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", b - a }'; }
mediana() { echo "$@" | tr ' ' '\n' | sort -n | sed -n 3p; }
dentro() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

# The last card's name is "Lucrécia Quintanilha"; grep looks for the bytes
# as stored, the program for the text as a user types it.
T_GREP=""
T_BUSCA=""
for rodada in 1 2 3 4 5; do
  t0=$(agora)
  LC_ALL=C grep -c -a 'Quintanilha' "$GRANDE" > /dev/null
  t1=$(agora)
  T_GREP="$T_GREP $(decorrido "$t0" "$t1")"
  SAIDA=$("$BENCH" localiza "$GRANDE" quintanilha 1)
  T_BUSCA="$T_BUSCA $(echo "$SAIDA" | sed -n 's/^search: \([0-9.,]*\) ms.*/\1/p' | tr , . | LC_ALL=C awk '{ printf "%.4f", $1 / 1000 }')"
done
G=$(mediana $T_GREP)
B=$(mediana $T_BUSCA)
R=$(LC_ALL=C awk -v a="$B" -v b="$G" 'BEGIN { printf "%.2f", a / b }')
echo "grep -c -a:            ${G}s (median of${T_GREP})"
echo "search \"quintanilha\": ${B}s (median of${T_BUSCA})"
echo "search / grep:         $R (target <= 3)"
echo "accented, common letters: $("$BENCH" localiza "$GRANDE" "LUCRECIA" 5 | head -1)"
# Two words, in the other order: each must be somewhere in the card.
T_PALAVRAS=""
for rodada in 1 2 3 4 5; do
  SAIDA=$("$BENCH" localiza "$GRANDE" "quintanilha lucrecia" 1)
  T_PALAVRAS="$T_PALAVRAS $(echo "$SAIDA" | sed -n 's/^search: \([0-9.,]*\) ms.*/\1/p' | tr , . | LC_ALL=C awk '{ printf "%.4f", $1 / 1000 }')"
done
P=$(mediana $T_PALAVRAS)
RP=$(LC_ALL=C awk -v a="$P" -v b="$G" 'BEGIN { printf "%.2f", a / b }')
echo "search \"quintanilha lucrecia\": ${P}s (median of${T_PALAVRAS}), / grep: $RP (target <= 3)"

MEM_G=$("$BENCH" localiza "$GRANDE" quintanilha 3 | sed -n 's/.*peak, \([0-9.,]*\) MB more/\1/p' | tr , .)
MEM_P=$("$BENCH" localiza "$PEQUENO" quintanilha 3 | sed -n 's/.*peak, \([0-9.,]*\) MB more/\1/p' | tr , .)
echo "memory above rest:     ${MEM_P} MB on 10,000 cards, ${MEM_G} MB on $CARTOES (target <= 64)"
JANELA=$("$BENCH" janela "$GRANDE" quintanilha)
echo "$JANELA"
T_JANELA=$(echo "$JANELA" | sed -n 's/^window: \([0-9.,]*\) ms.*/\1/p' | tr , .)

OK=0
dentro "$R" 3 || { echo "FAIL: search ratio"; OK=1; }
dentro "$RP" 3 || { echo "FAIL: search ratio, two words"; OK=1; }
dentro "$MEM_G" 64 || { echo "FAIL: search memory"; OK=1; }
dentro "$T_JANELA" 1000 || { echo "FAIL: find in the window"; OK=1; }
exit $OK
