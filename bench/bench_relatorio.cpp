// SPDX-License-Identifier: GPL-3.0-or-later
// The card report of many cards printed to a PDF file through the real
// printer device, as the printer setup leaves it when a PDF file is chosen.
//
//   bench_relatorio [cards]    (default 10000)
//
// Limit: at least 100 pages per second. Exits with 1 below it.

#include "ApoioBench.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "print/TImpressora.h"
#include "storage/TCartao.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAbstractButton>
#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace {

double segundosRelatorio = 0;
double segundosOk = 0;

// Presses the dialog's button `nome` and returns how long it took.
double Pressiona(QDialog &dialogo, const char *nome)
{
    auto *botao = dialogo.findChild<QAbstractButton *>(QLatin1String(nome));
    if (!botao)
        qFatal("%s has no %s", qPrintable(dialogo.objectName()), nome);
    QElapsedTimer relogio;
    relogio.start();
    botao->click();
    return double(relogio.nsecsElapsed()) / 1e9;
}

void GeraArquivo(const QString &caminho, int total)
{
    GravaCartoes(caminho, total, [](qint64 n) {
        TCartao c;
        c.Numero = qint32(n);
        c.Nome.DefineTexto(QStringLiteral("Conceição Araújo %1").arg(n));
        c.Ender1.DefineTexto(QStringLiteral("Rua das Acácias, %1").arg(n % 900 + 1));
        c.Ender2.DefineTexto(QStringLiteral("Apto %1").arg(n % 120));
        c.Ender3.DefineTexto(QStringLiteral("São Paulo - SP"));
        c.Empres.DefineTexto(QStringLiteral("Peçanha & Filhos Ltda."));
        c.Telef.DefineTexto(QStringLiteral("(11) 5555-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
        c.Observ.DefineTexto(n % 3 ? QString() : QStringLiteral("Cliente desde 1997"));
        c.Excluido = n % 50 == 49;
        return c;
    });
}

int Paginas(const QString &pdf)
{
    QFile arquivo(pdf);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(arquivo.readAll()).count(pagina));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int total = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    // Every card is chosen, and the OK of the choice and of the report
    // confirmation run at once and are timed; nothing else is shown.
    TDialogosBench &dialogos = TDialogosBench::Instala();
    dialogos.executor = [](QDialog &dialogo) {
        if (dialogo.objectName() == QLatin1String("TEscolhaCartoes")) {
            Pressiona(dialogo, "BotaoIncluiTodos");
            segundosOk = Pressiona(dialogo, "BotaoOk");
        } else if (dialogo.objectName() == QLatin1String("TConfirmacaoRelatorio")) {
            segundosRelatorio = Pressiona(dialogo, "BotaoOk");
        }
        return int(QDialog::Accepted);
    };

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    GeraArquivo(caminho, total);
    TImpressora::Instancia().Printer().setOutputFileName(pdf);

    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    dialogos.arquivo = caminho;
    for (const char *nome : {"AbrirArquivo", "Imprimir"}) {
        auto *acao = janela.findChild<QAction *>(QLatin1String(nome));
        if (!acao || !acao->isEnabled())
            qFatal("the window has no enabled %s", nome);
        acao->trigger();
    }

    const int paginas = Paginas(pdf);
    const double ritmo = segundosRelatorio > 0 ? paginas / segundosRelatorio : 0;
    const bool ok = paginas > 0 && ritmo >= 100;
    std::printf("bench_relatorio: %d cartões, %d páginas\n", total, paginas);
    std::printf("  relatório                  %9.3f s\n", segundosRelatorio);
    std::printf("  OK inteiro (com o arquivo) %9.3f s\n", segundosOk);
    std::printf("  ritmo                      %9.1f páginas/s  (limite >= 100) %s\n", ritmo,
                ok ? "ok" : "ABAIXO DO LIMITE");
    return ok ? 0 : 1;
}
