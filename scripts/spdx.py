#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the project's licence line at the top of every source file.

    scripts/spdx.py [ROOT]             adds the line where it is missing
    scripts/spdx.py --verifica [ROOT]  changes nothing; lists the files
                                       without it and exits 1 if there are any

The line is the first of the file, or the first after a "#!" line (and
after a Python coding line that must stay among the first two). Running it
again changes nothing. The files of other projects under tests/data/ keep
their own licences (tests/data/*/FONTES.md) and are left alone.
"""

import os
import re
import sys

LICENCA = "GPL-3.0-or-later"
MARCA = "SPDX-License-Identifier:"
# Other projects' files kept as test data, and the fuzzers' seed inputs.
IGNORADAS = {".git", os.path.join("tests", "data"), os.path.join("tests", "fuzz", "corpus")}
CODIFICACAO = re.compile(rb"^[ \t\f]*#.*?coding[:=]")


def comentario(nome):
    """The comment that opens the line in this file, or None if it is no source."""
    if nome.endswith((".h", ".cpp")):
        return "//"
    if nome.endswith((".py", ".sh", ".cmake")) or nome == "CMakeLists.txt":
        return "#"
    return None


def fontes(raiz):
    for pasta, subpastas, arquivos in os.walk(raiz):
        relativa = os.path.relpath(pasta, raiz)
        subpastas[:] = sorted(
            s for s in subpastas
            if os.path.normpath(os.path.join(relativa, s)) not in IGNORADAS and not s.startswith("build")
        )
        for nome in sorted(arquivos):
            caminho = os.path.join(pasta, nome)
            marca = comentario(nome)
            if marca is None and relativa in (".ci", "scripts") and comeca_com_shebang(caminho):
                marca = "#"
            if marca is not None:
                yield caminho, marca


def comeca_com_shebang(caminho):
    with open(caminho, "rb") as f:
        return f.read(2) == b"#!"


def onde_inserir(linhas):
    """How many of the first lines stay above the licence line."""
    n = 0
    if linhas and linhas[0].startswith(b"#!"):
        n = 1
    if n < len(linhas) and n < 2 and CODIFICACAO.match(linhas[n]):
        n += 1
    return n


def com_licenca(conteudo, marca):
    """The file's bytes with the licence line, or None if it has it already."""
    linhas = conteudo.splitlines(keepends=True)
    n = onde_inserir(linhas)
    if any(MARCA.encode() in linha for linha in linhas[: n + 1]):
        return None
    fim = b"\r\n" if linhas and linhas[0].endswith(b"\r\n") else b"\n"
    if n > 0 and not linhas[n - 1].endswith((b"\n", b"\r")):
        linhas[n - 1] += fim
    linha = f"{marca} {MARCA} {LICENCA}".encode() + fim
    return b"".join(linhas[:n] + [linha] + linhas[n:])


def main(argumentos):
    verifica = "--verifica" in argumentos
    resto = [a for a in argumentos if a != "--verifica"]
    raiz = resto[0] if resto else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faltam = []
    for caminho, marca in fontes(raiz):
        with open(caminho, "rb") as f:
            conteudo = f.read()
        novo = com_licenca(conteudo, marca)
        if novo is None:
            continue
        faltam.append(os.path.relpath(caminho, raiz))
        if not verifica:
            modo = os.stat(caminho).st_mode
            with open(caminho, "wb") as f:
                f.write(novo)
            os.chmod(caminho, modo)
    if verifica:
        for caminho in faltam:
            print(caminho)
        if faltam:
            print(f"spdx.py: {len(faltam)} files lack the licence line; run scripts/spdx.py", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
