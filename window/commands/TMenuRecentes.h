// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/TArquivosRecentes.h"

#include <QObject>

class QMenu;
class QWidget;
class TComandosArquivo;

// "Arquivos &Recentes" in the "&Arquivo" menu: the card files last opened
// or created, newest first, rebuilt each time it opens, when files that are
// gone are dropped; "Limpar lista" empties it. Picking a file opens it as
// "&Abrir Arquivo" does, except that it is never created. A file that opens
// or is created goes to the top, and its folder becomes the open and save
// dialogs' start.
class TMenuRecentes : public QObject
{
    Q_OBJECT

public:
    TMenuRecentes(TComandosArquivo &arquivo, QMenu *menu, QWidget *janela);

private:
    void MenuAboutToShow();
    void LimparListaTriggered();
    void ArquivoAbertoOuCriado(const QString &caminho);

    TComandosArquivo &m_arquivo;
    QMenu *m_menu;
    QWidget *m_janela;
    TArquivosRecentes m_recentes;
};
