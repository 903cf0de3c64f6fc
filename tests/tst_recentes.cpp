// SPDX-License-Identifier: GPL-3.0-or-later
// Recent files, the last folder of the file dialogs and the "Ajuda" menu,
// with the settings in a temporary XDG_CONFIG_HOME.

#include "settings/TArquivosRecentes.h"
#include "settings/TConfiguracaoImpressora.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogosQt.h"
#include "settings/TItemConfiguracao.h"
#include "settings/TUltimaPasta.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The window over a session of its own, which the test never touches.
class JanelaDeTeste
{
public:
    TDialogosTeste *d = nullptr;
    TDialogosTeste::Guarda guarda{TDialogosTeste::Instala(d)};

private:
    TSessaoCartoes m_sessao;

public:
    TJanelaAlbum janela{m_sessao};

    QMenu *Recentes() const { return janela.findChild<QMenu *>(QStringLiteral("ArquivosRecentes")); }

    // What the submenu lists once opened: the files' entries, then "Limpar lista".
    QStringList Itens() const
    {
        QMenu *menu = Recentes();
        emit menu->aboutToShow();
        QStringList itens;
        for (QAction *acao : menu->actions())
            if (!acao->isSeparator())
                itens << acao->text() + (acao->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"));
        return itens;
    }

    void Escolhe(const QString &nomeItem) const
    {
        QAction *item = Recentes()->findChild<QAction *>(nomeItem);
        QVERIFY2(item, qPrintable(nomeItem));
        item->trigger();
    }
};
} // namespace

class TstRecentes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_configuracao;
    QTemporaryDir m_pasta;

    QString Arquivo(const QString &nome) const
    {
        const QString caminho = m_pasta.filePath(nome);
        if (!QFileInfo::exists(caminho))
            apoio_comum::Grava(caminho, {apoio_comum::CartaoSimples(0, nome)});
        return caminho;
    }

private slots:
    void initTestCase();
    void init();
    void ConfiguracaoIlegivelNaoImpede();
    void ConfiguracaoFifoNaoPrende();
    void OrdemSemRepeticaoLimiteOito();
    void MenuListaAbreELimpa();
    void AusenteSaiDaLista();
    void SoEntraOQueAbriu();
    void AbrirComecaNaPastaDaJanela();
    void UltimaPastaPorTipo();
    void DialogosComecamNaUltimaPasta();
    void ValorDeOutroTipoLePadrao();
    void AjudaMostraSobre();
    void TamanhoHostilLeSoOito();
    void CaminhoLongoCortadoNoMeio();
};

void TstRecentes::initTestCase()
{
    // Before the first QSettings, which reads the folder once.
    qputenv("XDG_CONFIG_HOME", m_configuracao.path().toLocal8Bit());
}

void TstRecentes::init()
{
    AbreConfiguracao()->clear();
}

// Runs first: the settings file is a folder, so it can be neither read nor
// written; the list is empty and the window and its menu work all the same.
void TstRecentes::ConfiguracaoIlegivelNaoImpede()
{
    const QString conf = m_configuracao.filePath(QStringLiteral("cartoes/cartoes.conf"));
    QVERIFY(QDir().mkpath(conf));
    {
        JanelaDeTeste t;
        QCOMPARE(t.Itens(), QStringList{QStringLiteral("Limpar lista (desabilitado)")});
        t.janela.AbreArquivo(Arquivo(QStringLiteral("A.TXT")));
        QCOMPARE(t.janela.windowTitle(), QStringLiteral("Cartões de Visita - A.TXT"));
        QCOMPARE(t.d->Erros(), QStringList());
        QVERIFY(QFileInfo(conf).isDir());
    }
    QVERIFY(QDir(conf).removeRecursively());
}

// The settings file is a FIFO: the program starts without reading it (a
// read would wait for a writer for ever), with the defaults, and leaves the
// FIFO as it was.
void TstRecentes::ConfiguracaoFifoNaoPrende()
{
    const QString conf = m_configuracao.filePath(QStringLiteral("cartoes/cartoes.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(conf).path()));
    QVERIFY(apoio_comum::CriaNoEspecial(QStringLiteral("fifo"), conf));
    // Should anything open the FIFO to read, a writer that comes after two
    // seconds ends each wait, and the test fails instead of hanging.
    const QByteArray fila = QFile::encodeName(conf);
    std::atomic<bool> fim = false;
    std::atomic<bool> preso = false;
    std::thread socorro([&] {
        for (int i = 0; i < 20 && !fim; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!fim) {
            if (const int fd = ::open(fila.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                preso = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    {
        JanelaDeTeste t;
        QCOMPARE(TConfiguracaoImpressora::Le().has_value(), false);
        QCOMPARE(t.Itens(), QStringList{QStringLiteral("Limpar lista (desabilitado)")});
        t.janela.AbreArquivo(Arquivo(QStringLiteral("A.TXT")));
        QCOMPARE(t.janela.windowTitle(), QStringLiteral("Cartões de Visita - A.TXT"));
        QCOMPARE(t.d->Erros(), QStringList());
    }
    fim = true;
    socorro.join();
    QVERIFY(!preso);
    struct stat st
    {};
    QVERIFY(::lstat(fila.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    QVERIFY(QFile::remove(conf));
}

void TstRecentes::OrdemSemRepeticaoLimiteOito()
{
    TArquivosRecentes recentes;
    QStringList esperado;
    for (int i = 0; i < 10; ++i) {
        const QString caminho = Arquivo(QStringLiteral("F%1.TXT").arg(i));
        recentes.Acrescenta(caminho);
        esperado.prepend(caminho);
    }
    QCOMPARE(recentes.Lista(), esperado.mid(0, TArquivosRecentes::Maximo));

    // A file listed again moves to the top, once; a relative name is kept absolute.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(m_pasta.path());
    recentes.Acrescenta(QStringLiteral("F5.TXT"));
    QDir::setCurrent(antes);
    esperado.removeAll(m_pasta.filePath(QStringLiteral("F5.TXT")));
    esperado.prepend(m_pasta.filePath(QStringLiteral("F5.TXT")));
    QCOMPARE(recentes.Lista(), esperado.mid(0, TArquivosRecentes::Maximo));

    // Kept across runs in the file the README names: a fresh settings object reads the same.
    QVERIFY(QFileInfo::exists(m_configuracao.filePath(QStringLiteral("cartoes/cartoes.conf"))));
    QCOMPARE(TArquivosRecentes().Lista(), esperado.mid(0, TArquivosRecentes::Maximo));
}

void TstRecentes::MenuListaAbreELimpa()
{
    JanelaDeTeste t;
    const QString a = Arquivo(QStringLiteral("A.TXT"));
    const QString b = m_pasta.filePath(QStringLiteral("B&C.TXT"));
    t.janela.AbreArquivo(a);
    t.d->arquivosEscolhidos.enqueue(b);
    QVERIFY(teste_janela::Aciona(t.janela, "CriarArquivo"));
    QCOMPARE(t.d->Informacoes(),
             (QStringList{QStringLiteral("Arquivo de Cartão Aberto"), QStringLiteral("Arquivo de Cartão Criado")}));
    QCOMPARE(t.Itens(), (QStringList{QStringLiteral("&1 ") + m_pasta.filePath(QStringLiteral("B&&C.TXT")),
                                     QStringLiteral("&2 ") + a, QStringLiteral("Limpar lista")}));

    // Picking the second opens it and brings it to the top.
    t.Escolhe(QStringLiteral("Recente2"));
    QCOMPARE(t.janela.windowTitle(), QStringLiteral("Cartões de Visita - A.TXT"));
    QCOMPARE(teste_janela::Widget<QLabel>(t.janela, objeto::RotuloPaginaAtual)->text(),
             QStringLiteral("Pág: 001 / 001"));
    QCOMPARE(TArquivosRecentes().Lista(), (QStringList{a, b}));

    t.Escolhe(QStringLiteral("LimparLista"));
    QCOMPARE(TArquivosRecentes().Lista(), QStringList());
    QCOMPARE(t.Itens(), QStringList{QStringLiteral("Limpar lista (desabilitado)")});
    QCOMPARE(t.d->Erros(), QStringList());
}

void TstRecentes::AusenteSaiDaLista()
{
    JanelaDeTeste t;
    const QString a = Arquivo(QStringLiteral("A.TXT"));
    const QString some = Arquivo(QStringLiteral("SOME.TXT"));
    t.janela.AbreArquivo(some);
    t.janela.AbreArquivo(a);
    QVERIFY(QFile::remove(some));
    QCOMPARE(t.Itens(), (QStringList{QStringLiteral("&1 ") + a, QStringLiteral("Limpar lista")}));
    QCOMPARE(TArquivosRecentes().Lista(), QStringList{a});

    // Gone between the menu opening and the pick: reported, never created.
    QVERIFY(QFile::remove(a));
    t.Escolhe(QStringLiteral("Recente1"));
    QCOMPARE(t.d->Erros(), QStringList{QStringLiteral("File not found")});
    QVERIFY(!QFileInfo::exists(a));
}

void TstRecentes::SoEntraOQueAbriu()
{
    JanelaDeTeste t;
    t.d->arquivosEscolhidos.enqueue(m_pasta.filePath(QStringLiteral("nada/X.TXT")));
    QVERIFY(teste_janela::Aciona(t.janela, "CriarArquivo"));
    QCOMPARE(t.d->Erros(), QStringList{QStringLiteral("Invalid filename")});
    QCOMPARE(TArquivosRecentes().Lista(), QStringList());
    QCOMPARE(TUltimaPasta::Cartoes().Pasta(), QString());
}

// The open and save dialogs start where this window's file is (or was),
// whatever another window opened since; a name that does not exist creates
// nothing and does not enter the list.
void TstRecentes::AbrirComecaNaPastaDaJanela()
{
    JanelaDeTeste t;
    QVERIFY(teste_janela::Aciona(t.janela, "AbrirArquivo"));
    QCOMPARE(t.d->pastasIniciais, QStringList{QString()});
    const QString a = Arquivo(QStringLiteral("A.TXT"));
    t.janela.AbreArquivo(a);
    // Another window opens a file elsewhere.
    QTemporaryDir outraPasta;
    TUltimaPasta::Cartoes().LembraArquivo(outraPasta.filePath(QStringLiteral("B.TXT")));

    const QString errado = m_pasta.filePath(QStringLiteral("A2.TXT"));
    t.d->arquivosEscolhidos.enqueue(errado);
    QVERIFY(teste_janela::Aciona(t.janela, "AbrirArquivo"));
    QCOMPARE(t.d->Erros().size(), 1);
    QVERIFY(!QFileInfo::exists(errado));
    QCOMPARE(TArquivosRecentes().Lista(), QStringList{a});
    QVERIFY(teste_janela::Aciona(t.janela, "FechaArquivo"));
    QVERIFY(teste_janela::Aciona(t.janela, "CriarArquivo"));
    QCOMPARE(t.d->pastasIniciais, (QStringList{QString(), m_pasta.path(), m_pasta.path()}));
}

void TstRecentes::UltimaPastaPorTipo()
{
    QTemporaryDir outra;
    JanelaDeTeste t;
    t.janela.AbreArquivo(Arquivo(QStringLiteral("A.TXT")));
    QCOMPARE(TUltimaPasta::Cartoes().Pasta(), m_pasta.path());

    // Another kind of dialog keeps its own folder, the card files' stays.
    const TUltimaPasta exportacao(QStringLiteral("exportacao"));
    QCOMPARE(exportacao.Pasta(), QString());
    exportacao.LembraArquivo(outra.filePath(QStringLiteral("saida.vcf")));
    QCOMPARE(exportacao.Pasta(), outra.path());
    QCOMPARE(TUltimaPasta::Cartoes().Pasta(), m_pasta.path());

    // A folder that is gone leaves the dialog at its own default.
    QVERIFY(outra.remove());
    QCOMPARE(exportacao.Pasta(), QString());
}

// The real file dialogs: the folder each starts in, read as it shows;
// then it is cancelled, or `escolha` is picked in it.
namespace {
QString PastaInicial(const std::function<QString()> &abre, const QString &escolha = {})
{
    QString pasta;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            pasta = dialogo->directory().absolutePath();
            if (escolha.isEmpty()) {
                dialogo->reject();
            } else {
                // selectFile leaves the name box alone while it has the
                // focus, so the name is typed into it as a user would.
                dialogo->setDirectory(QFileInfo(escolha).absolutePath());
                if (auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    nome->setText(QFileInfo(escolha).fileName());
                static_cast<QDialog *>(dialogo)->accept(); // public there
            }
        }
    });
    vigia.start(10);
    const QString escolhido = abre();
    if (escolhido != escolha)
        return QStringLiteral("escolhido: ") + escolhido;
    return pasta;
}
} // namespace

void TstRecentes::DialogosComecamNaUltimaPasta()
{
    TDialogosQt dialogos;
    QCOMPARE(PastaInicial([&] { return dialogos.AbreArquivo(nullptr, {}); }), QDir::currentPath());

    QTemporaryDir cartoes, contatos, saida, daJanela;
    TUltimaPasta::Cartoes().LembraArquivo(cartoes.filePath(QStringLiteral("X.TXT")));
    QCOMPARE(PastaInicial([&] { return dialogos.AbreArquivo(nullptr, {}); }), cartoes.path());
    QCOMPARE(PastaInicial([&] { return dialogos.SalvaArquivo(nullptr, {}); }), cartoes.path());
    // The folder the window asks for, while it exists.
    QCOMPARE(PastaInicial([&] { return dialogos.AbreArquivo(nullptr, daJanela.path()); }), daJanela.path());
    QCOMPARE(PastaInicial([&] { return dialogos.SalvaArquivo(nullptr, daJanela.path()); }), daJanela.path());
    const QString sumida = daJanela.filePath(QStringLiteral("sumida"));
    QCOMPARE(PastaInicial([&] { return dialogos.AbreArquivo(nullptr, sumida); }), cartoes.path());

    // Import and export keep folders of their own, from the file picked.
    const QString vcf = contatos.filePath(QStringLiteral("amigos.vcf"));
    QFile arquivo(vcf);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const auto importa = [&] { return dialogos.AbreImportacao(nullptr); };
    const auto exporta = [&] {
        return dialogos.SalvaExportacao(nullptr, QStringLiteral("vCard (*.vcf)"), QStringLiteral("vcf"), {});
    };
    // Before their first pick they start where Qt's dialogs were last.
    QVERIFY(!PastaInicial(importa, vcf).startsWith(QStringLiteral("escolhido")));
    QCOMPARE(PastaInicial(importa), contatos.path());
    QVERIFY(
        !PastaInicial(exporta, saida.filePath(QStringLiteral("todos.vcf"))).startsWith(QStringLiteral("escolhido")));
    QCOMPARE(PastaInicial(exporta), saida.path());
    // A proposed name fills the name box: OK alone takes it, in that folder.
    QTimer aceita;
    QObject::connect(&aceita, &QTimer::timeout, [] {
        if (auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            static_cast<QDialog *>(dialogo)->accept();
    });
    aceita.start(10);
    QCOMPARE(dialogos.SalvaExportacao(nullptr, QStringLiteral("vCard (*.vcf)"), QStringLiteral("vcf"),
                                      QStringLiteral("CARTOES.vcf")),
             saida.filePath(QStringLiteral("CARTOES.vcf")));
    aceita.stop();
    QCOMPARE(PastaInicial(importa), contatos.path());
    QCOMPARE(PastaInicial([&] { return dialogos.AbreArquivo(nullptr, {}); }), cartoes.path());
}

void TstRecentes::ValorDeOutroTipoLePadrao()
{
    AbreConfiguracao()->setValue(QStringLiteral("teste/lista"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    const TItemConfiguracao<QString> item(QStringLiteral("teste/lista"));
    QCOMPARE(item.Le(QStringLiteral("padrão")), QStringLiteral("padrão"));
    QCOMPARE(TItemConfiguracao<QString>(QStringLiteral("teste/ausente")).Le(QStringLiteral("padrão")),
             QStringLiteral("padrão"));
    item.Grava(QStringLiteral("texto"));
    QCOMPARE(item.Le(QStringLiteral("padrão")), QStringLiteral("texto"));
}

void TstRecentes::AjudaMostraSobre()
{
    JanelaDeTeste t;
    QStringList menus;
    for (QAction *acao : t.janela.menuBar()->actions())
        menus << acao->text();
    QCOMPARE(menus.mid(0, 3),
             (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Cartão"), QStringLiteral("&Manutenção")}));
    QCOMPARE(menus.last(), QStringLiteral("A&juda"));

    auto *sobre = t.janela.findChild<QAction *>(QStringLiteral("Sobre"));
    QVERIFY(sobre);
    QCOMPARE(sobre->text(), QStringLiteral("&Sobre o Cartões..."));
    sobre->trigger();
    QCOMPARE(t.d->dialogosExecutados, (QStringList{QStringLiteral("TCaixaSobre"), QStringLiteral("TCaixaSobre")}));
}

// A settings file edited to claim two thousand million entries: only the
// first eight are read, and the next change writes the true size back.
void TstRecentes::TamanhoHostilLeSoOito()
{
    QStringList caminhos;
    {
        const auto configuracao = AbreConfiguracao();
        for (int i = 0; i < 10; ++i) {
            caminhos << Arquivo(QStringLiteral("H%1.TXT").arg(i));
            configuracao->setValue(QStringLiteral("ArquivosRecentes/%1/Caminho").arg(i + 1), caminhos.last());
        }
        configuracao->setValue(QStringLiteral("ArquivosRecentes/size"), 2147483647);
    }
    QCOMPARE(TArquivosRecentes().Lista(), caminhos.mid(0, TArquivosRecentes::Maximo));
    const QString novo = Arquivo(QStringLiteral("NOVO.TXT"));
    TArquivosRecentes().Acrescenta(novo);
    QCOMPARE(AbreConfiguracao()->value(QStringLiteral("ArquivosRecentes/size")).toInt(), TArquivosRecentes::Maximo);
    QCOMPARE(TArquivosRecentes().Lista(), QStringList{novo} + caminhos.mid(0, TArquivosRecentes::Maximo - 1));
}

// A path of some 4 KB is shown cut in the middle, its start and its file
// name kept; the tip and the pick have it whole.
void TstRecentes::CaminhoLongoCortadoNoMeio()
{
    QString pasta = m_pasta.path();
    while (pasta.size() < 3900)
        pasta += u'/' + QString(200, u'p');
    QVERIFY(QDir().mkpath(pasta));
    const QString longo = pasta + QStringLiteral("/LONGO.TXT");
    apoio_comum::Grava(longo, {apoio_comum::CartaoSimples(0, QStringLiteral("Longo"))});
    TArquivosRecentes().Acrescenta(longo);

    JanelaDeTeste t;
    const QStringList itens = t.Itens();
    QCOMPARE(itens.size(), 2);
    const QString texto = itens.first();
    QVERIFY2(texto.size() < 200, qPrintable(texto));
    QVERIFY2(texto.startsWith(QStringLiteral("&1 ") + m_pasta.path().left(10)), qPrintable(texto));
    QVERIFY2(texto.endsWith(QStringLiteral("/LONGO.TXT")) && texto.contains(u'…'), qPrintable(texto));
    QAction *item = t.Recentes()->findChild<QAction *>(QStringLiteral("Recente1"));
    QCOMPARE(item->toolTip(), longo);
    QVERIFY(t.Recentes()->toolTipsVisible());
    t.Escolhe(QStringLiteral("Recente1"));
    QCOMPARE(t.janela.windowTitle(), QStringLiteral("Cartões de Visita - LONGO.TXT"));
    QCOMPARE(t.d->Erros(), QStringList());
}

QTEST_MAIN(TstRecentes)
#include "tst_recentes.moc"
