#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a vCard file with EVCard (evolution-data-server's parser, through
GObject introspection), a reader independent of ours, and prints the same
JSON as le_vcard_vobject.py. EVCard parses one card at a time, so the file
is cut at its BEGIN:VCARD lines, as the address book's own import does."""
import json
import sys

import gi

gi.require_version("EBookContacts", "1.2")
from gi.repository import EBookContacts  # noqa: E402

with open(sys.argv[1], encoding="utf-8", newline="") as arquivo:
    conteudo = arquivo.read()

pedacos, atual = [], []
for linha in conteudo.splitlines(keepends=True):
    if linha.strip().upper() == "BEGIN:VCARD" and atual:
        pedacos.append("".join(atual))
        atual = []
    atual.append(linha)
if atual:
    pedacos.append("".join(atual))

cartoes = []
for pedaco in pedacos:
    vcard = EBookContacts.VCard.new_from_string(pedaco)
    c = {}
    for atributo in vcard.get_attributes():
        nome, valores = atributo.get_name().upper(), atributo.get_values()
        if nome == "FN":
            c["fn"] = valores[0]
        elif nome == "N":
            c["n"] = [valores[0], valores[1] if len(valores) > 1 else ""]
        elif nome == "ADR":
            valores = valores + [""] * (7 - len(valores))
            c["adr"] = [valores[2], valores[3]]
            c["adr_parametros"] = sorted(p.get_name().upper() for p in atributo.get_params())
        elif nome == "ORG":
            c["org"] = ";".join(valores)
        elif nome in ("TEL", "NOTE"):
            c[nome.lower()] = valores[0]
    cartoes.append(c)
print(json.dumps(cartoes, ensure_ascii=False))
