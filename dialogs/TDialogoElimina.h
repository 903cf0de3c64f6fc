#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDialog>

class QLabel;
class QPushButton;

// Warns that the purge is for good; its OK does the whole purge before the
// dialog closes.
class TDialogoElimina : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogoElimina(QWidget *pai = nullptr);
    ~TDialogoElimina() override;

    QLabel *Label2 = nullptr;
    QLabel *Panel1 = nullptr;
    QPushButton *ButOk = nullptr;
    QPushButton *ButCancela = nullptr;

    void ButOkClick();
    // Whether the last OK failed (its error was shown then). A reference, so
    // that a caller can look once the dialog has closed.
    const bool &Falhou() const { return m_falhou; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TArquivoRegistros ArqTemp;
    bool m_falhou = false;
};

extern TDialogoElimina *F_Elimina;
