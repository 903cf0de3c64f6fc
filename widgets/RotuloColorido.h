#pragma once

// Old name of TEstilo::RotuloColorido, kept only until the print dialogs use
// TEstilo; nothing new includes this.
#include "widgets/TEstilo.h"

inline QLabel *CriaRotuloColorido(QWidget *pai, const char *nome, const QString &texto, QRect lugar,
                                  const QColor &cor, bool negrito)
{
    return TEstilo::RotuloColorido(pai, nome, texto, lugar, cor, negrito);
}
