#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the running program's accessibility tree and prints, for every node,
its role and name (and a note when it is disabled), as a screen reader would
find them: first the about box shown at start-up, then, after pressing its
OK button through the accessibility interface, the main window; then the
cards read from the six slots after opening a card file through the menu
and the open dialog: the file named in CARTOES_ARQUIVO, or a sample of
seven cards, the third marked as deleted, made in a temporary folder."""
import os
import shutil
import struct
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, GLib

NOME_APLICACAO = sys.argv[1] if len(sys.argv) > 1 else "cartoes"


def aplicacao(espera=20.0):
    fim = time.time() + espera
    while time.time() < fim:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name in (NOME_APLICACAO, "Cartões"):
                if app.childCount > 0:
                    return app
        time.sleep(0.5)
    sys.exit("program not found on the accessibility bus")


def linha(no, nivel):
    papel = no.getRoleName()
    texto = f"{'  ' * nivel}[{papel}] {no.name!r}"
    estados = no.getState()
    if not estados.contains(pyatspi.STATE_ENABLED):
        texto += " (desabilitado)"
    if estados.contains(pyatspi.STATE_FOCUSED):
        texto += " (com foco)"
    if not estados.contains(pyatspi.STATE_SHOWING):
        texto += " (oculto)"
    if no.description:
        texto += f" — {no.description!r}"
    return texto


def percorre(no, nivel=0, saida=None):
    saida.append(linha(no, nivel))
    for i in range(no.childCount):
        filho = no.getChildAtIndex(i)
        if filho is not None:
            percorre(filho, nivel + 1, saida)
    return saida


def procura(no, papel, nome):
    if no.getRoleName() == papel and no.name == nome:
        return no
    for i in range(no.childCount):
        filho = no.getChildAtIndex(i)
        achado = filho is not None and procura(filho, papel, nome)
        if achado:
            return achado
    return None


def janela(app, titulo, espera=20.0):
    fim = time.time() + espera
    while time.time() < fim:
        for i in range(app.childCount):
            filho = app.getChildAtIndex(i)
            if filho is not None and titulo in filho.name:
                return filho
        time.sleep(0.5)
    return None


AMOSTRA = [
    ("Ana Souza", "Rua das Flores, 120", "Jardim América", "São Paulo - SP", "Souza Advogados", "(11) 3255-1020", "Direito civil"),
    ("Bruno Lima", "Av. Atlântica, 500", "Copacabana", "Rio de Janeiro - RJ", "Lima Engenharia", "(21) 2541-7788", ""),
    ("Carla Mendes", "Rua XV de Novembro, 88", "Centro", "Curitiba - PR", "Mendes & Cia", "(41) 3322-4455", "Fornecedora"),
    ("Diego Alves", "Rua da Bahia, 1200", "Lourdes", "Belo Horizonte - MG", "Alves Contábil", "(31) 3274-9090", ""),
    ("Eva Rocha", "Av. Boa Viagem, 33", "Boa Viagem", "Recife - PE", "Rocha Design", "(81) 3465-1212", "Cliente antiga"),
    ("Fábio Nunes", "Rua Chile, 15", "Comércio", "Salvador - BA", "Nunes Imóveis", "(71) 3241-3030", ""),
    ("Gabriela Dias", "Rua Padre Chagas, 7", "Moinhos", "Porto Alegre - RS", "Dias Turismo", "(51) 3222-6060", ""),
]


def cria_amostra():
    """224-byte records: number, seven length-prefixed fields of 30
    Windows-1252 bytes, the deleted mark and two bytes of padding."""
    caminho = os.path.join(tempfile.mkdtemp(prefix="cartoes-a11y-"), "AMOSTRA.TXT")
    with open(caminho, "wb") as arquivo:
        for numero, campos in enumerate(AMOSTRA):
            registro = struct.pack("<i", numero)
            for campo in campos:
                codigo = campo.encode("cp1252")
                registro += bytes([len(codigo)]) + codigo.ljust(30, b"\0")
            registro += bytes([1 if numero == 2 else 0]) + b"\0\0"
            arquivo.write(registro)
    return caminho


def aciona(no):
    """Presses a control. One that opens a modal dialog answers only when the
    dialog closes, so no answer is awaited for long."""
    Atspi.set_timeout(1500, -1)
    try:
        no.queryAction().doAction(0)
    except GLib.GError:
        pass
    finally:
        Atspi.set_timeout(25000, -1)


def janela_nova(app, conhecidas, espera=20.0):
    fim = time.time() + espera
    while time.time() < fim:
        for i in range(app.childCount):
            filho = app.getChildAtIndex(i)
            if filho is not None and filho.name not in conhecidas and filho.childCount > 0:
                return filho
        time.sleep(0.5)
    return None


def procura_papel(no, papel):
    if no.getRoleName() == papel:
        return no
    for i in range(no.childCount):
        filho = no.getChildAtIndex(i)
        achado = filho is not None and procura_papel(filho, papel)
        if achado:
            return achado
    return None


def abre_arquivo(app, principal, caminho):
    aciona(procura(principal, "menu item", "Abrir Arquivo"))
    dialogo = janela_nova(app, {principal.name})
    if dialogo is None:
        sys.exit("the open dialog did not show")
    campo = procura(dialogo, "text", "Nome do arquivo:") or procura_papel(dialogo, "text")
    campo.queryEditableText().setTextContents(caminho)
    time.sleep(0.5)
    aciona(procura(dialogo, "push button", "Abrir"))
    aviso = janela_nova(app, {principal.name, dialogo.name})
    if aviso is None:
        sys.exit("no box after opening the file")
    print()
    print("== Depois de abrir " + os.path.basename(caminho) + " ==")
    print("\n".join(percorre(aviso, saida=[])))
    aciona(procura(aviso, "push button", "OK"))
    time.sleep(1)
    for k in range(1, 7):
        slot = procura(principal, "text", f"Cartão {k}")
        texto = slot.queryText()
        linhas = texto.getText(0, texto.characterCount).split("\n")
        print(linha(slot, 0) + ": " + " | ".join(linhas))
    for nome in ("Pág", "Retorna Página", "Avança Página", "Recupera o cartão excluído."):
        for papel in ("label", "push button"):
            no = procura_prefixo(principal, papel, nome)
            if no:
                print(linha(no, 0))


def procura_prefixo(no, papel, inicio):
    if no.getRoleName() == papel and no.name.startswith(inicio):
        return no
    for i in range(no.childCount):
        filho = no.getChildAtIndex(i)
        achado = filho is not None and procura_prefixo(filho, papel, inicio)
        if achado:
            return achado
    return None


def main():
    app = aplicacao()
    sobre = janela(app, "Sobre")
    if sobre is None:
        sys.exit("the about box did not show")
    print("== Caixa Sobre ==")
    print("\n".join(percorre(sobre, saida=[])))

    ok = procura(sobre, "push button", "OK")
    if ok is None:
        sys.exit("no OK button on the about box")
    aciona(ok)

    principal = janela(app, "Cartões de Visita")
    if principal is None:
        sys.exit("the main window did not show")
    time.sleep(1)
    print()
    print("== Janela principal ==")
    print("\n".join(percorre(principal, saida=[])))

    if os.environ.get("CARTOES_ARQUIVO"):
        abre_arquivo(app, principal, os.environ["CARTOES_ARQUIVO"])
    else:
        amostra = cria_amostra()
        try:
            abre_arquivo(app, principal, amostra)
        finally:
            shutil.rmtree(os.path.dirname(amostra), ignore_errors=True)


if __name__ == "__main__":
    main()
