#!/usr/bin/python3
"""Walks the running program's accessibility tree and prints, for every node,
its role and name (and a note when it is disabled), as a screen reader would
find them: first the about box shown at start-up, then, after pressing its
OK button through the accessibility interface, the main window."""
import sys
import time

import pyatspi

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
    ok.queryAction().doAction(0)

    principal = janela(app, "Cartões de Visita")
    if principal is None:
        sys.exit("the main window did not show")
    time.sleep(1)
    print()
    print("== Janela principal ==")
    print("\n".join(percorre(principal, saida=[])))


if __name__ == "__main__":
    main()
