#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A caption of the print dialogs: coloured, optionally bold, at `lugar`,
// widened and heightened when its text needs more room than `lugar` gives.
QLabel *CriaRotuloColorido(QWidget *pai, const char *nome, const QString &texto, QRect lugar, const QColor &cor,
                           bool negrito);
