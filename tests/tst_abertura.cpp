// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window finds when it opens the card file: a file gone since
// it was chosen, something that is no regular file, stray bytes after the
// last card, a document that is no card file, more cards than numbers.

#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogosQt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int R = TCartao::TamanhoRegistro;

using apoio_comum::Conteudo;
using apoio_comum::Tecla;
using teste_janela::Widget;

using apoio_comum::Cartao;

struct Ambiente : apoio_comum::JanelaComEditor
{
    bool MenuCartaoHabilitado() { return Widget<QMenu>(janela, "Cartao")->isEnabled(); }

    // Names the card's new name in the editor's name box and presses Enter.
    void DirigeNome(const QString &novoNome)
    {
        Dirige([novoNome](QDialog &c) {
            Widget<QLineEdit>(c, objeto::CampoNome)->setText(novoNome);
            Tecla(Qt::Key_Return);
        });
    }

    // Opens a file that is already on disk through the open dialog.
    void AbreExistente()
    {
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        d->arquivosEscolhidos.enqueue(Caminho());
        QVERIFY(teste_janela::Aciona(janela, "AbrirArquivo"));
    }
};

void EscreveBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TstAbertura : public QObject
{
    Q_OBJECT

private slots:
    void arquivoSumido_data();
    void arquivoSumido();
    void nomeDadoDeFora();
    void sumiuComOEditorAberto_data();
    void sumiuComOEditorAberto();
    void naoEArquivoComum_data();
    void naoEArquivoComum();
    void bytesQueSobram();
    void notaAbertaPorEngano_data();
    void notaAbertaPorEngano();
    void perguntaArriscadaRecusaComEnter();
    void naoPareceArquivoDeCartoes_data();
    void naoPareceArquivoDeCartoes();
    void cartoesDemais();
};

void TstAbertura::arquivoSumido_data()
{
    QTest::addColumn<QString>("comando");
    for (const char *c : {objeto::BotaoAvancaPagina, objeto::BotaoRetornaPagina, "Novo", "Atualizar", "Remover",
                          "Organiza", "EliminaExcluidos", "Imprimir"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// Removed by another program between commands: reported, and nothing is created.
void TstAbertura::arquivoSumido()
{
    QFETCH(QString, comando);
    Ambiente a;
    const qsizetype dialogos = a.d->dialogosExecutados.size();
    QList<TCartao> cartoes;
    for (int i = 0; i < 8; ++i)
        cartoes << Cartao(i, QStringLiteral("Nome %1").arg(i));
    a.Abre(cartoes);
    QVERIFY(QFile::remove(a.Caminho()));
    if (auto *botao = a.janela.findChild<QToolButton *>(comando))
        botao->click();
    else
        QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("File not found")});
    QCOMPARE(a.d->dialogosExecutados.size(), dialogos);
    QVERIFY(!QFileInfo::exists(a.Caminho()));
    QVERIFY(QDir(a.pasta.path()).isEmpty());
}

// Opening never creates: a name from outside the open dialog (command line,
// recent files) and one typed in it must exist. The dialog's says what to
// do instead, and the file open before stays shown.
void TstAbertura::nomeDadoDeFora()
{
    Ambiente a;
    a.janela.show();
    a.janela.AbreArquivo(a.Caminho());
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("File not found")});
    QVERIFY(!QFileInfo::exists(a.Caminho()));
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita"));
    QCOMPARE(a.d->Informacoes(), QStringList());

    const QString outro = a.pasta.filePath(QStringLiteral("OUTRO.TXT"));
    QVERIFY(apoio_comum::GravaCartoes(outro, {Cartao(0, QStringLiteral("Ana"))}));
    a.d->arquivosEscolhidos.enqueue(outro);
    QVERIFY(teste_janela::Aciona(a.janela, "AbrirArquivo"));
    a.d->mensagens.clear();
    a.d->arquivosEscolhidos.enqueue(a.Caminho());
    QVERIFY(teste_janela::Aciona(a.janela, "AbrirArquivo"));
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("O arquivo \"%1\" não existe. Para começar um arquivo de "
                                                      "cartões novo, use \"Criar arquivo\" no menu Arquivo")
                                           .arg(a.Caminho())});
    QCOMPARE(a.d->Informacoes(), QStringList());
    QVERIFY(!QFileInfo::exists(a.Caminho()));
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - OUTRO.TXT"));
    QVERIFY(a.MenuCartaoHabilitado());
}

void TstAbertura::sumiuComOEditorAberto_data()
{
    QTest::addColumn<QString>("comando");
    QTest::newRow("novo") << QStringLiteral("Novo");
    QTest::newRow("atualizar") << QStringLiteral("Atualizar");
}

// The write of a card whose file went while the editor was open is refused:
// it would go to a file no one can reach.
void TstAbertura::sumiuComOEditorAberto()
{
    QFETCH(QString, comando);
    Ambiente a;
    a.Abre({Cartao(0, QStringLiteral("Ana"))});
    const QString caminho = a.Caminho();
    a.Dirige([caminho](QDialog &c) {
        QVERIFY(QFile::remove(caminho));
        Widget<QLineEdit>(c, objeto::CampoNome)->setText(QStringLiteral("Bia"));
        Tecla(Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("File not found")});
    QVERIFY(!QFileInfo::exists(caminho));
}

void TstAbertura::naoEArquivoComum_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("dispositivo") << QStringLiteral("dispositivo");
    QTest::newRow("pasta") << QStringLiteral("pasta");
}

void TstAbertura::naoEArquivoComum()
{
    QFETCH(QString, tipo);
    Ambiente a;
    const qsizetype dialogos = a.d->dialogosExecutados.size();
    const QByteArray nome = QFile::encodeName(a.Caminho());
    if (!apoio_comum::CriaNoEspecial(tipo, a.Caminho()))
        QSKIP("this system refuses to make the node");
    a.AbreExistente();
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY2(a.d->Erros().first().contains(QStringLiteral("não é um arquivo comum")), qPrintable(a.d->Erros().first()));
    QCOMPARE(a.d->Informacoes(), QStringList());
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita"));
    // Organize and purge, reachable in the closed state, refuse it too.
    QVERIFY(teste_janela::Aciona(a.janela, "Organiza"));
    QVERIFY(teste_janela::Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros().size(), 3);
    QCOMPARE(a.d->dialogosExecutados.size(), dialogos);
    struct stat st
    {};
    QCOMPARE(::lstat(nome.constData(), &st), 0);
    QVERIFY(!S_ISREG(st.st_mode));
}

// Two cards and five stray bytes: reported once at the opening, the cards
// browsed and altered, New writes over the stray bytes, organize refuses.
void TstAbertura::bytesQueSobram()
{
    Ambiente a;
    QVERIFY(apoio_comum::GravaCartoes(a.Caminho(), {Cartao(0, QStringLiteral("Ana")), Cartao(1, QStringLiteral("Bia"))},
                                      "xxxxx"));
    a.AbreExistente();
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY(a.d->Erros().first().startsWith(QStringLiteral("Read beyond end of file: o arquivo termina com 5 bytes")));
    QCOMPARE(a.d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("Ana"));
    QCOMPARE(a.PrimeiraLinha(2), QStringLiteral("Bia"));
    QCOMPARE(Widget<QLabel>(a.janela, objeto::RotuloPaginaAtual)->text(), QStringLiteral("Pág: 001 / 001"));
    QVERIFY(a.MenuCartaoHabilitado());

    // Browsed again: page 1 reloaded through "Ir para Página".
    a.d->executores[QStringLiteral("TDialogoIrPagina")] = [](QDialog &d) {
        QMetaObject::invokeMethod(
            &d, [&d] { apoio_comum::Clica(d, "BotaoOk"); }, Qt::QueuedConnection);
        return d.exec();
    };
    QVERIFY(teste_janela::Aciona(a.janela, "IrParaPagina"));
    QCOMPARE(a.d->dialogosExecutados.count(QStringLiteral("TDialogoIrPagina")), 1);
    QCOMPARE(a.PrimeiraLinha(1), QStringLiteral("Ana"));
    QCOMPARE(a.PrimeiraLinha(2), QStringLiteral("Bia"));
    QTest::mouseClick(teste_janela::Slot(a.janela, 1)->viewport(), Qt::LeftButton);
    a.DirigeNome(QStringLiteral("Aninha"));
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    QCOMPARE(a.d->Erros().size(), 1);
    QCOMPARE(Conteudo(a.Caminho()).size(), 2 * R + 5);
    QCOMPARE(apoio_comum::Resumo(a.Caminho()), QStringList({"0:Aninha:0", "1:Bia:0"}));

    const QByteArray antes = Conteudo(a.Caminho());
    a.d->executores[QStringLiteral("TDialogoOrganiza")] = [](QDialog &d) {
        QMetaObject::invokeMethod(
            &d, [&d] { apoio_comum::Clica(d, "BotaoOk"); }, Qt::QueuedConnection);
        return d.exec();
    };
    QVERIFY(teste_janela::Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros().last(), QStringLiteral("Read beyond end of file"));
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!QFileInfo::exists(a.pasta.filePath(QStringLiteral("CARTOES.TMP"))));

    a.DirigeNome(QStringLiteral("Caio"));
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    QCOMPARE(Conteudo(a.Caminho()).size(), 3 * R);
    QCOMPARE(apoio_comum::Resumo(a.Caminho()), QStringList({"0:Aninha:0", "1:Bia:0", "2:Caio:0"}));
    QCOMPARE(a.PrimeiraLinha(3), QStringLiteral("Caio"));
    QCOMPARE(Conteudo(a.Caminho() + QStringLiteral(".sobra")), QByteArray("xxxxx"));
}

void TstAbertura::notaAbertaPorEngano_data()
{
    QTest::addColumn<QByteArray>("nota");
    QTest::newRow("48 bytes") << QByteArray("Ligar para Ana.\nPagar o aluguel.\nComprar cafe.\n");
    QByteArray longa;
    while (longa.size() < 329)
        longa += "Reuniao com Bruno na sexta.\n";
    QTest::newRow("329 bytes") << longa.left(329);
}

// A note opened by mistake: the question defaults to "Não"; going on, the
// message names where the bytes that are no whole card will be kept, and
// the first new card copies them there before it takes their place, so
// every byte of the note survives.
void TstAbertura::notaAbertaPorEngano()
{
    QFETCH(QByteArray, nota);
    Ambiente a;
    EscreveBytes(a.Caminho(), nota);
    a.d->respostasConfirmacao.enqueue(true);
    a.AbreExistente();
    QCOMPARE(a.d->Confirmacoes().size(), 1);
    QVERIFY(a.d->mensagens.first().padraoNao);
    const QString sobra = a.Caminho() + QStringLiteral(".sobra");
    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY2(a.d->Erros().first().contains(QStringLiteral("serão copiados para \"%1\"").arg(sobra)),
             qPrintable(a.d->Erros().first()));
    QVERIFY(!QFileInfo::exists(sobra));

    a.DirigeNome(QStringLiteral("Caio"));
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    QCOMPARE(a.d->Erros().size(), 1);
    const qsizetype inteiros = nota.size() / R * R;
    const QByteArray depois = Conteudo(a.Caminho());
    QCOMPARE(depois.size(), inteiros + R);
    QCOMPARE(depois.left(inteiros), nota.left(inteiros));
    QCOMPARE(Conteudo(sobra), nota.mid(inteiros));
    QCOMPARE(apoio_comum::Resumo(a.Caminho()).last(), QStringLiteral("%1:Caio:0").arg(inteiros / R));

    // A second new card has no stray bytes to keep; the copy stays as it is.
    a.DirigeNome(QStringLiteral("Dora"));
    QVERIFY(teste_janela::Aciona(a.janela, "Novo"));
    QCOMPARE(Conteudo(sobra), nota.mid(inteiros));
}

// The real box: Enter answers "Sim" to an ordinary question and "Não" to
// one whose "Sim" puts data at risk.
void TstAbertura::perguntaArriscadaRecusaComEnter()
{
    TDialogosQt dialogos;
    for (const bool arriscada : {false, true}) {
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
        const bool sim = arriscada ? dialogos.ConfirmacaoPadraoNao(nullptr, QStringLiteral("Continua ?"))
                                   : dialogos.Confirmacao(nullptr, QStringLiteral("Continua ?"));
        QCOMPARE(sim, !arriscada);
    }
}

void TstAbertura::naoPareceArquivoDeCartoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("resposta");
    QByteArray texto;
    while (texto.size() < 3000)
        texto += "Contatos da feira:\nAna Souza, (11) 5555-1234\nBruno Lima, (21) 5555-9876\n";
    QByteArray deOutroPrograma;
    for (int i = 0; i < 10; ++i) {
        TCartao c = Cartao(i, QStringLiteral("Nome %1").arg(i));
        c.Excluido = uint8_t(i % 4);
        deOutroPrograma += QByteArray(c.ParaBytes().data(), R);
    }
    QTest::newRow("texto, continua") << texto << true << true;
    QTest::newRow("texto, desiste") << texto << true << false;
    QTest::newRow("de outro programa") << deOutroPrograma << false << false;
}

void TstAbertura::naoPareceArquivoDeCartoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pergunta);
    QFETCH(bool, resposta);
    Ambiente a;
    EscreveBytes(a.Caminho(), bytes);
    a.d->respostasConfirmacao.enqueue(resposta);
    a.AbreExistente();
    QCOMPARE(a.d->Confirmacoes().size(), pergunta ? 1 : 0);
    if (pergunta)
        QVERIFY2(a.d->Confirmacoes().first().startsWith(QStringLiteral("Este arquivo não parece um arquivo de cartões: "
                                                                       "o início dele é texto comum")),
                 qPrintable(a.d->Confirmacoes().first()));
    const bool aberto = !pergunta || resposta;
    QCOMPARE(a.janela.windowTitle(),
             aberto ? QStringLiteral("Cartões de Visita - CARTOES.TXT") : QStringLiteral("Cartões de Visita"));
    QCOMPARE(a.MenuCartaoHabilitado(), aberto);
    QCOMPARE(a.d->Informacoes(), aberto ? QStringList{QStringLiteral("Arquivo de Cartão Aberto")} : QStringList());
    QCOMPARE(Conteudo(a.Caminho()), bytes);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

// More records than a card number can hold (a sparse file, so no disk is used).
void TstAbertura::cartoesDemais()
{
    Ambiente a;
    {
        QFile f(a.Caminho());
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (!f.resize(qint64(2147483648LL) * R))
            QSKIP("this file system does not take a file of 481 GB, even sparse");
    }
    a.AbreExistente();
    QCOMPARE(a.d->Erros(), QStringList{QStringLiteral("O arquivo tem 2.147.483.648 cartões, mais do que o número de um "
                                                      "cartão comporta (2.147.483.647), e não pode ser aberto")});
    QCOMPARE(a.d->Informacoes(), QStringList());
    QVERIFY(!a.Sessao().ArquivoAberto());
}

QTEST_MAIN(TstAbertura)
#include "tst_abertura.moc"
