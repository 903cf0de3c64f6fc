// SPDX-License-Identifier: GPL-3.0-or-later
// Export as vCard 4.0 and CSV: what comes back through our own import and
// through an independent vCard reader, the shape of the output, the choice
// of cards, and failures while writing.

#include "exchange/TEscritorCsv.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "storage/TArquivoRegistros.h"
#include "support/ApoioCartoes.h"
#include "support/TArquivoCartoesTemporario.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

namespace {

using apoio_comum::Cartao;

// Accents, every field, and the characters each format must escape.
QList<TCartao> Amostra()
{
    // Four cards that hold the awkward cases: the first has a comma, semicolon, backslash, double
    // quote and ampersand; the second has only a name and the second address line; the third has
    // spaces around the name and 30 two-byte characters in a row, which makes a fold fall inside a
    // run of multi-byte text; the fourth has a colon and a question mark in the note.
    return {
        Cartao(0, {"Maria José D'Ávila Peçanha", "Rua São João, 123; apto 4", "Bairro Açores \\ Centro",
                   "Curitiba - PR", "Irmãos \"Ñandú\" & Cia", "(41) 3333-4444, r. 5", "Prefere e-mail: às 9h"}),
        Cartao(1, {"Ñandú", "", "Só a segunda linha", "", "", "", ""}),
        Cartao(2, {" Ana ", "çççççççççççççççççççççççççççççç", "ÀÉÎÕÜàéîõüÀÉÎÕÜàéîõüÀÉÎÕÜàéîõü", "São Paulo - SP",
                   "Œuvre € — ™", "+55 11 5555-0000", "€ 5,00 ; ok"}),
        Cartao(3, {"Rui", "", "", "Londrina", "", "", "pergunta? não: afirmação"}),
    };
}

// A card for each way a peer read our export wrong.
struct CasoDePar
{
    // Label that names the case in the failure messages of vcardLidoPorPares; it is a byte array
    // because it is joined straight into the QVERIFY2 text.
    QByteArray Nome;
    // Appended after the sample cards, so case k is exported at position Amostra().size() + k.
    TCartao Cartao;
};

// The order matters: vcardLidoPorPares reads the first case back by its position as the two-line
// street.
QList<CasoDePar> CasosDePares()
{
    return {
        {"duas linhas de endereço", Cartao(10, {"Ana Lima", "Rua São João, 12", "Apto. 3", "Curitiba", "", "", ""})},
        {"só o Endereço 2", Cartao(11, {"Bia", "", "Só Ender2", "", "", "", ""})},
        {"ponto e vírgula", Cartao(12, {"Ana; Lima", "Rua A; 1", "", "", "Firma; Filial", "3333; r. 5", "a; b"})},
        {"endereço dobrado sem LABEL", Cartao(13, {"Caio", "Avenida Presidente Vargas, 1000",
                                                   "Bloco B, sala 1203, fundos", "Rio de Janeiro - RJ", "", "", ""})},
        {"bytes de controle", Cartao(14, {QStringLiteral("Ana\u0000Lima"), "", "", "", "", QStringLiteral("1\u00012"),
                                          QStringLiteral("fim\u007F")})},
    };
}

// The texts as the card's slot shows them: control characters as spaces.
QStringList Visiveis(const TCartao &c)
{
    // Works on a copy of the lines, so the card itself keeps its control characters.
    QStringList t = c.Linhas();
    for (QString &texto : t)
        for (QChar &ch : texto)
            if (ch.category() == QChar::Other_Control)
                ch = u' ';
    return t;
}

using ArquivoCartoes = TArquivoCartoesTemporario;

// Stores the cards in a temporary card file, then exports them into an in-memory buffer, so no
// export file is written; `escritos`, when given, receives Escreve's count, which
// escolhaDosCartoes expects to be the number of cards written.
QByteArray Exporta(const QList<TCartao> &lista, const TExportacao::TOpcoes &opcoes, qint64 *escritos = nullptr)
{
    ArquivoCartoes f(lista);
    QByteArray saida;
    QBuffer buffer(&saida);
    buffer.open(QIODevice::WriteOnly);
    const qint64 n = TExportacao::Escreve(f.cartoes, &buffer, opcoes);
    if (escritos)
        *escritos = n;
    return saida;
}

// Imports into a fresh NOVO.TXT inside a temporary folder, which disappears when the function
// returns, after LeCartoes has read the cards back.
QList<TCartao> Importa(const QByteArray &dados)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("NOVO.TXT"));
    TArquivoRegistros cartoes;
    cartoes.Vincula(caminho);
    cartoes.AbreOuCria();
    QBuffer entrada;
    entrada.setData(dados);
    entrada.open(QIODevice::ReadOnly);
    TImportacao imp;
    // A parse failure logs the importer's error and yields an empty list, so the caller's
    // comparison fails on the count instead of going on with no data.
    if (!imp.Analisa(&entrada, cartoes)) {
        qWarning() << imp.Erro();
        return {};
    }
    imp.Grava(cartoes, caminho, false);
    return apoio_comum::LeCartoes(caminho);
}

// Keeps only each card's texts, so comparisons ignore record numbers and the deleted flag.
QList<QStringList> Textos(const QList<TCartao> &lista)
{
    QList<QStringList> t;
    for (const TCartao &c : lista)
        t << c.Linhas();
    return t;
}

// Writes only the first `limite` bytes, then fails like a full disk.
class DispositivoQueFalha : public QIODevice
{
public:
    // Opened at construction, so every write goes straight to writeData.
    explicit DispositivoQueFalha(qint64 limite) : m_limite(limite) { open(QIODevice::WriteOnly); }

protected:
    // The device only takes writes; any read fails.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 tamanho) override
    {
        // A write that would cross the limit fails whole and adds nothing. With a limit of 0 the
        // first write fails; with 100000, 99990 bytes written plus a 20-byte write gives 100010,
        // so that write fails.
        if (m_escritos + tamanho > m_limite) {
            // This text is what falhaAoGravar expects the reported message to be.
            setErrorString(QStringLiteral("Disk full"));
            return -1;
        }
        m_escritos += tamanho;
        return tamanho;
    }

private:
    qint64 m_limite;
    qint64 m_escritos = 0;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TstExporta : public QObject
{
    Q_OBJECT

private slots:
    void idaEVolta_data();
    void idaEVolta();
    void vcardBemFormado();
    void vcardLidoPorPares_data();
    void vcardLidoPorPares();
    void idaEVoltaExata_data();
    void idaEVoltaExata();
    void csvFormato();
    void escolhaDosCartoes();
    void falhaAoGravar_data();
    void falhaAoGravar();
    void arquivoSubstituidoComSeguranca();
    void arquivoIntactoAposFalhaOuParada_data();
    void arquivoIntactoAposFalhaOuParada();
    void discoCheioNomeiaODestino();
};

void TstExporta::idaEVolta_data()
{
    QTest::addColumn<int>("formato");
    QTest::addColumn<char>("separador");
    QTest::newRow("vCard") << int(TExportacao::VCard) << ';';
    QTest::newRow("CSV ;") << int(TExportacao::Csv) << ';';
    QTest::newRow("CSV ,") << int(TExportacao::Csv) << ',';
}

void TstExporta::idaEVolta()
{
    QFETCH(int, formato);
    QFETCH(char, separador);
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Formato(formato);
    // Every row sets the separator; the vCard row uses ';' too.
    opcoes.Separador = separador;
    const QByteArray dados = Exporta(Amostra(), opcoes);
    QCOMPARE(Textos(Importa(dados)), Textos(Amostra()));
}

void TstExporta::vcardBemFormado()
{
    // Default options; the checks below expect vCard lines.
    const QByteArray dados = Exporta(Amostra(), {});
    QVERIFY(dados.endsWith("\r\n"));
    // Each LF comes right after a CR, and no line is empty.
    QVERIFY(!dados.contains("\n\n") && dados.count('\n') == dados.count("\r\n"));
    QByteArray desdobrado;
    // Splitting on LF leaves the CR at the end of each piece, plus an empty last piece, because
    // the data ends in CRLF.
    for (const QByteArray &linha : dados.split('\n')) {
        // A line may hold at most 75 octets, plus one for its CR.
        QVERIFY2(linha.size() <= 75 + 1, linha.constData()); // 75 octets, plus the CR
        // A line that starts with a space continues the line before it: chop(2) removes that
        // line's CRLF, and the text after the space is joined on. For example "NOTE:ab\r" followed
        // by " cd\r" gives "NOTE:abcd\r\n".
        if (linha.startsWith(' '))
            desdobrado.chop(2), desdobrado += linha.mid(1) + '\n';
        else
            desdobrado += linha + '\n';
        // A fold never cuts a character: each physical line is UTF-8 on its own.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Each line gets its own decoder, so bytes left over from a character cut by a fold show
        // up as an error on the line where they land.
        const QString texto = utf8.decode(linha);
        QVERIFY2(!utf8.hasError(), linha.constData());
    }
    // One street of two lines; semicolons escaped everywhere; no LABEL.
    QVERIFY(!dados.contains("LABEL"));
    // Comma, semicolon and backslash are escaped; the two address lines form one street component
    // joined by an escaped \n, and the third line is the locality.
    QVERIFY(desdobrado.contains(
        "ADR;TYPE=WORK:;;Rua São João\\, 123\\; apto 4\\nBairro Açores \\\\ Centro;Curitiba - PR;;;\r\n"));
    // The last word of the name becomes the family name and the rest the given names.
    QVERIFY(desdobrado.contains("FN:Maria José D'Ávila Peçanha\r\nN:Peçanha;Maria José D'Ávila;;;\r\n"));
    QVERIFY(desdobrado.contains("ORG:Irmãos \"Ñandú\" & Cia\r\nTEL;TYPE=WORK:(41) 3333-4444\\, r. 5\r\n"));
    QVERIFY(desdobrado.contains("NOTE:€ 5\\,00 \\; ok\r\n"));
    // The second card has only a name and the second address line: that
    // line alone, marked so that it comes back there; no ORG, TEL, NOTE.
    const QByteArray segundo = desdobrado.mid(desdobrado.indexOf("FN:Ñandú"));
    // The street holds the second address line alone, marked with X-CARTOES-LINHA=2, and END:VCARD
    // follows at once.
    QVERIFY(segundo.startsWith("FN:Ñandú\r\nN:Ñandú;;;;\r\nADR;TYPE=WORK;X-CARTOES-LINHA=2:;;Só a segunda linha;;;;\r\n"
                               "END:VCARD\r\n"));
}

void TstExporta::vcardLidoPorPares_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("importacao"); // Python that fails only when the reader is not installed
    QTest::newRow("vobject") << "le_vcard_vobject.py"
                             << "import vobject";
    QTest::newRow("EVCard")
        << "le_vcard_evcard.py"
        << "import gi; gi.require_version('EBookContacts', '1.2'); from gi.repository import EBookContacts";
}

// Two readers independent of ours read the export as the cards show it,
// field by field: the sample and a card for each way a peer went wrong.
void TstExporta::vcardLidoPorPares()
{
    QFETCH(QString, script);
    QFETCH(QString, importacao);
    QProcess instalado;
    // Runs the import line alone; any failure or nonzero exit means that reader is missing, and
    // the test is skipped.
    instalado.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), importacao});
    if (!instalado.waitForFinished(60000) || instalado.exitStatus() != QProcess::NormalExit
        || instalado.exitCode() != 0)
        QSKIP("reader not installed (scripts/instala-dependencias.sh installs it)");
    QList<TCartao> lista = Amostra();
    const QList<CasoDePar> casos = CasosDePares();
    for (const CasoDePar &caso : casos)
        lista << caso.Cartao;
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("c.vcf")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(Exporta(lista, {}));
    arquivo.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("CARTOES_SOURCE_DIR") + QStringLiteral("/tests/support/") + script,
                  arquivo.fileName()});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // The script prints a JSON array with one object per card, in export order.
    const QJsonArray cartoes = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    QCOMPARE(cartoes.size(), lista.size());

    for (int i = 0; i < lista.size(); ++i) {
        const QStringList t = Visiveis(lista[i]);
        const QJsonObject c = cartoes.at(i).toObject();
        // Sample cards are named by their own name in messages, peer cases by their label.
        const QByteArray caso = (i < Amostra().size() ? t[0] : casos[i - Amostra().size()].Nome).toUtf8();
        const auto confere = [&](const QString &lido, const QString &esperado, const char *campo) {
            QVERIFY2(lido == esperado,
                     caso + ": " + campo + " \"" + lido.toUtf8() + "\" != \"" + esperado.toUtf8() + '"');
        };
        confere(c.value("fn").toString(), t[TCartao::cNome], "fn");
        // The expected family name is the last space-separated word of the trimmed name, so " Ana
        // " gives "Ana".
        confere(c.value("n").toArray().at(0).toString(), t[TCartao::cNome].trimmed().section(u' ', -1), "n");
        // The lines are joined by a newline only when both are present; otherwise the one present
        // stands alone, e.g. "" and "Só Ender2" give "Só Ender2".
        const QString rua = t[TCartao::cEnder1].isEmpty() || t[TCartao::cEnder2].isEmpty()
                                ? t[TCartao::cEnder1] + t[TCartao::cEnder2]
                                : t[TCartao::cEnder1] + u'\n' + t[TCartao::cEnder2];
        confere(c.value("adr").toArray().at(0).toString(), rua, "street");
        confere(c.value("adr").toArray().at(1).toString(), t[TCartao::cEnder3], "locality");
        // No address may carry a LABEL parameter.
        QVERIFY2(!c.value("adr_parametros").toArray().contains(QStringLiteral("LABEL")), caso);
        confere(c.value("org").toString(), t[TCartao::cEmpres], "org");
        confere(c.value("tel").toString(), t[TCartao::cTelef], "tel");
        confere(c.value("note").toString(), t[TCartao::cObserv], "note");
    }
    // The two-line street, written out, in case the rule above went wrong with the code.
    const QJsonObject duasLinhas = cartoes.at(Amostra().size()).toObject();
    QCOMPARE(duasLinhas.value("adr").toArray().at(0).toString(), QStringLiteral("Rua São João, 12\nApto. 3"));
}

void TstExporta::idaEVoltaExata_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("esperado");
    const QStringList so2 = {"Ana", "", "Só Ender2", "", "", "", ""};
    QTest::newRow("só o Endereço 2") << so2 << so2;
    const QStringList brancos = {"   ", "  ", "", "", "", " ", ""};
    QTest::newRow("Nome, Endereço 1 e Telefone só de brancos") << brancos << brancos;
    const QStringList pontas = {" Ana ", " Rua 1 ", " Apto 2 ", " Cidade ", " Firma ", " 3333 ", " nota "};
    QTest::newRow("brancos nas pontas") << pontas << pontas;
    const QStringList soEmpresa = {"", "", "", "", "Padaria", "", ""}; // not named after its company
    QTest::newRow("só a Empresa") << soEmpresa << soEmpresa;
    const QStringList uri = {"Rui", "", "", "", "", "tel:+55-41-3333", ""};
    QTest::newRow("Telefone que parece URI") << uri << uri;
    const QStringList sinais = {"a;b,c\\d", "x:y;z", "\\n", ",", ";", "a ::: b", "\\;\\,"};
    QTest::newRow("sinais escapados") << sinais << sinais;
    // NUL, U+0001, DEL, tab, CR and LF each come back as one space, so "a\r\nb" gives "a  b" and
    // "1\t2" gives "1 2".
    QTest::newRow("bytes de controle")
        << QStringList{QStringLiteral("Ana\u0000Lima"), QStringLiteral("Rua\u0001A"), QStringLiteral("\u007F"), "", "",
                       QStringLiteral("1\u00092"),      QStringLiteral("a\r\nb")}
        << QStringList{"Ana Lima", "Rua A", " ", "", "", "1 2", "a  b"};
}

// What the editor can hold comes back from a vCard export exactly; a
// control byte comes back as the space the slot shows.
void TstExporta::idaEVoltaExata()
{
    QFETCH(QStringList, textos);
    QFETCH(QStringList, esperado);
    // One card, exported with the default options and imported back.
    const QList<TCartao> volta = Importa(Exporta({Cartao(0, textos)}, {}));
    QCOMPARE(volta.size(), 1);
    QCOMPARE(volta[0].Linhas(), esperado);
}

void TstExporta::csvFormato()
{
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Csv;
    // The first two sample cards. The expected bytes are a UTF-8 byte order mark, a header row and
    // CRLF line ends. Only fields holding the separator or a double quote are quoted. After the
    // replace, the company field reads "Irmãos ""Ñandú"" & Cia", with each inner quote doubled,
    // and the phone field with its comma stays unquoted under ';'.
    const QByteArray dados = Exporta(Amostra().mid(0, 2), opcoes);
    QCOMPARE(dados,
             QByteArray(
                 "\xEF\xBB\xBF"
                 "Nome;Endereço 1;Endereço 2;Endereço 3;Empresa;Telefone;Observação\r\n"
                 "Maria José D'Ávila Peçanha;\"Rua São João, 123; apto 4\";Bairro Açores \\ Centro;"
                 "Curitiba - PR;\"Irmãos \"\"Ñandú\"\"\"\" & Cia\";(41) 3333-4444, r. 5;Prefere e-mail: às 9h\r\n"
                 "Ñandú;;Só a segunda linha;;;;\r\n")
                 .replace("\"\"\"\" &", "\"\" &"));
    // With a comma as separator, fields holding commas are quoted instead.
    opcoes.Separador = ',';
    const QByteArray virgula = Exporta(Amostra().mid(0, 1), opcoes);
    QVERIFY(virgula.contains("\r\nMaria José D'Ávila Peçanha,\"Rua São João, 123; apto 4\","));
    QVERIFY(virgula.contains(",\"(41) 3333-4444, r. 5\","));
}

void TstExporta::escolhaDosCartoes()
{
    QList<TCartao> lista = Amostra();
    // The second card, Ñandú, becomes deleted.
    lista[1].Excluido = 1;
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Csv;
    qint64 escritos = 0;
    const auto nomes = [](const QList<TCartao> &cs) {
        QStringList n;
        for (const TCartao &c : cs)
            n << c.Nome.Texto();
        return n;
    };
    // By default the deleted card is skipped, so three cards are written.
    QCOMPARE(nomes(Importa(Exporta(lista, opcoes, &escritos))),
             (QStringList{"Maria José D'Ávila Peçanha", " Ana ", "Rui"}));
    QCOMPARE(escritos, 3);
    // Asking for deleted cards brings the count to four.
    opcoes.IncluiExcluidos = true;
    QCOMPARE(nomes(Importa(Exporta(lista, opcoes))).size(), 4);
    // The chosen cards in the order chosen; a deleted one only when asked.
    opcoes.Registros = std::vector<qint32>{3, 1, 0};
    QCOMPARE(nomes(Importa(Exporta(lista, opcoes))), (QStringList{"Rui", "Ñandú", "Maria José D'Ávila Peçanha"}));
    opcoes.IncluiExcluidos = false;
    // Without IncluiExcluidos, the deleted card 1 is dropped even though it is listed.
    QCOMPARE(nomes(Importa(Exporta(lista, opcoes))), (QStringList{"Rui", "Maria José D'Ávila Peçanha"}));
}

void TstExporta::falhaAoGravar_data()
{
    QTest::addColumn<int>("formato");
    QTest::newRow("vCard") << int(TExportacao::VCard);
    QTest::newRow("CSV") << int(TExportacao::Csv);
}

void TstExporta::falhaAoGravar()
{
    QFETCH(int, formato);
    QList<TCartao> muitos;
    // Enough cards for the output to pass the larger limit.
    for (int i = 0; i < 5000; ++i)
        muitos << Cartao(i, {QStringLiteral("Pessoa %1").arg(i), "Rua", "", "", "", "1", ""});
    ArquivoCartoes f(muitos);
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Formato(formato);
    // A limit of 0 fails on the first write and 100000 fails partway through; in both the device's
    // error text must reach the message.
    for (const qint64 limite : {0, 100000}) {
        DispositivoQueFalha saida(limite);
        QCOMPARE(apoio_comum::Mensagem([&] { TExportacao::Escreve(f.cartoes, &saida, opcoes); }),
                 QStringLiteral("Disk full"));
    }
}

// An existing export keeps its mode; a link keeps pointing at the file,
// which is what gets replaced.
void TstExporta::arquivoSubstituidoComSeguranca()
{
    ArquivoCartoes f(Amostra());
    const QString real = f.pasta.filePath(QStringLiteral("real.vcf"));
    const QString ligacao = f.pasta.filePath(QStringLiteral("ligacao.vcf"));
    QFile antigo(real);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // Mode rw-r----- is set before the export, so the check below shows that the export kept it.
    QVERIFY(antigo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // The export goes through this link to real.vcf.
    QVERIFY(QFile::link(real, ligacao));
    // The four sample cards are written.
    QCOMPARE(TExportacao::Exporta(f.cartoes, ligacao, {}), 4);
    QVERIFY(QFileInfo(ligacao).isSymLink());
    QCOMPARE(QFileInfo(ligacao).symLinkTarget(), real);
    // The 0x0FFF mask drops the Owner flags and keeps the user, group and other bits.
    QCOMPARE(QFile::permissions(real) & 0x0FFF, // rw-r----- as it was
             QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    QVERIFY(apoio_comum::Conteudo(real).startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Maria"));
    // Three entries: the card file, real.vcf and the link, with no work file left behind.
    QCOMPARE(QDir(f.pasta.path()).entryList(QDir::Files | QDir::System).size(), 3);
}

void TstExporta::arquivoIntactoAposFalhaOuParada_data()
{
    QTest::addColumn<int>("passo"); // -1: the user stops
    QTest::newRow("parada") << -1;
    QTest::newRow("criação") << int(TArquivoRegistros::Passo::Cria);
    QTest::newRow("sincronização") << int(TArquivoRegistros::Passo::Sincroniza);
    QTest::newRow("renomear") << int(TArquivoRegistros::Passo::Renomeia);
}

void TstExporta::arquivoIntactoAposFalhaOuParada()
{
    QFETCH(int, passo);
    ArquivoCartoes f(Amostra());
    const QString destino = f.pasta.filePath(QStringLiteral("contatos.csv"));
    QFile antigo(destino);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Csv;
    if (passo < 0) {
        // The progress callback answers false, which stops the export, and Exporta returns -1.
        QCOMPARE(TExportacao::Exporta(f.cartoes, destino, opcoes, [](qint64, qint64) { return false; }), -1);
    } else {
        // Only paths other than the destination fail, that is the work file, and they fail with
        // ENOSPC at the chosen step.
        TArquivoRegistros::DefineInjetor([passo, destino](TArquivoRegistros::Passo p, const QString &caminho) {
            return int(p) == passo && caminho != destino ? ENOSPC : 0;
        });
        const QString erro = apoio_comum::Mensagem([&] { TExportacao::Exporta(f.cartoes, destino, opcoes); });
        // Cleared at once, since this class has no cleanup slot to do it.
        TArquivoRegistros::DefineInjetor({});
        QVERIFY(!erro.isEmpty());
    }
    // The old content survives, and only the card file and the destination remain in the folder.
    QCOMPARE(apoio_comum::Conteudo(destino), QByteArray("antigo"));
    QCOMPARE(QDir(f.pasta.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("CARTOES.TXT"), QStringLiteral("contatos.csv")}));
}

// The disk fills during the export (the first block fits only in part):
// the message says so and names the file; the old file stays, no work file.
void TstExporta::discoCheioNomeiaODestino()
{
    QList<TCartao> muitos;
    for (int i = 0; i < 5000; ++i)
        muitos << Cartao(i, {QStringLiteral("Pessoa %1").arg(i), "Rua", "", "", "", "1", ""});
    ArquivoCartoes f(muitos);
    const QString destino = f.pasta.filePath(QStringLiteral("contatos.vcf"));
    apoio_comum::Grava(destino, {}, "antigo");
    const QString erro = apoio_comum::MensagemComDiscoCheio(100000,
                                                            [&] { TExportacao::Exporta(f.cartoes, destino, {}); });
    // The message begins with the device's text and names the destination in quotes.
    QCOMPARE(erro, QStringLiteral("Disk full: o disco ficou cheio ao gravar \"%1\"").arg(destino));
    QCOMPARE(apoio_comum::Conteudo(destino), QByteArray("antigo"));
    QCOMPARE(QDir(f.pasta.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("CARTOES.TXT"), QStringLiteral("contatos.vcf")}));
}

// Runs the tests with no GUI.
QTEST_GUILESS_MAIN(TstExporta)
#include "tst_exporta.moc"
