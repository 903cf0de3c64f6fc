// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TArquivosRecentes.h"

#include "settings/TItemConfiguracao.h"

#include <QFileInfo>
#include <algorithm>

namespace {
const QString Grupo = QStringLiteral("ArquivosRecentes");
const QString Chave = QStringLiteral("Caminho");
} // namespace

QStringList TArquivosRecentes::Gravada(int *tamanho) const
{
    const auto configuracao = AbreConfiguracao();
    QStringList gravada;
    // The size is whatever the file says, even two thousand million: read
    // no more entries than the menu can show.
    const int total = configuracao->beginReadArray(Grupo);
    if (tamanho)
        *tamanho = total;
    // Reading stops at Maximo: with a claimed size of 20, only entries 0 to 7 are read, but
    // tamanho still reports 20.
    for (int i = 0; i < std::min(total, Maximo); ++i) {
        configuracao->setArrayIndex(i);
        gravada << configuracao->value(Chave).toString();
    }
    configuracao->endArray();
    return gravada;
}

QStringList TArquivosRecentes::Lista() const
{
    // An entry edited by hand may be empty or repeated: skip it.
    QStringList lista;
    // A repeat keeps its first and newest place, so ["a", "", "a", "b"] gives ["a", "b"].
    for (const QString &caminho : Gravada())
        if (!caminho.isEmpty() && !lista.contains(caminho) && lista.size() < Maximo)
            lista << caminho;
    return lista;
}

void TArquivosRecentes::Acrescenta(const QString &caminho)
{
    // Made absolute so a relative name and its absolute form are one entry.
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    QStringList lista = Lista();
    lista.removeAll(absoluto);
    lista.prepend(absoluto);
    // With eight already listed, the new path goes first and mid drops the ninth and oldest.
    Grava(lista.mid(0, Maximo));
}

QStringList TArquivosRecentes::RetiraAusentes()
{
    QStringList lista = Lista();
    lista.removeIf([](const QString &caminho) { return !QFileInfo::exists(caminho); });
    // Saved even when nothing was dropped; Grava then finds the stored list equal and writes
    // nothing.
    Grava(lista);
    return lista;
}

void TArquivosRecentes::Limpa()
{
    Grava({});
}

void TArquivosRecentes::Grava(const QStringList &lista)
{
    int tamanho = 0;
    // The write is skipped only when the entries and the claimed size both match, so an array
    // claiming 20 but holding 8 is rewritten at its true size.
    if (Gravada(&tamanho) == lista && tamanho == lista.size())
        return;
    const auto configuracao = AbreConfiguracao();
    // The group is removed first so that entries beyond the new size do not stay behind.
    configuracao->remove(Grupo);
    configuracao->beginWriteArray(Grupo, int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        configuracao->setArrayIndex(i);
        configuracao->setValue(Chave, lista.at(i));
    }
    configuracao->endArray();
}
