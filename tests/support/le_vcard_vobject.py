#!/usr/bin/env python3
"""Reads a vCard file with vobject, a reader independent of ours, and prints
one JSON object per card with the properties the export writes."""
import json
import sys

import vobject

with open(sys.argv[1], encoding="utf-8", newline="") as arquivo:
    texto = arquivo.read()
cartoes = []
for cartao in vobject.readComponents(texto, validate=True):
    c = {"fn": cartao.fn.value}
    n = cartao.n.value
    c["n"] = [n.family, n.given]
    if hasattr(cartao, "adr"):
        a = cartao.adr.value
        c["adr"] = [a.street, a.city]
        c["label"] = cartao.adr.params.get("LABEL", [""])[0]
    for nome in ("org", "tel", "note"):
        if hasattr(cartao, nome):
            valor = getattr(cartao, nome).value
            c[nome] = valor if isinstance(valor, str) else ";".join(valor)
    cartoes.append(c)
print(json.dumps(cartoes, ensure_ascii=False))
