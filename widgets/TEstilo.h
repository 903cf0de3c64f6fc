// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The look every form shares: its two colours, its font, the frame of its
// dialogs and where a form first shows.
class TEstilo
{
public:
    // Maroon for captions and deleted cards, navy for values and active cards.
    static inline const QColor Vinho{128, 0, 0};
    static inline const QColor Marinho{0, 0, 128};

    // A fixed-size dialog with a title, a window menu and a close button.
    static constexpr Qt::WindowFlags MolduraDialogo = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                                      | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                      | Qt::WindowCloseButtonHint;
    // The same without the window menu: the print dialogs.
    static constexpr Qt::WindowFlags MolduraDialogoSemMenu = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                                             | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    // "Liberation Sans" at a size in pixels, so forms look alike whatever
    // the screen's resolution.
    static QFont Fonte(int pixels = 11);

    // Navy and maroon text need a light ground, also under a dark desktop
    // theme: the form (or control) gets a light palette of its own, which its
    // children inherit, and paints its background with it. White and the
    // light grey of its buttons keep both colours above a contrast of 9:1.
    static void FundoClaro(QWidget *formulario);

    // Gives `controle` the colour `cor` for the text of `papel`, made lighter
    // or darker as far as its ground needs for a contrast of at least 4.5:1
    // (WCAG AA). It follows every later change of the control's palette, so
    // a dark desktop theme or a light form set afterwards both keep it
    // readable. `desativado` false leaves the disabled grey of the style.
    static void Colore(QWidget *controle, const QColor &cor, QPalette::ColorRole papel = QPalette::WindowText,
                       bool desativado = true);

    // `cor` itself when it stands out from `fundo` by 4.5:1, else the
    // nearest colour of the same hue that does.
    static QColor Legivel(const QColor &cor, const QColor &fundo);
    // The ground a text of role `papel` is painted on.
    static QPalette::ColorRole FundoDe(QPalette::ColorRole papel);

    // Moves the form to the middle of the room its screen leaves free.
    static void CentraNaTela(QWidget *formulario);

    // A caption of the print dialogs: coloured, optionally bold, at `lugar`,
    // widened and heightened when its text needs more room than `lugar` gives.
    static QLabel *RotuloColorido(QWidget *pai, const char *nome, const QString &texto, QRect lugar, const QColor &cor,
                                  bool negrito);
    // The application's icon, from the resources.
    static QIcon IconeAplicacao();
};
