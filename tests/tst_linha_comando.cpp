// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what it asks for, the real program's --help and
// --version without a display, refused arguments, and a file named on it.

#include "app/TOpcoesLinhaComando.h"
#include "session/TSessaoCartoes.h"
#include "widgets/NomesObjetos.h"
#include "window/TJanelaAlbum.h"
#include "support/Apoio.h"
#include "support/ApoioCartoes.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
using TAcao = TOpcoesLinhaComando::TAcao;

// The program as built, run with no display of any kind.
struct Execucao
{
    // Stays -1 when the run timed out or ended by a signal or crash, since both paths in
    // ExecutaPrograma produce -1 then; no real exit status is ever -1.
    int codigo = -1;
    // Standard output and standard error, each read whole after the process ended and decoded with
    // the local 8-bit encoding.
    QString saida;
    QString erros;
};

// Starts the built binary from CARTOES_BUILD_DIR with the given arguments and waits up to 30
// seconds; a run that has not finished by then is killed and reported as the default Execucao
// (code -1, both texts empty), so a hang fails the caller's code comparison instead of blocking
// the suite.
Execucao ExecutaPrograma(const QStringList &argumentos)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, so the child cannot inherit a platform chosen for the tests and
    // must do its work with no platform at all.
    for (const char *variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(variavel));
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(qEnvironmentVariable("CARTOES_BUILD_DIR") + QStringLiteral("/cartoes"), argumentos);
    if (!processo.waitForFinished(30000)) {
        processo.kill();
        // Waits again after the kill so the process has ended before QProcess is destroyed.
        processo.waitForFinished();
        return {};
    }
    // A crash or signal maps to -1 rather than exitCode(), which would otherwise be read as if the
    // program had chosen it.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromLocal8Bit(processo.readAllStandardOutput()),
            QString::fromLocal8Bit(processo.readAllStandardError())};
}
} // namespace

// Each Foo_data slot fills a QtTest table whose rows the slot Foo then fetches one by one with
// QFETCH; the slots without _data run once.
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
    void LeTroca_data();
    void LeTroca();
    void SoOpcoesDoQtVaoAoQt_data();
    void SoOpcoesDoQtVaoAoQt();
    void ImportaEExportaSemTela();
    void FalhaSemTelaNaoMudaNada_data();
    void FalhaSemTelaNaoMudaNada();
    void NomeQueNaoEUtf8Recusado_data();
    void NomeQueNaoEUtf8Recusado();
    void ImportacaoInterrompidaNaoCriaArquivo_data();
    void ImportacaoInterrompidaNaoCriaArquivo();
    void ExportaDeArquivoSoLeitura();
};

void TstLinhaComando::LeArgumentos_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // The action is kept as int, so the column needs no metatype for TAcao; the test casts back
    // the same way.
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("erro");

    // The program name goes first because LeLinhaComando reads the list like argv; arquivo and
    // erro default to empty, which is what a refusal and a success respectively must leave.
    const auto linha = [](const char *nome, QStringList args, TAcao acao, const QString &arquivo = {},
                          const QString &erro = {}) {
        args.prepend(QStringLiteral("cartoes"));
        QTest::newRow(nome) << args << int(acao) << arquivo << erro;
    };
    linha("nada", {}, TAcao::Executa);
    linha("arquivo", {QStringLiteral("/x/CARTOES.TXT")}, TAcao::Executa, QStringLiteral("/x/CARTOES.TXT"));
    linha("--help", {QStringLiteral("--help")}, TAcao::MostraAjuda);
    // Help wins even when a file name came before it.
    linha("-h com arquivo", {QStringLiteral("a.TXT"), QStringLiteral("-h")}, TAcao::MostraAjuda);
    linha("--version", {QStringLiteral("--version")}, TAcao::MostraVersao);
    linha("-v", {QStringLiteral("-v")}, TAcao::MostraVersao);
    // -platform takes the next argument as its value, while -style=fusion and -reverse carry none,
    // so only a.TXT is left as the file.
    linha("opções do Qt passam",
          {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=fusion"),
           QStringLiteral("-reverse"), QStringLiteral("a.TXT")},
          TAcao::Executa, QStringLiteral("a.TXT"));
    // After "--" nothing is read as an option, so a name starting with a dash is taken as the
    // file.
    linha("nome que começa com traço", {QStringLiteral("--"), QStringLiteral("-a.TXT")}, TAcao::Executa,
          QStringLiteral("-a.TXT"));
    linha("opção longa desconhecida", {QStringLiteral("--imprime")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: --imprime"));
    linha("opção curta desconhecida", {QStringLiteral("-x")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: -x"));
    // The refusal names only the part before "=", and a file given earlier does not save the line.
    linha("opção com valor desconhecida", {QStringLiteral("a.TXT"), QStringLiteral("--cor=azul")}, TAcao::Recusa, {},
          QStringLiteral("opção desconhecida: --cor"));
    linha("dois arquivos", {QStringLiteral("a.TXT"), QStringLiteral("b.TXT")}, TAcao::Recusa, {},
          QStringLiteral("só um arquivo de cartões pode ser dado, e foram dados 2"));
    // An empty string as an argument is refused, not read as "no file".
    linha("nome vazio", {QString()}, TAcao::Recusa, {}, QStringLiteral("o nome do arquivo de cartões está vazio"));
    // A Qt option that needs a value, given last, is refused with this message instead of being
    // passed on without it.
    linha("opção do Qt sem valor", {QStringLiteral("-platform")}, TAcao::Recusa, {},
          QStringLiteral("Missing value after '-platform'."));
}

// All three fields are compared on every row, so a refusal must also leave arquivo empty and a
// success must leave erro empty.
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
    // Help and version must exit 0, refused arguments 2; inicioSaida is checked only on success
    // and trechoErro only on failure.
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("inicioSaida");
    QTest::addColumn<QString>("trechoErro");

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringLiteral("Uso: cartoes [opções] [arquivo]\n") << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Cartões 1.0\n")
                               << QString();
    // The error line carries the program name as a prefix.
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
    // On success nothing may go to standard error; on refusal nothing may go to standard output,
    // and the error must point to "cartoes --help".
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
    // Instala points d at the object that records the dialogs; the value kept in guarda lasts for
    // the whole test.
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    QList<TCartao> cartoes;
    // Eight cards fill two pages, the count the page label check below expects.
    for (int i = 0; i < 8; ++i)
        cartoes << apoio_comum::CartaoSimples(i, QStringLiteral("Pessoa %1").arg(i + 1));
    apoio_comum::Grava(pasta.filePath(QStringLiteral("AGENDA.TXT")), cartoes);
    // The current folder is changed so the bare name resolves inside the temporary folder, and it
    // is restored before any check, since a failing QCOMPARE returns at once and would leave it
    // changed.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta.path());

    TSessaoCartoes sessao;
    const TSessaoCartoes &leitura = sessao;
    TJanelaAlbum janela(sessao);
    janela.show();
    const TOpcoesLinhaComando opcoes = LeLinhaComando({QStringLiteral("cartoes"), QStringLiteral("AGENDA.TXT")});
    janela.AbreArquivo(opcoes.arquivo);
    QDir::setCurrent(antes);

    // The about box is the only dialog run, and the successful open is reported as an information
    // message, not as an error.
    QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
    QCOMPARE(d->Informacoes(), QStringList{QStringLiteral("Arquivo de Cartão Aberto")});
    QCOMPARE(d->Erros(), QStringList());
    QCOMPARE(janela.windowTitle(), QStringLiteral("Cartões de Visita - AGENDA.TXT"));
    QCOMPARE(teste_janela::Widget<QLabel>(janela, objeto::RotuloPaginaAtual)->text(), QStringLiteral("Pág: 001 / 002"));
    // The session holds the absolute path, which shows the relative name was resolved against the
    // folder current at open time.
    QCOMPARE(leitura.Caminho(), pasta.filePath(QStringLiteral("AGENDA.TXT")));
    // The first card slot shows the first card written.
    QVERIFY(teste_janela::Slot(janela, 1)->toPlainText().contains(QStringLiteral("Pessoa 1")));
}

// Opening a name that does not exist reports "File not found", does not create the file, and
// leaves the title and page label as they are with no file: "Pág: 000 / 000".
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
    QCOMPARE(teste_janela::Widget<QLabel>(janela, objeto::RotuloPaginaAtual)->text(), QStringLiteral("Pág: 000 / 000"));
}

void TstLinhaComando::LeTroca_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("troca");
    // The column holds the separator character followed by a 0 or 1 for each of the two flags, for
    // example ";00" for the defaults.
    QTest::addColumn<QString>("opcoes"); // separator, deleted, duplicates
    QTest::addColumn<QString>("erro");

    const auto linha = [](const char *nome, const QString &args, TAcao acao, const QString &arquivo,
                          const QString &troca, const QString &opcoes, const QString &erro = {}) {
        // The arguments are split on single spaces, so no argument in these rows can contain one.
        QTest::newRow(nome) << (QStringList{QStringLiteral("cartoes")} + args.split(u' ')) << int(acao) << arquivo
                            << troca << opcoes << erro;
    };
    const TAcao I = TAcao::Importa, E = TAcao::Exporta, R = TAcao::Recusa;
    // With --importar the first name is the source and the second the card file.
    linha("importar", "--importar a.vcf C.TXT", I, "C.TXT", "a.vcf", ";00");
    // Options and names may come in any order; only the order of the two names counts.
    linha("importar com duplicatas", "a.csv --incluir-duplicatas C.TXT --importar", I, "C.TXT", "a.csv", ";01");
    // With --exportar the card file comes first and the destination second; the upper-case .VCF is
    // accepted.
    linha("exportar vCard", "--exportar C.TXT b.VCF", E, "C.TXT", "b.VCF", ";00");
    linha("exportar CSV ,", "--exportar C.TXT b.csv --separador=, --incluir-excluidos", E, "C.TXT", "b.csv", ",10");
    // The separator may also be given as the next argument instead of after "=".
    linha("exportar CSV ;", "--exportar --separador ; C.TXT b.csv", E, "C.TXT", "b.csv", ";00");
    // For refusals LeTroca stops after erro and acao, so the empty names and ";00" in these rows
    // are never compared.
    linha("os dois", "--importar --exportar a b", R, {}, {}, ";00",
          "--importar e --exportar não podem ser dados juntos");
    linha("falta arquivo", "--importar a.vcf", R, {}, {}, ";00",
          "--importar pede dois arquivos (ORIGEM e ARQUIVO.TXT), e foram dados 1");
    linha("arquivo a mais", "--exportar C.TXT b.csv c.csv", R, {}, {}, ";00",
          "--exportar pede dois arquivos (ARQUIVO.TXT e DESTINO), e foram dados 3");
    // Only .vcf and .csv destinations are accepted; b.txt is refused by name.
    linha("extensão", "--exportar C.TXT b.txt", R, {}, {}, ";00",
          "o destino deve terminar em .vcf (vCard) ou .csv: b.txt");
    linha("separador inválido", "--exportar C.TXT b.csv --separador=|", R, {}, {}, ";00",
          "separador inválido: \"|\" (use \";\" ou \",\")");
    linha("separador em vCard", "--exportar C.TXT b.vcf --separador=,", R, {}, {}, ";00",
          "--separador só vale para um destino .csv");
    linha("excluídos ao importar", "--importar a.vcf C.TXT --incluir-excluidos", R, {}, {}, ";00",
          "--incluir-excluidos só vale com --exportar");
    linha("duplicatas ao exportar", "--exportar C.TXT b.vcf --incluir-duplicatas", R, {}, {}, ";00",
          "--incluir-duplicatas só vale com --importar");
    linha("separador sem comando", "C.TXT --separador=,", R, {}, {}, ";00",
          "--separador só vale com --importar ou --exportar");
}

void TstLinhaComando::LeTroca()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, acao);
    QFETCH(QString, arquivo);
    QFETCH(QString, troca);
    QFETCH(QString, opcoes);
    QFETCH(QString, erro);

    const TOpcoesLinhaComando lidas = LeLinhaComando(argumentos);
    QCOMPARE(lidas.erro, erro);
    QCOMPARE(int(lidas.acao), acao);
    // A refusal is judged only by its message and action; the other fields are left unchecked.
    if (acao == int(TAcao::Recusa))
        return;
    QCOMPARE(lidas.arquivo, arquivo);
    QCOMPARE(lidas.troca, troca);
    // Adding a bool to u'0' gives '0' or '1', so separator ',' with deleted cards included and
    // duplicates not gives ",10".
    QCOMPARE(QString(QChar::fromLatin1(lidas.separador)) + QChar(u'0' + lidas.incluiExcluidos)
                 + QChar(u'0' + lidas.incluiDuplicatas),
             opcoes);
}

// QApplication gets the program name and Qt's options, never a file name.
void TstLinhaComando::SoOpcoesDoQtVaoAoQt_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("paraQt");
    // After "--", "-reverse" is the file name, so Qt receives only the program name.
    QTest::newRow("arquivo como opção do Qt") << QStringList{"cartoes", "--", "-reverse"} << QStringList{"cartoes"};
    // "-style=fusion" reaches Qt split into two arguments, and "-platform" after "--" is the file,
    // never given to Qt.
    QTest::newRow("opções do Qt") << QStringList{"cartoes", "-style=fusion", "-reverse", "--", "-platform"}
                                  << QStringList{"cartoes", "-style", "fusion", "-reverse"};
}

void TstLinhaComando::SoOpcoesDoQtVaoAoQt()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, paraQt);
    const TOpcoesLinhaComando opcoes = LeLinhaComando(argumentos);
    QCOMPARE(int(opcoes.acao), int(TAcao::Executa));
    QCOMPARE(opcoes.argumentosQt, paraQt);
    // In both rows the file is the last argument.
    QCOMPARE(opcoes.arquivo, argumentos.last());
}

// Import into a card file made for it, then into the same file again (the
// likely duplicates skipped unless asked for), then export of its cards in
// both formats, all with no display.
void TstLinhaComando::ImportaEExportaSemTela()
{
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(QStringLiteral("contatos.vcf"));
    const QString cartoes = pasta.filePath(QStringLiteral("NOVO.TXT"));
    {
        QFile arquivo(origem);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // Two contacts; the second has a NOTE with an escaped line break.
        arquivo.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva Lima\r\nTEL:123\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Rui Sá\r\nNOTE:a\\nb\r\nEND:VCARD\r\n");
    }
    Execucao e = ExecutaPrograma({QStringLiteral("--importar"), origem, cartoes});
    QCOMPARE(e.erros, QString());
    QCOMPARE(e.codigo, 0);
    // The output starts with the count about to be imported and ends with the count imported and
    // the card file's path.
    QVERIFY2(e.saida.startsWith(QStringLiteral("2 cartões serão importados.\n")), qPrintable(e.saida));
    QVERIFY2(e.saida.endsWith(QStringLiteral("\n2 cartões importados em %1.\n").arg(cartoes)), qPrintable(e.saida));
    QCOMPARE(apoio_comum::Resumo(cartoes), (QStringList{QStringLiteral("0:Eva Lima:0"), QStringLiteral("1:Rui Sá:0")}));

    // Importing the same two contacts again finds both as likely duplicates, so none is added and
    // the output names the two skipped.
    e = ExecutaPrograma({QStringLiteral("--importar"), origem, cartoes});
    QCOMPARE(e.codigo, 0);
    QVERIFY2(e.saida.endsWith(
                 QStringLiteral("0 cartões importados em %1 (prováveis duplicatas puladas: 2).\n").arg(cartoes)),
             qPrintable(e.saida));
    // With --incluir-duplicatas both are added anyway: 2 + 2 = 4 cards.
    e = ExecutaPrograma({QStringLiteral("--importar"), QStringLiteral("--incluir-duplicatas"), origem, cartoes});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(apoio_comum::Resumo(cartoes).size(), 4);

    // The first card deleted: left out unless asked for.
    QList<TCartao> lidos = apoio_comum::LeCartoes(cartoes);
    // The first card is marked deleted and the file rewritten, to test which exports include it.
    lidos[0].Excluido = 1;
    apoio_comum::Grava(cartoes, lidos);
    const QString csv = pasta.filePath(QStringLiteral("saida.csv"));
    // With --incluir-excluidos all 4 cards go out, including the deleted one.
    e = ExecutaPrograma({QStringLiteral("--exportar"), cartoes, csv, QStringLiteral("--separador=,"),
                         QStringLiteral("--incluir-excluidos")});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(e.saida, QStringLiteral("4 cartões exportados para %1.\n").arg(csv));
    // Splitting on CRLF and skipping empty parts drops the empty piece after the final line break,
    // leaving a header plus 4 rows, 5 lines.
    const QStringList linhasCsv =
        QString::fromUtf8(apoio_comum::Conteudo(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(linhasCsv.size(), 5);
    // The first data row, with "," as separator, has Eva Lima's telephone 123 after four empty
    // fields.
    QVERIFY2(linhasCsv.at(1).startsWith(QStringLiteral("Eva Lima,,,,,123,")), qPrintable(linhasCsv.at(1)));

    const QString vcf = pasta.filePath(QStringLiteral("saida.vcf"));
    // Without --incluir-excluidos the deleted card is left out: 4 - 1 = 3 vCards.
    e = ExecutaPrograma({QStringLiteral("--exportar"), cartoes, vcf});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(e.saida, QStringLiteral("3 cartões exportados para %1.\n").arg(vcf));
    QCOMPARE(apoio_comum::Conteudo(vcf).count("BEGIN:VCARD"), 3);
    QCOMPARE(e.erros, QString());
}

// Every failure goes to standard error with status 1, and neither the card
// file nor the target changes; a card file made for a failed import goes.
void TstLinhaComando::FalhaSemTelaNaoMudaNada_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("mensagem");
    // "%1" is replaced by the temporary folder's path before the command is split on spaces.
    QTest::newRow("origem ausente") << "--importar %1/nada.vcf %1/C.TXT"
                                    << "Não foi possível abrir";
    // A FIFO as source is refused by its kind instead of being read, which would block.
    QTest::newRow("origem é uma fila") << "--importar %1/fila %1/C.TXT"
                                       << "não é um arquivo comum (é uma fila (FIFO))";
    // vazio.csv holds only a header line, so there is nothing to import.
    QTest::newRow("origem sem contatos") << "--importar %1/vazio.csv %1/C.TXT"
                                         << "Nenhum";
    // NOVO.TXT does not exist beforehand; the failed import must not leave it behind.
    QTest::newRow("novo arquivo, origem ruim") << "--importar %1/nada.vcf %1/NOVO.TXT"
                                               << "Não foi possível abrir";
    QTest::newRow("exportar de arquivo ausente") << "--exportar %1/NADA.TXT %1/b.csv"
                                                 << "File not found";
    // c.csv is written as a card file, so the destination would overwrite the source itself.
    QTest::newRow("exportar sobre si mesmo") << "--exportar %1/c.csv %1/c.csv"
                                             << "é o próprio arquivo de cartões";
    QTest::newRow("não é arquivo de cartões") << "--exportar %1/texto.txt %1/b.vcf"
                                              << "não parece um arquivo de cartões";
}

void TstLinhaComando::FalhaSemTelaNaoMudaNada()
{
    QFETCH(QString, comando);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    // C.TXT and c.csv are valid card files; b.csv holds "antigo" so an overwritten target would
    // show in the snapshot.
    const QList<TCartao> lista = {apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))};
    apoio_comum::Grava(pasta.filePath(QStringLiteral("C.TXT")), lista);
    apoio_comum::Grava(pasta.filePath(QStringLiteral("c.csv")), lista);
    QVERIFY(apoio_comum::CriaNoEspecial(QStringLiteral("fifo"), pasta.filePath(QStringLiteral("fila"))));
    for (const auto &[nome, conteudo] :
         {std::pair{"vazio.csv", QByteArray("Nome;Telefone\r\n")}, std::pair{"b.csv", QByteArray("antigo")},
          std::pair{"texto.txt", QByteArray("Uma carta.\nCom linhas.\n").repeated(40)}}) {
        QFile arquivo(pasta.filePath(QString::fromLatin1(nome)));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }
    const QDir dir(pasta.path());
    // Lists each regular file, hidden ones included, as "name=MD5 of its bytes" in name order;
    // comparing two such lists catches a changed, added or removed file, including a hidden
    // temporary one left by the program.
    const auto retrato = [&] {
        QStringList r;
        // Regular files only: reading the FIFO would wait for ever.
        for (const QString &nome : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            r << nome + u'='
                     + QString::fromLatin1(
                         QCryptographicHash::hash(apoio_comum::Conteudo(dir.filePath(nome)), QCryptographicHash::Md5)
                             .toHex());
        return r;
    };
    const QStringList antes = retrato();
    // Splitting on spaces requires that the temporary folder's path contain no space.
    const Execucao e = ExecutaPrograma(comando.arg(pasta.path()).split(u' '));
    // Failures while running exit with 1, unlike refused arguments, which exit with 2.
    QCOMPARE(e.codigo, 1);
    QCOMPARE(e.saida, QString());
    QVERIFY2(e.erros.startsWith(QStringLiteral("cartoes: ")) && e.erros.contains(mensagem), qPrintable(e.erros));
    QCOMPARE(retrato(), antes);
}

void TstLinhaComando::NomeQueNaoEUtf8Recusado_data()
{
    // mostrado is how the program writes the Latin-1 name in its message, with the non-UTF-8 byte
    // shown as an escape.
    QTest::addColumn<QString>("comando"); // $N, $V: the Latin-1 names
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("exportar de") << "--exportar \"$N\" saida.vcf"
                                 << "caf\\xE9.TXT";
    QTest::newRow("exportar para") << "--exportar C.TXT \"$V\""
                                   << "caf\\xE9.vcf";
    QTest::newRow("importar em") << "--importar contatos.vcf \"$N\""
                                 << "caf\\xE9.TXT";
}

// A name in Latin-1 bytes (an "é" from an old disk) is refused by name:
// never taken for the file whose UTF-8 name Qt would decode it into.
void TstLinhaComando::NomeQueNaoEUtf8Recusado()
{
    QFETCH(QString, comando);
    QFETCH(QString, mostrado);
    QTemporaryDir pasta;
    apoio_comum::Grava(pasta.filePath(QStringLiteral("C.TXT")), {apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))});
    // The file under the Latin-1 name, and the one its decoding would name.
    const QByteArray latin1 = QFile::encodeName(pasta.path()) + "/caf\xE9.TXT";
    QFile f;
    // Created through POSIX open so the raw bytes reach the file system unchanged; O_EXCL makes
    // the call fail if the name already exists.
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // Qt cannot name it to remove it with the folder.
    const auto remove = qScopeGuard([&] { ::unlink(latin1.constData()); });
    // QFile takes over the descriptor and closes it on close(); a failed open leaves fd negative
    // and stops the test here.
    QVERIFY(fd >= 0 && f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    f.write(apoio_comum::Conteudo(pasta.filePath(QStringLiteral("C.TXT"))));
    f.close();
    // The card "Outro" under the decoded name is checked unchanged at the end, so opening or
    // writing the wrong file would show.
    apoio_comum::Grava(pasta.filePath(QStringLiteral("caf\uFFFD.TXT")),
                       {apoio_comum::CartaoSimples(0, QStringLiteral("Outro"))});
    QFile vcf(pasta.filePath(QStringLiteral("contatos.vcf")));
    QVERIFY(vcf.open(QIODevice::WriteOnly));
    vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n");
    vcf.close();
    // Names of all regular files before the run, to show afterwards that none was created or
    // removed.
    const QStringList antes = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);

    QProcess processo;
    processo.setWorkingDirectory(pasta.path());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.insert(QStringLiteral("CARTOES"), qEnvironmentVariable("CARTOES_BUILD_DIR") + QStringLiteral("/cartoes"));
    processo.setProcessEnvironment(ambiente);
    // The shell builds the names from octal escapes so the raw byte reaches the program's
    // arguments, and exec makes the program's own exit status the one read below.
    processo.start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("N=$(printf 'caf\\351.TXT'); V=$(printf 'caf\\351.vcf'); exec \"$CARTOES\" ")
                        + comando});
    QVERIFY(processo.waitForFinished(30000));
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    // A name that is not UTF-8 is refused like a bad argument, with status 2.
    QCOMPARE(processo.exitCode(), 2);
    QVERIFY2(erros.contains(QStringLiteral("\"%1\" tem bytes que não são UTF-8").arg(mostrado)), qPrintable(erros));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files, QDir::Name), antes);
    // The card under the decoded name still holds only "Outro".
    QCOMPARE(apoio_comum::Resumo(pasta.filePath(QStringLiteral("caf\uFFFD.TXT"))),
             QStringList{QStringLiteral("0:Outro:0")});
}

void TstLinhaComando::ImportacaoInterrompidaNaoCriaArquivo_data()
{
    QTest::addColumn<int>("sinal");
    // Each catchable signal must end the import cleanly; SIGKILL cannot be caught and is checked
    // only for what the next import does.
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

// An import into a card file that does not exist yet makes it only when it
// is whole: interrupted, it leaves no card file, and what a kill leaves
// goes at the next import.
void TstLinhaComando::ImportacaoInterrompidaNaoCriaArquivo()
{
    QFETCH(int, sinal);
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(QStringLiteral("muitos.vcf"));
    const QString cartoes = pasta.filePath(QStringLiteral("NOVO.TXT"));
    {
        QFile arquivo(origem);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // 400000 contacts make the import long enough to be still running when the signal is sent.
        for (int i = 0; i < 400000; ++i)
            arquivo.write(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pessoa %1\r\nTEL:%1\r\nEND:VCARD\r\n")
                              .arg(i)
                              .toUtf8());
    }
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    processo.setProcessEnvironment(ambiente);
    processo.start(qEnvironmentVariable("CARTOES_BUILD_DIR") + QStringLiteral("/cartoes"),
                   {QStringLiteral("--importar"), origem, cartoes});
    QVERIFY(processo.waitForStarted());
    QTest::qWait(300);
    // Unless the program is still running after 300 ms the signal would test nothing, so the row
    // fails here.
    QCOMPARE(processo.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(processo.processId()), sinal), 0);
    QVERIFY(processo.waitForFinished(30000));
    // Whatever the signal, the card file never exists after the interruption.
    QVERIFY(!QFileInfo::exists(cartoes));
    // A caught signal gives status 1 and a message containing "interrompido", and no file, hidden
    // ones included, is left besides the source; after SIGKILL leftovers may remain.
    if (sinal != SIGKILL) {
        QCOMPARE(processo.exitCode(), 1);
        QVERIFY(QString::fromUtf8(processo.readAllStandardError()).contains(QStringLiteral("interrompido")));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("muitos.vcf")});
    }
    // A new import must then succeed with all 400000 cards and leave only the card file and the
    // source, clearing anything a kill left.
    const Execucao e = ExecutaPrograma({QStringLiteral("--importar"), origem, cartoes});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(apoio_comum::LeCartoes(cartoes).size(), 400000);
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("NOVO.TXT"), QStringLiteral("muitos.vcf")}));
}

// Export only reads the card file: one that cannot be written (immutable,
// which even root cannot open for writing; or read-only for anyone else)
// exports all the same.
void TstLinhaComando::ExportaDeArquivoSoLeitura()
{
    QTemporaryDir pasta;
    const QString cartoes = pasta.filePath(QStringLiteral("C.TXT"));
    apoio_comum::Grava(cartoes, {apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))});
    const QByteArray antes = apoio_comum::Conteudo(cartoes);
    const auto imutavel = [&](const char *opcao) {
        return QProcess::execute(QStringLiteral("chattr"), {QString::fromLatin1(opcao), cartoes}) == 0;
    };
    // Root ignores permission bits, so for root the file is made immutable with chattr, and the
    // test is skipped if chattr fails.
    if (::geteuid() == 0) {
        if (!imutavel("+i"))
            QSKIP("chattr +i is not available here");
    } else {
        // Any other user gets a file readable by owner and group and writable by no one.
        QVERIFY(QFile::setPermissions(cartoes, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    // The immutable flag is cleared on leaving so QTemporaryDir can delete the file.
    const auto solta = qScopeGuard([&] {
        if (::geteuid() == 0)
            imutavel("-i");
    });
    const QString vcf = pasta.filePath(QStringLiteral("saida.vcf"));
    const Execucao e = ExecutaPrograma({QStringLiteral("--exportar"), cartoes, vcf});
    QCOMPARE(e.erros, QString());
    QCOMPARE(e.codigo, 0);
    // One card gives the singular message "1 cartão exportado".
    QCOMPARE(e.saida, QStringLiteral("1 cartão exportado para %1.\n").arg(vcf));
    QVERIFY(apoio_comum::Conteudo(vcf).contains("FN:Ana"));
    // The card file is left byte for byte as it was.
    QCOMPARE(apoio_comum::Conteudo(cartoes), antes);
}

// The moc output is included here because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstLinhaComando)
#include "tst_linha_comando.moc"
