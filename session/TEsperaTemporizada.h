// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TEspera.h"

#include <QTimer>

// The delay as a single-shot timer of `ms` milliseconds.
class TEsperaTemporizada : public TEspera
{
public:
    explicit TEsperaTemporizada(int ms);

    void Arma() override { m_relogio.start(); }
    void Desarma() override { m_relogio.stop(); }

private:
    QTimer m_relogio;
};
