#include "settings/TArquivosRecentes.h"

#include "settings/TItemConfiguracao.h"

#include <QFileInfo>

namespace {
const QString Grupo = QStringLiteral("ArquivosRecentes");
const QString Chave = QStringLiteral("Caminho");
} // namespace

QStringList TArquivosRecentes::Gravada() const
{
    const auto configuracao = AbreConfiguracao();
    QStringList gravada;
    const int total = configuracao->beginReadArray(Grupo);
    for (int i = 0; i < total; ++i) {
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
    for (const QString &caminho : Gravada())
        if (!caminho.isEmpty() && !lista.contains(caminho) && lista.size() < Maximo)
            lista << caminho;
    return lista;
}

void TArquivosRecentes::Acrescenta(const QString &caminho)
{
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
    if (Gravada() == lista)
        return;
    const auto configuracao = AbreConfiguracao();
    configuracao->remove(Grupo);
    configuracao->beginWriteArray(Grupo, int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        configuracao->setArrayIndex(i);
        configuracao->setValue(Chave, lista.at(i));
    }
    configuracao->endArray();
}
