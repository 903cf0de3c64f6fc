#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDialog>
#include <QString>

// Warns that the purge is for good; its OK does the whole purge before the
// dialog closes, through the caller's open card file and record buffer.
class TDialogoElimina : public QDialog
{
    Q_OBJECT

public:
    TDialogoElimina(TArquivoRegistros &cartoes, TCartao &registro, const QString &caminho, QWidget *pai = nullptr);
    ~TDialogoElimina() override;

    // Whether the last OK failed (its error was shown then). A reference, so
    // that a caller can look once the dialog has closed.
    const bool &Falhou() const { return m_falhou; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Elimina();

    TArquivoRegistros &m_cartoes;
    TCartao &m_registro;
    const QString m_caminho;
    TArquivoRegistros m_trabalho;
    bool m_falhou = false;
};
