// SPDX-License-Identifier: GPL-3.0-or-later
// CSV in both directions: the splitting of rows with bounded memory, the
// cells a spreadsheet would run as formulas, texts that must come back
// exactly, and real exports of other programs read into cards.

#include "exchange/TContatoDeCsv.h"
#include "exchange/TDivisorCsv.h"
#include "exchange/TExportacao.h"
#include "exchange/TFormatoTroca.h"
#include "exchange/TImportacao.h"
#include "exchange/TLeitorCsv.h"
#include "storage/TArquivoRegistros.h"
#include "support/ApoioCartoes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// Corpus files are found under the source tree that CARTOES_SOURCE_DIR names. With no name it
// gives the folder itself, ending in a slash, so a file name can be appended directly.
QString Corpus(const QString &nome = {})
{
    return qEnvironmentVariable("CARTOES_SOURCE_DIR") + QStringLiteral("/tests/data/csv/") + nome;
}

// Every row of `dados`, its fields joined by "|", fed `passo` bytes at a time.
QStringList Divide(const QByteArray &dados, qsizetype passo, char separador = ';', qsizetype maxCampos = 100,
                   qsizetype maxBytes = 100)
{
    // Each row keeps at most `maxCampos` fields of at most `maxBytes` bytes each. The defaults of
    // 100 are well above what any row in the split table uses.
    TDivisorCsv divisor(separador, maxCampos, maxBytes);
    QStringList linhas;
    // Called after every Consome and after Conclui. A row is collected once when it becomes ready,
    // and nothing is collected when no row is ready.
    const auto guarda = [&] {
        if (divisor.LinhaPronta())
            linhas << QString::fromUtf8(divisor.Campos().join('|'));
    };
    for (qsizetype i = 0; i < dados.size();) {
        // The last block may be shorter than `passo`. With `passo` larger than the input, the
        // whole input is one block.
        const QByteArrayView bloco = QByteArrayView(dados).sliced(i, qMin(passo, dados.size() - i));
        qsizetype usado = 0;
        // Consome can take less than the block it is offered, as when it stops after a complete
        // row. The rest is offered again until the block is used up, so a row is read before the
        // next one overwrites it.
        while (usado < bloco.size()) {
            usado += divisor.Consome(bloco.sliced(usado));
            guarda();
        }
        i += bloco.size();
    }
    // Conclui ends a last row that has no line break, or one left inside open quotes. Without it,
    // the final "c" or "fim" rows of the table would be lost.
    divisor.Conclui();
    guarda();
    return linhas;
}

using apoio_comum::Cartao;

// The cards go through a real card file, and the export is written into memory. The temporary
// folder is removed on return; the bytes live only in `saida`.
QByteArray ExportaCsv(const QList<TCartao> &cartoes, char separador = ';')
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    apoio_comum::Grava(caminho, cartoes);
    TArquivoRegistros arquivo;
    arquivo.Vincula(caminho);
    arquivo.AbreOuCria();
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Csv;
    opcoes.Separador = separador;
    TExportacao::Escreve(arquivo, &buffer, opcoes);
    return saida;
}

// The cards an import of `entrada` adds to an empty card file, or the error.
struct Importado
{
    // Filled only when the analysis succeeded; after a failure or a stop it stays empty.
    QList<TCartao> Cartoes;
    QString Erro;
    TResumoImportacao Resumo;
    // Stays false when the import is not analysed, whether from a failure or a stop that the
    // progress callback asked for.
    bool Analisou = false;
};

// Each call imports into its own new, empty card file. The cards returned are therefore exactly
// what this one input added. Erro and Resumo are taken even when the analysis fails.
Importado Importa(QIODevice *entrada, const TRelatoProgresso &relato = {})
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("NOVO.TXT"));
    TArquivoRegistros cartoes;
    cartoes.Vincula(caminho);
    cartoes.AbreOuCria();
    TImportacao imp;
    Importado r;
    r.Analisou = imp.Analisa(entrada, cartoes, relato);
    r.Erro = imp.Erro();
    r.Resumo = imp.Resumo();
    if (r.Analisou) {
        // Writing happens only after a successful analysis, and the cards are then read back from
        // the file that was written.
        imp.Grava(cartoes, caminho, false);
        r.Cartoes = apoio_comum::LeCartoes(caminho);
    }
    return r;
}

// Wraps the bytes in a read-only buffer, for tests whose CSV is built in memory.
Importado Importa(const QByteArray &dados)
{
    QBuffer entrada;
    entrada.setData(dados);
    entrada.open(QIODevice::ReadOnly);
    return Importa(&entrada);
}

// One list of text lines per card, so a whole import compares in one QCOMPARE and a mismatch shows
// the card it is in.
QList<QStringList> Textos(const QList<TCartao> &cartoes)
{
    QList<QStringList> t;
    for (const TCartao &c : cartoes)
        t << c.Linhas();
    return t;
}

// A /proc/self/status figure in kB.
qint64 StatusKb(const char *campo)
{
    // This is Linux-only. Where the file cannot be opened, or the field is absent, the result is
    // -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

// Each slot with a matching _data function runs once for every row that function adds.
class TstCsv : public QObject
{
    Q_OBJECT

private slots:
    void divisao_data();
    void divisao();
    void campoEnormeNaoOcupaMemoria();
    void linhaDeSeparadores();
    void formulas_data();
    void formulas();
    void textosVoltamExatos_data();
    void textosVoltamExatos();
    void exportacoesReais_data();
    void exportacoesReais();
    void exportacoesBrasileiras_data();
    void exportacoesBrasileiras();
    void linhaEnormeNaImportacao();
    void contatoDeUmaLinha();
    void entradaAosPoucos();
    void vcardOuCsv_data();
    void vcardOuCsv();
};

// RFC 4180 and the lenient cases; each input also fed one byte at a time,
// which must not change a thing.
void TstCsv::divisao_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("simples, CRLF") << QByteArray("a;b\r\nc;d\r\n") << QStringList{"a|b", "c|d"};
    QTest::newRow("LF, CR e sem fim de linha") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("linhas em branco") << QByteArray("\r\n\r\na\r\n\n\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("campos vazios") << QByteArray(";a;\r\n") << QStringList{"|a|"};
    QTest::newRow("aspas com separador, aspas e quebra")
        << QByteArray("\"x;y\";\"diz \"\"oi\"\"\";\"um\r\ndois\"\r\nfim")
        << QStringList{"x;y|diz \"oi\"|um\r\ndois", "fim"};
    QTest::newRow("aspas vazias") << QByteArray("\"\";\"\"\r\n") << QStringList{"|"};
    QTest::newRow("aspas no meio de campo sem aspas") << QByteArray("a\"b;c\r\n") << QStringList{"a\"b|c"};
    QTest::newRow("aspas soltas num campo com aspas") << QByteArray("\"a\"b\";c\r\n") << QStringList{"a\"b|c"};
    QTest::newRow("brancos mantidos") << QByteArray("  a ; \" b\" \r\n") << QStringList{"  a | \" b\" "};
    QTest::newRow("aspas sem fechar no fim") << QByteArray("a;\"bc\r\nd") << QStringList{"a|bc\r\nd"};
}

void TstCsv::divisao()
{
    QFETCH(QByteArray, entrada);
    QFETCH(QStringList, linhas);
    // The same input is split once as a single block and once one byte at a time. A quote, CR or
    // separator cut apart from its neighbour must still give identical rows.
    QCOMPARE(Divide(entrada, entrada.size() + 1), linhas);
    QCOMPARE(Divide(entrada, 1), linhas);
}

// 10 MB in one field, fed in blocks: the field keeps its first bytes, and
// the fields around it are whole.
void TstCsv::campoEnormeNaoOcupaMemoria()
{
    // Keeps the kept field small. Its capacity, checked below, shows whether the buffer grew with
    // the 10 MB or stayed near this bound.
    const qsizetype limite = 1000;
    // 10 << 20 is 10,485,760 bytes of 'x', inside quotes. That makes one field far larger than any
    // block fed to the splitter.
    const QByteArray enorme = "\"" + QByteArray(10 << 20, 'x') + "\"";
    const QByteArray dados = "antes;" + enorme + ";depois\r\nseguinte\r\n";
    TDivisorCsv divisor(';', 10, limite);
    qsizetype pos = 0;
    // Blocks of up to 64 KiB are fed only until the first row is ready. The bytes left after it
    // stay unconsumed for the second row below.
    while (!divisor.LinhaPronta())
        pos += divisor.Consome(QByteArrayView(dados).sliced(pos, qMin<qsizetype>(1 << 16, dados.size() - pos)));
    QCOMPARE(divisor.Campos().size(), 3);
    QCOMPARE(divisor.Campos().at(0), QByteArray("antes"));
    QCOMPARE(divisor.Campos().at(1), QByteArray(limite, 'x'));
    // The cut is recorded per field. Only the field that lost bytes is marked, and "depois" after
    // it is not.
    QVERIFY(divisor.Cortado(1));
    QVERIFY(!divisor.Cortado(2));
    QCOMPARE(divisor.Campos().at(2), QByteArray("depois"));
    // Checks that no more than a few times the limit was ever reserved, proving the 10 MB were
    // skipped rather than buffered.
    QVERIFY(divisor.Campos().at(1).capacity() < 4 * limite);
    // The rest of the input completes the second row. Its fields replace the previous row's, so
    // only "seguinte" remains.
    pos += divisor.Consome(QByteArrayView(dados).sliced(pos));
    QCOMPARE(divisor.Campos(), QList<QByteArray>{"seguinte"});
}

// A row of a million bare separators keeps only the fields it may use.
void TstCsv::linhaDeSeparadores()
{
    // A million separators make 1,000,001 empty fields. The final line break ends the row within
    // the one call, so every byte is consumed.
    const QByteArray dados = QByteArray(1000000, ';') + "\n";
    TDivisorCsv divisor(';', 7, 100);
    QCOMPARE(divisor.Consome(dados), dados.size());
    QVERIFY(divisor.LinhaPronta());
    QCOMPARE(divisor.Campos().size(), 7);
    // The count still covers every field of the row, although only the first 7 were kept.
    QCOMPARE(divisor.TotalCampos(), 1000001);
}

// The cell written for a Nome, and the Nome read back from the whole file.
void TstCsv::formulas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("celula");
    QTest::newRow("igual") << "=1+1" << QByteArray("'=1+1");
    QTest::newRow("arroba") << "@SOMA(A1)" << QByteArray("'@SOMA(A1)");
    QTest::newRow("igual sozinho") << "=" << QByteArray("'=");
    QTest::newRow("mais e letra") << "+SOMA(1;2)" << QByteArray("\"'+SOMA(1;2)\"");
    QTest::newRow("menos e letra") << "-abc" << QByteArray("'-abc");
    QTest::newRow("menos menos") << "--1" << QByteArray("'--1");
    QTest::newRow("DDE atrás de um número") << "-2+3+cmd|' /C calc'!A0" << QByteArray("'-2+3+cmd|' /C calc'!A0");
    QTest::newRow("telefone internacional") << "+55 48 3333-4444" << QByteArray("+55 48 3333-4444");
    QTest::newRow("telefone com parênteses") << "+(41) 3333-4444" << QByteArray("+(41) 3333-4444");
    QTest::newRow("número negativo") << "-5" << QByteArray("-5");
    QTest::newRow("menos sozinho") << "-" << QByteArray("-");
    QTest::newRow("apóstrofo antes de fórmula") << "'=x" << QByteArray("''=x");
    QTest::newRow("dois apóstrofos antes de fórmula") << "''@x" << QByteArray("'''@x");
    QTest::newRow("apóstrofo comum") << "'texto" << QByteArray("'texto");
    QTest::newRow("apóstrofo antes de telefone") << "'+55 48" << QByteArray("'+55 48");
    QTest::newRow("igual no meio") << "a=b" << QByteArray("a=b");
}

void TstCsv::formulas()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, celula);
    // The Nome and Telef lines both carry the text. The first card line is the first cell and the
    // sixth line is the sixth cell, as the expected row shows.
    const QByteArray csv = ExportaCsv({Cartao(0, {texto, {}, {}, {}, {}, texto, {}})});
    // Row 0 is the header, so row 1 is the card. Splitting on LF leaves the CR of the CRLF ending,
    // which is why the expected row ends in "\r".
    const QByteArray linha = csv.split('\n').value(1);
    // Seven cells: the text, four empties, the text again, and an empty last one. A cell holding
    // the separator, as in "+SOMA(1;2)", is also quoted.
    QCOMPARE(linha, celula + ";;;;;" + celula + ";\r");
    const Importado lido = Importa(csv);
    QVERIFY2(lido.Analisou, qPrintable(lido.Erro));
    QCOMPARE(lido.Cartoes.size(), 1);
    // The apostrophe added on export is removed on import. Every row, including those that began
    // with apostrophes, must come back exactly as written.
    QCOMPARE(lido.Cartoes.at(0).Nome.Texto(), texto);
    QCOMPARE(lido.Cartoes.at(0).Telef.Texto(), texto);
}

// Texts the editor accepts, back from a CSV export as they were; a control
// character goes out as the space the card shows.
void TstCsv::textosVoltamExatos_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("lidos");
    const QStringList brancos{"   ", "  ", " ", "    ", "  ", "   ", "  "};
    QTest::newRow("só brancos") << brancos << brancos;
    // Leading and trailing spaces must survive in every card line, including a blank second
    // address line between filled ones.
    const QStringList bordas{" Ana ", " Rua A ", "", " Recife ", " Emp ", " 3333-4444 ", " obs "};
    QTest::newRow("brancos nas bordas") << bordas << bordas;
    const QStringList google{"Bia", "", "", "", "", "a ::: b", "x ::: y"};
    QTest::newRow("três dois-pontos") << google << google;
    const QStringList soSegunda{"Caio", "", "  ", "", "", "", ""};
    QTest::newRow("só Endereço 2 em branco") << soSegunda << soSegunda;
    const QStringList vazio{"", "", "", "", "", "", ""};
    QTest::newRow("cartão vazio") << vazio << vazio;
    const QStringList soEmpresa{"", "", "", "", "Padaria", "", ""}; // not named after its company
    QTest::newRow("só empresa") << soEmpresa << soEmpresa;
    // \x01, tab and \x7F each become one space. Tab is a control here even when it is also the
    // separator.
    QTest::newRow("controles")
        << QStringList{QStringLiteral("Ana\x01Lima"), QStringLiteral("a\tb"), QStringLiteral("\x7F"), "", "", "", ""}
        << QStringList{"Ana Lima", "a b", " ", "", "", "", ""};
}

void TstCsv::textosVoltamExatos()
{
    QFETCH(QStringList, textos);
    QFETCH(QStringList, lidos);
    // Each case is tried with semicolon, comma and tab. The cards before and after it show that
    // nothing spills from the middle row into its neighbours.
    for (const char separador : {';', ',', '\t'}) {
        const QByteArray csv = ExportaCsv({Cartao(0, {"antes"}), Cartao(1, textos), Cartao(2, {"depois"})}, separador);
        const Importado lido = Importa(csv);
        QVERIFY2(lido.Analisou, qPrintable(lido.Erro));
        QCOMPARE(Textos(lido.Cartoes),
                 (QList<QStringList>{Cartao(0, {"antes"}).Linhas(), lidos, Cartao(2, {"depois"}).Linhas()}));
    }
}

// One row per file of the corpus (FONTES.md says where each comes from):
// the cards expected, then the summary's line of columns left out.
void TstCsv::exportacoesReais_data()
{
    QTest::addColumn<QString>("arquivo");
    // Only *.csv files become rows, sorted by name. Each needs a .ref file beside it with the
    // expected lines.
    const QStringList arquivos = QDir(Corpus()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // Guards against an empty or wrong corpus folder, such as an unset CARTOES_SOURCE_DIR, which
    // would otherwise pass with no rows.
    QVERIFY(arquivos.size() >= 5);
    for (const QString &a : arquivos)
        QTest::newRow(qPrintable(a)) << a;
}

void TstCsv::exportacoesReais()
{
    QFETCH(QString, arquivo);
    QFile entrada(Corpus(arquivo));
    QVERIFY(entrada.open(QIODevice::ReadOnly));
    const Importado lido = Importa(&entrada);
    QVERIFY2(lido.Analisou, qPrintable(lido.Erro));
    QStringList obtido;
    for (const TCartao &c : lido.Cartoes)
        obtido << c.Linhas().join(u'|');
    for (const QString &linha : lido.Resumo.Linhas())
        if (linha.startsWith(QStringLiteral("Colunas ignoradas: ")) || linha.startsWith(QStringLiteral("    cargo")))
            obtido << linha.trimmed();
    QFile ref(Corpus(arquivo + QStringLiteral(".ref")));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    // Blank lines in the .ref file are skipped, so a trailing newline there does not count as a
    // card.
    QCOMPARE(obtido, QString::fromUtf8(ref.readAll()).split(u'\n', Qt::SkipEmptyParts));
}

void TstCsv::exportacoesBrasileiras_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("cartoes");
    QTest::addColumn<QStringList>("naoCouberam"); // the summary's lines under "Não couberam no cartão:"
    // Outlook in Portuguese mixes English and Portuguese names; its plain
    // "Estado" beside "Business State" is the home address's.
    const QByteArray outlook =
        "Primeiro nome,Sobrenome,E-mail Address,Telefone celular,Telefone Comercial,Telefone residencial,"
        "Business Street,Rua do endereço comercial 2,Rua do endereço comercial 3,Business City,Business State,"
        "Business Postal Code,País/Região do endereço comercial,Endereço residencial,Endereço residencial 2,"
        "Endereço residencial 3,Cidade do endereço residencial,Estado,CEP do endereço residencial,"
        "País/Região do endereço residencial,Anotações\r\n";
    // With the business columns empty, the home address fills the address lines. The complement
    // and third line are joined by a comma, and with no notes the e-mail ends up on the last line.
    QTest::newRow("Outlook pt-BR, só endereço residencial")
        << outlook
               + "Marta,Lins,marta@x.br,(11) 98888-7777,,,,,,,,,,Rua Augusta 500,Apto 12,Bloco B,São Paulo,SP,"
                 "01305-000,Brasil,\r\n"
        << QStringList{"Marta Lins|Rua Augusta 500|Apto 12, Bloco B|São Paulo - SP 01305-000||(11) 98888-7777|"
                       "marta@x.br"}
        << QStringList{};
    // Both addresses and both phones are filled. The business address and the business phone are
    // kept, the notes take the last line, and the home address and second phone are counted in the
    // summary as not fitting.
    QTest::newRow("Outlook pt-BR, os dois endereços")
        << outlook
               + "Rui,Alves,,,(41) 3333-0000,(41) 3222-1111,Av. Sete 10,Sala 2,,Curitiba,PR,80000-000,Brasil,"
                 "Rua Um 1,,,Curitiba,PR,80010-000,Brasil,Cliente antigo\r\n"
        << QStringList{"Rui Alves|Av. Sete 10|Sala 2|Curitiba - PR 80000-000||(41) 3333-0000|Cliente antigo"}
        << QStringList{"    outro telefone: 1 (Rui Alves)", "    outro endereço: 1 (Rui Alves)"};
    // ERP exports: a company's legal and trade names, the street, number,
    // complement and neighbourhood apart.
    QTest::newRow("ERP")
        << QByteArray("Razão Social;Nome fantasia;Logradouro;Número;Complemento;Bairro;Município;UF;CEP;"
                      "Telefone principal;Celular;Email principal;Observações\r\n"
                      "Pão Quente Comércio de Alimentos Ltda;Padaria Pão Quente;Rua XV de Novembro;1200;Sala 3;"
                      "Centro;Curitiba;PR;80020-310;(41) 3333-4444;(41) 99999-0000;contato@pq.com.br;Entrega às "
                      "terças\r\n"
                      "Maringá Peças Ltda;;Av. Brasil;500;;Zona 1;Maringá;PR;87013-000;;;;\r\n"
                      "Ana Souza ME;Ateliê Ana;Rua das Flores;;;;;;;;;;\r\n")
        << QStringList{"Padaria Pão Quente|Rua XV de Novembro, 1200|Sala 3, Centro|Curitiba - PR 80020-310|"
                       "Pão Quente Comércio de Aliment|(41) 3333-4444|Entrega às terças",
                       "Maringá Peças Ltda|Av. Brasil, 500|Zona 1|Maringá - PR 87013-000|Maringá Peças Ltda||",
                       "Ateliê Ana|Rua das Flores|||Ana Souza ME||"}
        << QStringList{"    outro telefone: 1 (Padaria Pão Quente)", "    e-mail: 1 (Padaria Pão Quente)"};
    // A street longer than 30 characters is cut at 30, and the second line then holds only the
    // neighbourhood. With no postal code the locality line ends at the state.
    QTest::newRow("ERP, endereço longo e só bairro")
        << QByteArray("Nome,Endereço,Número,Complemento,Bairro,Cidade,Estado,CEP\r\n"
                      "Lia,Avenida Presidente Juscelino Kubitschek,1909,Torre Norte 5º andar,Vila Nova Conceição,"
                      "São Paulo,SP,04543-907\r\n"
                      "Téo,,,,Centro,Gramado,RS,\r\n")
        << QStringList{"Lia|Avenida Presidente Juscelino K|Vila Nova Conceição|São Paulo - SP 04543-907|||",
                       "Téo||Centro|Gramado - RS|||"}
        << QStringList{};
    QTest::newRow("nomes genéricos abreviados")
        << QByteArray("name,org,street,city,state,p_code,tel\r\nBia,Firma X,Rua A 1,Lages,SC,88500-000,123\r\n")
        << QStringList{"Bia|Rua A 1||Lages - SC 88500-000|Firma X|123|"} << QStringList{};
    // With no name column, the company also gives the Nome. A postal code alone fills the locality
    // line.
    QTest::newRow("company e zip") << QByteArray("company,zip\r\nFirma Y,88501-000\r\n")
                                   << QStringList{"Firma Y|||88501-000|Firma Y||"} << QStringList{};
}

// Brazilian exports read whole, their addresses written as here.
void TstCsv::exportacoesBrasileiras()
{
    QFETCH(QByteArray, csv);
    const Importado lido = Importa(csv);
    QVERIFY2(lido.Analisou, qPrintable(lido.Erro));
    QStringList obtido;
    for (const TCartao &c : lido.Cartoes)
        obtido << c.Linhas().join(u'|');
    QTEST(obtido, "cartoes");
    const QStringList linhas = lido.Resumo.Linhas();
    // When the heading is missing, indexOf gives -1. The `titulo >= 0` guard then stops the loop
    // at once, leaving the list empty.
    const qsizetype titulo = linhas.indexOf(QStringLiteral("Não couberam no cartão:"));
    QStringList naoCouberam;
    // Only the indented lines right after the heading belong to it, so collection stops at the
    // first unindented line.
    for (qsizetype i = titulo + 1; titulo >= 0 && i < linhas.size() && linhas.at(i).startsWith(u' '); ++i)
        naoCouberam << linhas.at(i);
    QTEST(naoCouberam, "naoCouberam");
}

// A 64 MB field in a file: memory stays far below the row's size, the
// progress moves while the row is read, and a stop in its middle stops.
void TstCsv::linhaEnormeNaImportacao()
{
    PULA_SOB_SANITIZADOR();
    QTemporaryFile arquivo;
    QVERIFY(arquivo.open());
    // 64 << 20 is 67,108,864 bytes. The field is written in 1 MiB blocks, so the test itself never
    // holds it in memory at once.
    const qint64 tamanho = 64 << 20;
    arquivo.write("Nome;Observação\r\nAna;");
    const QByteArray bloco(1 << 20, 'x');
    for (qint64 escrito = 0; escrito < tamanho; escrito += bloco.size())
        arquivo.write(bloco);
    arquivo.write("\r\nBia;ok\r\n");
    arquivo.flush();

    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the peak resident size that VmHWM reports. Where that
    // fails, the peak could not be measured from here, so the test is skipped.
    if (!limpa.open(QIODevice::WriteOnly) || limpa.write("5") != 1)
        QSKIP("o pico de memória do processo não pode ser zerado aqui");
    limpa.close();
    const qint64 antes = StatusKb("VmRSS:");
    arquivo.seek(0);
    qint64 relatos = 0;
    // The callback counts its calls and always returns true, so the import runs to the end.
    const Importado lido = Importa(&arquivo, [&](qint64, qint64) { return ++relatos > 0; });
    const qint64 pico = StatusKb("VmHWM:");
    QVERIFY2(lido.Analisou, qPrintable(lido.Erro));
    // Of the 64 MB field, the card keeps only the 30 characters its line holds. The row after it
    // is read whole.
    QCOMPARE(Textos(lido.Cartoes),
             (QList<QStringList>{Cartao(0, {"Ana", "", "", "", "", "", QString(30, u'x')}).Linhas(),
                                 Cartao(1, {"Bia", "", "", "", "", "", "ok"}).Linhas()}));
    // Both figures are in kB, so the bound is 16 MB, a quarter of the row's size.
    QVERIFY2(pico - antes < 16 * 1024,
             qPrintable(QStringLiteral("pico %1 kB acima de %2 kB").arg(pico - antes).arg(antes)));
    // More than 100 reports while 64 MB are read means progress was reported during the long row,
    // not only between rows.
    QVERIFY2(relatos > 100, qPrintable(QString::number(relatos)));

    arquivo.seek(0);
    // Returning false once 8 MB are read stops the import inside the long field.
    const Importado parado = Importa(&arquivo, [](qint64 feito, qint64) { return feito < (8 << 20); });
    QVERIFY(!parado.Analisou);
    // A stop asked for by the caller is not an error, so no message is set.
    QCOMPARE(parado.Erro, QString());
}

// A row's fields into a contact, with no file: the name from its parts,
// the main telephone first, the values Google joins, the first address
// group that holds anything, and nothing carried into the next row.
void TstCsv::contatoDeUmaLinha()
{
    using P = TColunaCsv::Papel;
    // The group number tells address columns apart; `varios` marks a cell that holds several
    // values.
    const auto coluna = [](P papel, int grupo = 0, bool varios = false) { return TColunaCsv{papel, grupo, varios}; };
    TContatoDeCsv mapa;
    TContato c;
    mapa.Inicia();
    mapa.Aplica(coluna(P::Prefixo), QStringLiteral("Dra."), c);
    mapa.Aplica(coluna(P::Prenome), QStringLiteral(" Ana "), c);
    mapa.Aplica(coluna(P::Sobrenome), QStringLiteral("Souza"), c);
    mapa.Aplica(coluna(P::Telefone, 0, true), QStringLiteral("1111 ::: 2222"), c);
    // The main telephone, already among the joined values, moves to the front with preference 1
    // and is not added twice.
    mapa.Aplica(coluna(P::TelefonePrincipal), QStringLiteral("2222"), c);
    // Values are split at " ::: ", and the empty piece between two separators is dropped.
    mapa.Aplica(coluna(P::Email, 0, true), QStringLiteral("a@x :::  ::: b@x"), c);
    mapa.Aplica(coluna(P::Rua, 1), QStringLiteral("Rua Um, 1"), c);
    mapa.Aplica(coluna(P::Cidade, 1), QStringLiteral("Belém"), c);
    // Group 1 already holds an address, so group 2's city only adds to EnderecosExtras.
    mapa.Aplica(coluna(P::Cidade, 2), QStringLiteral("Natal"), c);
    mapa.Aplica(coluna(P::Ignorada), QStringLiteral("nada"), c);
    mapa.Conclui(c);
    QCOMPARE(c.Prenome, QStringLiteral("Dra. Ana"));
    QCOMPARE(c.Sobrenome, QStringLiteral("Souza"));
    QCOMPARE(c.Telefones.size(), size_t(2));
    QCOMPARE(c.Telefones[0].Numero, QStringLiteral("2222"));
    QCOMPARE(c.Telefones[0].Preferencia, 1);
    QCOMPARE(c.Telefones[1].Numero, QStringLiteral("1111"));
    QCOMPARE(c.Emails, (QStringList{"a@x", "b@x"}));
    QCOMPARE(c.Ruas, QStringList{"Rua Um, 1"});
    QCOMPARE(c.Localidade, QStringLiteral("Belém"));
    QCOMPARE(c.EnderecosExtras, 1);

    TContato outro;
    // Inicia starts the next row afresh. Nothing from the row above, such as the telephones or the
    // street, reaches `outro`.
    mapa.Inicia();
    mapa.Aplica(coluna(P::NomeCompleto), QStringLiteral("Bia"), outro);
    mapa.Conclui(outro);
    QCOMPARE(outro.NomeFormatado, QStringLiteral("Bia"));
    QVERIFY(outro.Prenome.isEmpty() && outro.Telefones.empty() && outro.Ruas.isEmpty());
}

namespace {
// A stream that hands out three bytes per read, as a decoder or a pipe may.
class TEntradaAosPoucos : public QIODevice
{
public:
    explicit TEntradaAosPoucos(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        // Unbuffered makes every read by the caller reach readData. The three-byte limit therefore
        // holds rather than being hidden by a device buffer.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Sequential means no seek or size, so a reader cannot rewind to look at the start again.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *dados, qint64 maximo) override
    {
        // At the end n is 0, which a QIODevice read takes as the end of data.
        const qint64 n = qMin(qMin(maximo, qint64(3)), m_bytes.size() - m_posicao);
        memcpy(dados, m_bytes.constData() + m_posicao, size_t(n));
        m_posicao += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_posicao = 0;
};
} // namespace

// A file read a few bytes at a time gives what it gives read whole: the
// header, after a note line, and the encoding are judged on the same bytes.
void TstCsv::entradaAosPoucos()
{
    // The first line is a note ahead of the header. The byte \xE9 before ';' is not valid UTF-8,
    // so the encoding must be chosen from the bytes themselves.
    const QByteArray csv = "Exportado em 2024\r\nNome;Telefone;Empresa\r\nAna Lima;123;Firma\r\nJos\xE9;456;\r\n";
    const auto le = [](QIODevice &entrada) {
        TLeitorCsv leitor(&entrada);
        QStringList lidos;
        // A new contact for each row keeps fields from carrying over. Each expected row has a
        // telephone, which `at(0)` relies on.
        for (TContato c; leitor.Proximo(c); c = TContato())
            lidos << c.NomeFormatado + u'|' + c.Telefones.at(0).Numero + u'|' + c.Empresa;
        // The reader's error message is appended last and is expected empty in both runs.
        return lidos << leitor.Erro();
    };
    QByteArray copia = csv;
    QBuffer inteira(&copia);
    QVERIFY(inteira.open(QIODevice::ReadOnly));
    const QStringList esperado{QStringLiteral("Ana Lima|123|Firma"), QStringLiteral("José|456|"), QString()};
    QCOMPARE(le(inteira), esperado);
    TEntradaAosPoucos aosPoucos(csv);
    // The same bytes, three per read, must give the same contacts and the same empty error.
    QCOMPARE(le(aosPoucos), esperado);
}

// vCard lines are a vCard, grouped or without their BEGIN; a CSV whose
// cells hold vCard-like text, and other text with colons, stay CSV.
void TstCsv::vcardOuCsv_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("vcard");
    // A group prefix and mixed case before BEGIN still mark a vCard.
    QTest::newRow("BEGIN agrupado") << QByteArray("Casa.Begin:VCard\r\ncasa.fn:Ana\r\n") << true;
    QTest::newRow("sem BEGIN") << QByteArray("PRODID:-//x//\r\nitem1.TEL:1\r\n") << true;
    QTest::newRow("sem BEGIN, só FN e END") << QByteArray("FN:Ana\r\n\r\nEND:VCARD\r\n") << true;
    QTest::newRow("vCard nas células") << QByteArray("Nome;Obs\r\nAna;BEGIN:VCARD\r\nBia;END:VCARD\r\n") << false;
    QTest::newRow("cabeçalho com dois-pontos") << QByteArray("Nome: completo;Tel.: 1\r\nAna;1\r\n") << false;
    // One property line followed by plain text is not enough to count as a vCard.
    QTest::newRow("uma nota só") << QByteArray("NOTE:Ana\r\nligar amanhã\r\n") << false;
    QTest::newRow("calendário") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n") << false;
}

void TstCsv::vcardOuCsv()
{
    QFETCH(QByteArray, conteudo);
    QBuffer entrada(&conteudo);
    entrada.open(QIODevice::ReadOnly);
    const TFormatoTroca::TDeteccao deteccao = TFormatoTroca::Detecta(&entrada);
    // Every case must be recognised as one of the two formats; none may be left undecided.
    QVERIFY(deteccao.Tipo.has_value());
    QFETCH(bool, vcard);
    QCOMPARE(*deteccao.Tipo, vcard ? TFormatoTroca::VCard : TFormatoTroca::Csv);
}

// Runs the tests without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
