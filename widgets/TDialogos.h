// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;
class QPrinter;

// The program's seam to the user: message boxes, file dialogs, the alert
// sound, the printer setup and every modal dialog that a command shows go
// through the current instance, so that tests can answer them.
class TDialogos
{
public:
    virtual ~TDialogos() = default;

    // Error box: `mensagem` followed by ".", titled "Cartões", one OK button.
    virtual void Erro(QWidget *pai, const QString &mensagem) = 0;
    // "Informação" box with "&OK".
    virtual void Informacao(QWidget *pai, const QString &mensagem) = 0;
    // "Confirmação" box with "&Sim" and "&Não"; true for "&Sim".
    virtual bool Confirmacao(QWidget *pai, const QString &mensagem) = 0;
    // The same box with "&Não" as its default, for a question whose "Sim"
    // puts data at risk: Enter then declines.
    virtual bool ConfirmacaoPadraoNao(QWidget *pai, const QString &mensagem) = 0;
    // Open and save dialogs for card files, starting in `pasta` (while it
    // exists; else in the folder of the last card file); empty when
    // cancelled.
    virtual QString AbreArquivo(QWidget *pai, const QString &pasta) = 0;
    virtual QString SalvaArquivo(QWidget *pai, const QString &pasta) = 0;
    // Open dialog for a contacts file (vCard or CSV) to import; empty when
    // cancelled. It and the export dialog each start in the folder last
    // chosen in them.
    virtual QString AbreImportacao(QWidget *pai) = 0;
    // Save dialog for an export; `filtro` such as "vCard (*.vcf)" and its
    // default suffix, `proposto` the file name it proposes (none when
    // empty). It asks nothing about an existing file: the export command
    // does. Empty when cancelled.
    virtual QString SalvaExportacao(QWidget *pai, const QString &filtro, const QString &sufixo,
                                    const QString &proposto) = 0;
    // Printer setup on the process's printer; the result is not used.
    virtual void ConfiguraImpressora(QWidget *pai, QPrinter &impressora) = 0;
    // Runs a modal dialog and returns its result (QDialog::DialogCode).
    virtual int Executa(QDialog &dialogo) = 0;
    // The system's default alert sound.
    virtual void Beep() = 0;

    // The instance installed: start-up installs the Qt one (TDialogosQt).
    static TDialogos &Atual();
    // Installs another instance; returns the one it replaces.
    static std::unique_ptr<TDialogos> Define(std::unique_ptr<TDialogos> novo);
};
