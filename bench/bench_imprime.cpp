// SPDX-License-Identifier: GPL-3.0-or-later
// Print selection with a large card file, through the window's "Imprimir":
// listing all cards into the sorted list (from the command to the chooser
// shown and laid out), then ">>" of every item, and "<<" of all but one
// (which went back with "<" first) into the sorted list; the chooser is then
// cancelled, so nothing is printed.
//
//   bench_imprime [cards]      (default 1000000)
//
// Limits: listing 100,000 cards <= 1 s; 1,000,000 cards <= 5 s with peak
// memory <= 400 MB; ">>" and "<<" on 1,000,000 items <= 1 s each.
// Exits with 1 when a limit is exceeded.

#include "ApoioBench.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "storage/TCartao.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Names such as "Conceição Araújo Lima", drawn from a fixed seed.
void GeraArquivo(const QString &caminho, qint64 total)
{
    static const char *nomes[] = {"Ana",    "João",  "Conceição", "Rui",   "Beatriz", "Élio", "Zé",    "Márcia",
                                  "Otávio", "lúcia", "Íris",      "Paulo", "Sônia",   "Caio", "Hélio", "Yara"};
    static const char *sobrenomes[] = {"Silva", "Araújo", "Lima",   "Gonçalves", "Peçanha", "d'Ávila",
                                       "Souza", "Barros", "Castro", "Melo",      "Tavares", "Ribeiro"};
    QRandomGenerator aleatorio(1997);
    GravaCartoes(caminho, total, [&aleatorio](qint64 n) {
        TCartao cartao;
        cartao.Numero = qint32(n);
        cartao.Nome.DefineTexto(QString::fromUtf8(nomes[aleatorio.bounded(16)]) + u' '
                                + QString::fromUtf8(sobrenomes[aleatorio.bounded(12)]) + u' '
                                + QString::number(aleatorio.bounded(100000)));
        cartao.Telef.DefineTexto(QStringLiteral("(11) 5555-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
        cartao.Excluido = n % 17 == 0;
        return cartao;
    });
}

double PicoMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Runs `passo` and lets the views lay themselves out, as the screen would.
template<class Passo>
double Mede(Passo &&passo)
{
    QElapsedTimer relogio;
    relogio.start();
    passo();
    QCoreApplication::processEvents();
    return double(relogio.nsecsElapsed()) / 1e9;
}

// The dialog's child `nome`; the run stops when it is missing.
template<class T>
T *Filho(QObject &pai, const char *nome)
{
    T *filho = pai.findChild<T *>(QLatin1String(nome));
    if (!filho)
        qFatal("%s has no %s", qPrintable(pai.objectName()), nome);
    return filho;
}

bool Confere(const char *oque, double valor, double limite, const char *unidade)
{
    const bool ok = valor <= limite;
    std::printf("  %-28s %9.3f %s  (limite %.0f %s) %s\n", oque, valor, unidade, limite, unidade,
                ok ? "ok" : "ACIMA DO LIMITE");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const qint64 total = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    TDialogosBench &dialogos = TDialogosBench::Instala();

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    GeraArquivo(caminho, total);

    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    dialogos.arquivo = caminho;
    Filho<QAction>(janela, "AbrirArquivo")->trigger();

    std::printf("bench_imprime: %lld cartões\n", total);
    QElapsedTimer relogio;
    double listagem = -1, incluiTudo = -1, excluiTudo = -1, pico = -1;
    dialogos.executor = [&](QDialog &dialogo) {
        if (dialogo.objectName() != QLatin1String("TEscolhaCartoes"))
            return int(QDialog::Accepted);
        // The cards are listed before the chooser is shown.
        dialogo.show();
        QCoreApplication::processEvents();
        listagem = double(relogio.nsecsElapsed()) / 1e9;
        QListView *disponiveis = Filho<QListView>(dialogo, "ListaDisponiveis");
        QListView *escolhidos = Filho<QListView>(dialogo, "ListaEscolhidos");
        incluiTudo = Mede([&] { Filho<QToolButton>(dialogo, "BotaoIncluiTodos")->click(); });
        // One item goes back first, so that "<<" merges into a list that is not empty.
        escolhidos->selectionModel()->select(escolhidos->model()->index(0, 0), QItemSelectionModel::Select);
        Filho<QToolButton>(dialogo, "BotaoRetira")->click();
        QCoreApplication::processEvents();
        excluiTudo = Mede([&] { Filho<QToolButton>(dialogo, "BotaoRetiraTodos")->click(); });
        pico = PicoMB();
        if (disponiveis->model()->rowCount() != total || escolhidos->model()->rowCount() != 0)
            qFatal("the lists lost items");
        return int(QDialog::Rejected);
    };
    relogio.start();
    Filho<QAction>(janela, "Imprimir")->trigger();
    if (listagem < 0)
        qFatal("the print command showed no card chooser");

    bool ok = true;
    ok &= Confere("listagem", listagem, total <= 100000 ? 1 : 5, "s");
    ok &= Confere("\">>\"", incluiTudo, 1, "s");
    ok &= Confere("\"<<\"", excluiTudo, 1, "s");
    ok &= Confere("pico de memória", pico, 400, "MB");
    return ok ? 0 : 1;
}
