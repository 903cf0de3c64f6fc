#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line's import and export, run as a user runs them:
#   import of N vCards (default 100,000) as address books write them
#   (accents, letters Windows-1252 lacks, two address lines, two phones,
#   folded multi-line notes) <= abook --convert of the same file to its own
#   format, the two run by turns, medians of 5; the CPU time of each is
#   shown too (the import reads ahead on a second thread);
#   export of the imported cards to vCard and to CSV (medians of 3, figures);
#   peak memory of importing a 256 MB single-row CSV and a 200 MB one-card
#   vCard, <= 64 MB above an import of a small file;
#   import of a 3 MB vCard of long Chinese notes < 1 s (median of 3).
# Usage: bench/run_linha.sh [BUILD_DIR] [VCARDS]   (default: build, 100000)
# abook is installed with apt-get when missing. The files are made by
# bench/gera_troca.py in $TMPDIR (default /var/tmp) and removed at the end.
set -eu
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
N=${2:-100000}
CARTOES=$BUILD/cartoes
GERA="python3 $RAIZ/bench/gera_troca.py"
[ -x "$CARTOES" ] || { echo "missing $CARTOES: build the project first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package 'time')" >&2; exit 2; }
if ! command -v abook >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get install -y --no-install-recommends abook >/dev/null
fi
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

PASTA=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-linha.XXXXXX")
trap 'rm -rf "$PASTA"' EXIT INT TERM

# "seconds peak_kb" of one run; its output is dropped, a failure ends the bench.
mede() {
  /usr/bin/time -q -f "%e %M %U %S" -o "$PASTA/tempo" "$@" >/dev/null 2>"$PASTA/erros" || {
    echo "failed: $*" >&2; cat "$PASTA/erros" >&2; exit 1; }
  cat "$PASTA/tempo"
}
mediana() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
dentro() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
FALHOU=0

echo "generating $N vCards, a 3 MB vCard of Chinese notes, a 256 MB CSV row, a 200 MB vCard ..."
$GERA vcards-reais "$PASTA/contatos.vcf" "$N"
$GERA cjk "$PASTA/cjk.vcf" 3
$GERA csv-linha "$PASTA/linha.csv" 256
$GERA vcard-grande "$PASTA/grande.vcf" 200
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nEND:VCARD\r\n' > "$PASTA/pequeno.vcf"

: > "$PASTA/importa"; : > "$PASTA/abook"
for i in 1 2 3 4 5; do
  rm -f "$PASTA/NOVO.TXT" "$PASTA/abook.out"
  mede "$CARTOES" --importar "$PASTA/contatos.vcf" "$PASTA/NOVO.TXT" >> "$PASTA/importa"
  mede abook --convert --informat vcard --infile "$PASTA/contatos.vcf" --outformat abook \
    --outfile "$PASTA/abook.out" >> "$PASTA/abook"
done
IMPORTA=$(cut -d' ' -f1 "$PASTA/importa" | mediana)
ABOOK=$(cut -d' ' -f1 "$PASTA/abook" | mediana)
CPU_IMPORTA=$(awk '{ print $3 + $4 }' "$PASTA/importa" | mediana)
CPU_ABOOK=$(awk '{ print $3 + $4 }' "$PASTA/abook" | mediana)
echo "import of $N vCards: $IMPORTA s (runs: $(cut -d' ' -f1 "$PASTA/importa" | tr '\n' ' ')); abook --convert: $ABOOK s (runs: $(cut -d' ' -f1 "$PASTA/abook" | tr '\n' ' ')); ratio $(awk -v a="$IMPORTA" -v b="$ABOOK" 'BEGIN { printf "%.2f", a / b }')"
echo "  CPU time (user + system): import $CPU_IMPORTA s, abook $CPU_ABOOK s"
dentro "$IMPORTA" "$ABOOK" || { echo "  slower than abook" >&2; FALHOU=1; }

for formato in vcf csv; do
  : > "$PASTA/exporta"
  for i in 1 2 3; do
    mede "$CARTOES" --exportar "$PASTA/NOVO.TXT" "$PASTA/saida.$formato" | cut -d' ' -f1 >> "$PASTA/exporta"
  done
  echo "export of $N cards to .$formato: $(mediana < "$PASTA/exporta") s, peak $(mede "$CARTOES" --exportar "$PASTA/NOVO.TXT" "$PASTA/saida.$formato" | awk '{ printf "%.1f", $2 / 1024 }') MB"
done

REPOUSO=$(rm -f "$PASTA/R.TXT"; mede "$CARTOES" --importar "$PASTA/pequeno.vcf" "$PASTA/R.TXT" | cut -d' ' -f2)
for entrada in linha.csv grande.vcf; do
  rm -f "$PASTA/M.TXT"
  PICO=$(mede "$CARTOES" --importar "$PASTA/$entrada" "$PASTA/M.TXT" | cut -d' ' -f2)
  ACIMA=$(( (PICO - REPOUSO) / 1024 ))
  echo "import of $entrada ($(( $(stat -c %s "$PASTA/$entrada") >> 20 )) MB): peak $(( PICO / 1024 )) MB, $ACIMA MB above a small import (target 64)"
  [ "$ACIMA" -le 64 ] || FALHOU=1
done

: > "$PASTA/cjk"
for i in 1 2 3; do
  rm -f "$PASTA/C.TXT"
  mede "$CARTOES" --importar "$PASTA/cjk.vcf" "$PASTA/C.TXT" | cut -d' ' -f1 >> "$PASTA/cjk"
done
CJK=$(mediana < "$PASTA/cjk")
echo "import of a 3 MB vCard of Chinese notes: $CJK s (target < 1 s)"
dentro "$CJK" 0.999 || FALHOU=1
exit $FALHOU
