#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks for the field by which the card file is reordered; its OK does the
// whole rewrite before the dialog closes.
class TDialogoOrganiza : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogoOrganiza(QWidget *pai = nullptr);
    ~TDialogoOrganiza() override;

    QRadioButton *RadNome = nullptr;
    QRadioButton *RadEnder1 = nullptr;
    QRadioButton *RadEnder2 = nullptr;
    QRadioButton *RadEnder3 = nullptr;
    QRadioButton *RadEmpres = nullptr;
    QRadioButton *RadTelef = nullptr;
    QRadioButton *RadObserv = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *ButOk = nullptr;
    QPushButton *ButCancela = nullptr;

    void ButOkClick();
    // Whether the last OK failed (its error was shown then). A reference, so
    // that a caller can look once the dialog has closed.
    const bool &Falhou() const { return m_falhou; }
    // The field of the selected radio button (TCartao::Campo).
    int CampoEscolhido() const;

private:
    TArquivoRegistros ArqTemp;
    bool m_falhou = false;
};

extern TDialogoOrganiza *F_Organiz;
