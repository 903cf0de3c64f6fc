/*
 * Gives a form a fixed light palette while keeping the colour roles the form set on itself, and
 * measures how far two colours stand apart. The contrast uses relative luminance from linearized
 * sRGB channels, as the WCAG contrast ratio does.
 */
#include "forms/Cores.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
double Luminancia(const QColor &cor)
{
    // Each channel is turned from sRGB to linear light, with a straight segment below 0.03928 and
    // the 2.4 power above it.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}
} // namespace

void FundoClaro(QWidget *formulario)
{
    // Built from a light button and window colour, as Qt's own light
    // palette is; the roles the form set itself (its navy and maroon) stay.
    QPalette clara(QColor(239, 239, 239), QColor(239, 239, 239));
    clara.setColor(QPalette::Base, Qt::white);
    clara.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    clara.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    clara.setColor(QPalette::ToolTipText, Qt::black);
    clara.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    const QPalette propria = formulario->palette();
    for (int papel = 0; papel < QPalette::NColorRoles; ++papel) {
        const auto r = QPalette::ColorRole(papel);
        // A role is kept only when the form's own palette set it (its resolve-mask bit), not when
        // it is inherited. All three colour groups are then copied from the form.
        if (propria.isBrushSet(QPalette::Active, r) && propria.resolveMask() & (quint64(1) << papel))
            for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                clara.setBrush(grupo, r, propria.brush(grupo, r));
    }
    formulario->setPalette(clara);
    // Without this, the Window colour of the new palette would not paint the form's background.
    formulario->setAutoFillBackground(true);
}

double Contraste(const QColor &a, const QColor &b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    // The result runs from 1 to 21. Black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
