// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/TDialogos.h"
#include "storage/TCartao.h"

#include <QDialog>
#include <QRandomGenerator>
#include <QString>
#include <functional>

// Answers every dialog at once, so that a benchmark times only the work.
class TDialogosBench : public TDialogos
{
public:
    QString arquivo;                        // what the file dialogs choose
    bool confirma = false;                  // the answer to every confirmation
    std::function<int(QDialog &)> executor; // modal dialogs; none: accepted unshown

    void Erro(QWidget *pai, const QString &mensagem) override;
    void Informacao(QWidget *, const QString &) override {}
    bool Confirmacao(QWidget *, const QString &) override { return confirma; }
    bool ConfirmacaoPadraoNao(QWidget *, const QString &) override { return confirma; }
    QString AbreArquivo(QWidget *, const QString &) override { return arquivo; }
    QString SalvaArquivo(QWidget *, const QString &) override { return arquivo; }
    QString AbreImportacao(QWidget *) override { return arquivo; }
    QString SalvaExportacao(QWidget *, const QString &, const QString &, const QString &) override { return arquivo; }
    void ConfiguraImpressora(QWidget *, QPrinter &) override {}
    int Executa(QDialog &dialogo) override { return executor ? executor(dialogo) : int(QDialog::Accepted); }
    void Beep() override {}

    // Installs a new instance as the program's seam and returns it.
    static TDialogosBench &Instala();
};

// Writes `total` cards made by `cartao(n)` to a new file, a megabyte at a time.
void GravaCartoes(const QString &caminho, qint64 total, const std::function<TCartao(qint64)> &cartao);

// A card of realistic Portuguese texts drawn from `g` (about one in seven
// marked as deleted), numbered `numero`.
TCartao CartaoRealista(QRandomGenerator &g, qint32 numero);
