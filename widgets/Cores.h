#pragma once

#include <QColor>

class QWidget;

// The two colours of every form: maroon for captions and deleted cards,
// navy for values and active cards.
inline const QColor clMaroon(128, 0, 0);
inline const QColor clNavy(0, 0, 128);

// Navy and maroon text need a light ground, also under a dark desktop theme:
// the form (or control) gets a light palette of its own, which its children
// inherit, and paints its background with it. White and the light grey of
// its buttons keep both colours above a contrast of 9:1.
void FundoClaro(QWidget *formulario);

// WCAG contrast ratio of two colours, from 1 to 21.
double Contraste(const QColor &a, const QColor &b);
