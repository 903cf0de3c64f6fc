// SPDX-License-Identifier: GPL-3.0-or-later
// The album window always shows what is so: the selected slot and the
// enabling of the card commands after each command, the state after a failed
// open or create, after organize and purge, the page label, a file shortened
// by another program, the cursor after an error, and the page keys.

#include "settings/TItemConfiguracao.h"
#include "storage/TArquivoRegistros.h"
#include "support/Apoio.h"
#include "support/Contraste.h"
#include "support/InjetorGuarda.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TCursor.h"
#include "widgets/TEstilo.h"
#include "widgets/TProgresso.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cerrno>

namespace {

using apoio_comum::Conteudo;
using apoio_comum::Resumo;
using teste_janela::Aciona;
using teste_janela::Slot;
using teste_janela::Widget;

using apoio_comum::Cartao;

// Checks every navy or maroon text of `forma` and its controls against the
// background it stands on; `verificados` counts the pairs looked at.
void VerificaContraste(QWidget &forma, int &verificados)
{
    QList<QWidget *> controles = forma.findChildren<QWidget *>();
    controles.prepend(&forma);
    for (QWidget *w : controles) {
        const struct
        {
            QPalette::ColorRole texto, fundo;
        } pares[] = {{QPalette::WindowText, QPalette::Window},
                     {QPalette::Text, QPalette::Base},
                     {QPalette::ButtonText, QPalette::Button}};
        for (const auto &par : pares) {
            const QColor cor = w->palette().color(par.texto);
            if (cor != TEstilo::Marinho && cor != TEstilo::Vinho)
                continue;
            // Only a push or tool button draws text on its button colour;
            // a radio button's text stands on the window (WindowText).
            if (par.texto == QPalette::ButtonText && !qobject_cast<QPushButton *>(w) && !qobject_cast<QToolButton *>(w))
                continue;
            // A label paints no background of its own: what shows is
            // that of the nearest widget that fills its own.
            const QWidget *pintor = w;
            if (par.fundo == QPalette::Window)
                while (!pintor->autoFillBackground() && !pintor->isWindow())
                    pintor = pintor->parentWidget();
            const QColor fundo = pintor->palette().color(par.fundo);
            QVERIFY2(Contraste(cor, fundo) >= 4.5,
                     qPrintable(w->objectName() + u' ' + fundo.name() + u' ' + cor.name()));
            ++verificados;
        }
    }
}

struct Ambiente : apoio_comum::JanelaComEditor
{
    Ambiente()
    {
        // Organize and purge are confirmed as the user would, with OK.
        for (const char *classe : {"TDialogoOrganiza", "TDialogoElimina"})
            d->executores[QString::fromLatin1(classe)] = [](QDialog &dlg) {
                apoio_comum::Clica(dlg, "BotaoOk");
                return dlg.result();
            };
    }

    void DirigeOk()
    {
        Dirige([](QDialog &) { apoio_comum::Tecla(Qt::Key_Return); });
    }

    using JanelaComEditor::Caminho;
    QString Caminho(const QString &nomeArquivo) const { return pasta.filePath(nomeArquivo); }

    void AbreOutro(const QString &nomeArquivo)
    {
        d->arquivosEscolhidos.enqueue(Caminho(nomeArquivo));
        QVERIFY(Aciona(janela, "AbrirArquivo"));
    }

    // "a" for an active card, "e" for a deleted one, "-" for an empty slot.
    QString TipoSelecionado()
    {
        const int k = Sessao().SlotSelecionado();
        if (QString::number(Sessao().RegistroDoSlot(k)) == QStringLiteral("-1"))
            return QStringLiteral("-");
        const QPlainTextEdit *memo = Slot(janela, k);
        if (!memo)
            return QStringLiteral("?");
        return memo->palette().color(QPalette::Text) == TEstilo::Vinho ? QStringLiteral("e") : QStringLiteral("a");
    }

    // Alter, Remove, Recover as "110"; a mismatch between an item and its
    // button, or a slot other than the selected one raised, is reported.
    QString Habilitacao()
    {
        if (Habilitado("Atualizar") != Habilitado(objeto::BotaoAltera)
            || Habilitado("Remover") != Habilitado(objeto::BotaoExclui)
            || Habilitado("Recuperar") != Habilitado(objeto::BotaoRecupera))
            return QStringLiteral("items and buttons disagree");
        for (int k = 1; k <= 6; ++k) {
            const QPlainTextEdit *memo = Slot(janela, k);
            if (!memo || (memo->frameShadow() == QFrame::Raised) != (k == Sessao().SlotSelecionado()))
                return QStringLiteral("slot %1 raised wrongly").arg(k);
        }
        return QString::number(Habilitado("Atualizar")) + QString::number(Habilitado("Remover"))
               + QString::number(Habilitado("Recuperar"));
    }

    void VerificaFechado()
    {
        QCOMPARE(janela.windowTitle(), QStringLiteral("Cartões de Visita"));
        QCOMPARE(RotuloPagina(), QStringLiteral("Pág: 000 / 000"));
        QVERIFY(!Habilitado("Cartao"));
        QVERIFY(!Habilitado("Imprimir"));
        for (const char *b : {objeto::BotaoInsere, objeto::BotaoAltera, objeto::BotaoExclui, objeto::BotaoRecupera,
                              objeto::BotaoRetornaPagina, objeto::BotaoAvancaPagina})
            QVERIFY2(!Habilitado(b), b);
        for (int k = 1; k <= 6; ++k) {
            const QPlainTextEdit *memo = Slot(janela, k);
            QVERIFY(memo && memo->toPlainText().isEmpty());
        }
        QVERIFY(!TCursor::EmAmpulheta());
        QVERIFY(!Sessao().ArquivoAberto());
    }
};

} // namespace

class TstEstadoJanela : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        TProgresso::DefineCancelamentoTeste({});
        TArquivoRegistros::DefineInjetor({});
        TCursor::Padrao();
    }

    void selecaoAposComando_data();
    void selecaoAposComando();
    void falhaAoAbrirOuCriar_data();
    void falhaAoAbrirOuCriar();
    void manutencaoMostraArquivoAberto_data();
    void manutencaoMostraArquivoAberto();
    void eliminacaoFalhaUmaCaixa();
    void manutencaoMostraQueTrabalha_data();
    void manutencaoMostraQueTrabalha();
    void rotuloDePagina_data();
    void rotuloDePagina();
    void arquivoEncurtado_data();
    void arquivoEncurtado();
    void teclasDePagina();
    void textoLargoNoSlot();
    void janelaRedimensionavel();
    void contrasteEmTemaEscuro();
};

void TstEstadoJanela::selecaoAposComando_data()
{
    QTest::addColumn<QString>("cartoes"); // one letter a card: a active, e deleted
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("habilitacao");

    QTest::newRow("open, active") << "a"
                                  << "abre" << 1 << "a"
                                  << "110";
    QTest::newRow("open, deleted") << "ea"
                                   << "abre" << 1 << "e"
                                   << "001";
    QTest::newRow("open, empty file") << ""
                                      << "abre" << 1 << "-"
                                      << "000";
    QTest::newRow("create on existing, deleted") << "e"
                                                 << "cria" << 1 << "e"
                                                 << "001";
    QTest::newRow("page 2 of 7, 7th deleted") << "aaaaaae"
                                              << "pagina2" << 1 << "e"
                                              << "001";
    QTest::newRow("first page key, deleted") << "ea"
                                             << "ctrlHome" << 2 << "a"
                                             << "110";
    QTest::newRow("new in an empty file") << ""
                                          << "novo" << 1 << "a"
                                          << "110";
    QTest::newRow("new after a deleted card") << "e"
                                              << "novo" << 2 << "a"
                                              << "110";
    QTest::newRow("remove") << "a"
                            << "remove" << 1 << "e"
                            << "001";
    QTest::newRow("recover") << "e"
                             << "recupera" << 1 << "a"
                             << "110";
    QTest::newRow("organize, deleted first") << "ea"
                                             << "organiza" << 2 << "a"
                                             << "110";
    QTest::newRow("purge of every card") << "eeeeee"
                                         << "elimina" << 1 << "-"
                                         << "000";
}

// Whatever the command, the raised slot and the enabling of Alter, Remove and
// Recover follow the card that the selected slot shows.
void TstEstadoJanela::selecaoAposComando()
{
    QFETCH(QString, cartoes);
    QFETCH(QString, comando);
    QFETCH(int, slot);
    QFETCH(QString, tipo);
    QFETCH(QString, habilitacao);

    Ambiente a;
    QList<TCartao> lista;
    for (int i = 0; i < cartoes.size(); ++i)
        lista << Cartao(i, QStringLiteral("C%1").arg(i), cartoes[i] == u'e' ? 1 : 0);
    if (comando == "cria") {
        apoio_comum::Grava(a.Caminho(), lista);
        a.janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.janela));
        a.d->arquivosEscolhidos.enqueue(a.Caminho());
        QVERIFY(Aciona(a.janela, "CriarArquivo"));
    } else {
        a.Abre(lista);
    }
    if (comando == "pagina2") {
        apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
    } else if (comando == "ctrlHome") {
        QPlainTextEdit *slot2 = Slot(a.janela, 2);
        QVERIFY(slot2);
        QTest::mouseClick(slot2->viewport(), Qt::LeftButton);
        QTest::keyClick(slot2, Qt::Key_Home, Qt::ControlModifier);
    } else if (comando == "novo" || comando == "remove" || comando == "recupera") {
        a.DirigeOk();
        QVERIFY(Aciona(a.janela, comando == "novo" ? "Novo" : comando == "remove" ? "Remover" : "Recuperar"));
    } else if (comando == "organiza" || comando == "elimina") {
        QVERIFY(Aciona(a.janela, "FechaArquivo"));
        QVERIFY(Aciona(a.janela, comando == "organiza" ? "Organiza" : "EliminaExcluidos"));
    }
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.Sessao().SlotSelecionado(), slot);
    QCOMPARE(a.TipoSelecionado(), tipo);
    QCOMPARE(a.Habilitacao(), habilitacao);
    QVERIFY(a.Habilitado("Cartao"));
    QVERIFY(a.Habilitado(objeto::BotaoInsere));
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - CARTOES.TXT"));
    QVERIFY(!TCursor::EmAmpulheta());
}

void TstEstadoJanela::falhaAoAbrirOuCriar_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("passo"); // TArquivoRegistros::Passo that fails on that name; -1: none
    QTest::addColumn<int>("erro");

    using P = TArquivoRegistros::Passo;
    QTest::newRow("open refused") << "abre"
                                  << "B.TXT" << int(P::Abre) << EACCES;
    QTest::newRow("open, page read fails") << "abre"
                                           << "B.TXT" << int(P::Le) << EIO;
    QTest::newRow("open, close fails") << "abre"
                                       << "B.TXT" << int(P::Fecha) << EIO;
    QTest::newRow("create refused") << "cria"
                                    << "NOVO.TXT" << int(P::Cria) << ENOSPC;
    QTest::newRow("create in a missing folder") << "cria"
                                                << "falta/NOVO.TXT" << -1 << 0;
    QTest::newRow("create on existing, read fails") << "cria"
                                                    << "B.TXT" << int(P::Le) << EIO;
}

// After a failed open or create the window is closed, with the normal
// cursor, and the maintenance commands work on the last file that opened.
void TstEstadoJanela::falhaAoAbrirOuCriar()
{
    QFETCH(QString, comando);
    QFETCH(QString, nome);
    QFETCH(int, passo);
    QFETCH(int, erro);

    Ambiente a;
    a.Abre({Cartao(0, "Carla"), Cartao(1, "Ana"), Cartao(2, "Bia")});
    apoio_comum::Grava(a.Caminho("B.TXT"), {Cartao(0, "Zeca"), Cartao(1, "Xico")});
    const QByteArray outroAntes = Conteudo(a.Caminho(nome), {});
    const QString alvo = a.Caminho(nome);
    InjetorGuarda injetor([=](TArquivoRegistros::Passo p, const QString &caminho) {
        return int(p) == passo && caminho == alvo ? erro : 0;
    });
    TCursor::Ampulheta(); // an earlier busy cursor is no excuse either
    if (comando == "abre")
        a.AbreOutro(nome);
    else {
        a.d->arquivosEscolhidos.enqueue(alvo);
        QVERIFY(Aciona(a.janela, "CriarArquivo"));
    }
    QCOMPARE(a.d->Erros().size(), 1);
    QCOMPARE(a.d->mensagens.constLast().tipo, QStringLiteral("erro"));
    QVERIFY(!a.d->mensagens.constLast().ampulheta);
    a.VerificaFechado();
    QCOMPARE(a.Sessao().Caminho(), a.Caminho());

    // New is not offered; organize works on CARTOES.TXT, not on the file that failed.
    QVERIFY(!a.Habilitado("Cartao"));
    TArquivoRegistros::DefineInjetor({});
    QVERIFY(Aciona(a.janela, "Organiza"));
    QCOMPARE(a.d->Erros().size(), 1);
    QCOMPARE(Resumo(a.Caminho()), QStringList({"0:Ana:0", "1:Bia:0", "2:Carla:0"}));
    QCOMPARE(Conteudo(a.Caminho(nome), {}), outroAntes);
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - CARTOES.TXT"));
}

void TstEstadoJanela::manutencaoMostraArquivoAberto_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("fechadoAntes");
    QTest::newRow("organize after close") << "organiza" << true;
    QTest::newRow("purge after close") << "elimina" << true;
    QTest::newRow("organize on page 2") << "organiza" << false;
}

// Organize and purge leave the window showing the file as open, page 1.
void TstEstadoJanela::manutencaoMostraArquivoAberto()
{
    QFETCH(QString, comando);
    QFETCH(bool, fechadoAntes);

    Ambiente a;
    QList<TCartao> lista;
    for (int i = 0; i < 8; ++i)
        lista << Cartao(i, QStringLiteral("N%1").arg(9 - i), i == 7 ? 1 : 0);
    a.Abre(lista);
    apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
    if (fechadoAntes)
        QVERIFY(Aciona(a.janela, "FechaArquivo"));
    QVERIFY(Aciona(a.janela, comando == "organiza" ? "Organiza" : "EliminaExcluidos"));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - CARTOES.TXT"));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 002"));
    QVERIFY(a.Habilitado("Cartao"));
    QVERIFY(a.Habilitado("Imprimir"));
    QVERIFY(a.Habilitado(objeto::BotaoInsere));
    QVERIFY(a.Habilitado(objeto::BotaoAvancaPagina));
    QCOMPARE(a.Sessao().SlotSelecionado(), 6);
    QCOMPARE(a.Habilitacao(), QStringLiteral("110"));
    QVERIFY(!a.Sessao().ArquivoAberto());
    QVERIFY(!TCursor::EmAmpulheta());
}

// A purge that fails on a broken file: one error box, and a window that does
// not go on showing the previous file.
void TstEstadoJanela::eliminacaoFalhaUmaCaixa()
{
    Ambiente a;
    a.Abre({Cartao(0, "A"), Cartao(1, "B", 1)});
    apoio_comum::Grava(a.Caminho(), {Cartao(0, "A"), Cartao(1, "B", 1)}, QByteArray(100, 'x'));
    const QByteArray antes = Conteudo(a.Caminho());
    QVERIFY(Aciona(a.janela, "EliminaExcluidos"));
    QCOMPARE(a.d->Erros().size(), 1);
    QCOMPARE(Conteudo(a.Caminho()), antes);
    QVERIFY(!TCursor::EmAmpulheta());
    QVERIFY(!a.Sessao().ArquivoAberto());
    // Either state is told truly: title, label and commands agree.
    if (a.janela.windowTitle() == QStringLiteral("Cartões de Visita"))
        a.VerificaFechado();
    else
        QVERIFY(a.Habilitado("Cartao") && a.RotuloPagina() != QStringLiteral("Pág: 000 / 000"));
}

void TstEstadoJanela::manutencaoMostraQueTrabalha_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("cancela");
    QTest::newRow("organize") << "organiza" << false;
    QTest::newRow("organize, cancelled") << "organiza" << true;
    QTest::newRow("purge") << "elimina" << false;
    QTest::newRow("purge, cancelled") << "elimina" << true;
}

// Organize and purge work under the busy cursor and report progress; Cancel
// leaves the card file exactly as it was, and no work file behind.
void TstEstadoJanela::manutencaoMostraQueTrabalha()
{
    QFETCH(QString, comando);
    QFETCH(bool, cancela);

    Ambiente a;
    a.Abre({Cartao(0, "Zeca"), Cartao(1, "Bia", 1), Cartao(2, "Ana")});
    const QByteArray antes = Conteudo(a.Caminho());
    int relatos = 0;
    bool sempreOcupado = true;
    TProgresso::DefineCancelamentoTeste([&](qint64) {
        ++relatos;
        sempreOcupado = sempreOcupado && TCursor::EmAmpulheta();
        return cancela;
    });
    QVERIFY(Aciona(a.janela, comando == "organiza" ? "Organiza" : "EliminaExcluidos"));
    QCOMPARE(a.d->Erros(), QStringList());
    QVERIFY(relatos > 0);
    QVERIFY(sempreOcupado);
    QVERIFY(!TCursor::EmAmpulheta());
    if (cancela)
        QCOMPARE(Conteudo(a.Caminho()), antes);
    else
        QCOMPARE(Resumo(a.Caminho()), comando == "organiza" ? QStringList({"0:Ana:0", "1:Bia:1", "2:Zeca:0"})
                                                            : QStringList({"0:Zeca:0", "1:Ana:0"}));
    QCOMPARE(QDir(a.pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CARTOES.TXT")});
    QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - CARTOES.TXT"));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 001"));
    QVERIFY(a.Habilitacao().size() == 3);
    QVERIFY(!a.Sessao().ArquivoAberto());
}

void TstEstadoJanela::rotuloDePagina_data()
{
    QTest::addColumn<qint64>("cartoes");
    QTest::addColumn<qint64>("pagina");
    QTest::addColumn<QString>("texto");
    QTest::newRow("1 digit") << qint64(7) << qint64(2) << "Pág: 002 / 002";
    QTest::newRow("4 digits") << qint64(6001) << qint64(1000) << "Pág: 1000 / 1001";
    QTest::newRow("5 digits") << qint64(60000) << qint64(10000) << "Pág: 10000 / 10000";
    QTest::newRow("6 digits") << qint64(1000000) << qint64(166667) << "Pág: 166667 / 166667";
    QTest::newRow("7 digits") << qint64(10000000) << qint64(1666667) << "Pág: 1666667 / 1666667";
    QTest::newRow("9 digits, the largest file")
        << qint64(2147483647) << qint64(357913942) << "Pág: 357913942 / 357913942";
}

// The label shows every digit of the largest page total a file can have.
void TstEstadoJanela::rotuloDePagina()
{
    QFETCH(qint64, cartoes);
    QFETCH(qint64, pagina);
    QFETCH(QString, texto);

    Ambiente a;
    a.Abre({});
    {
        // A sparse file of that many records, read only for its size.
        QFile f(a.Caminho());
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (!f.resize(cartoes * TCartao::TamanhoRegistro))
            QSKIP("the file system takes no file this large");
    }
    apoio_comum::IrParaPagina(*a.d, a.janela, int(pagina));
    QCOMPARE(a.d->Erros(), QStringList());
    QCOMPARE(a.RotuloPagina(), texto);
    const QLabel *rotulo = Widget<QLabel>(a.janela, objeto::RotuloPaginaAtual);
    const QFrame *moldura = Widget<QFrame>(a.janela, "MolduraPagina");
    const QFrame *painel = Widget<QFrame>(a.janela, "PainelFerramentas");
    const QToolButton *saida = Widget<QToolButton>(a.janela, objeto::BotaoSaida);
    QVERIFY(rotulo && moldura && painel && saida);
    QVERIFY(rotulo->fontMetrics().horizontalAdvance(texto) <= rotulo->contentsRect().width());
    QVERIFY(moldura->contentsRect().contains(rotulo->geometry()));
    QVERIFY(painel->rect().contains(moldura->geometry()));
    QVERIFY(moldura->geometry().right() < saida->geometry().left());
}

void TstEstadoJanela::arquivoEncurtado_data()
{
    QTest::addColumn<QString>("botao");
    QTest::newRow("previous page") << objeto::BotaoRetornaPagina;
    QTest::newRow("next page") << objeto::BotaoAvancaPagina;
}

// On page 3 of a 13-card file cut to 3 cards, a page command shows the last page.
void TstEstadoJanela::arquivoEncurtado()
{
    QFETCH(QString, botao);
    Ambiente a;
    QList<TCartao> lista;
    for (int i = 0; i < 13; ++i)
        lista << Cartao(i, QStringLiteral("N%1").arg(i));
    a.Abre(lista);
    apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
    apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 003 / 003"));
    QVERIFY(QFile::resize(a.Caminho(), 3 * TCartao::TamanhoRegistro));
    apoio_comum::Clica(a.janela, botao.toLatin1().constData());
    QCOMPARE(a.d->Confirmacoes(), QStringList());
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 001"));
    QCOMPARE(a.Sessao().Pagina(), 1);
    QCOMPARE(a.PrimeiraLinha(3), QStringLiteral("N2"));
    QCOMPARE(a.Habilitacao(), QStringLiteral("110"));
}

// PgDn, PgUp, Ctrl+Home and Ctrl+End from a slot, with the wrap-around
// questions of the page buttons; the slot's text stays where it is.
void TstEstadoJanela::teclasDePagina()
{
    Ambiente a;
    QList<TCartao> lista;
    for (int i = 0; i < 20; ++i) // pages 1 to 4 hold cards, the total is 4
        lista << Cartao(i, QStringLiteral("N%1").arg(i));
    a.Abre(lista);
    QPlainTextEdit *slot = Slot(a.janela, 1);
    QVERIFY(slot);
    const auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCOMPARE(slot->verticalScrollBar()->value(), 0);
    };
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 004"));
    tecla(Qt::Key_PageDown);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 002 / 004"));
    tecla(Qt::Key_PageUp);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 004"));
    a.d->respostasConfirmacao.enqueue(false);
    tecla(Qt::Key_PageUp);
    QCOMPARE(a.d->Confirmacoes(), QStringList{QStringLiteral("Primeira página. Retorna ?")});
    QCOMPARE(a.Sessao().Pagina(), 1);
    a.d->respostasConfirmacao.enqueue(true);
    tecla(Qt::Key_PageUp);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 004 / 004"));
    a.d->respostasConfirmacao.enqueue(true);
    tecla(Qt::Key_PageDown);
    QCOMPARE(a.d->Confirmacoes().last(), QStringLiteral("Última página. Retorna ?"));
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 004"));
    tecla(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 004 / 004"));
    QCOMPARE(a.PrimeiraLinha(2), QStringLiteral("N19"));
    tecla(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 001 / 004"));
    QCOMPARE(a.d->Confirmacoes().size(), 3);
    QVERIFY(Widget<QToolButton>(a.janela, objeto::BotaoAvancaPagina)->toolTip().contains(QStringLiteral("PgDn")));
    QVERIFY(Widget<QToolButton>(a.janela, objeto::BotaoRetornaPagina)->toolTip().contains(QStringLiteral("PgUp")));

    // Closed, the keys do nothing, as the page buttons.
    QVERIFY(Aciona(a.janela, "FechaArquivo"));
    QTest::keyClick(&a.janela, Qt::Key_PageDown);
    QCOMPARE(a.RotuloPagina(), QStringLiteral("Pág: 000 / 000"));
}

// A field of 30 wide letters is cut visibly in its slot, and read whole in
// the slot's tool tip and accessible description.
void TstEstadoJanela::textoLargoNoSlot()
{
    const QString largo(30, u'W');
    Ambiente a;
    a.Abre({Cartao(0, largo), Cartao(1, QStringLiteral("Ana"))});
    const QPlainTextEdit *memo = Slot(a.janela, 1);
    QVERIFY(memo);
    const QString linha = memo->toPlainText().section(u'\n', 0, 0);
    QVERIFY(linha.endsWith(u'…'));
    QVERIFY(QFontMetrics(memo->font()).horizontalAdvance(linha)
            <= memo->viewport()->width() - 2 * memo->document()->documentMargin());
    QVERIFY(memo->toolTip().startsWith(largo));
    QVERIFY(memo->accessibleDescription().contains(largo));
    QCOMPARE(a.PrimeiraLinha(2), QStringLiteral("Ana"));
    QVERIFY(Slot(a.janela, 2)->toolTip().isEmpty());
}

// The window resizes, never below the size the album was drawn for, where
// it looks as it always did; the album and the cards' text grow with it, and
// the size is kept for the next run.
void TstEstadoJanela::janelaRedimensionavel()
{
    // No size kept from an earlier run, and none left for the windows of
    // the other tests.
    const auto esquece = [] { AbreConfiguracao()->remove(QStringLiteral("JanelaAlbum")); };
    esquece();
    const auto restaura = qScopeGuard(esquece);

    const QString largo(30, u'W');
    QSize grande;
    {
        Ambiente a;
        a.Abre({Cartao(0, largo), Cartao(1, QStringLiteral("Ana"))});
        QPlainTextEdit *memo = Slot(a.janela, 4);
        QPlainTextEdit *primeiro = Slot(a.janela, 1);
        QVERIFY(memo && primeiro);
        const QSize hoje = a.janela.size();
        QCOMPARE(hoje.width(), 482);
        QCOMPARE(a.janela.minimumSize(), hoje);
        QVERIFY(a.janela.maximumSize().width() > hoje.width() && a.janela.maximumSize().height() > hoje.height());
        const QRect lugarHoje(283, 54, 182, 97);
        QCOMPARE(memo->geometry(), lugarHoje);
        QCOMPARE(memo->font().pixelSize(), 11);

        a.janela.resize(hoje * 2);
        QTRY_COMPARE(a.janela.size(), hoje * 2);
        // Twice as wide, more than twice as tall: the width sets the scale.
        QCOMPARE(memo->size(), lugarHoje.size() * 2);
        QCOMPARE(memo->x() - primeiro->x(), 2 * (283 - 16));
        QCOMPARE(memo->font().pixelSize(), 22);
        const QRect album = Widget<QLabel>(a.janela, "Fundo")->geometry();
        QCOMPARE(album.size(), QSize(478, 368) * 2);
        QVERIFY(a.janela.centralWidget()->rect().contains(album));
        QCOMPARE(Widget<QFrame>(a.janela, "PainelFerramentas")->width(), hoje.width() * 2);
        // The long name is cut to the new width, in the new font.
        const QString linha = primeiro->toPlainText().section(u'\n', 0, 0);
        QVERIFY(linha.endsWith(u'…'));
        const int util = primeiro->viewport()->width() - 2 * int(primeiro->document()->documentMargin());
        const int usado = QFontMetrics(primeiro->font()).horizontalAdvance(linha);
        QVERIFY2(usado <= util && usado > util * 3 / 4, qPrintable(QStringLiteral("%1 of %2").arg(usado).arg(util)));

        a.janela.resize(hoje);
        QTRY_COMPARE(a.janela.size(), hoje);
        QCOMPARE(memo->geometry(), lugarHoje);
        QCOMPARE(memo->font().pixelSize(), 11);

        grande = hoje + QSize(150, 90);
        a.janela.resize(grande);
        QTRY_COMPARE(a.janela.size(), grande);
        QVERIFY(a.janela.close());
    }
    Ambiente b;
    QCOMPARE(b.janela.size(), grande);
}

// Under a dark desktop palette every navy or maroon text of these forms
// still stands on a background with a contrast of at least 4.5:1.
void TstEstadoJanela::contrasteEmTemaEscuro()
{
    const QPalette original = QApplication::palette();
    QPalette escura(QColor(50, 50, 50), QColor(40, 40, 40));
    escura.setColor(QPalette::Base, QColor(30, 30, 30));
    escura.setColor(QPalette::Text, Qt::white);
    escura.setColor(QPalette::WindowText, Qt::white);
    escura.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(escura);
    {
        Ambiente a;
        a.Abre({Cartao(0, "Ana"), Cartao(1, "Bia", 1)});
        int verificados = 0;
        // The dialogs are looked at as the window makes them, and never confirmed.
        const QStringList dialogos{"TDialogoOrganiza", "TDialogoElimina", "TCaixaSobre"};
        for (const QString &nome : dialogos)
            a.d->executores[nome] = [&verificados](QDialog &dlg) {
                VerificaContraste(dlg, verificados);
                return int(QDialog::Rejected);
            };
        a.d->dialogosExecutados.clear();
        VerificaContraste(a.janela, verificados);
        VerificaContraste(a.Editor(), verificados);
        for (const char *acao : {"Organiza", "EliminaExcluidos", "Sobre"})
            QVERIFY(Aciona(a.janela, acao));
        QCOMPARE(a.d->dialogosExecutados, dialogos);
        QVERIFY(verificados > 20);
    }
    QApplication::setPalette(original);
}

QTEST_MAIN(TstEstadoJanela)
#include "tst_estado_janela.moc"
