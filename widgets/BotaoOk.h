#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <functional>

#include "widgets/Protege.h"

// Wires a dialog's OK-kind button: the result is OK from the moment it is
// pressed, the handler runs inside the error wrapper, and the dialog closes
// with OK whether the handler succeeded or failed.
inline void LigaBotaoOk(QDialog *dialogo, QAbstractButton *botao, std::function<void()> manipulador)
{
    QObject::connect(botao, &QAbstractButton::clicked, dialogo, [dialogo, manipulador = std::move(manipulador)] {
        dialogo->setResult(QDialog::Accepted);
        if (manipulador)
            Protege(dialogo, manipulador);
        dialogo->done(QDialog::Accepted);
    });
}

// A cancel-kind button closes the dialog with the Cancel result.
inline void LigaBotaoCancela(QDialog *dialogo, QAbstractButton *botao)
{
    QObject::connect(botao, &QAbstractButton::clicked, dialogo, &QDialog::reject);
}
