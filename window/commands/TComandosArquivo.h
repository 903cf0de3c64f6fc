// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TSessaoCartoes.h"

#include <QObject>
#include <QString>

class QAction;
class QAbstractButton;
class QWidget;

// The card file commands of the "&Arquivo" menu: create, open, close and
// quit. Only "&Criar arquivo" creates a card file: a name that does not
// exist is refused by every other way of opening.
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

    // Opens the existing card file `caminho`, page 1 shown; a missing one
    // is reported ("File not found").
    void AbreArquivo(const QString &caminho);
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
    // Where the file dialogs start: the folder of this window's file, the
    // one open or last open.
    QString PastaInicial() const;
    // "Arquivo de Cartão Criado" only for create's own new file (Cria); any
    // other opening says "Aberto".
    void Abre(const QString &caminho, TSessaoCartoes::TModoAbertura modo);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
