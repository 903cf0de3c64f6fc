// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// WCAG contrast ratio of two colours, from 1 to 21.
double Contraste(const QColor &a, const QColor &b);
