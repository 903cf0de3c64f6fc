// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// Report confirmation: tells how many of the chosen cards will be printed,
// how many deleted ones are left out, and where the report goes, and asks
// whether to print them.
class TConfirmacaoRelatorio : public QDialog
{
    Q_OBJECT

public:
    struct TResumo
    {
        qint64 Escolhidos = 0; // every chosen card
        qint64 Excluidos = 0;  // of them, marked as deleted: not printed
        QString Destino;       // "a impressora X", "o arquivo PDF Y"
    };
    // What OK does; the dialog closes with OK after it, whether it succeeded
    // or failed (a failure is shown in the error box over this dialog).
    using TAcaoOk = std::function<void(TConfirmacaoRelatorio &dialogo)>;

    TConfirmacaoRelatorio(const TResumo &resumo, TAcaoOk aoConfirmar, QWidget *pai = nullptr);

    // "1 cartão excluído fica fora do relatório."; empty for none.
    static QString TextoExcluidos(qint64 excluidos);

private:
    QLabel *m_pergunta = nullptr;
    QLabel *m_rotuloTotal = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_excluidos = nullptr;
    QLabel *m_destino = nullptr;
    QPushButton *m_cancela = nullptr;
    QPushButton *m_ok = nullptr;
};
