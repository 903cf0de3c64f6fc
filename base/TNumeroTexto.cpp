// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TNumeroTexto.h"

#include <QLocale>

QString TNumeroTexto::Numero(qint64 n)
{
    // Whatever the environment's locale: the whole interface is Portuguese.
    static const QLocale idioma(QLocale::Portuguese, QLocale::Brazil);
    return idioma.toString(n);
}

QString TNumeroTexto::Quantidade(qint64 n, const QString &singular, const QString &plural)
{
    return Numero(n) + u' ' + (n == 1 || n == -1 ? singular : plural);
}
