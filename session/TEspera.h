// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

// The quiet delay of the file watcher: armed again at every change, it ends
// once the changes have stopped. The program's is a timer (TEsperaTemporizada);
// a test puts in one that it ends itself, so that no test waits on the clock.
class TEspera
{
public:
    virtual ~TEspera() = default;

    // Starts the delay over.
    virtual void Arma() = 0;
    // Calls the delay off; it does not end.
    virtual void Desarma() = 0;

    // What runs when the delay ends.
    void AoTerminar(std::function<void()> termina) { m_termina = std::move(termina); }

protected:
    void Termina() const
    {
        if (m_termina)
            m_termina();
    }

private:
    std::function<void()> m_termina;
};
