#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up: from exec to the about box on the screen, against a bare Qt
# program started the same way that shows one message box
# (bench/inicio/CaixaSimples.cpp):
#   median of the program / median of the bare box <= 1.2,
# 15 runs of each, alternating, after two unmeasured runs of each, on an
# Xvfb display, with no settings and with a saved printer setup.
# Both run with bench/inicio/SondaInicio.cpp preloaded, which ends the
# process as soon as its first window is exposed and painted, so the time
# from exec to exit is the time to the first window shown.
# Usage: bench/run_inicio.sh [BUILD_DIR] [RUNS]   (default: build, 15)
set -eu
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$RAIZ/build}
RODADAS=${2:-15}
# A build folder (not a copy of the programs) is brought up to date.
[ -f "$BUILD/CMakeCache.txt" ] && cmake --build "$BUILD" --target cartoes caixa_simples sonda_inicio >/dev/null
for b in "$BUILD/cartoes" "$BUILD/bench/caixa_simples" "$BUILD/bench/libsonda_inicio.so"; do
  [ -e "$b" ] || { echo "missing $b: build the project first" >&2; exit 2; }
done
command -v xvfb-run >/dev/null 2>&1 || { echo "missing xvfb-run (package 'xvfb')" >&2; exit 2; }

PASTA=$(mktemp -d "${TMPDIR:-/var/tmp}/cartoes-inicio.XXXXXX")
trap 'rm -rf "$PASTA"' EXIT INT TERM
# A printer setup as Configurar Impressora saves it: to a PDF file, A4.
mkdir -p "$PASTA/com-impressora/cartoes" "$PASTA/sem-configuracao"
cat > "$PASTA/com-impressora/cartoes/cartoes.conf" <<EOF
[Impressora]
destino=arquivo
arquivo=$PASTA/relatorio.pdf
fila=
larguraMm=210
alturaMm=297
paisagem=false
EOF

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$BUILD" "$RODADAS" "$PASTA" <<'EOF'
import os, statistics, subprocess, sys, time

build, rodadas, pasta = sys.argv[1], int(sys.argv[2]), sys.argv[3]
programas = {"cartoes": [os.path.join(build, "cartoes")],
             "caixa": [os.path.join(build, "bench", "caixa_simples")]}
sonda = os.path.join(build, "bench", "libsonda_inicio.so")

def mede(comando, configuracao):
    ambiente = dict(os.environ, LD_PRELOAD=sonda, XDG_CONFIG_HOME=configuracao)
    inicio = time.perf_counter()
    feito = subprocess.run(comando, env=ambiente, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=60)
    decorrido = time.perf_counter() - inicio
    if feito.returncode != 0:
        sys.exit(f"{comando[0]} ended with {feito.returncode}: {feito.stderr.decode(errors='replace')}")
    return decorrido

falhou = False
for caso in ("sem-configuracao", "com-impressora"):
    configuracao = os.path.join(pasta, caso)
    tempos = {nome: [] for nome in programas}
    for rodada in range(rodadas + 2):
        # Alternating, and each first in turn, so that neither gets the warmer machine.
        ordem = list(programas) if rodada % 2 == 0 else list(reversed(programas))
        for nome in ordem:
            t = mede(programas[nome], configuracao)
            if rodada >= 2:
                tempos[nome].append(t)
    m = {nome: statistics.median(v) for nome, v in tempos.items()}
    razao = m["cartoes"] / m["caixa"]
    print(f"{caso}: to the about box {m['cartoes'] * 1000:.1f} ms, bare message box {m['caixa'] * 1000:.1f} ms, "
          f"ratio {razao:.2f} (target <= 1.2; medians of {rodadas}; "
          f"ranges {min(tempos['cartoes']) * 1000:.0f}-{max(tempos['cartoes']) * 1000:.0f} / "
          f"{min(tempos['caixa']) * 1000:.0f}-{max(tempos['caixa']) * 1000:.0f} ms)")
    falhou = falhou or razao > 1.2
sys.exit(1 if falhou else 0)
EOF
