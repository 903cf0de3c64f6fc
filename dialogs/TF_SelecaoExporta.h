#pragma once

#include "dialogs/TEscolhaCartoes.h"

#include <vector>

// The print selection's two lists, to choose the cards to export and their
// order; OK only closes the dialog with the choice.
class TF_SelecaoExporta : public TEscolhaCartoes
{
    Q_OBJECT

public:
    explicit TF_SelecaoExporta(QWidget *pai = nullptr);

    // Record numbers of the chosen cards, top to bottom.
    std::vector<qint32> Registros() const;
};
