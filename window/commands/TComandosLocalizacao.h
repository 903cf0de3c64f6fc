// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/TLocalizadorCartoes.h"

#include <QObject>
#include <QString>

class QAction;
class QStatusBar;
class QToolButton;
class QWidget;
class TSessaoCartoes;
struct TResultadoLocalizacao;

// Find a card and go to a page: the items of the "Cartão" menu, the tool
// bar button and the status line that tells where a search went. Enabled
// while a card file is open.
class TComandosLocalizacao : public QObject
{
    Q_OBJECT

public:
    struct TAcoes
    {
        QAction *localizar;
        QAction *proximo;
        QAction *anterior;
        QAction *irParaPagina;
        QToolButton *botao;
        QStatusBar *estado;
    };

    TComandosLocalizacao(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes);

private:
    using Sentido = TLocalizadorCartoes::Sentido;

    // Asks for a text, then finds its next card.
    void Localiza();
    // The next (F3) or previous (Shift+F3) card with the last text.
    void LocalizaProximo();
    void LocalizaAnterior();
    void IrParaPagina();
    void Liga(QAction *acao, void (TComandosLocalizacao::*manipulador)());
    void HabilitaArquivoAberto(bool aberto);
    void Procura(Sentido sentido);
    // After the selected card, or from the page's first card (its last one
    // going back) when the selected slot is empty.
    qint64 Inicio(Sentido sentido) const;
    static QString Relato(const QString &texto, const TResultadoLocalizacao &resultado, Sentido sentido);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
    TAcoes m_acoes;
    QString m_texto;
};
