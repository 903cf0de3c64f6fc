// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TSessaoCartoes.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogosQt.h"
#include "window/TJanelaAlbum.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using apoio_comum::Conteudo;
using apoio_comum::Digita;

namespace {

using apoio_comum::Cartao;
using teste_janela::PrimeiraLinha;

QByteArray Bytes(const QList<TCartao> &cartoes)
{
    QByteArray bytes;
    for (const TCartao &c : cartoes)
        bytes.append(c.ParaBytes().data(), TCartao::TamanhoRegistro);
    return bytes;
}

// The file as the album first shows it, and as another program leaves it
// (reordered, as an organize by another run does).
QList<TCartao> Antes()
{
    return {Cartao(0, QStringLiteral("Antônio Gonçalves")), Cartao(1, QStringLiteral("Bia")),
            Cartao(2, QStringLiteral("Carla"), 1), Cartao(3, QStringLiteral("Zé"))};
}

QList<TCartao> Depois()
{
    const QList<TCartao> a = Antes();
    return {a[3], a[2], a[0], a[1]};
}

// Rewrites the file in place, or writes a new file and renames it over the
// old one.
void Reescreve(const QString &caminho, const QList<TCartao> &cartoes, bool renomeia)
{
    if (!renomeia) {
        apoio_comum::Grava(caminho, cartoes);
        return;
    }
    const QString novo = caminho + QStringLiteral(".novo");
    apoio_comum::Grava(novo, cartoes);
    QVERIFY(::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()) == 0);
}

QString Estado(QObject &janela)
{
    const QStatusBar *estado = teste_janela::Widget<QStatusBar>(janela, "Estado");
    return estado ? estado->currentMessage() : QString();
}

} // namespace

// Two programs on one card file: a window never writes over a card it did
// not show, and follows what the other program did.
class TstAlteracaoExterna : public QObject
{
    Q_OBJECT

private slots:
    void comandoSobrePaginaVelha_data();
    void comandoSobrePaginaVelha();
    void outraJanelaNoMesmoArquivo();
    void substituidoPorTextoFechaAlbum();
    void caixaDeErroComUmPontoFinal();
};

void TstAlteracaoExterna::comandoSobrePaginaVelha_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("comEditorAberto");
    QTest::addColumn<bool>("renomeia");
    QTest::addColumn<int>("slotDepois"); // where the card the slot showed is now
    QTest::newRow("alter, file rewritten before") << "Atualizar" << 1 << false << false << 3;
    QTest::newRow("alter, file replaced while editing") << "Atualizar" << 1 << true << true << 3;
    QTest::newRow("alter, file rewritten in place while editing") << "Atualizar" << 1 << true << false << 3;
    QTest::newRow("remove, file replaced before") << "Remover" << 1 << false << true << 3;
    QTest::newRow("recover, file rewritten while editing") << "Recuperar" << 3 << true << false << 2;
}

// The slot showed one card and the file now holds another there: nothing is
// written, the user is told, and the page shows the file as it is, with the
// selection on the card the user had chosen.
void TstAlteracaoExterna::comandoSobrePaginaVelha()
{
    QFETCH(QString, comando);
    QFETCH(int, slot);
    QFETCH(bool, comEditorAberto);
    QFETCH(bool, renomeia);
    QFETCH(int, slotDepois);

    apoio_comum::JanelaComEditor a;
    a.Abre(Antes());
    QTest::mouseClick(teste_janela::Slot(a.janela, slot)->viewport(), Qt::LeftButton);
    QCOMPARE(a.Sessao().SlotSelecionado(), slot);

    bool editorAberto = false;
    a.Dirige([&](QDialog &editor) {
        editorAberto = true;
        if (comEditorAberto)
            Reescreve(a.Caminho(), Depois(), renomeia);
        if (comando == "Atualizar") {
            auto *nome = teste_janela::Widget<QLineEdit>(editor, objeto::CampoNome);
            nome->selectAll();
            Digita(nome, QStringLiteral("Novo nome"));
        }
        QTest::keyClick(teste_janela::Widget<QPushButton>(editor, objeto::BotaoOk), Qt::Key_Return);
    });
    if (!comEditorAberto)
        Reescreve(a.Caminho(), Depois(), renomeia);
    const QByteArray reescrito = Bytes(Depois());
    QVERIFY(teste_janela::Aciona(a.janela, qPrintable(comando)));

    QCOMPARE(editorAberto, comEditorAberto); // a stale slot opens no editor
    QCOMPARE(Conteudo(a.Caminho()), reescrito);
    QCOMPARE(a.d->Erros(), QStringList{TSessaoCartoes::MensagemAlteradoFora()});
    const QStringList nomes{PrimeiraLinha(a.janela, 1), PrimeiraLinha(a.janela, 2), PrimeiraLinha(a.janela, 3),
                            PrimeiraLinha(a.janela, 4)};
    QCOMPARE(nomes, QStringList({"Zé", "Carla", "Antônio Gonçalves", "Bia"}));
    QCOMPARE(a.Sessao().SlotSelecionado(), slotDepois);
    QCOMPARE(teste_janela::SlotSelecionado(a.janela), slotDepois);
}

// A second window on the same file alters a card: the first shows it
// within moments, keeps its selection on the card it was on and says so;
// its own writes afterwards bring no such message.
void TstAlteracaoExterna::outraJanelaNoMesmoArquivo()
{
    apoio_comum::JanelaComEditor a;
    a.Abre(Antes());
    TSessaoCartoes sessaoB;
    TJanelaAlbum b(sessaoB);
    b.show();
    a.d->arquivosEscolhidos.enqueue(a.Caminho());
    QVERIFY(teste_janela::Aciona(b, "AbrirArquivo"));

    QTest::mouseClick(teste_janela::Slot(a.janela, 2)->viewport(), Qt::LeftButton); // A on Bia
    QTest::mouseClick(teste_janela::Slot(b, 2)->viewport(), Qt::LeftButton);        // B alters Bia
    a.Dirige(
        [](QDialog &editor) {
            auto *nome = teste_janela::Widget<QLineEdit>(editor, objeto::CampoNome);
            nome->selectAll();
            Digita(nome, QStringLiteral("Beatriz"));
            QTest::keyClick(teste_janela::Widget<QPushButton>(editor, objeto::BotaoOk), Qt::Key_Return);
        },
        nullptr, false);
    QVERIFY(teste_janela::Aciona(b, "Atualizar"));
    QCOMPARE(apoio_comum::LeCartoes(a.Caminho()).at(1).Nome.Texto(), QStringLiteral("Beatriz"));

    QTRY_COMPARE(PrimeiraLinha(a.janela, 2), QStringLiteral("Beatriz"));
    // The card A had selected is gone (its bytes changed): the slot stays.
    QCOMPARE(a.Sessao().SlotSelecionado(), 2);
    QVERIFY2(Estado(a.janela).contains(QStringLiteral("alterado por outro programa")), qPrintable(Estado(a.janela)));

    // Then B reorders the file: A's selection on Zé follows it to slot 1.
    QTest::mouseClick(teste_janela::Slot(a.janela, 4)->viewport(), Qt::LeftButton);
    const QList<TCartao> agora = apoio_comum::LeCartoes(a.Caminho());
    Reescreve(a.Caminho(), {agora[3], agora[2], agora[0], agora[1]}, true);
    QTRY_COMPARE(PrimeiraLinha(a.janela, 1), QStringLiteral("Zé"));
    QCOMPARE(a.Sessao().SlotSelecionado(), 1);

    // A's own alter: the watcher sees it, finds the page as shown, says nothing.
    teste_janela::Widget<QStatusBar>(a.janela, "Estado")->clearMessage();
    TEsperaManual &espera = a.EsperaManualDaVigia();
    a.Dirige([](QDialog &editor) {
        auto *ender = teste_janela::Widget<QLineEdit>(editor, objeto::CampoEnder1);
        ender->selectAll();
        Digita(ender, QStringLiteral("Rua A"));
        QTest::keyClick(teste_janela::Widget<QPushButton>(editor, objeto::BotaoOk), Qt::Key_Return);
    });
    QVERIFY(teste_janela::Aciona(a.janela, "Atualizar"));
    QCOMPARE(apoio_comum::LeCartoes(a.Caminho()).at(0).Ender1.Texto(), QStringLiteral("Rua A"));
    QTRY_VERIFY(espera.Armada());
    QVERIFY(espera.Dispara());
    QCOMPARE(Estado(a.janela), QString());
    QCOMPARE(a.d->Erros(), QStringList());
}

// Another program puts a text document in place of the open card file: the
// watcher's reload closes the album and says why; New is no longer offered
// and the document keeps every byte.
void TstAlteracaoExterna::substituidoPorTextoFechaAlbum()
{
    apoio_comum::JanelaComEditor a;
    a.Abre(Antes());
    TEsperaManual &espera = a.EsperaManualDaVigia();
    const QByteArray texto = QByteArray("Ata da reunião de condomínio.\nPresentes: todos.\n").repeated(12);
    const QString documento = a.Caminho() + QStringLiteral(".doc");
    apoio_comum::Grava(documento, {}, texto);
    QVERIFY(::rename(QFile::encodeName(documento).constData(), QFile::encodeName(a.Caminho()).constData()) == 0);
    QTRY_VERIFY(espera.Armada());
    QVERIFY(espera.Dispara());

    QCOMPARE(a.d->Erros().size(), 1);
    QVERIFY2(a.d->Erros().constFirst().startsWith(
                 QStringLiteral("O arquivo CARTOES.TXT foi mudado por outro programa e não parece mais um arquivo de "
                                "cartões")),
             qPrintable(a.d->Erros().constFirst()));
    QVERIFY(!a.Sessao().EstaAberta());
    QVERIFY(!a.Habilitado("Novo"));
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita"));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 000 / 000"));
    QCOMPARE(Conteudo(a.Caminho()), texto);
}

// The error box ends its text with one full stop, whether the message
// brought its own or not.
void TstAlteracaoExterna::caixaDeErroComUmPontoFinal()
{
    TDialogosQt dialogos;
    for (const QString &mensagem : {QStringLiteral("Disk full"), TSessaoCartoes::MensagemAlteradoFora()}) {
        QString mostrado;
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                    mostrado = caixa->text();
                    caixa->accept();
                }
        });
        dialogos.Erro(nullptr, mensagem);
        QVERIFY2(mostrado.endsWith(u'.') && !mostrado.endsWith(QStringLiteral("..")), qPrintable(mostrado));
        QCOMPARE(mostrado.chopped(1), mensagem.endsWith(u'.') ? mensagem.chopped(1) : mensagem);
    }
}

QTEST_MAIN(TstAlteracaoExterna)
#include "tst_alteracao_externa.moc"
