// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TEsperaTemporizada.h"

TEsperaTemporizada::TEsperaTemporizada(int ms)
{
    // Single shot: it ends once per arming, and Arma restarts the full interval.
    m_relogio.setSingleShot(true);
    m_relogio.setInterval(ms);
    QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { Termina(); });
}
