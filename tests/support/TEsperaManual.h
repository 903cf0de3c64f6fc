// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TEspera.h"

// A quiet delay that ends only when the test says so: the test waits for a
// change to arm it, then ends it, and never waits on the clock.
class TEsperaManual : public TEspera
{
public:
    void Arma() override { m_armada = true; }
    void Desarma() override { m_armada = false; }
    bool Armada() const { return m_armada; }

    // Ends the delay as its timer would; false, with nothing run, when it
    // was not armed.
    bool Dispara()
    {
        if (!m_armada)
            return false;
        m_armada = false;
        TEspera::Termina();
        return true;
    }

private:
    bool m_armada = false;
};
