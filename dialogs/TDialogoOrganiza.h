#pragma once

#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QDialog>
#include <QString>
#include <array>

class QRadioButton;

// Asks for the field by which the card file is reordered; its OK does the
// whole rewrite before the dialog closes, through the caller's open card
// file and record buffer.
class TDialogoOrganiza : public QDialog
{
    Q_OBJECT

public:
    TDialogoOrganiza(TArquivoRegistros &cartoes, TCartao &registro, const QString &caminho, QWidget *pai = nullptr);
    ~TDialogoOrganiza() override;

    // Whether the last OK failed (its error was shown then). A reference, so
    // that a caller can look once the dialog has closed.
    const bool &Falhou() const { return m_falhou; }
    // The field of the selected radio button (TCartao::Campo).
    int CampoEscolhido() const;

private:
    void Reorganiza();

    TArquivoRegistros &m_cartoes;
    TCartao &m_registro;
    const QString m_caminho;
    TArquivoRegistros m_trabalho;
    std::array<QRadioButton *, TCartao::NumeroCampos> m_campos{};
    bool m_falhou = false;
};
