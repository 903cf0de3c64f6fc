// The command line: what it asks for, the real program's --help and
// --version without a display, refused arguments, and a file named on it.

#include "app/TOpcoesLinhaComando.h"
#include "session/TSessaoCartoes.h"
#include "window/TJanelaAlbum.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
using TAcao = TOpcoesLinhaComando::TAcao;

// The program as built, run with no display of any kind.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao ExecutaPrograma(const QStringList &argumentos)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char *variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(variavel));
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(qEnvironmentVariable("CARTOES_BUILD_DIR") + QStringLiteral("/cartoes"), argumentos);
    if (!processo.waitForFinished(30000)) {
        processo.kill();
        processo.waitForFinished();
        return {};
    }
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromLocal8Bit(processo.readAllStandardOutput()),
            QString::fromLocal8Bit(processo.readAllStandardError())};
}
} // namespace

class TstLinhaComando : public QObject
{
    Q_OBJECT

private slots:
    void LeArgumentos_data();
    void LeArgumentos();
    void ProgramaSemTela_data();
    void ProgramaSemTela();
    void ArquivoDadoAbre();
    void ArquivoAusenteNaoCriado();
};

void TstLinhaComando::LeArgumentos_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("erro");

    const auto linha = [](const char *nome, QStringList args, TAcao acao, const QString &arquivo = {},
                          const QString &erro = {}) {
        args.prepend(QStringLiteral("cartoes"));
        QTest::newRow(nome) << args << int(acao) << arquivo << erro;
    };
    linha("nada", {}, TAcao::Executa);
    linha("arquivo", {QStringLiteral("/x/CARTOES.TXT")}, TAcao::Executa, QStringLiteral("/x/CARTOES.TXT"));
    linha("--help", {QStringLiteral("--help")}, TAcao::MostraAjuda);
    linha("-h com arquivo", {QStringLiteral("a.TXT"), QStringLiteral("-h")}, TAcao::MostraAjuda);
    linha("--version", {QStringLiteral("--version")}, TAcao::MostraVersao);
    linha("-v", {QStringLiteral("-v")}, TAcao::MostraVersao);
    linha("opções do Qt passam",
          {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=fusion"),
           QStringLiteral("-reverse"), QStringLiteral("a.TXT")},
          TAcao::Executa, QStringLiteral("a.TXT"));
    linha("nome que começa com traço", {QStringLiteral("--"), QStringLiteral("-a.TXT")}, TAcao::Executa,
          QStringLiteral("-a.TXT"));
    linha("opção longa desconhecida", {QStringLiteral("--imprime")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: --imprime"));
    linha("opção curta desconhecida", {QStringLiteral("-x")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: -x"));
    linha("opção com valor desconhecida", {QStringLiteral("a.TXT"), QStringLiteral("--cor=azul")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: --cor"));
    linha("dois arquivos", {QStringLiteral("a.TXT"), QStringLiteral("b.TXT")}, TAcao::Recusa, {},
          QStringLiteral("só um arquivo de cartões pode ser dado, e foram dados 2"));
    linha("nome vazio", {QString()}, TAcao::Recusa, {}, QStringLiteral("o nome do arquivo de cartões está vazio"));
    linha("opção do Qt sem valor", {QStringLiteral("-platform")}, TAcao::Recusa, {},
          QStringLiteral("Missing value after '-platform'."));
}

void TstLinhaComando::LeArgumentos()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, acao);
    QFETCH(QString, arquivo);
    QFETCH(QString, erro);

    const TOpcoesLinhaComando opcoes = LeLinhaComando(argumentos);
    QCOMPARE(int(opcoes.acao), acao);
    QCOMPARE(opcoes.arquivo, arquivo);
    QCOMPARE(opcoes.erro, erro);
}

void TstLinhaComando::ProgramaSemTela_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("inicioSaida");
    QTest::addColumn<QString>("trechoErro");

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Uso: cartoes [opções] [arquivo]\n") << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Cartões 1.0\n") << QString();
    QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("--nada")} << 2 << QString()
                                        << QStringLiteral("cartoes: opção desconhecida: --nada\n");
    QTest::newRow("dois arquivos") << QStringList{QStringLiteral("a.TXT"), QStringLiteral("b.TXT")} << 2 << QString()
                                   << QStringLiteral("só um arquivo");
}

void TstLinhaComando::ProgramaSemTela()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, inicioSaida);
    QFETCH(QString, trechoErro);

    const Execucao execucao = ExecutaPrograma(argumentos);
    QCOMPARE(execucao.codigo, codigo);
    if (codigo == 0) {
        QVERIFY2(execucao.saida.startsWith(inicioSaida), qPrintable(execucao.saida));
        QCOMPARE(execucao.erros, QString());
    } else {
        QCOMPARE(execucao.saida, QString());
        QVERIFY2(execucao.erros.contains(trechoErro), qPrintable(execucao.erros));
        QVERIFY(execucao.erros.contains(QStringLiteral("cartoes --help")));
    }
}

// A relative name, as a shell passes it, opens the card file after the
// about box: page 1 shown, the title naming it.
void TstLinhaComando::ArquivoDadoAbre()
{
    TDialogosTeste *d = nullptr;
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    QList<TCartao> cartoes;
    for (int i = 0; i < 8; ++i)
        cartoes << apoio_comum::CartaoSimples(i, QStringLiteral("Pessoa %1").arg(i + 1));
    apoio_comum::Grava(pasta.filePath(QStringLiteral("AGENDA.TXT")), cartoes);
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta.path());

    TSessaoCartoes sessao;
    const TSessaoCartoes &leitura = sessao;
    TJanelaAlbum janela(sessao);
    janela.show();
    const TOpcoesLinhaComando opcoes = LeLinhaComando({QStringLiteral("cartoes"), QStringLiteral("AGENDA.TXT")});
    janela.AbreArquivo(opcoes.arquivo);
    QDir::setCurrent(antes);

    QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
    QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
    QCOMPARE(d->Erros(), QStringList());
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cartões de Visita - AGENDA.TXT"));
    QCOMPARE(teste_janela::Widget<QLabel>(janela, "LabPag")->text(), QStringLiteral("Pág: 001 / 002"));
    QCOMPARE(leitura.Caminho(), pasta.filePath(QStringLiteral("AGENDA.TXT")));
    QVERIFY(teste_janela::Slot(janela, 1)->toPlainText().contains(QStringLiteral("Pessoa 1")));
}

void TstLinhaComando::ArquivoAusenteNaoCriado()
{
    TDialogosTeste *d = nullptr;
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    const QString ausente = pasta.filePath(QStringLiteral("NOVO.TXT"));

    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    janela.show();
    janela.AbreArquivo(ausente);

    QCOMPARE(d->Erros(), QStringList{QStringLiteral("File not found")});
    QCOMPARE(d->Informacoes(), QStringList());
    QVERIFY(!QFileInfo::exists(ausente));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cartões de Visita"));
    QCOMPARE(teste_janela::Widget<QLabel>(janela, "LabPag")->text(), QStringLiteral("Pág: 000 / 000"));
}

QTEST_MAIN(TstLinhaComando)
#include "tst_linha_comando.moc"
