/*
 * A validator that accepts text only when the card file's code page can store every character, and
 * reports Invalid otherwise.
 */
#include "forms/TValidaCodigoPagina.h"

#include "storage/TCodigoPagina.h"

QValidator::State TValidaCodigoPagina::validate(QString &texto, int &) const
{
    return TCodigoPagina::Instancia().PodeGuardar(texto) ? Acceptable : Invalid;
}
