// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TSessaoCartoes.h"

#include <QObject>
#include <QString>

class QAction;
class QAbstractButton;
class QWidget;

// The card file commands of the "&Arquivo" menu: create, open, close and
// quit. Only "&Criar arquivo" and a name typed in the open dialog may
// create a card file; a file given otherwise that is gone is reported
// ("File not found").
class TComandosArquivo : public QObject
{
    Q_OBJECT

public:
    struct TAcoes
    {
        QAction *criar;
        QAction *abrir;
        QAction *fechar;
        QAction *sair;
        QAbstractButton *botaoSaida;
    };

    TComandosArquivo(TSessaoCartoes &sessao, QWidget *janela, const TAcoes &acoes);

    // Opens `caminho` as the card file, page 1 shown.
    void AbreArquivo(const QString &caminho, bool podeCriar);
    // The closed state: no card shown, only the file and maintenance
    // commands offered.
    void Fecha();

signals:
    // The card file opened, or was created, and its first page is shown:
    // the command succeeded.
    void ArquivoAbertoOuCriado(const QString &caminho);

private:
    void Criar();
    void Abrir();
    // "Arquivo de Cartão Criado" only for create's own new file (Cria); any
    // other opening says "Aberto".
    void Abre(const QString &caminho, TSessaoCartoes::TModoAbertura modo);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
