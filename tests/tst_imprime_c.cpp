// SPDX-License-Identifier: GPL-3.0-or-later
// The print selection and the report in an environment without a language
// (LANG=C.UTF-8, a common default): the listing follows the same collation
// as organize, and the date line stays Portuguese.

#include "tst_imprime_apoio.h"

#include "print/TRelatorioCartoes.h"
#include "support/TDispositivoGravador.h"
#include "storage/TListaChaves.h"
#include "base/TPoliticaColacao.h"

#include <QApplication>

using namespace apoio;

class TstImprimeC : public QObject
{
    Q_OBJECT

private slots:
    void ambienteSemIdioma();
    void listagemComoOrganiza();
    void linhaDataEmPortugues();
};

void TstImprimeC::ambienteSemIdioma()
{
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QCOMPARE(TPoliticaColacao::Localidade().language(), QLocale::Portuguese);
    QCOMPARE(TPoliticaColacao::LocalidadePara(QLocale(QLocale::German, QLocale::Germany)).language(), QLocale::German);
}

// Accented capitals beside their base letters, as in pt_BR: the print
// selection and organize's key list give one order.
void TstImprimeC::listagemComoOrganiza()
{
    const QStringList nomes{"Sônia", "Ângela", "José", "João", "Íris", "ana", "Zeca", "éder"};
    const QStringList esperado{"ana {5}",  "Ângela {1}", "éder {7}",  "Íris {4}",
                               "João {3}", "José {2}",   "Sônia {0}", "Zeca {6}"};
    Ambiente a;
    a.Abre(Cartoes(nomes));
    QStringList listados;
    a.AoSelecionar([&](Escolha &dlg) {
        listados = Itens(dlg.Disponiveis);
        dlg.Dialogo.reject();
    });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(listados, esperado);

    TListaChaves chaves;
    for (int i = 0; i < nomes.size(); ++i)
        chaves.Adiciona(TListaChaves::Chave(nomes[i], i), i);
    chaves.Ordena();
    QStringList organizados;
    for (qsizetype i = 0; i < chaves.Quantidade(); ++i)
        organizados << TListaChaves::Chave(nomes[chaves.Registro(i)], chaves.Registro(i));
    QCOMPARE(organizados, esperado);
}

// The date line's names are Portuguese whatever the environment: the
// report, with its clock set, prints them on every page.
void TstImprimeC::linhaDataEmPortugues()
{
    const QDateTime momento(QDate(2026, 12, 17), QTime(1, 1));
    QCOMPARE(TRelatorioCartoes::LinhaData(momento, TRelatorioCartoes::Idioma()),
             QStringLiteral("quinta-feira, 17 de dezembro de 2026, às 01:01"));

    Ambiente a;
    a.Abre(Cartoes({"Ana"}));
    TDispositivoGravador g;
    a.Saida(&g, [momento] { return momento; });
    a.AoSelecionar([](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    QStringList datas;
    for (const auto &c : g.Textos())
        if (c.Tamanho == 10)
            datas << c.Texto;
    QCOMPARE(datas, QStringList{QStringLiteral("quinta-feira, 17 de dezembro de 2026, às 01:01")});
}

int main(int argc, char *argv[])
{
    // Set before Qt reads the environment's locale.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication aplicacao(argc, argv);
    TstImprimeC teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_imprime_c.moc"
