#include "widgets/Cores.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
double Luminancia(const QColor &cor)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}
} // namespace

void FundoClaro(QWidget *formulario)
{
    // The light roles of Qt's own light palette over what the form has: its
    // navy and maroon stay, and so do the buttons, which the desktop's style
    // paints with its own colours and text.
    const QPalette clara(QColor(239, 239, 239), QColor(239, 239, 239));
    QPalette paleta = formulario->palette();
    const QPalette::ColorRole papeis[] = {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                          QPalette::Text, QPalette::AlternateBase, QPalette::Light,
                                          QPalette::Midlight, QPalette::Mid, QPalette::Dark,
                                          QPalette::Shadow, QPalette::BrightText};
    const quint64 proprios = paleta.resolveMask();
    for (const QPalette::ColorRole papel : papeis) {
        if (proprios & (quint64(1) << papel))
            continue; // set by the form itself
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            paleta.setBrush(grupo, papel, clara.brush(grupo, papel));
    }
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    paleta.setColor(QPalette::ToolTipText, Qt::black);
    paleta.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    formulario->setPalette(paleta);
    formulario->setAutoFillBackground(true);
}

double Contraste(const QColor &a, const QColor &b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
