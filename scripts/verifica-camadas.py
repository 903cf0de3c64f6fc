#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the sources keep to their layers.

Every .h/.cpp under a layer folder is read for `#include "folder/File.h"`
lines. A fault is: an include that climbs to a higher layer, an include
cycle between files, a cycle between folders of the same layer, the main
window included anywhere but in app/, or an include of a folder that is no
layer. Prints one line per fault (file:line: include and why) and exits 1;
otherwise prints a one-line summary and exits 0.

Usage: scripts/verifica-camadas.py [root]   (default: the source tree)
"""
import os
import re
import sys

# The layers, top to bottom. A file may include headers of its own layer or
# of a lower one, never of a higher one.
CAMADAS = [
    ["app"],                  # start-up and the command line
    ["window"],               # the main window, the album view, command groups
    ["dialogs"],              # dialogs
    ["widgets"],              # shared GUI helpers
    ["print"],                # print layout engine and devices
    ["session"],              # the open card file (GUI-free from here down)
    ["exchange", "search"],   # vCard/CSV, card search
    ["storage", "settings", "system"],  # records and files, saved settings, the machine
    ["base"],                 # what every layer uses: errors, progress, code page, collation
]

# Folders held to a narrower rule than their layer: what they may include
# besides their own folder. Dialogs take and give values: they see the
# shared widgets and the core's plain value types, never the record file,
# the session or a reader.
SO_PODE_INCLUIR = {
    "dialogs": {
        "pastas": ["widgets"],
        "arquivos": [
            "base/EErro.h", "base/TCodigoPagina.h", "base/TNumeroTexto.h", "base/TPoliticaColacao.h",
            "storage/TCartao.h", "storage/TShortString30.h",
            "exchange/TOpcoesExportacao.h", "exchange/TResumoImportacao.h",
            "system/TSistema.h",
        ],
    },
}

# Only these may include the main window (plus tests, outside the layers).
JANELA_PRINCIPAL = "window/TJanelaAlbum.h"
QUEM_INCLUI_JANELA = ["app"]

NIVEL = {pasta: n for n, pastas in enumerate(CAMADAS) for pasta in pastas}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def fontes(raiz):
    """Paths relative to `raiz` of every .h/.cpp under the layer folders."""
    for pasta in sorted(NIVEL):
        base = os.path.join(raiz, pasta)
        for dirpath, dirnames, arquivos in os.walk(base):
            dirnames.sort()
            for nome in sorted(arquivos):
                if nome.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, nome), raiz).replace(os.sep, "/")


def includes(raiz, arquivo):
    """(line, included path) for each quoted include; a bare name is taken
    from the file's own folder, as the compiler finds it."""
    with open(os.path.join(raiz, arquivo), encoding="utf-8", errors="replace") as f:
        for linha, texto in enumerate(f, 1):
            m = INCLUDE.match(texto)
            if not m:
                continue
            alvo = m.group(1)
            if "/" not in alvo:
                alvo = os.path.dirname(arquivo) + "/" + alvo
            yield linha, alvo


def pasta_de(caminho):
    return caminho.split("/", 1)[0]


def componentes_fortes(nos, arestas):
    """Tarjan's strongly connected components, iteratively."""
    indice, baixo, na_pilha, pilha, saida = {}, {}, set(), [], []
    contador = 0
    for inicio in nos:
        if inicio in indice:
            continue
        trabalho = [(inicio, iter(sorted(arestas.get(inicio, ()))))]
        indice[inicio] = baixo[inicio] = contador
        contador += 1
        pilha.append(inicio)
        na_pilha.add(inicio)
        while trabalho:
            no, filhos = trabalho[-1]
            avancou = False
            for filho in filhos:
                if filho not in indice:
                    indice[filho] = baixo[filho] = contador
                    contador += 1
                    pilha.append(filho)
                    na_pilha.add(filho)
                    trabalho.append((filho, iter(sorted(arestas.get(filho, ())))))
                    avancou = True
                    break
                if filho in na_pilha:
                    baixo[no] = min(baixo[no], indice[filho])
            if avancou:
                continue
            trabalho.pop()
            if trabalho:
                pai = trabalho[-1][0]
                baixo[pai] = min(baixo[pai], baixo[no])
            if baixo[no] == indice[no]:
                componente = []
                while True:
                    w = pilha.pop()
                    na_pilha.discard(w)
                    componente.append(w)
                    if w == no:
                        break
                saida.append(componente)
    return saida


def ciclo_em(componente, arestas):
    """A shortest cycle through the component's first node (sorted), as a
    list of nodes ending where it began."""
    dentro = set(componente)
    inicio = min(componente)
    anterior = {inicio: None}
    fila = [inicio]
    while fila:
        no = fila.pop(0)
        for filho in sorted(arestas.get(no, ())):
            if filho == inicio:
                caminho = [no]
                while anterior[caminho[-1]] is not None:
                    caminho.append(anterior[caminho[-1]])
                return list(reversed(caminho)) + [inicio]
            if filho in dentro and filho not in anterior:
                anterior[filho] = no
                fila.append(filho)
    return [inicio, inicio]


def verifica(raiz):
    faltas = []
    arestas = {}          # file -> included files under the layer folders
    onde = {}             # (file, included) -> first line
    pastas = {}           # folder -> folders of the same layer it includes
    exemplo = {}          # (folder, folder) -> (file, line, included)
    arquivos = list(fontes(raiz))
    total_includes = 0

    for arquivo in arquivos:
        origem = pasta_de(arquivo)
        for linha, alvo in includes(raiz, arquivo):
            total_includes += 1
            destino = pasta_de(alvo)
            lugar = f'{arquivo}:{linha}: #include "{alvo}"'
            if destino not in NIVEL:
                faltas.append(f"{lugar}: folder '{destino}' is no layer")
                continue
            motivos = []
            if NIVEL[destino] < NIVEL[origem]:
                motivos.append(f"climbs from layer {origem} up to layer {destino}")
            regra = SO_PODE_INCLUIR.get(origem)
            if (regra and destino != origem and destino not in regra["pastas"]
                    and alvo not in regra["arquivos"]):
                motivos.append(f"{origem}/ may include only {', '.join(regra['pastas'])}/ and "
                               f"the core's value types")
            if (alvo == JANELA_PRINCIPAL and origem not in QUEM_INCLUI_JANELA
                    and arquivo != JANELA_PRINCIPAL[:-2] + ".cpp"):
                motivos.append(f"only {', '.join(QUEM_INCLUI_JANELA)}/ may include the main window")
            if motivos:
                faltas.append(f"{lugar}: {'; '.join(motivos)}")
            arestas.setdefault(arquivo, set()).add(alvo)
            onde.setdefault((arquivo, alvo), linha)
            if destino != origem and NIVEL[destino] == NIVEL[origem]:
                pastas.setdefault(origem, set()).add(destino)
                exemplo.setdefault((origem, destino), (arquivo, linha, alvo))

    for componente in componentes_fortes(sorted(arestas), arestas):
        if len(componente) == 1 and componente[0] not in arestas.get(componente[0], ()):
            continue
        ciclo = ciclo_em(componente, arestas)
        primeiro, segundo = ciclo[0], ciclo[1]
        faltas.append(f'{primeiro}:{onde[(primeiro, segundo)]}: #include "{segundo}": '
                      f"include cycle {' -> '.join(ciclo)}")

    # A unit is a header with its source: two units that need each other
    # are one unit split in two, even when no file includes itself.
    unidades = {}
    onde_unidade = {}
    for arquivo, alvos in arestas.items():
        for alvo in alvos:
            u, w = os.path.splitext(arquivo)[0], os.path.splitext(alvo)[0]
            if u != w:
                unidades.setdefault(u, set()).add(w)
                onde_unidade.setdefault((u, w), (arquivo, onde[(arquivo, alvo)], alvo))
    # Across folders such a cycle climbs a layer or makes a folder cycle,
    # both reported on their own.
    for componente in componentes_fortes(sorted(unidades), unidades):
        if len(componente) == 1 or len({pasta_de(u) for u in componente}) > 1:
            continue
        ciclo = ciclo_em(componente, unidades)
        arquivo, linha, alvo = onde_unidade[(ciclo[0], ciclo[1])]
        if any(f'{arquivo}:{linha}:' in f for f in faltas):
            continue  # already reported as a file cycle
        faltas.append(f'{arquivo}:{linha}: #include "{alvo}": '
                      f"unit cycle {' -> '.join(ciclo)}")

    for componente in componentes_fortes(sorted(pastas), pastas):
        if len(componente) == 1:
            continue
        ciclo = ciclo_em(componente, pastas)
        passos = [exemplo[(a, b)] for a, b in zip(ciclo, ciclo[1:])]
        arquivo, linha, alvo = passos[0]
        outros = "; ".join(f'{a}:{n} includes "{i}"' for a, n, i in passos[1:])
        faltas.append(f'{arquivo}:{linha}: #include "{alvo}": '
                      f"folder cycle {' -> '.join(ciclo)} (and {outros})")

    return faltas, len(arquivos), total_includes


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faltas, arquivos, total = verifica(raiz)
    for falta in faltas:
        print(falta)
    if faltas:
        print(f"verifica-camadas: {len(faltas)} fault(s) in {arquivos} files", file=sys.stderr)
        return 1
    print(f"verifica-camadas: {arquivos} files, {total} includes, layers kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
