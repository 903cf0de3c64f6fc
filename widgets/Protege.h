// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"
#include "base/EErro.h"

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// Runs one event handler; a failure is shown in the error box and the
// handler ends there. No exception leaves, so none crosses Qt's frames.
// The work is over once it failed: the error box and what follows it show
// the normal cursor.
template<class Funcao>
void Protege(QWidget *pai, Funcao &&funcao) noexcept
{
    try {
        std::forward<Funcao>(funcao)();
    } catch (const EErro &e) {
        TCursor::Padrao();
        TDialogos::Atual().Erro(pai, e.mensagem());
    } catch (const std::exception &e) {
        TCursor::Padrao();
        TDialogos::Atual().Erro(pai, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TCursor::Padrao();
        TDialogos::Atual().Erro(pai, QStringLiteral("Erro inesperado"));
    }
}
