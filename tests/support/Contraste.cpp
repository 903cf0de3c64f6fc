// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Contraste.h"

#include <algorithm>
#include <cmath>

namespace {
double Luminancia(const QColor &cor)
{
    // Each sRGB channel, from 0 to 1, is turned into linear light; values up to 0.03928 use the
    // straight segment.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}
} // namespace

double Contraste(const QColor &a, const QColor &b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    // The larger luminance always goes on top, so argument order does not matter. White on black
    // gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
