// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TPoliticaColacao.h"

QLocale TPoliticaColacao::LocalidadePara(const QLocale &sistema)
{
    // C and AnyLanguage have no language of their own, so they fall back to Brazilian Portuguese.
    if (sistema.language() == QLocale::C || sistema.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return sistema;
}

QLocale TPoliticaColacao::Localidade()
{
    return LocalidadePara(QLocale::system());
}

QCollator TPoliticaColacao::Colador()
{
    QCollator colador(Localidade());
    colador.setCaseSensitivity(Qt::CaseInsensitive);
    colador.setIgnorePunctuation(false);
    // With numeric mode off, digits compare as characters, so "Casa 10" sorts before "Casa 9".
    colador.setNumericMode(false);
    return colador;
}
