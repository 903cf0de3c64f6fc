// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TCursor.h"

#include <QApplication>
#include <QCursor>

void TCursor::Ampulheta()
{
    // When an override cursor is already up it is replaced rather than stacked, so repeated calls
    // still leave a single level.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TCursor::Padrao()
{
    // Pops every override level, including ones set elsewhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool TCursor::EmAmpulheta()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// m_ocupado is read before Padrao clears the override cursor.
TCursor::Normal::Normal() : m_ocupado(EmAmpulheta())
{
    Padrao();
}

TCursor::Normal::~Normal()
{
    if (m_ocupado)
        Ampulheta();
}
