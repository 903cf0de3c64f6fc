// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TCartao.h"

#include <QDialog>
#include <array>
#include <functional>

class QRadioButton;

// Asks for the field by which the card file is reordered and gives it back
// (CampoEscolhido). OK runs the work the command gave it before the dialog
// closes; a failure of that work is shown over the dialog.
class TDialogoOrganiza : public QDialog
{
    Q_OBJECT

public:
    using TAoConfirmar = std::function<void(TDialogoOrganiza &dialogo)>;

    explicit TDialogoOrganiza(QWidget *pai = nullptr, TAoConfirmar aoConfirmar = {});

    // The field of the selected radio button (TCartao::Campo).
    int CampoEscolhido() const;

private:
    std::array<QRadioButton *, TCartao::NumeroCampos> m_campos{};
};
