#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (tests/fuzz) with clang, libFuzzer, ASan and UBSan
# into build-fuzz/, and runs each for a fixed time from its seed corpus.
# Fails when a target crashes, leaks, hangs or finds a wrong result; the
# input that did it is kept in build-fuzz/achados/.
# Usage: scripts/fuzz.sh [seconds per target, 30] [target...]
#        scripts/fuzz.sh --disponivel   (true when clang can build them)
set -e
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
PASTA=${CARTOES_PASTA_FUZZ:-"$RAIZ/build-fuzz"}
ALVOS="fuzz_leitor_vcard fuzz_leitor_csv fuzz_importacao fuzz_localizador fuzz_exporta_importa
  fuzz_leitura_em_pedacos fuzz_divisor_csv_limites"

# libFuzzer's runtime comes apart from clang on Debian (libclang-rt-*-dev).
disponivel() {
  command -v clang++ >/dev/null 2>&1 || return 1
  TESTE=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' > "$TESTE/t.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$TESTE/t.cpp" -o "$TESTE/t" >/dev/null 2>&1
  RC=$?
  rm -rf "$TESTE"
  return $RC
}
if [ "$1" = "--disponivel" ]; then
  disponivel
  exit
fi
if ! disponivel; then
  echo "fuzz.sh: clang++ with libFuzzer is missing (scripts/instala-dependencias.sh installs it)" >&2
  exit 1
fi

SEGUNDOS=${1:-30}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && ALVOS="$*"

GERADOR=""
command -v ninja >/dev/null 2>&1 && GERADOR="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$RAIZ" -B "$PASTA" $GERADOR -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCARTOES_FUZZ=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$PASTA" -j"$(nproc)" --target $ALVOS

# Card files of the targets go to memory where it can: every import syncs.
TRABALHO=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/cartoes-fuzz.XXXXXX")
trap 'rm -rf "$TRABALHO"' EXIT
mkdir -p "$PASTA/achados"
FALHAS=""
for alvo in $ALVOS; do
  # New inputs go to a corpus of the build; the seeds stay as committed.
  mkdir -p "$PASTA/corpus/$alvo"
  echo "== $alvo: $SEGUNDOS s"
  if ! TMPDIR="$TRABALHO" "$PASTA/tests/fuzz/$alvo" -max_total_time="$SEGUNDOS" -timeout=20 \
      -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$PASTA/achados/$alvo-" \
      "$PASTA/corpus/$alvo" "$RAIZ/tests/fuzz/corpus/$alvo" > "$PASTA/achados/$alvo.log" 2>&1; then
    grep -E '^\*\*\* |^SUMMARY|runtime error|^==[0-9]+==ERROR' "$PASTA/achados/$alvo.log" | head -20 >&2
    echo "fuzz.sh: $alvo failed; log $PASTA/achados/$alvo.log" >&2
    FALHAS="$FALHAS $alvo"
  else
    grep -E 'stat::number_of_executed_units' "$PASTA/achados/$alvo.log" || true
  fi
done
if [ -n "$FALHAS" ]; then
  echo "fuzz.sh: failed:$FALHAS (inputs in $PASTA/achados/)" >&2
  exit 1
fi
