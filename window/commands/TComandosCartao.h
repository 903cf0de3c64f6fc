// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TEditorCartao.h"

#include <QObject>

class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;
class TSessaoCartoes;

// The card commands: New, Alter, Remove and Recover, from the "&Cartão"
// menu and the tool bar, each through the card editor. Every change is
// written the moment the editor's OK is pressed.
class TComandosCartao : public QObject
{
    Q_OBJECT

public:
    struct TComando
    {
        QAction *item;
        QToolButton *botao;
    };
    struct TAcoes
    {
        QMenu *menu; // its shortcuts act only while it is enabled
        TComando novo, atualizar, remover, recuperar;
        QStatusBar *estado; // says where a new card went
    };

    TComandosCartao(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes);

private:
    void Liga(const TComando &comando, QMenu *menu, void (TComandosCartao::*manipulador)());
    void Novo();
    void Atualizar();
    void Remover();
    void Recuperar();
    void Marca(TEditorCartao::TOperacao operacao, const QString &titulo);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
    TEditorCartao *m_editor; // owned by the window
    QStatusBar *m_estado;
};
