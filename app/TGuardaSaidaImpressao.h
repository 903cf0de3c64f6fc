// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Stands before the main window's close while reports are still being
// handed to the spooler: asks whether to wait for them or to cancel them.
// Waiting shows each result as usual; cancelling ends the spooler's runs at
// once and the reports are not printed.
class TGuardaSaidaImpressao : public QObject
{
    Q_OBJECT

public:
    // Watches `janela`, which owns the guard.
    explicit TGuardaSaidaImpressao(QWidget &janela);

    static QString Pergunta(int emAndamento);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget &m_janela;
};
