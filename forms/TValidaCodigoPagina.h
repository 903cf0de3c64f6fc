#pragma once

#include <QValidator>

// Accepts a box's text only when every character fits the card file's code
// page, so an edit that brings in any other character is undone by the box.
class TValidaCodigoPagina : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicao) const override;
};
