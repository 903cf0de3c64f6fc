// SPDX-License-Identifier: GPL-3.0-or-later
// "Visualizar Impressão": the report chosen as for printing, shown in a
// print preview that draws it through the same engine and device calls; and
// the printer setup's choice kept for the next run.

#include "tst_imprime_apoio.h"

#include "app/Inicio.h"
#include "print/TImpressora.h"
#include "settings/TConfiguracaoImpressora.h"
#include "support/TDispositivoGravador.h"
#include "widgets/TProgresso.h"

#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

using namespace apoio;
using TChamada = TDispositivoGravador::TChamada;

namespace {

const QDateTime Momento(QDate(2026, 12, 17), QTime(10, 30));

// Every recorded call as one line, so that two runs compare whole.
QStringList Descreve(const QList<TChamada> &chamadas)
{
    QStringList linhas;
    for (const TChamada &c : chamadas)
        linhas << QStringLiteral("%1 p%2 %3,%4 %5 %6/%7")
                      .arg(int(c.Tipo))
                      .arg(c.Pagina)
                      .arg(c.X)
                      .arg(c.Y)
                      .arg(c.Texto, c.Fonte)
                      .arg(c.Tamanho);
    return linhas;
}

// Picks a Shift range, a single card and a deleted one, then OK.
void EscolheAlguns(Escolha &dlg)
{
    ClicaLinha(dlg.Disponiveis, 2, Qt::NoModifier);
    ClicaLinha(dlg.Disponiveis, 17, Qt::ShiftModifier);
    ClicaLinha(dlg.Disponiveis, 0);
    ClicaLinha(dlg.Disponiveis, 20);
    QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
    QTest::mouseClick(dlg.Ok, Qt::LeftButton);
}

QList<TCartao> VinteECinco()
{
    QStringList nomes;
    for (int i = 0; i < 25; ++i)
        nomes << QStringLiteral("Pessoa %1").arg(i, 2, 10, QLatin1Char('0'));
    QList<TCartao> cartoes = Cartoes(nomes);
    cartoes[5].Excluido = 1;
    return cartoes;
}

// Shows the preview, lets it lay the report out, and returns its page count;
// `aviso` gets the line over the pages, empty when it is hidden.
int MostraPrevia(QDialog &dlg, QString *titulo = nullptr, QString *aviso = nullptr)
{
    dlg.show();
    auto *widget = dlg.findChild<QPrintPreviewWidget *>();
    int paginas = -1;
    if (widget && QTest::qWaitForWindowExposed(&dlg)) {
        // The preview lays the report out once it shows.
        if (QTest::qWaitFor([widget] { return widget->pageCount() > 0; }))
            paginas = widget->pageCount();
    }
    if (titulo)
        *titulo = dlg.windowTitle();
    if (aviso) {
        auto *rotulo = dlg.findChild<QLabel *>(QStringLiteral("AvisoPaginas"));
        *aviso = rotulo && rotulo->isVisible() ? rotulo->text() : QString();
    }
    dlg.reject();
    return paginas;
}

int PaginasDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000))
        return -1;
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstImprimePrevia : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QPrinter &impressora = TImpressora::Instancia().Printer();
        impressora.setOutputFormat(QPrinter::NativeFormat);
        impressora.setOutputFileName(QString());
        impressora.setPageSize(QPageSize(QPageSize::Letter));
        impressora.setPageOrientation(QPageLayout::Portrait);
        TProgresso::DefineCancelamentoTeste({});
        TProgresso::DefineRelogioTeste({});
        TComandosImpressao::DefineLimitePrevia(0);
    }
    void acaoNoMenuArquivo();
    void previaFazAsMesmasChamadas();
    void previaTemAsPaginasDoPdf();
    void configuracaoLembrada();
    void cancelarNaoMostraPrevia();
    void escapeNaContagem();
    void previaLimitada_data();
    void previaLimitada();
    void avisoComMilhares();
    void imprimeDaPrevia();
    void escolhaFicaParaAProxima();
};

// The command sits after "&Imprimir" and is enabled with it.
void TstImprimePrevia::acaoNoMenuArquivo()
{
    Ambiente a;
    auto *menu = teste_janela::Widget<QMenu>(a.janela, "Arquivo");
    QVERIFY(menu);
    const QList<QAction *> acoes = menu->actions();
    const auto nome = [&](qsizetype i) { return i < acoes.size() ? acoes[i]->objectName() : QString(); };
    qsizetype imprimir = -1;
    for (qsizetype i = 0; i < acoes.size(); ++i)
        if (acoes[i]->objectName() == QLatin1String("Imprimir"))
            imprimir = i;
    QVERIFY(imprimir >= 0);
    QCOMPARE(nome(imprimir + 1), QStringLiteral("VisualizarImpressao"));
    QAction *visualizar = acoes[imprimir + 1];
    QCOMPARE(visualizar->text(), QStringLiteral("&Visualizar Impressão"));
    QVERIFY(!visualizar->isEnabled());
    a.Abre(Cartoes({"Ana"}));
    QVERIFY(visualizar->isEnabled());
}

// The preview draws exactly the calls that printing the same choice makes:
// every text at the same place on the same page.
void TstImprimePrevia::previaFazAsMesmasChamadas()
{
    Ambiente a;
    a.Abre(VinteECinco());
    TDispositivoGravador g;
    a.Saida(&g, [] { return Momento; });
    a.AoSelecionar(EscolheAlguns);
    QString titulo;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        MostraPrevia(dlg, &titulo);
        return 0;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(titulo, QStringLiteral("Visualizar Impressão - CARTOES.TXT"));
    QVERIFY(!a.d->dialogosExecutados.contains("TConfirmacaoRelatorio"));
    QVERIFY(!QFile::exists(a.Trabalho()));
    // The preview may lay the report out more than once; its last layout is
    // what it shows.
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < g.Chamadas.size(); ++i)
        if (g.Chamadas[i].Tipo == TDispositivoGravador::TTipo::BeginDoc)
            inicio = i;
    QVERIFY(inicio >= 0);
    const QList<TChamada> previa = g.Chamadas.mid(inicio);
    const int paginasPrevia = g.PaginasEmitidas();
    QVERIFY2(paginasPrevia >= 2, qPrintable(QString::number(paginasPrevia)));

    // A fresh device, as the preview's own printer is. The preview's choice
    // is still chosen when "Imprimir" opens.
    TDispositivoGravador impresso;
    a.Saida(&impresso, [] { return Momento; });
    QStringList escolhidos;
    a.AoSelecionar([&escolhidos](Escolha &dlg) {
        escolhidos = Itens(dlg.Escolhidos);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    QCOMPARE(escolhidos.size(), 18);
    QCOMPARE(escolhidos.mid(0, 2), (QStringList{"Pessoa 00 {0}", "Pessoa 02 {2}"}));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(impresso.PaginasEmitidas(), paginasPrevia);
    QCOMPARE(Descreve(previa), Descreve(impresso.Chamadas));
    // The range kept its order; the deleted card was chosen and left out.
    QStringList nomes;
    for (const TChamada &c : impresso.Textos())
        if (c.Estilo.Tem(TFontStyle::Bold))
            nomes << c.Texto;
    QCOMPARE(nomes.mid(0, 4), (QStringList{"Pessoa 00", "Pessoa 02", "Pessoa 03", "Pessoa 04"}));
    QCOMPARE(nomes.constLast(), QStringLiteral("Pessoa 20"));
    QVERIFY(!nomes.contains(QStringLiteral("Pessoa 05")));
    QCOMPARE(nomes.size(), 1 + 16 + 1 - 1);
}

// On the real printer, the preview shows as many pages as the PDF that the
// same choice prints.
void TstImprimePrevia::previaTemAsPaginasDoPdf()
{
    Ambiente a;
    a.Abre(VinteECinco());
    const QString pdf = a.pasta.filePath(QStringLiteral("relatorio.pdf"));
    QPrinter &impressora = TImpressora::Instancia().Printer();
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    a.Saida(nullptr, [] { return Momento; });
    const auto todos = [](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    };
    a.AoSelecionar(todos);
    int paginasPrevia = -1;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        paginasPrevia = MostraPrevia(dlg);
        return 0;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY(!QFile::exists(pdf)); // the preview prints nothing

    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    const int paginasPdf = PaginasDoPdf(pdf);
    QVERIFY2(paginasPdf >= 2, qPrintable(QString::number(paginasPdf)));
    QCOMPARE(paginasPrevia, paginasPdf);
}

// The setup's choice of a PDF file, paper and orientation is in the settings
// once the setup closes, and the next run starts with it.
void TstImprimePrevia::configuracaoLembrada()
{
    Ambiente a;
    QPrinter &impressora = TImpressora::Instancia().Printer();
    const QString pdf = a.pasta.filePath(QStringLiteral("saída/relatório.pdf"));
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(teste_janela::Aciona(a.janela, "ConfigurarImpressora"));
    QCOMPARE(a.d->configuracoesImpressora, 1);

    cleanup(); // as a new run finds the printer
    RestauraImpressora();
    QCOMPARE(impressora.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(impressora.outputFileName(), pdf);
    QCOMPARE(impressora.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(impressora.pageLayout().orientation(), QPageLayout::Landscape);

    // A queue kept from another run (this machine may have none to
    // choose): the file is forgotten, the paper comes back.
    TConfiguracaoImpressora fila;
    fila.LarguraMm = 215.9;
    fila.AlturaMm = 355.6;
    fila.Grava();
    RestauraImpressora();
    QVERIFY(impressora.outputFileName().isEmpty());
    QCOMPARE(impressora.pageLayout().pageSize().id(), QPageSize::Legal);
    QCOMPARE(impressora.pageLayout().orientation(), QPageLayout::Portrait);
}

// Cancel while the report is laid out for the preview (the progress that
// follows the copy of the chosen cards) stops it: no preview opens, nothing
// is reported, and the work file goes.
void TstImprimePrevia::cancelarNaoMostraPrevia()
{
    Ambiente a;
    a.Abre(VinteECinco());
    int inicios = 0;
    a.AoSelecionar([&inicios](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        // The copy starts at 0, then the layout does.
        TProgresso::DefineCancelamentoTeste([&inicios](qint64 feito) { return feito == 0 && ++inicios == 2; });
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    bool mostrada = false;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        mostrada = true;
        MostraPrevia(dlg);
        return 0;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QCOMPARE(inicios, 2);
    QVERIFY(!mostrada);
    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY(!QFile::exists(a.Trabalho()));
}

// Escape in the layout's progress dialog stops it as Cancel does: no
// preview opens.
void TstImprimePrevia::escapeNaContagem()
{
    Ambiente a;
    a.Abre(VinteECinco());
    qint64 agora = 0;
    bool escape = false;
    a.AoSelecionar([&](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        // Every check is a second later, so the progress dialog shows at once.
        TProgresso::DefineRelogioTeste([&agora] { return agora += 1000; });
        TProgresso::DefineCancelamentoTeste([&escape](qint64) {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                auto *progresso = qobject_cast<QProgressDialog *>(janela);
                if (!escape && progresso && progresso->isVisible()
                    && progresso->labelText() == QStringLiteral("Paginando o relatório...")) {
                    QTest::keyClick(progresso, Qt::Key_Escape);
                    escape = true;
                }
            }
            return false;
        });
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    bool mostrada = false;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        mostrada = true;
        MostraPrevia(dlg);
        return 0;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QVERIFY(escape);
    QVERIFY(!mostrada);
    QCOMPARE(a.d->Erros(), QStringList());
}

void TstImprimePrevia::previaLimitada_data()
{
    QTest::addColumn<int>("limite"); // 0: as many pages as the report has
    QTest::newRow("além do limite") << 2;
    QTest::newRow("no limite") << 0;
}

// A report longer than the preview's bound shows its first pages and says
// how many it has, counted by the same engine as the PDF printed of the
// same choice; one within the bound shows whole, with no such line.
void TstImprimePrevia::previaLimitada()
{
    QFETCH(int, limite);
    Ambiente a;
    QStringList nomes;
    for (int i = 0; i < 70; ++i)
        nomes << QStringLiteral("Pessoa %1").arg(i, 2, 10, QLatin1Char('0'));
    a.Abre(Cartoes(nomes));
    const QString pdf = a.pasta.filePath(QStringLiteral("relatorio.pdf"));
    QPrinter &impressora = TImpressora::Instancia().Printer();
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    const auto todos = [](Escolha &dlg) {
        QTest::mouseClick(dlg.IncluiTodos, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    };
    a.AoSelecionar(todos);
    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Ok, Qt::LeftButton); });
    a.Imprime();
    QCOMPARE(a.d->Erros(), QStringList());
    const int total = PaginasDoPdf(pdf);
    QVERIFY2(total >= 4, qPrintable(QString::number(total)));

    TComandosImpressao::DefineLimitePrevia(limite > 0 ? limite : total);
    a.AoSelecionar(todos);
    int paginas = -1;
    QString aviso;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        paginas = MostraPrevia(dlg, nullptr, &aviso);
        return 0;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(paginas, limite > 0 ? limite : total);
    QCOMPARE(aviso,
             limite > 0
                 ? QStringLiteral("Mostrando as páginas 1 a %1 de %2; imprima para ter todas.").arg(limite).arg(total)
                 : QString());
    QVERIFY(!QFile::exists(a.Trabalho()));
}

// The counts read as Portuguese numbers; a count that was stopped is left out.
void TstImprimePrevia::avisoComMilhares()
{
    QCOMPARE(TComandosImpressao::AvisoPaginas(500, 83334),
             QStringLiteral("Mostrando as páginas 1 a 500 de 83.334; imprima para ter todas."));
    QCOMPARE(TComandosImpressao::AvisoPaginas(1500, std::nullopt),
             QStringLiteral("Mostrando as páginas 1 a 1.500; imprima para ter todas."));
}

// The preview's print button asks the report's confirmation: Cancel leaves
// the preview open with nothing printed; OK prints the chosen cards as
// "Imprimir" does, closes the preview and says on the status line where the
// report went.
void TstImprimePrevia::imprimeDaPrevia()
{
    Ambiente a;
    a.Abre(VinteECinco());
    TDispositivoGravador previa, impresso;
    a.Saida(&previa, [] { return Momento; });
    a.AoSelecionar([](Escolha &dlg) {
        ClicaLinha(dlg.Disponiveis, 3, Qt::NoModifier);
        ClicaLinha(dlg.Disponiveis, 1);
        QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    int confirmacoes = 0;
    bool aindaAberta = false;
    int resultado = -1;
    a.d->executores[QStringLiteral("VisualizacaoImpressao")] = [&](QDialog &dlg) {
        dlg.show();
        auto *widget = dlg.findChild<QPrintPreviewWidget *>();
        QAction *imprime = dlg.findChild<QAction *>(QStringLiteral("ImprimePrevia"));
        if (!widget || !imprime || !QTest::qWaitFor([widget] { return widget->pageCount() > 0; })) {
            dlg.reject();
            return dlg.result();
        }
        a.Saida(&impresso, [] { return Momento; });
        a.AoConfirmar([&confirmacoes](Confirmacao &rel) {
            ++confirmacoes;
            QTest::mouseClick(rel.Cancela, Qt::LeftButton);
        });
        imprime->trigger();
        aindaAberta = dlg.isVisible() && impresso.Chamadas.isEmpty();
        a.AoConfirmar([&confirmacoes](Confirmacao &rel) {
            ++confirmacoes;
            QTest::mouseClick(rel.Ok, Qt::LeftButton);
        });
        imprime->trigger();
        resultado = dlg.result();
        if (dlg.isVisible())
            dlg.reject();
        return resultado;
    };
    QVERIFY(teste_janela::Aciona(a.janela, "VisualizarImpressao"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(confirmacoes, 2);
    QVERIFY(aindaAberta);
    QCOMPARE(resultado, int(QDialog::Accepted));
    QStringList nomes;
    for (const TChamada &c : impresso.Textos())
        if (c.Estilo.Tem(TFontStyle::Bold))
            nomes << c.Texto;
    QCOMPARE(nomes, (QStringList{"Pessoa 01", "Pessoa 03"}));
    QCOMPARE(teste_janela::Widget<QStatusBar>(a.janela, "Estado")->currentMessage(),
             QStringLiteral("Relatório de 2 cartões enviado para %1.").arg(TImpressora::Instancia().Destino()));
    QVERIFY(!QFile::exists(a.Trabalho()));
}

// The cards chosen stay chosen for the next report of the same file, in
// their order, but a card changed since is not taken for the one chosen,
// and another file starts with none chosen.
void TstImprimePrevia::escolhaFicaParaAProxima()
{
    Ambiente a;
    a.Abre(Cartoes({"Ana", "Bia", "Caio", "Davi"}));
    const auto escolhe = [](Escolha &dlg) {
        ClicaLinha(dlg.Disponiveis, 3, Qt::NoModifier);
        QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
        ClicaLinha(dlg.Disponiveis, 1, Qt::NoModifier);
        QTest::mouseClick(dlg.Inclui, Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    };
    QStringList escolhidos;
    const auto le = [&escolhidos](Escolha &dlg) {
        escolhidos = Itens(dlg.Escolhidos);
        QTest::mouseClick(dlg.Cancela, Qt::LeftButton);
    };
    a.AoSelecionar(escolhe);
    a.AoConfirmar([](Confirmacao &rel) { QTest::mouseClick(rel.Cancela, Qt::LeftButton); });
    a.Imprime();
    a.AoSelecionar(le);
    a.Imprime();
    QCOMPARE(escolhidos, (QStringList{"Davi {3}", "Bia {1}"}));

    // Another program renames Bia: only Davi is still the card chosen.
    QList<TCartao> mudados = Cartoes({"Ana", "Beatriz", "Caio", "Davi"});
    Grava(a.Caminho(), mudados);
    a.Imprime();
    QCOMPARE(escolhidos, QStringList{"Davi {3}"});

    const QString outro = a.pasta.filePath(QStringLiteral("OUTRO.TXT"));
    Grava(outro, Cartoes({"Ana", "Bia", "Caio", "Davi"}));
    a.d->arquivosEscolhidos.enqueue(outro);
    QVERIFY(teste_janela::Aciona(a.janela, "AbrirArquivo"));
    a.Imprime();
    QCOMPARE(escolhidos, QStringList());
    QCOMPARE(a.d->Erros(), QStringList());
}

QTEST_MAIN(TstImprimePrevia)
#include "tst_imprime_previa.moc"
