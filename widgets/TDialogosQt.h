// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/TDialogos.h"

class QPrintDialog;
class TEstadoImpressora;

// The real dialogs, as the user sees them.
class TDialogosQt : public TDialogos
{
public:
    void Erro(QWidget *pai, const QString &mensagem) override;
    void Informacao(QWidget *pai, const QString &mensagem) override;
    bool Confirmacao(QWidget *pai, const QString &mensagem) override;
    bool ConfirmacaoPadraoNao(QWidget *pai, const QString &mensagem) override;
    QString AbreArquivo(QWidget *pai, const QString &pasta) override;
    QString SalvaArquivo(QWidget *pai, const QString &pasta) override;
    QString AbreImportacao(QWidget *pai) override;
    QString SalvaExportacao(QWidget *pai, const QString &filtro, const QString &sufixo,
                            const QString &proposto) override;
    void ConfiguraImpressora(QWidget *pai, QPrinter &impressora) override;
    int Executa(QDialog &dialogo) override;
    void Beep() override;

private:
    // Backs both confirmations: Sim is the default button when padraoSim is true, else Não. Esc
    // answers Não, and only a click on Sim gives true.
    static bool Pergunta(QWidget *pai, const QString &mensagem, bool padraoSim);
    // Selects the chosen printer in the dialog's printer list, or the list's last entry (the PDF
    // file) with its file name. It does nothing when the list or that printer is not found.
    static void MostraEscolha(QPrintDialog &dialogo, const TEstadoImpressora &escolha);
};
