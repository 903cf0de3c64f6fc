#include "exchange/TFormatoTroca.h"

#include <QIODevice>

TFormatoTroca::TDeteccao TFormatoTroca::Detecta(QIODevice *dispositivo)
{
    const QByteArray inicio = dispositivo->peek(4096);
    if (inicio.isEmpty())
        return {Invalido, QStringLiteral("O arquivo está vazio")};
    if (inicio.startsWith("\xFF\xFE") || inicio.startsWith("\xFE\xFF"))
        return {Csv, {}}; // UTF-16 text: only the CSV reader takes it
    if (inicio.contains('\0'))
        return {Invalido, QStringLiteral("O arquivo não é um arquivo de contatos (vCard ou CSV)")};
    QByteArray texto = inicio;
    if (texto.startsWith("\xEF\xBB\xBF"))
        texto.remove(0, 3);
    texto = texto.trimmed();
    if (texto.isEmpty())
        return {Invalido, QStringLiteral("O arquivo está vazio")};
    if (texto.left(11).toUpper() == "BEGIN:VCARD")
        return {VCard, {}};
    return {Csv, {}};
}
