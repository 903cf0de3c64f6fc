#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/verifica-camadas.py on small source trees made in a temporary
folder: each tree breaks one rule (or none), and the script must say where."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "verifica-camadas.py")

# name -> (files: path -> included paths, expected exit code, texts the output must hold)
CASOS = {
    "limpa": ({
        "app/main.cpp": ["window/TJanelaAlbum.h"],
        "window/TJanelaAlbum.h": ["dialogs/TDialogo.h", "session/TSessao.h"],
        "window/TJanelaAlbum.cpp": ["window/TJanelaAlbum.h"],
        "dialogs/TDialogo.h": ["widgets/TDialogos.h"],
        "session/TSessao.h": ["search/TBusca.h", "storage/TCartao.h"],
        "search/TBusca.h": ["exchange/TTroca.h", "storage/TCartao.h"],
        "storage/TCartao.h": ["settings/TAjuste.h"],
    }, 0, ["layers kept"]),
    "sobe": ({
        "print/TEnvio.cpp": ["storage/TCartao.h", "widgets/TDialogos.h"],
    }, 1, ['print/TEnvio.cpp:2: #include "widgets/TDialogos.h": climbs from layer print up to layer widgets']),
    "ciclo_arquivos": ({
        "storage/A.h": ["storage/B.h"],
        "storage/B.h": ["storage/C.h"],
        "storage/C.h": ["storage/A.h"],
    }, 1, ["storage/A.h:1", "include cycle storage/A.h -> storage/B.h -> storage/C.h -> storage/A.h"]),
    "ciclo_pastas": ({
        "storage/TCartao.cpp": ["settings/TAjuste.h"],
        "settings/TAjuste.cpp": ["storage/TCartao.h"],
    }, 1, ['settings/TAjuste.cpp:1: #include "storage/TCartao.h": folder cycle settings -> storage -> settings',
           'storage/TCartao.cpp:1 includes "settings/TAjuste.h"']),
    "janela_principal": ({
        "window/TComandos.cpp": ["window/TJanelaAlbum.h"],
    }, 1, ["window/TComandos.cpp:1", "only app/ may include the main window"]),
    "dialogo_com_arquivo": ({
        "dialogs/TDialogo.cpp": ["widgets/TDialogos.h", "storage/TCartao.h", "storage/TArquivoRegistros.h"],
    }, 1, ['dialogs/TDialogo.cpp:3: #include "storage/TArquivoRegistros.h": dialogs/ may include only widgets/']),
    "ciclo_unidades": ({
        "widgets/TDialogos.h": [],
        "widgets/TDialogos.cpp": ["widgets/TDialogos.h", "widgets/TDialogosQt.h"],
        "widgets/TDialogosQt.h": ["widgets/TDialogos.h"],
        "widgets/TDialogosQt.cpp": ["widgets/TDialogosQt.h"],
    }, 1, ["widgets/TDialogos.cpp:2", "unit cycle widgets/TDialogos -> widgets/TDialogosQt -> widgets/TDialogos"]),
    "pasta_desconhecida": ({
        "dialogs/TDialogo.cpp": ["forms/TForm.h"],
    }, 1, ["dialogs/TDialogo.cpp:1", "folder 'forms' is no layer"]),
}


def monta(raiz, arquivos):
    for caminho, incluidos in arquivos.items():
        os.makedirs(os.path.join(raiz, os.path.dirname(caminho)), exist_ok=True)
        with open(os.path.join(raiz, caminho), "w") as f:
            f.writelines(f'#include "{i}"\n' for i in incluidos)


class TstCamadas(unittest.TestCase):
    def test_casos(self):
        for nome, (arquivos, codigo, textos) in CASOS.items():
            with self.subTest(nome), tempfile.TemporaryDirectory() as raiz:
                monta(raiz, arquivos)
                r = subprocess.run([sys.executable, SCRIPT, raiz], capture_output=True, text=True)
                self.assertEqual(r.returncode, codigo, r.stdout + r.stderr)
                for texto in textos:
                    self.assertIn(texto, r.stdout)
                if codigo:
                    # One line per fault: these trees break one rule once.
                    self.assertEqual(len(r.stdout.splitlines()), 1, r.stdout)


if __name__ == "__main__":
    unittest.main()
