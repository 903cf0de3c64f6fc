// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/TRelatoProgresso.h"

#include <QString>

// While it lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP ask the running
// command-line work to stop at its next progress report instead of killing
// the process mid-write, so that its work files go as on any failure. A
// second signal of the same kind acts as usual.
class TInterrupcao
{
public:
    TInterrupcao();
    ~TInterrupcao();
    TInterrupcao(const TInterrupcao &) = delete;
    TInterrupcao &operator=(const TInterrupcao &) = delete;

    // A progress report that asks to stop once a signal came.
    TRelatoProgresso Relato() const;
    // The signal that came, or 0.
    int Sinal() const;
    static QString Mensagem();
};
