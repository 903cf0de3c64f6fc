/*
 * Keeps the list of recently opened card files in the settings array "ArquivosRecentes", newest
 * first and capped at Maximo entries. Every change reads the list through Lista, reshapes it and
 * hands it to Grava, which writes only when the result differs from what is stored.
 */
#include "app/TArquivosRecentes.h"

#include "app/TItemConfiguracao.h"

#include <QFileInfo>

namespace {
const QString Grupo = QStringLiteral("ArquivosRecentes");
const QString Chave = QStringLiteral("Caminho");
} // namespace

QStringList TArquivosRecentes::Lista() const
{
    const auto configuracao = AbreConfiguracao();
    QStringList lista;
    const int total = configuracao->beginReadArray(Grupo);
    // Stops at Maximo even when the settings hold more entries, so a longer array edited by hand
    // is cut on read.
    for (int i = 0; i < total && lista.size() < Maximo; ++i) {
        configuracao->setArrayIndex(i);
        // An entry edited by hand may be empty or repeated: skip it.
        const QString caminho = configuracao->value(Chave).toString();
        if (!caminho.isEmpty() && !lista.contains(caminho))
            lista << caminho;
    }
    configuracao->endArray();
    return lista;
}

void TArquivosRecentes::Acrescenta(const QString &caminho)
{
    // Stored absolute, so "a.TXT" and "./a.TXT" from the same folder become one entry; removeAll
    // then moves a path already listed to the front, e.g. [b, a] plus a gives [a, b].
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    QStringList lista = Lista();
    lista.removeAll(absoluto);
    lista.prepend(absoluto);
    Grava(lista.mid(0, Maximo));
}

QStringList TArquivosRecentes::RetiraAusentes()
{
    QStringList lista = Lista();
    lista.removeIf([](const QString &caminho) { return !QFileInfo::exists(caminho); });
    Grava(lista);
    return lista;
}

void TArquivosRecentes::Limpa()
{
    Grava({});
}

void TArquivosRecentes::Grava(const QStringList &lista)
{
    const auto configuracao = AbreConfiguracao();
    const int gravados = configuracao->beginReadArray(Grupo);
    configuracao->endArray();
    // The count check catches a stored array with empty or repeated entries, which Lista filters
    // out and so cannot see; such an array is rewritten clean.
    if (gravados == lista.size() && Lista() == lista)
        return;
    // Removing the group first drops old indexes beyond the new size.
    configuracao->remove(Grupo);
    configuracao->beginWriteArray(Grupo, int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        configuracao->setArrayIndex(i);
        configuracao->setValue(Chave, lista.at(i));
    }
    configuracao->endArray();
}
