#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Input files for bench/run_linha.sh, made here so that no file is fetched.

    gera_troca.py vcards FILE N        N vCards 3.0 with every field a card holds
    gera_troca.py vcards-reais FILE N  N vCards as address books write them:
                                       accents, letters Windows-1252 lacks,
                                       two address lines, two phones, folded
                                       multi-line notes
    gera_troca.py cjk FILE MB          vCards whose notes are long Chinese texts
    gera_troca.py csv-linha FILE MB    a CSV header and one row of MB megabytes
    gera_troca.py vcard-grande FILE MB one vCard of MB megabytes of NOTE and TEL lines
"""
import random
import sys

NOMES = ["Ana", "João", "José", "Maria", "Antônio", "Conceição", "Inês", "Ângela", "Otávio", "Lúcia"]
SOBRENOMES = ["Silva", "Araújo", "Gonçalves", "Simões", "Magalhães", "Nóbrega", "Peçanha", "Sá", "Brandão"]
CIDADES = ["São Paulo", "Belém", "Maceió", "Florianópolis", "Goiânia", "Curitiba"]
MB = 1 << 20


def vcards(caminho, n):
    r = random.Random(1)
    with open(caminho, "w", encoding="utf-8", newline="") as f:
        for i in range(n):
            nome, sobre = r.choice(NOMES), r.choice(SOBRENOMES)
            f.write("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                    f"N:{sobre};{nome};;;\r\nFN:{nome} {sobre}\r\n"
                    f"ORG:Padaria Pão Dourado {i % 50}\r\n"
                    f"TEL;TYPE=WORK:+55 41 3{i % 1000:03d}-{i % 10000:04d}\r\n"
                    f"EMAIL:{nome.lower()}.{i}@exemplo.com.br\r\n"
                    f"ADR;TYPE=WORK:;;Rua São João\\, {i % 3000};{r.choice(CIDADES)};PR;80000-000;Brasil\r\n"
                    + (f"NOTE:Cliente desde {1990 + i % 34}\r\n" if i % 4 == 0 else "")
                    + "END:VCARD\r\n")


# Letters outside Windows-1252 that the import transliterates.
ESTRANGEIROS = ["Łukasz", "Čapek", "Nguyễn", "Đorđe", "Şahin", "Dvořák", "Kovačević", "Ōtsuka"]
RUAS = ["Rua XV de Novembro", "Avenida Presidente Getúlio Vargas", "Travessa São Sebastião",
        "Rua Galvão Bueno", "Alameda dos Anjos", "Praça da Conceição"]
BAIRROS = ["Centro", "Liberdade", "Água Verde", "Batel", "Jardim Botânico"]


def dobra(linha):
    """Folds a content line at 75 octets, as RFC 6350 writers do."""
    dados = linha.encode("utf-8")
    partes = []
    while len(dados) > 75:
        corte = 75
        while corte > 0 and (dados[corte] & 0xC0) == 0x80:
            corte -= 1  # never inside a character
        partes.append(dados[:corte])
        dados = b" " + dados[corte:]
    partes.append(dados)
    return b"\r\n".join(partes).decode("utf-8") + "\r\n"


def vcards_reais(caminho, n):
    r = random.Random(3)
    with open(caminho, "w", encoding="utf-8", newline="") as f:
        for i in range(n):
            nome = r.choice(NOMES + ESTRANGEIROS)
            sobre = r.choice(SOBRENOMES + ESTRANGEIROS)
            cidade = r.choice(CIDADES)
            linhas = ["BEGIN:VCARD", "VERSION:3.0", f"N:{sobre};{nome};;Dr.;",
                      f"FN:{nome} {sobre}", f"ORG:Comércio de Peças {r.choice(SOBRENOMES)} Ltda.;Vendas",
                      "TITLE:Gerente de Relações",
                      f"TEL;TYPE=WORK,VOICE:+55 (41) 3{i % 1000:03d}-{i % 10000:04d}",
                      f"TEL;TYPE=CELL:+55 41 9{i % 10000:04d}-{(i * 7) % 10000:04d}",
                      f"EMAIL;TYPE=INTERNET,PREF:contato.{i}@exemplo.com.br",
                      f"ADR;TYPE=WORK:;Sala {i % 40};{r.choice(RUAS)}\\, {i % 3000}\\n{r.choice(BAIRROS)};"
                      f"{cidade};PR;{80000 + i % 999:05d}-{i % 1000:03d};Brasil",
                      f"NOTE:Conheci na feira de {1990 + i % 34}\\, em {cidade}.\\nLigar às terças; "
                      "prefere e-mail. Pedido mínimo: 12 caixas\\, entrega à tarde.",
                      f"REV:2026-01-{1 + i % 28:02d}T10:00:00Z", "END:VCARD"]
            f.write("".join(dobra(l) for l in linhas))


def cjk(caminho, megabytes):
    r = random.Random(2)
    nota = lambda: "".join(chr(r.randint(0x4E00, 0x9FA5)) for _ in range(20000))
    with open(caminho, "w", encoding="utf-8", newline="") as f:
        i = 0
        while f.tell() < megabytes * MB:
            f.write(f"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Contato {i}\r\nNOTE:{nota()}\r\nEND:VCARD\r\n")
            i += 1


def csv_linha(caminho, megabytes):
    with open(caminho, "wb") as f:
        f.write(b"Nome;Telefone;Observa\xc3\xa7\xc3\xa3o\r\nAna;123;")
        bloco = b"texto longo de uma observa\xc3\xa7\xc3\xa3o " * 1024
        escrito = 0
        while escrito < megabytes * MB:
            f.write(bloco)
            escrito += len(bloco)
        f.write(b"\r\n")


def vcard_grande(caminho, megabytes):
    with open(caminho, "wb") as f:
        f.write(b"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Lima\r\n")
        bloco = (b"NOTE:uma nota que se repete muitas vezes no mesmo cart\xc3\xa3o\r\n"
                 b"TEL:+55 41 3333-4444\r\n") * 1024
        escrito = 0
        while escrito < megabytes * MB:
            f.write(bloco)
            escrito += len(bloco)
        f.write(b"END:VCARD\r\n")


if __name__ == "__main__":
    tipo, caminho, tamanho = sys.argv[1], sys.argv[2], int(sys.argv[3])
    {"vcards": vcards, "vcards-reais": vcards_reais, "cjk": cjk, "csv-linha": csv_linha, "vcard-grande": vcard_grande}[tipo](caminho, tamanho)
