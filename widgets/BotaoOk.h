#pragma once

// Old names of TBotoesDialogo's wiring, kept only until the print dialogs
// use TBotoesDialogo; nothing new includes this.
#include "widgets/Protege.h"
#include "widgets/TBotoesDialogo.h"

#include <functional>

inline void LigaBotaoOk(QDialog *dialogo, QAbstractButton *botao, std::function<void()> manipulador)
{
    TBotoesDialogo::LigaOk(dialogo, botao, std::move(manipulador));
}

inline void LigaBotaoCancela(QDialog *dialogo, QAbstractButton *botao)
{
    TBotoesDialogo::LigaCancela(dialogo, botao);
}
