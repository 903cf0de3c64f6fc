#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a vCard file with vobject, a reader independent of ours, and prints
one JSON object per card with the properties the export writes:
fn, n [family, given], adr [street, locality] and adr_parametros (the ADR
parameter names), org (components joined by ";"), tel, note."""
import json
import sys

import vobject


def texto(valor):
    return valor if isinstance(valor, str) else ",".join(valor)


with open(sys.argv[1], encoding="utf-8", newline="") as arquivo:
    conteudo = arquivo.read()
cartoes = []
for cartao in vobject.readComponents(conteudo, validate=True):
    c = {"fn": cartao.fn.value}
    n = cartao.n.value
    c["n"] = [texto(n.family), texto(n.given)]
    if hasattr(cartao, "adr"):
        a = cartao.adr.value
        c["adr"] = [texto(a.street), texto(a.city)]
        c["adr_parametros"] = sorted(cartao.adr.params.keys())
    if hasattr(cartao, "org"):
        c["org"] = ";".join(cartao.org.value)
    for nome in ("tel", "note"):
        if hasattr(cartao, nome):
            c[nome] = getattr(cartao, nome).value
    cartoes.append(c)
print(json.dumps(cartoes, ensure_ascii=False))
