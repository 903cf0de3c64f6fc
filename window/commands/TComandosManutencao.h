// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;
class TSessaoCartoes;

// The "&Manutenção" commands: organize (reorder the file by a field) and
// purge (drop the deleted cards for good). Each dialog's OK has the session
// rewrite the whole file; the window then shows page 1 of what it holds, and
// the status line what was done. They work on the last file that opened,
// also after it was closed. The purge counts the deleted cards first, so
// that its warning says how many go.
class TComandosManutencao : public QObject
{
    Q_OBJECT

public:
    TComandosManutencao(TSessaoCartoes &sessao, QWidget *janela, QAction *organiza, QAction *elimina);

    // What the status line says after a purge.
    static QString TextoEliminados(qint64 eliminados, qint64 restantes);

private:
    void Organiza();
    void Elimina();
    void ExigeArquivo();
    void MostraReescrito(bool trabalhoFalhou);

    TSessaoCartoes &m_sessao;
    QWidget *m_janela;
};
