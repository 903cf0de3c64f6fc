// SPDX-License-Identifier: GPL-3.0-or-later
// Import of vCard and CSV files: real-world-shaped inputs, the fitting of
// texts into Windows-1252 fields, the summary's counts, bad files, and that
// the card file is written all or nothing.

#include "exchange/TImportacao.h"
#include "exchange/TLeitorCsv.h"
#include "exchange/TLeituraAntecipada.h"
#include "exchange/TTransliteradorWindows1252.h"
#include "exchange/TValorVCard.h"
#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"
#include "support/ApoioCartoes.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/resource.h>

namespace {

// Fixture paths are built from the CARTOES_SOURCE_DIR environment variable plus tests/data, so the
// tests find their input files only when that variable names the source tree.
QString Dados(const QString &nome)
{
    return qEnvironmentVariable("CARTOES_SOURCE_DIR") + QStringLiteral("/tests/data/") + nome;
}

// Joins the card's fields with '|', which is the form of the .ref files and the expected strings
// below. In the expected rows, "Ana|||||1|" is a card named Ana whose sixth field holds the phone
// 1.
QString Linha(const TCartao &c)
{
    return c.Linhas().join(u'|');
}

// Keeps the order of the cards as given, so a comparison also checks the order of the cards in the
// file.
QStringList Linhas(const QList<TCartao> &cartoes)
{
    QStringList linhas;
    for (const TCartao &c : cartoes)
        linhas << Linha(c);
    return linhas;
}

// Imports `entrada` into the card file `caminho` as the import command does.
struct Importacao
{
    // Kept as a member so that a test can read Erro() and Resumo() after the constructor has run.
    TImportacao importacao;
    // True only when Analisa accepted the input. Grava is not called otherwise.
    bool analisou = false;
    // The count that Grava returns. It stays 0 when analysis fails, so a test can tell "nothing
    // written" apart from a write.
    qint64 gravados = 0;

    // Runs the two steps in the order the import command needs: open the card file, analyse the
    // input against it, and only then write to the same path. pulaDuplicatas goes straight to
    // Grava.
    Importacao(const QString &caminho, QIODevice *entrada, bool pulaDuplicatas = false)
    {
        // The card-file object lives only inside this constructor. Tests read the result back from
        // disk through apoio_comum rather than through this object.
        TArquivoRegistros cartoes;
        cartoes.Vincula(caminho);
        cartoes.AbreOuCria();
        // Analisa is given the open card file as well as the input. The duplicate test shows it
        // matches incoming contacts against the cards already there.
        analisou = importacao.Analisa(entrada, cartoes);
        if (analisou)
            gravados = importacao.Grava(cartoes, caminho, pulaDuplicatas);
    }
};

// Each test gets a fresh temporary folder, so no card file or leftover spool file carries over
// between rows.
struct ArquivoCartoes
{
    QTemporaryDir pasta;
    // The card file's path inside the folder. falhaNaGravacaoNaoMudaNada checks that this is the
    // only file left in the folder after a failed write.
    QString Caminho() const { return pasta.filePath(QStringLiteral("CARTOES.TXT")); }
};

} // namespace

class TstImporta : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function and every data row. Clearing the injector
    // here stops a fault set in falhaNaGravacaoNaoMudaNada from reaching the next row or test.
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }

    // A charset whose decoder lets a lone surrogate through without an
    // error (Qt's UTF-16BE and UTF-32 do) must not give half a character.
    void charsetComSubstitutoSolto()
    {
        // The same four bytes, passed with an explicit length, are decoded under each charset in
        // turn.
        for (const char *charset : {"UTF-16BE", "UTF-32"}) {
            const QString texto = TValorVCard::Texto(QByteArrayView("\xD8\x00\x00\x41", 4), false, charset, false);
            // isValidUtf16 is false for an unpaired surrogate. The charset name is the failure
            // message, so a failure shows which decoder let it through.
            QVERIFY2(texto.isValidUtf16(), charset);
        }
    }

    // Each data-driven test has a matching _data slot, which QtTest runs first to build the rows
    // that QFETCH and QTEST then read.
    void arquivosReais_data();
    void arquivosReais();
    void ajusteWindows1252_data();
    void ajusteWindows1252();
    void colunasPorCabecalho_data();
    void colunasPorCabecalho();
    void resumoContaOQueNaoCoube();
    // Large counts are read as pt-BR writes them.
    void resumoAgrupaMilhares()
    {
        // Only the counts under test are set; the other fields keep their defaults.
        TResumoImportacao resumo;
        // 989690 must come out as "989.690", with a dot grouping the thousands, at the very start
        // of the first line.
        resumo.Cartoes = 989690;
        resumo.Cortados.Quantidade = 1234;
        // NaoCouberam is indexed by the Sobra values, one count per kind of data that did not fit.
        resumo.NaoCouberam[TResumoImportacao::SegundoTelefone].Quantidade = 56789;
        const QString texto = resumo.Linhas().join(u'\n');
        QVERIFY2(texto.startsWith(QStringLiteral("989.690 cartões serão importados.")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral(": 1.234")), qPrintable(texto));
        // The 56.789 count is checked together with the " (" that follows it on its line.
        QVERIFY2(texto.contains(QStringLiteral(": 56.789 (")), qPrintable(texto));
    }
    void oQueCabeNoCartao_data();
    void oQueCabeNoCartao();
    void resumoMostraOQueSeGuarda();
    void duplicatasProvaveis();
    void vcardDePares_data();
    void vcardDePares();
    void vcardExplicaAFalha();
    void memoriaLimitadaEProgressoVivo();
    void leituraAntecipada();
    void arquivosRuins_data();
    void arquivosRuins();
    void fotosGrandesPorStreaming();
    void falhaNaGravacaoNaoMudaNada_data();
    void falhaNaGravacaoNaoMudaNada();
    void pastaTemporariaRuim();
};

// One row per fixture; the cards expected are in the ".ref" beside it.
void TstImporta::arquivosReais_data()
{
    // Each row names a fixture file, relative to tests/data.
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("vCard 2.1, quoted-printable") << "troca/vcard21_qp.vcf";
    QTest::newRow("vCard 3.0, foto e grupos") << "troca/vcard30_foto_grupos.vcf";
    QTest::newRow("vCard 4.0, TEL uri") << "troca/vcard40_teluri.vcf";
    QTest::newRow("Google CSV") << "troca/google.csv";
    QTest::newRow("Google CSV novo") << "troca/google_novo.csv";
    QTest::newRow("Outlook CSV ; Windows-1252") << "troca/outlook_pt.csv";
    QTest::newRow("CSV com quebras de linha") << "troca/quebras.csv";
    QTest::newRow("CSV UTF-16 com tabulação") << "troca/tabulacao_utf16.csv";
    // Peers' own test data and sample exports (tests/data/pares/FONTES.md).
    QTest::newRow("evolution 2.1, caixa postal") << "pares/eds_21_caixa_postal.vcf";
    QTest::newRow("evolution 2.1, endereço preferido") << "pares/eds_21_dois_enderecos.vcf";
    QTest::newRow("kcontacts 3.0, VERSION no fim") << "pares/kcontacts_30_dois_emails.vcf";
    QTest::newRow("ez-vcard, exportação do Gmail") << "pares/ezvcard_gmail_30.vcf";
    QTest::newRow("ez-vcard, exportação do Evolution") << "pares/ezvcard_evolution_30.vcf";
}

void TstImporta::arquivosReais()
{
    // The card file starts with two cards, so the check below shows that imported cards are
    // appended rather than written over.
    QFETCH(QString, arquivo);
    ArquivoCartoes f;
    // Two cards already there: the new ones follow them with the next numbers.
    apoio_comum::Grava(f.Caminho(), {apoio_comum::Cartao(0, QStringLiteral("Antigo")),
                                     apoio_comum::Cartao(1, QStringLiteral("Outro"), 1)});
    // A byte snapshot of the two old cards. The check at 163 needs the new file to start with
    // exactly these bytes.
    const QByteArray antes = apoio_comum::Conteudo(f.Caminho());
    QFile entrada(Dados(arquivo));
    QVERIFY(entrada.open(QIODevice::ReadOnly));
    Importacao imp(f.Caminho(), &entrada);
    QVERIFY2(imp.analisou, qPrintable(imp.importacao.Erro()));

    QFile ref(Dados(arquivo + QStringLiteral(".ref")));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    // The .ref file has one card per line in UTF-8. SkipEmptyParts keeps a trailing newline from
    // counting as an extra card.
    const QStringList esperado = QString::fromUtf8(ref.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const QList<TCartao> cartoes = apoio_comum::LeCartoes(f.Caminho());
    // mid(2) drops the two cards written before the import.
    QCOMPARE(Linhas(cartoes.mid(2)), esperado);
    // Grava's return value must match the number of cards in the .ref file.
    QCOMPARE(imp.gravados, esperado.size());
    // The old bytes must survive unchanged as a prefix, so an import only appends.
    QCOMPARE(apoio_comum::Conteudo(f.Caminho()).left(antes.size()), antes);
    // New cards are numbered on from the old ones: card i has Numero i, starting at 2, and none is
    // marked deleted.
    for (int i = 2; i < cartoes.size(); ++i) {
        QCOMPARE(cartoes[i].Numero, i);
        QCOMPARE(cartoes[i].Excluido, 0);
    }
}

void TstImporta::ajusteWindows1252_data()
{
    // Each row gives the fitted text and the three flags that Ajusta must report for it.
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("saida");
    QTest::addColumn<bool>("transliterado");
    QTest::addColumn<bool>("removido");
    QTest::addColumn<bool>("cortado");
    // Every character here, including the dash, Œ and €, exists in Windows-1252, so the text
    // passes through with no flag set.
    QTest::newRow("cabe") << "João Araújo — Œuvre €"
                          << "João Araújo — Œuvre €" << false << false << false;
    // Letters that Windows-1252 lacks are replaced by plain Latin letters, and the transliterated
    // flag is set.
    QTest::newRow("polonês") << "Łukasz Wałęsa"
                             << "Lukasz Walesa" << true << false << false;
    // Cyrillic is written in Latin letters, again counted as transliterated.
    QTest::newRow("cirílico") << "Иван"
                              << "Ivan" << true << false << false;
    // A decomposed e plus combining accent is composed into é, which fits Windows-1252, so no flag
    // is raised.
    QTest::newRow("decomposto") << QStringLiteral("Jose\u0301") << "José" << false << false << false;
    // The emoji is dropped and the two spaces around it collapse to one, giving "Ana Lima" with
    // the removed flag.
    QTest::newRow("emoji") << "Ana 😀 Lima"
                           << "Ana Lima" << false << true << false;
    // A control character is dropped with no space put in its place.
    QTest::newRow("controle") << QStringLiteral("Ana\u0007Lima") << "AnaLima" << false << true << false;
    // A CRLF becomes a single space and counts as something removed.
    QTest::newRow("quebra") << "Rua A\r\nApto 3"
                            << "Rua A Apto 3" << false << true << false;
    // Leading and trailing line breaks, tab and non-breaking space are trimmed, and the inner run
    // of blanks collapses to one space.
    QTest::newRow("quebras e brancos") << "\nAna\t Lima \u00A0\r\n"
                                       << "Ana Lima" << false << true << false;
    // "Linha um " is 9 characters. The newline becomes a space, and the x's are cut after 21 of
    // them, filling the 30-character field; both flags are set.
    QTest::newRow("nota de linhas cortada")
        << "Linha um\n" + QString(40, u'x') << "Linha um " + QString(21, u'x') << false << true << true;
    // A megabyte-long input is reduced to the first 30 characters after its leading newline is
    // dropped.
    QTest::newRow("nota longa com quebra")
        << "\n" + QString(1 << 20, u'a') << QString(30, u'a') << false << true << true;
    // 500 leading blanks make the input long, but they are trimmed before the 30-character limit
    // is applied, so nothing is cut.
    QTest::newRow("brancos antes do texto") << QString(500, u' ') + "\nAna Lima"
                                            << "Ana Lima" << false << true << false;
    // One character over the field: only the cut flag is set.
    QTest::newRow("31 caracteres") << QString(31, u'x') << QString(30, u'x') << false << false << true;
    // Transliteration, emoji removal and cutting all happen together. ó is kept because it fits
    // Windows-1252, and the result is exactly 30 characters.
    QTest::newRow("tudo junto") << "Żaneta 😀 Ślęzak-Wójcikowska da Silva"
                                << "Zaneta Slezak-Wójcikowska da S" << true << true << true;
}

void TstImporta::ajusteWindows1252()
{
    QFETCH(QString, entrada);
    QFETCH(QString, saida);
    // Ajusta returns the fitted text together with three flags saying what happened to it.
    const TTransliteradorWindows1252 t;
    const auto r = t.Ajusta(entrada);
    QCOMPARE(r.Texto, saida);
    QTEST(r.Transliterado, "transliterado");
    QTEST(r.Removido, "removido");
    QTEST(r.Cortado, "cortado");
    // No character may be replaced by '?', the usual substitute an encoder writes for a character
    // it cannot map.
    QVERIFY(!r.Texto.contains(u'?'));
}

void TstImporta::colunasPorCabecalho_data()
{
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<bool>("comSobrenome");
    QTest::addColumn<bool>("comCargo"); // the header also has "Job Title"
    QTest::addColumn<int>("papel");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<bool>("varios");
    using L = TColunaCsv;
    // Helper that adds one row. grupo defaults to 0 and all flags to false; papel is a TColunaCsv
    // role stored as an int.
    const auto linha = [](const char *nome, const char *cabecalho, int papel, int grupo = 0, bool comSobrenome = false,
                          bool comCargo = false, bool varios = false) {
        QTest::newRow(nome) << QString::fromUtf8(cabecalho) << comSobrenome << comCargo << papel << grupo << varios;
    };
    // "Nome" alone is the full name. With a surname column in the header (230), the same word is
    // only the first name.
    linha("nosso Nome", "Nome", L::NomeCompleto);
    // Our own phone column holds a single value, unlike the Google value column at 234.
    linha("nosso Telefone: um valor só", "Telefone", L::Telefone);
    linha("Outlook Nome", "Nome", L::Prenome, 0, true);
    // Case and accents are ignored: "ANOTACOES" matches the notes column.
    linha("Anotações sem acento", "ANOTACOES", L::Notas);
    // In these rows, grupo 0 goes with business, work or first columns and grupo 1 with home or
    // second ones. So Google's "Address 2" is group 1.
    linha("Google rua 2", "Address 2 - Street", L::Rua, 1);
    // Type columns carry only labels and are ignored.
    linha("Google tipo", "Phone 1 - Type", L::Ignorada);
    // varios marks a column whose one cell may hold several phones at once.
    linha("Google telefones juntos", "Phone 2 - Value", L::Telefone, 1, false, false, true);
    linha("Google cargo", "Organization 1 - Title", L::Cargo);
    linha("Google novo cargo", "Organization Title", L::Cargo);
    linha("Outlook casa", "Home City", L::Cidade, 1);
    linha("Outlook rua 2", "Business Street 2", L::Rua, 0);
    linha("Outlook caixa postal", "Home Address PO Box", L::CaixaPostal, 1);
    linha("Outlook bloco de endereço", "Business Address", L::Rua, 0);
    linha("Outlook pt bloco residencial", "Endereço residencial", L::Rua, 1);
    linha("Outlook pt bloco comercial", "Endereço comercial", L::Rua, 0);
    linha("Outlook pt país", "País/Região comercial", L::Pais, 0);
    linha("Outlook pt rua 3", "Rua comercial 3", L::Rua, 0);
    linha("Outlook pt cargo", "Cargo", L::Cargo);
    // "Title" becomes a prefix only when the header also has "Job Title" (comCargo). On its own,
    // "title" is the job, as at 261.
    linha("Outlook Title ao lado de Job Title", "Title", L::Prefixo, 0, true, true);
    linha("Outlook Job Title", "Job Title", L::Cargo, 0, true, true);
    linha("Thunderbird nome de exibição", "Display Name", L::NomeCompleto);
    linha("Thunderbird telefone do trabalho", "Work Phone", L::Telefone);
    linha("Thunderbird celular", "Mobile Number", L::Telefone);
    linha("Thunderbird empresa", "Organization", L::Empresa);
    linha("Thunderbird rua", "Work Address", L::Rua, 0);
    linha("Thunderbird rua 2", "Home Address 2", L::Rua, 1);
    linha("Thunderbird cidade", "Work City", L::Cidade, 0);
    linha("Thunderbird estado", "Home State", L::Estado, 1);
    linha("Thunderbird CEP", "Home ZipCode", L::CodigoPostal, 1);
    linha("Thunderbird e-mail", "Primary Email", L::Email);
    linha("LinkedIn e-mail", "Email Address", L::Email);
    linha("LinkedIn empresa", "Company", L::Empresa);
    linha("LinkedIn cargo", "Position", L::Cargo);
    linha("title genérico é o cargo", "title", L::Cargo);
    // Lower-case, underscore-separated headers are recognised as well.
    linha("minúsculas nome", "first_name", L::Prenome);
    linha("minúsculas sobrenome", "last_name", L::Sobrenome);
    linha("minúsculas empresa", "company", L::Empresa);
    linha("minúsculas telefone", "phone", L::Telefone);
    linha("minúsculas cidade", "city", L::Cidade);
    linha("minúsculas CEP", "zip_code", L::CodigoPostal);
    linha("Outlook pt celular", "Telefone celular", L::Telefone);
    linha("Outlook pt rua comercial 2", "Rua do endereço comercial 2", L::Rua, 0);
    linha("Outlook pt rua residencial 3", "Endereço residencial 3", L::Rua, 1);
    linha("Outlook pt cidade residencial", "Cidade do endereço residencial", L::Cidade, 1);
    linha("Outlook pt CEP residencial", "CEP do endereço residencial", L::CodigoPostal, 1);
    linha("Outlook pt país residencial", "País/Região do endereço residencial", L::Pais, 1);
    linha("ERP razão social", "Razão Social", L::Empresa);
    linha("ERP nome fantasia", "Nome fantasia", L::NomeFantasia);
    linha("ERP logradouro", "Logradouro", L::Rua);
    linha("ERP número", "Número", L::Numero);
    linha("ERP complemento", "Complemento", L::Complemento);
    linha("ERP bairro", "Bairro", L::Bairro);
    linha("ERP município", "Município", L::Cidade);
    linha("ERP e-mail principal", "Email principal", L::Email);
    linha("abreviado org", "org", L::Empresa);
    linha("abreviado p_code", "p_code", L::CodigoPostal);
    // A fax column is deliberately not taken as a phone.
    linha("fax não é telefone", "Fax Number", L::Ignorada);
    linha("desconhecida", "Aniversário", L::Ignorada);
}

void TstImporta::colunasPorCabecalho()
{
    QFETCH(QString, cabecalho);
    // The context holds facts about the whole header. Here both flags come from the row.
    TColunaCsv::TContexto contexto;
    QFETCH(bool, comSobrenome);
    QFETCH(bool, comCargo);
    contexto.ComSobrenome = comSobrenome;
    contexto.ComCargo = comCargo;
    // De classifies a single header text, given the context.
    const TColunaCsv c = TColunaCsv::De(cabecalho, contexto);
    // The role is compared as an int because the data column is an int.
    QTEST(int(c.Funcao), "papel");
    QTEST(c.Grupo, "grupo");
    QTEST(c.Varios, "varios");
}

void TstImporta::resumoContaOQueNaoCoube()
{
    ArquivoCartoes f;
    TArquivoRegistros cartoes;
    cartoes.Vincula(f.Caminho());
    cartoes.AbreOuCria();
    TImportacao imp;
    // This Analisa overload takes a file path. Only analysis runs here, so the counts come from
    // Resumo without anything being written.
    QVERIFY(imp.Analisa(Dados(QStringLiteral("troca/vcard30_foto_grupos.vcf")), cartoes));
    const TResumoImportacao &r = imp.Resumo();
    QCOMPARE(r.Cartoes, 2);
    QCOMPARE(r.Transliterados.Quantidade, 2);
    // Examples take the form "original → fitted".
    QCOMPARE(r.Transliterados.Exemplos.constFirst(), QStringLiteral("Łukasz Nowak → Lukasz Nowak"));
    QCOMPARE(r.Cortados.Quantidade, 1);
    QCOMPARE(r.Removidos.Quantidade, 1); // the note's line break
    QCOMPARE(r.NaoCouberam[TResumoImportacao::SegundoTelefone].Quantidade, 1);
    // Examples of data that did not fit name the card it belonged to.
    QCOMPARE(r.NaoCouberam[TResumoImportacao::SegundoTelefone].Exemplos, QStringList{QStringLiteral("Dmitrij Ivanov")});
    QCOMPARE(r.NaoCouberam[TResumoImportacao::EmailComNota].Quantidade, 1);
    QCOMPARE(r.NaoCouberam[TResumoImportacao::CodigoPostal].Quantidade, 0); // it fits after the city
    QCOMPARE(r.NaoCouberam[TResumoImportacao::Pais].Quantidade, 1);
    QCOMPARE(r.NaoCouberam[TResumoImportacao::Departamento].Quantidade, 1);

    // The same importer is reused. After a second Analisa, Resumo describes only the CSV file.
    QVERIFY(imp.Analisa(Dados(QStringLiteral("troca/google.csv")), cartoes));
    // Header columns that map to the ignored role are listed by their original text.
    QCOMPARE(imp.Resumo().ColunasIgnoradas, (QStringList{"Nickname", "Group Membership", "E-mail 1 - Type",
                                                         "Phone 1 - Type", "Phone 2 - Type", "Address 1 - Type"}));
}

void TstImporta::oQueCabeNoCartao_data()
{
    QTest::addColumn<QByteArray>("vcard");
    QTest::addColumn<QString>("cartao");
    QTest::addColumn<QStringList>("naoCouberam");
    // Wraps the given properties in a vCard 3.0 envelope with CRLF line ends. naoCouberam lists,
    // by name, each kind of data the summary must report as not fitting.
    const auto linha = [](const char *nome, const char *propriedades, const char *cartao,
                          QStringList naoCouberam = {}) {
        QTest::newRow(nome) << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + propriedades + "END:VCARD\r\n"
                            << QString::fromUtf8(cartao) << naoCouberam;
    };
    // The CEP after the city; Brazil itself is not written, another country is when it fits.
    linha("CEP depois da cidade", "FN:Ana\r\nADR:;;Rua Coberta\\, 10;Gramado;RS;95670-000;Brasil\r\n",
          "Ana|Rua Coberta, 10||Gramado - RS 95670-000|||");
    // With no city, the CEP stands alone, and "BR" is not written either.
    linha("CEP sem cidade", "FN:Ana\r\nADR:;;;;;95670-000;BR\r\n", "Ana|||95670-000|||");
    // The city (27 characters) plus " - " fill all 30 characters, so the CEP is reported as not
    // fitting.
    linha("CEP que não cabe", "FN:Ana\r\nADR:;;;Santo Antônio do Descoberto;GO;72900-000;\r\n",
          "Ana|||Santo Antônio do Descoberto - |||", {"CEP"});
    // "Porto 4000-123, Portugal" is 24 characters, so the country is added after a comma.
    linha("país que cabe", "FN:Ana\r\nADR:;;;Porto;;4000-123;Portugal\r\n", "Ana|||Porto 4000-123, Portugal|||");
    // "Warszawa - Mazowieckie 00-001" is 29 characters; adding ", Polska" would make 37, so the
    // country is reported instead.
    linha("país que não cabe", "FN:Ana\r\nADR:;;;Warszawa;Mazowieckie;00-001;Polska\r\n",
          "Ana|||Warszawa - Mazowieckie 00-001|||", {"país"});
    // A street too long for Endereço 1 goes on in Endereço 2, cut at a word.
    linha("rua longa, Endereço 2 livre", "FN:Ana\r\nADR:;;Rua Galvão Bueno\\, 120 - Liberdade;São Paulo;SP;;\r\n",
          "Ana|Rua Galvão Bueno, 120|Liberdade|São Paulo - SP|||");
    // The street's second line joins the moved part in Endereço 2, separated by a comma.
    linha("rua longa, Endereço 2 com espaço", "FN:Ana\r\nADR:;;Rua Galvão Bueno\\, 120 - Liberdade\\nBloco B;;;;\r\n",
          "Ana|Rua Galvão Bueno, 120|Liberdade, Bloco B||||");
    // Endereço 2 is taken by the building name, so Endereço 1 is cut hard at 30 characters, ending
    // in "Liberd".
    linha("rua longa, Endereço 2 cheio",
          "FN:Ana\r\nADR:;;Rua Galvão Bueno\\, 120 - Liberdade\\nEdifício Comendador Franco;;;;\r\n",
          "Ana|Rua Galvão Bueno, 120 - Liberd|Edifício Comendador Franco||||");
    // A 34-character value with no space has nowhere to break, so it is cut at 30 and nothing
    // moves to Endereço 2.
    linha("rua de uma palavra só", "FN:Ana\r\nADR:;;Rua_Galvão_Bueno_120_Liberdade_SP;;;;\r\n",
          "Ana|Rua_Galvão_Bueno_120_Liberdade|||||");
    // TITLE is the job, as a CSV job column is.
    linha("TITLE sem nota", "FN:Ana\r\nTITLE:Gerente\r\n", "Ana||||||Gerente");
    // An e-mail and a title share that field, joined by " - ".
    linha("TITLE depois do e-mail", "FN:Ana\r\nEMAIL:ana@x.br\r\nTITLE:Gerente\r\n", "Ana||||||ana@x.br - Gerente");
    // The 34-character note fills the field up to "e-", leaving no room for the title, so "cargo"
    // is reported.
    linha("TITLE que não cabe", "FN:Ana\r\nNOTE:Cliente desde 2001\\, prefere e-mail\r\nTITLE:Gerente\r\n",
          "Ana||||||Cliente desde 2001, prefere e-", {"cargo"});
    // With no name, the company names the card; an empty FN, as exported, stays empty.
    linha("sem nome, com empresa", "N:;;;;\r\nORG:Padaria Pão Quente;Vendas\r\nTEL:1\r\n",
          "Padaria Pão Quente||||Padaria Pão Quente|1|", {"departamento"});
    // An FN that is present but empty leaves the name empty, yet the company field is still
    // filled.
    linha("FN vazio, com empresa", "FN:\r\nN:;;;;\r\nORG:Padaria Pão Quente\r\n", "||||Padaria Pão Quente||");
}

// What fits in a card is put in; only what does not is listed in the summary.
void TstImporta::oQueCabeNoCartao()
{
    QFETCH(QByteArray, vcard);
    ArquivoCartoes f;
    // The buffer reads the row's own bytes; nothing touches the disk until Grava.
    QBuffer entrada(&vcard);
    entrada.open(QIODevice::ReadOnly);
    Importacao imp(f.Caminho(), &entrada);
    QVERIFY2(imp.analisou, qPrintable(imp.importacao.Erro()));
    QFETCH(QString, cartao);
    // Each row must produce exactly one card.
    QCOMPARE(Linhas(apoio_comum::LeCartoes(f.Caminho())), QStringList{cartao});
    QStringList naoCouberam;
    const TResumoImportacao &resumo = imp.importacao.Resumo();
    // Walks every Sobra kind up to NumeroSobras, collecting the names of those with a nonzero
    // count. The result is compared with the row's list in that order.
    for (int s = 0; s < TResumoImportacao::NumeroSobras; ++s)
        if (resumo.NaoCouberam[size_t(s)].Quantidade > 0)
            naoCouberam << TResumoImportacao::NomeSobra(TResumoImportacao::Sobra(s));
    QTEST(naoCouberam, "naoCouberam");
}

// A note of several lines, cut: the summary shows the 30 characters the card holds.
void TstImporta::resumoMostraOQueSeGuarda()
{
    ArquivoCartoes f;
    // The two escaped line breaks in a row collapse into a single space, giving "9h falar".
    QByteArray vcard("BEGIN:VCARD\r\nFN:Ana\r\nNOTE:Ligar antes das 9h\\n\\nfalar com o setor de compras sobre o "
                     "pedido 4512 e o prazo de entrega das peças\r\nEND:VCARD\r\n");
    QBuffer entrada(&vcard);
    entrada.open(QIODevice::ReadOnly);
    Importacao imp(f.Caminho(), &entrada);
    QVERIFY2(imp.analisou, qPrintable(imp.importacao.Erro()));
    const QString guardado = apoio_comum::LeCartoes(f.Caminho()).constFirst().Observ.Texto();
    // "Ligar antes das 9h falar com o" is exactly 30 characters.
    QCOMPARE(guardado, QStringLiteral("Ligar antes das 9h falar com o"));
    const TResumoImportacao &r = imp.importacao.Resumo();
    // The cut count and the removed count must each give one example, both of the same form.
    for (const TResumoImportacao::TContagem *contagem : {&r.Cortados, &r.Removidos}) {
        QCOMPARE(contagem->Exemplos.size(), 1);
        const QString exemplo = contagem->Exemplos.constFirst();
        // The example ends with the text that was actually stored after the arrow, not with the
        // original.
        QVERIFY2(exemplo.endsWith(QStringLiteral(" → ") + guardado), qPrintable(exemplo));
        // The left side shows the original with its line breaks already collapsed, and longer than
        // the field.
        QVERIFY2(exemplo.startsWith(QStringLiteral("Ligar antes das 9h falar com o setor")), qPrintable(exemplo));
        // Each example is bounded by TamanhoExemplo, however long the original was.
        QVERIFY(exemplo.size() <= TResumoImportacao::TamanhoExemplo);
    }
}

void TstImporta::duplicatasProvaveis()
{
    ArquivoCartoes f;
    // The file holds one live card with name and phone, and one card marked deleted.
    TCartao existente = apoio_comum::CartaoSimples(0, QStringLiteral("Ana Lima"));
    existente.Telef.DefineTexto(QStringLiteral("3333-4444"));
    TCartao excluido = apoio_comum::CartaoSimples(1, QStringLiteral("Rui"), 1);
    apoio_comum::Grava(f.Caminho(), {existente, excluido});
    const QByteArray vcf = "BEGIN:VCARD\r\nFN:ana lima\r\nTEL:3333-4444\r\nEND:VCARD\r\n" // same as a card in the file
                           "BEGIN:VCARD\r\nFN:Rui\r\nEND:VCARD\r\n"                       // only a deleted card has it
                           "BEGIN:VCARD\r\nFN:Bia\r\nTEL:1\r\nEND:VCARD\r\n"
                           "BEGIN:VCARD\r\nFN:Bia\r\nTEL:1\r\nEND:VCARD\r\n"; // same as one before it
    // The same input is imported once without and once with skipping duplicates.
    for (const bool pula : {false, true}) {
        // The file is rewritten on each pass, so both passes start from the same two cards.
        apoio_comum::Grava(f.Caminho(), {existente, excluido});
        QBuffer entrada;
        entrada.setData(vcf);
        entrada.open(QIODevice::ReadOnly);
        Importacao imp(f.Caminho(), &entrada, pula);
        // Both modes count two duplicates: "ana lima" (case differs, same phone) and the second
        // Bia. The Rui that matches only a deleted card is not counted.
        QCOMPARE(imp.importacao.Resumo().Duplicatas.Quantidade, 2);
        // The example uses the incoming spelling, then " — ", then the phone.
        QCOMPARE(imp.importacao.Resumo().Duplicatas.Exemplos.constFirst(), QStringLiteral("ana lima — 3333-4444"));
        // Entries read "number:name:deleted". When skipping, "ana lima" and the second Bia are
        // left out and numbering continues from 2. Otherwise all four are appended.
        QCOMPARE(apoio_comum::Resumo(f.Caminho()),
                 pula ? QStringList({"0:Ana Lima:0", "1:Rui:1", "2:Rui:0", "3:Bia:0"})
                      : QStringList({"0:Ana Lima:0", "1:Rui:1", "2:ana lima:0", "3:Rui:0", "4:Bia:0", "5:Bia:0"}));
    }
}

void TstImporta::vcardDePares_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("cartoes");
    // Encodes text with the default encoder flags, so no byte-order mark is written.
    const auto utf16 = [](const QString &texto, QStringConverter::Encoding codificacao) {
        return QByteArray(QStringEncoder(codificacao).encode(texto));
    };
    // NUL bytes inside a binary photo near the start must not make the file look binary. The blank
    // line after the photo ends it, and the TEL is still read.
    QTest::newRow("NUL de uma foto binária nos primeiros 4 KB")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Souza;Ana\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:\xFF\xD8\xFF\xE0")
               + QByteArray("\0\x10JFIF\0\x01", 8) + "\r\n\r\nTEL:123\r\nEND:VCARD\r\n"
        << QStringList{"Ana Souza|||||123|"};
    // 2000 pairs of a byte and a zero look like UTF-16 text, but the file must still be read as a
    // UTF-8 vCard.
    QTest::newRow("foto cujos zeros parecem UTF-16")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Souza;Ana\r\nPHOTO;ENCODING=BASE64;TYPE=JPEG:")
               + QByteArray("\x01\0", 2).repeated(2000) + "\r\n\r\nTEL:123\r\nEND:VCARD\r\n"
        << QStringList{"Ana Souza|||||123|"};
    // With the street part empty, the extended address serves as the street.
    QTest::newRow("rua vazia, endereço no estendido") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caio\r\nADR;TYPE=HOME:;Rua das Flores\\, 10;;Floripa;SC;;\r\nEND:VCARD\r\n")
                                                      << QStringList{"Caio|Rua das Flores, 10||Floripa - SC|||"};
    // The AGENT's nested card is skipped, including its TEL 2222. The outer card keeps its PREF
    // phone over the WORK one, and the card after it is read normally.
    QTest::newRow("cartão aninhado em AGENT")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Gomes;Rita\r\nTEL;WORK:1111\r\nAGENT:\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Secretária;Ana\r\nTEL:2222\r\nEND:VCARD\r\n"
                      "TEL;HOME;PREF:3333\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Dias;Leo\r\nEND:VCARD\r\n")
        << QStringList{"Rita Gomes|||||3333|", "Leo Dias||||||"};
    // Lone CR ends each line. The folded " dobrada" is unfolded by dropping only the leading
    // space, giving "linhadobrada".
    QTest::newRow("linhas terminadas em CR") << QByteArray(
        "BEGIN:VCARD\rVERSION:3.0\rFN:Ana\rTEL:1\rEND:VCARD\rBEGIN:VCARD\rFN:Bia\rNOTE:linha\r dobrada\rEND:VCARD\r")
                                             << QStringList{"Ana|||||1|", "Bia||||||linhadobrada"};
    const QString vcard = QStringLiteral("BEGIN:VCARD\r\nFN:José\r\nTEL:1\r\nEND:VCARD\r\n");
    // The same card in either UTF-16 byte order, with no BOM, must be detected and decoded.
    QTest::newRow("UTF-16 LE sem BOM") << utf16(vcard, QStringConverter::Utf16LE) << QStringList{"José|||||1|"};
    QTest::newRow("UTF-16 BE sem BOM") << utf16(vcard, QStringConverter::Utf16BE) << QStringList{"José|||||1|"};
    // A semicolon-separated CSV in UTF-16 with no BOM is detected the same way.
    QTest::newRow("CSV em UTF-16 LE sem BOM")
        << utf16(QStringLiteral("Nome;Telefone\r\nJosé;1\r\n"), QStringConverter::Utf16LE)
        << QStringList{"José|||||1|"};
    // A UTF-8 BOM before BEGIN must not spoil the first line.
    QTest::newRow("UTF-8 com BOM") << QByteArray("\xEF\xBB\xBF"
                                                 "BEGIN:VCARD\r\nFN:Ana\r\nEND:VCARD\r\n")
                                   << QStringList{"Ana||||||"};
    // A 4.0 uri phone without the tel: scheme is kept as written.
    QTest::newRow("TEL uri sem o esquema tel:")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kim\r\nTEL;VALUE=uri:+55-41-3333-4444\r\nEND:VCARD\r\n")
        << QStringList{"Kim|||||+55-41-3333-4444|"};
    // A quoted-printable value longer than anything a card holds, cut inside
    // an escape: the text stays UTF-8, and the soft line breaks after the cut
    // are still followed, so the TEL after it is read.
    QByteArray qp = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Reis;Eva\r\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:";
    // 200 soft-broken lines of 12 escapes each give 2400 characters, far beyond the 30 a card
    // holds.
    for (int i = 0; i < 200; ++i)
        qp += QByteArray("=C3=A1").repeated(12) + "=\r\n";
    qp += "fim\r\nTEL:9\r\nEND:VCARD\r\n";
    // As the expected row shows, each escape pair decodes to á. The note keeps 30 of them, and the
    // TEL after the long value is still found.
    QTest::newRow("quoted-printable longo") << qp << QStringList{"Eva Reis|||||9|" + QString(30, u'á')};
    // Names and parameters in any case, a group, quoted parameters holding
    // ";" and ":", an encoding named in lower case.
    QTest::newRow("cabeças variadas") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.fn:Ana Lima\r\n"
        "tel;type=\"work,voice\";x-nota=\"a;b:c\":111\r\nTel;Type=Pref:222\r\n"
        "adr;x-rotulo=\"Rua A; 1\":;;Rua B\\, 2;Curitiba;PR;;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Reis;Eva\r\n"
        "note;encoding=quoted-printable;charset=iso-8859-1:Ol=E1=\r\n mundo\r\nEND:VCARD\r\n")
                                      << QStringList{"Ana Lima|Rua B, 2||Curitiba - PR||222|",
                                                     "Eva Reis||||||Olá mundo"};
    // A group on every line, BEGIN and END too, in any case.
    QTest::newRow("grupo em todas as linhas") << QByteArray(
        "home.BEGIN:VCARD\r\nhome.VERSION:3.0\r\nhome.N:Berger;Meister\r\nhome.FN:Meister Berger\r\n"
        "home.TEL;TYPE=WORK:123\r\nhome.END:VCARD\r\nCasa.begin:vcard\r\ncasa.fn:Ana\r\nCASA.end:vcard\r\n")
                                              << QStringList{"Meister Berger|||||123|", "Ana||||||"};
    // Properties after the nested cards belong to the outer one.
    QTest::newRow("dois cartões aninhados antes do TEL")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Gomes;Rita\r\n"
                      "AGENT:\r\nBEGIN:VCARD\r\nN:Ana\r\nAGENT:\r\nBEGIN:VCARD\r\nN:Bia\r\nEND:VCARD\r\nEND:VCARD\r\n"
                      "AGENT;TYPE=X:BEGIN:VCARD\r\nN:Caio\r\nTEL:2\r\nEND:VCARD\r\n"
                      "AGENT:\r\n\r\nBEGIN:VCARD\r\nN:Davi\r\nEND:VCARD\r\n"
                      "TEL:1\r\nNOTE:fim\r\nEND:VCARD\r\n")
        << QStringList{"Rita Gomes|||||1|fim"};
    // A bare PREF (2.1) or TYPE=PREF (3.0) wins, and the first of two preferred addresses is
    // chosen. In 4.0 the lowest PREF number wins. The chosen address lands in the last field.
    QTest::newRow("e-mail preferido") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nEMAIL;INTERNET:a@x\r\nEMAIL;PREF;INTERNET:b@x\r\n"
        "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\nEMAIL:a@x\r\n"
        "EMAIL;TYPE=INTERNET,PREF:b@x\r\nEMAIL;TYPE=PREF:c@x\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:C\r\nEMAIL;PREF=3:a@x\r\nEMAIL:b@x\r\n"
        "EMAIL;PREF=1:c@x\r\nEMAIL;PREF=2:d@x\r\nEND:VCARD\r\n")
                                      << QStringList{"A||||||b@x", "B||||||b@x", "C||||||c@x"};
    // A card with no properties at all produces no card, so only Ana is written.
    QTest::newRow("cartão sem nenhuma propriedade") << QByteArray(
        "BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Ana\r\nEND:VCARD\r\nBEGIN:VCARD\r\n\r\nEND:VCARD\r\n")
                                                    << QStringList{"Ana||||||"};
    // A blank card as export writes it comes back: its properties are empty.
    QTest::newRow("cartão de propriedades vazias") << QByteArray(
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\r\nN:;;;;\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Ana\r\nEND:VCARD\r\n")
                                                   << QStringList{"||||||", "Ana||||||"};
}

// How peers write what once came in wrong: one contact each, whole.
void TstImporta::vcardDePares()
{
    QFETCH(QByteArray, conteudo);
    ArquivoCartoes f;
    QBuffer entrada(&conteudo);
    entrada.open(QIODevice::ReadOnly);
    Importacao imp(f.Caminho(), &entrada);
    QVERIFY2(imp.analisou, qPrintable(imp.importacao.Erro()));
    // The cards are compared with the row's list, including their order.
    QTEST(Linhas(apoio_comum::LeCartoes(f.Caminho())), "cartoes");
}

// A vCard that cannot be read says so as a vCard, with the line where
// reading stopped, never with the CSV reader's words.
void TstImporta::vcardExplicaAFalha()
{
    ArquivoCartoes f;
    QByteArray soDobra("NOTE:x\r\n BEGIN:VCARD\r\n\r\n");
    QBuffer semCartao(&soDobra);
    semCartao.open(QIODevice::ReadOnly);
    Importacao nenhum(f.Caminho(), &semCartao);
    QVERIFY(!nenhum.analisou);
    QCOMPARE(nenhum.importacao.Erro(), QStringLiteral("O arquivo é um vCard danificado: falta BEGIN:VCARD antes da "
                                                      "linha 1 (NOTE); nenhum cartão foi lido"));

    // The device fails after the first block: five lines of 20 bytes, and more.
    class FalhaNoMeio : public QIODevice
    {
    public:
        // Unbuffered, so each read by the importer reaches readData directly.
        FalhaNoMeio() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
        // Sequential: the importer can neither learn a size nor seek back.
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *dados, qint64 maximo) override
        {
            // Every read after the first fails, with an error string, as a real I/O error would.
            if (m_lidos) {
                setErrorString(QStringLiteral("Input/output error"));
                return -1;
            }
            const QByteArray bloco = "BEGIN:VCARD\r\nFN:Ana\r\nTEL:1\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Bi";
            // Copies no more than the caller asked for.
            memcpy(dados, bloco.constData(), size_t(qMin<qint64>(maximo, bloco.size())));
            m_lidos = true;
            return qMin<qint64>(maximo, bloco.size());
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        bool m_lidos = false;
    };
    FalhaNoMeio falha;
    Importacao interrompida(f.Caminho(), &falha);
    QVERIFY(!interrompida.analisou);
    QCOMPARE(interrompida.importacao.Erro(),
             QStringLiteral("Não foi possível ler o arquivo vCard: a leitura parou na linha 6"));
    // Even the complete first card is not written: nothing reaches the card file when reading
    // fails.
    QVERIFY(apoio_comum::LeCartoes(f.Caminho()).isEmpty());
}

namespace {
// A vCard made as it is read, never held whole: one card with a huge
// unfolded NOTE, then many repeated TEL and NOTE lines, then the preferred TEL.
class VCardGerado : public QIODevice
{
public:
    // Sizes are rounded down. The note is nota >> 16 copies of a 64 KiB block, and the TEL/NOTE
    // pairs come in blocks of 1000. For example, 128 << 20 gives 2048 blocks, and 2'500'000 gives
    // 2500 blocks.
    VCardGerado(qint64 nota, qint64 repeticoes)
    {
        // Each part is a byte block and the number of times to send it. A count of 0 skips the
        // part.
        m_partes = {{"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Gigante\r\nNOTE:", 1},
                    {QByteArray(1 << 16, 'x'), nota >> 16},
                    {"\r\n", 1},
                    {QByteArray("TEL:0000\r\nNOTE:repetida\r\n").repeated(1000), repeticoes / 1000},
                    {"TEL;TYPE=PREF:3333-4444\r\nEND:VCARD\r\n", 1}};
        // Unbuffered, so the device never holds more than one block, plus whatever the caller
        // buffers.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *dados, qint64 maximo) override
    {
        // Moves past parts already sent their full number of times, including parts whose count is
        // 0.
        while (m_parte < m_partes.size() && m_vez >= m_partes[m_parte].second) {
            ++m_parte;
            m_vez = 0;
        }
        // Returning 0 once all parts are sent signals end of input.
        if (m_parte >= m_partes.size())
            return 0;
        const QByteArray &bloco = m_partes[m_parte].first;
        // A single read never crosses from one block into the next.
        const qint64 n = qMin<qint64>(maximo, bloco.size() - m_posicao);
        memcpy(dados, bloco.constData() + m_posicao, size_t(n));
        m_posicao += n;
        // When a block has been sent whole, the position returns to its start and one more
        // repetition is counted.
        if (m_posicao == bloco.size()) {
            m_posicao = 0;
            ++m_vez;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QList<QPair<QByteArray, qint64>> m_partes;
    qsizetype m_parte = 0;
    qint64 m_vez = 0;
    qint64 m_posicao = 0;
};

// ru_maxrss is the peak resident size, which Linux reports in kilobytes. Because a peak never
// falls, the difference from an earlier reading measures growth during the test.
qint64 PicoDeMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}
} // namespace

// 200 MB in one card: memory stays flat, what reaches the card is right,
// and the progress runs while the long line streams by, so Cancel works.
void TstImporta::memoriaLimitadaEProgressoVivo()
{
    PULA_SOB_SANITIZADOR();
    ArquivoCartoes f;
    // Baseline peak taken before the generated input exists.
    const qint64 antes = PicoDeMemoriaKb();
    // 128 MiB of note plus 2.5 million 25-byte TEL/NOTE pairs (62.5 MB) comes to about 200 MB.
    VCardGerado entrada(128 << 20, 2'500'000);
    TArquivoRegistros cartoes;
    cartoes.Vincula(f.Caminho());
    cartoes.AbreOuCria();
    TImportacao imp;
    int relatos = 0;
    // Each progress report is counted, and the callback lets the import go on.
    QVERIFY(imp.Analisa(&entrada, cartoes, [&](qint64, qint64) { return ++relatos > 0; }));
    // The peak may grow by less than 64 MiB, which is half the note alone.
    QVERIFY2(PicoDeMemoriaKb() - antes < 64 * 1024,
             qPrintable(QStringLiteral("%1 KB above rest").arg(PicoDeMemoriaKb() - antes)));
    // More than ten reports, which shows progress was reported while the long input was read.
    QVERIFY2(relatos > 10, qPrintable(QString::number(relatos)));
    QCOMPARE(imp.Grava(cartoes, f.Caminho(), false), 1);
    const TCartao c = apoio_comum::LeCartoes(f.Caminho()).constFirst();
    QCOMPARE(c.Telef.Texto(), QStringLiteral("3333-4444"));
    // The 128 MiB note comes out as its first 30 characters.
    QCOMPARE(c.Observ.Texto(), QString(30, u'x'));
    // The millions of extra TEL lines are counted as one card whose second phone did not fit.
    QCOMPARE(imp.Resumo().NaoCouberam[TResumoImportacao::SegundoTelefone].Quantidade, 1);

    // Cancel inside the long line stops the import with no error to show.
    VCardGerado deNovo(128 << 20, 0);
    // A fresh card-file object on the same path, for the second import.
    TArquivoRegistros outro;
    outro.Vincula(f.Caminho());
    outro.AbreOuCria();
    qint64 parou = 0;
    // The callback refuses once 16 MiB are done, making Analisa return false.
    QVERIFY(!imp.Analisa(&deNovo, outro, [&](qint64 feito, qint64) {
        parou = feito;
        return feito < (16 << 20);
    }));
    // A stop by the user leaves Erro empty, so there is no failure message to show.
    QVERIFY(imp.Erro().isEmpty());
    // The stop happened between 16 and 64 MiB, still inside the 128 MiB note.
    QVERIFY(parou >= 16 << 20 && parou < 64 << 20);
}

// The contacts read on the other thread arrive all and in order, across
// batches; what the reader throws reaches the taker; a stop given at a
// pulse ends the reading; a reader left waiting is stopped when dropped.
void TstImporta::leituraAntecipada()
{
    // Builds a contact whose formatted name is its number, so the order can be checked.
    const auto numerado = [](int n) {
        TContato c;
        c.NomeFormatado = QString::number(n);
        return c;
    };
    const int total = 3000; // across batches
    {
        int lidos = 0;
        // The reader fills one contact per call and returns false at the end of input.
        TLeituraAntecipada a([&](TContato &c) {
            if (lidos == total)
                return false;
            c = numerado(lidos++);
            return true;
        });
        // Inicia starts the reading; Proximo then takes contacts one by one.
        a.Inicia();
        TContato c;
        for (int n = 0; n < total; ++n) {
            // An empty pulse callback: this case never stops the reading.
            QVERIFY(a.Proximo(c, {}));
            QCOMPARE(c.NomeFormatado, QString::number(n));
        }
        // After the last contact, Proximo reports the end of input.
        QVERIFY(!a.Proximo(c, {}));
        a.Termina();
        // Reaching the end of input is not a stop, so Parada stays false.
        QVERIFY(!a.Parada());
    }
    {
        int lidos = 0;
        TLeituraAntecipada a([&](TContato &c) {
            if (lidos == 300)
                throw EErro(QStringLiteral("falha na leitura"));
            c = numerado(lidos++);
            return true;
        });
        a.Inicia();
        TContato c;
        int recebidos = 0;
        // The reader's exception must come out of Proximo on this thread, after the 300 contacts
        // read before it.
        try {
            while (a.Proximo(c, {}))
                ++recebidos;
            QFAIL("the reader's failure was lost");
        } catch (const EErro &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("falha na leitura"));
        }
        QCOMPARE(recebidos, 300);
    }
    {
        // Atomic because the reader increments it on the other thread while the test reads it
        // here.
        std::atomic<int> lidos = 0;
        TLeituraAntecipada a([&](TContato &c) {
            // An endless input, with a pulse every tenth contact.
            if (++lidos % 10 == 0 && !a.Pulso(lidos))
                return false;
            c = numerado(lidos);
            return true;
        });
        a.Inicia();
        TContato c;
        QList<qint64> pulsos;
        // The taker answers false at its third pulse, so pulses arrive at 10, 20 and 30 contacts.
        while (a.Proximo(c, [&](qint64 feito) {
            pulsos << feito;
            return pulsos.size() < 3;
        })) {
        }
        a.Termina();
        // The reading ended by a stop, so Parada is true.
        QVERIFY(a.Parada());
        QCOMPARE(pulsos.size(), 3);
        QCOMPARE(pulsos.constLast(), 30);
        // No contact was read after the refused pulse at 30.
        QCOMPARE(lidos.load(), 30);
    }
    {
        // Never taken past the first: the reader fills its batches and waits.
        TLeituraAntecipada a([&](TContato &c) {
            // Never returns false, so the input has no end.
            c = numerado(1);
            return true;
        });
        a.Inicia();
        TContato c;
        // Only the first contact is taken; the reader is left waiting when the object is dropped
        // at the end of the block.
        QVERIFY(a.Proximo(c, {}));
    }
}

void TstImporta::arquivosRuins_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    // Empty input and input holding only a BOM and blanks give the same message.
    QTest::newRow("vazio") << QByteArray() << "O arquivo está vazio";
    QTest::newRow("só brancos") << QByteArray("\xEF\xBB\xBF \r\n\r\n") << "O arquivo está vazio";
    // A PNG header, with its NUL bytes, is recognised as neither vCard nor CSV.
    QTest::newRow("binário") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                             << "O arquivo não é um arquivo de contatos (vCard ou CSV)";
    // Plain text falls to the CSV reader, whose header has no known column.
    QTest::newRow("texto qualquer") << QByteArray("Lista de compras\npão\nleite\n")
                                    << "Nenhuma coluna conhecida no cabeçalho do arquivo CSV";
    // A calendar is not a vCard, so it too is judged as a CSV header.
    QTest::newRow("vCard sem cartão") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")
                                      << "Nenhuma coluna conhecida no cabeçalho do arquivo CSV";
    // A known header with no rows yields no cards.
    QTest::newRow("só cabeçalho") << QByteArray("Nome;Telefone\r\n") << "Nenhum cartão encontrado no arquivo";
    // vCard lines whose BEGIN was lost are a broken vCard, never a CSV.
    QTest::newRow("vCard sem BEGIN")
        << QByteArray("VERSION:3.0\r\nFN:Meister Berger\r\nTEL:123\r\nEND:VCARD\r\n")
        << "O arquivo é um vCard danificado: falta BEGIN:VCARD antes da linha 1 (VERSION); nenhum cartão foi lido";
    QTest::newRow("vCard agrupado sem BEGIN")
        << QByteArray("\r\nhome.FN:Meister Berger\r\nhome.N:Berger;Meister\r\n")
        << "O arquivo é um vCard danificado: falta BEGIN:VCARD antes da linha 2 (FN); nenhum cartão foi lido";
    // A card with only VERSION produces no card, hence the "no card" message rather than a vCard
    // error.
    QTest::newRow("só um cartão vazio") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n")
                                        << "Nenhum cartão encontrado no arquivo";
}

void TstImporta::arquivosRuins()
{
    QFETCH(QByteArray, conteudo);
    ArquivoCartoes f;
    // The file already holds one card, so the test can show it is left as it was.
    apoio_comum::Grava(f.Caminho(), {apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))});
    const QByteArray antes = apoio_comum::Conteudo(f.Caminho());
    QBuffer entrada(&conteudo);
    entrada.open(QIODevice::ReadOnly);
    Importacao imp(f.Caminho(), &entrada);
    QVERIFY(!imp.analisou);
    QTEST(imp.importacao.Erro(), "mensagem");
    // A rejected input leaves the card file byte for byte as it was.
    QCOMPARE(apoio_comum::Conteudo(f.Caminho()), antes);
}

// A phone's export full of photos: the photos stream by and are not kept.
void TstImporta::fotosGrandesPorStreaming()
{
    ArquivoCartoes f;
    // A real file, so the input is read from disk rather than from memory.
    QTemporaryFile grande;
    QVERIFY(grande.open());
    // A folded photo line is a space, 74 characters and CRLF: 77 bytes. 20000 of them make about
    // 1.5 MB per card, about 31 MB for all 20.
    const QByteArray linhaFoto = ' ' + QByteArray(74, 'A') + "\r\n";
    for (int i = 0; i < 20; ++i) {
        grande.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pessoa " + QByteArray::number(i)
                     + "\r\nPHOTO;ENCODING=b:AAAA\r\n");
        for (int k = 0; k < 20000; ++k) // 1.5 MB of photo per card
            grande.write(linhaFoto);
        grande.write("TEL:" + QByteArray::number(i) + "\r\nEND:VCARD\r\n");
    }
    // Rewinds the file after writing, so the import reads it from the start.
    grande.seek(0);
    Importacao imp(f.Caminho(), &grande);
    QVERIFY(imp.analisou);
    // All 20 cards are written even though their photos are large.
    QCOMPARE(imp.gravados, 20);
    const QList<TCartao> cartoes = apoio_comum::LeCartoes(f.Caminho());
    // The last card's name and phone, which come before and after its photo, are both read.
    QCOMPARE(cartoes.last().Nome.Texto(), QStringLiteral("Pessoa 19"));
    QCOMPARE(cartoes.last().Telef.Texto(), QStringLiteral("19"));
}

void TstImporta::falhaNaGravacaoNaoMudaNada_data()
{
    QTest::addColumn<int>("passo"); // -1: the user stops
    QTest::newRow("parada") << -1;
    QTest::newRow("criação") << int(TArquivoRegistros::Passo::Cria);
    QTest::newRow("dono e modo") << int(TArquivoRegistros::Passo::Identidade);
    QTest::newRow("escrita") << int(TArquivoRegistros::Passo::Escreve);
    QTest::newRow("sincronização") << int(TArquivoRegistros::Passo::Sincroniza);
    QTest::newRow("renomear") << int(TArquivoRegistros::Passo::Renomeia);
}

void TstImporta::falhaNaGravacaoNaoMudaNada()
{
    QFETCH(int, passo);
    ArquivoCartoes f;
    const QString caminho = f.Caminho();
    apoio_comum::Grava(caminho,
                       {apoio_comum::Cartao(0, QStringLiteral("Ana")), apoio_comum::Cartao(1, QStringLiteral("Bia"))});
    const QByteArray antes = apoio_comum::Conteudo(caminho);
    QFile entrada(Dados(QStringLiteral("troca/google.csv")));
    QVERIFY(entrada.open(QIODevice::ReadOnly));
    TArquivoRegistros cartoes;
    cartoes.Vincula(caminho);
    cartoes.AbreOuCria();
    TImportacao imp;
    // Analysis succeeds, so the failure in each row happens only while writing.
    QVERIFY(imp.Analisa(&entrada, cartoes));
    if (passo < 0) {
        // The progress callback refuses once anything is done. Grava then returns -1 and writes
        // nothing.
        QCOMPARE(imp.Grava(cartoes, caminho, false, [](qint64 feito, qint64) { return feito < 1; }), -1);
        // Stopped while reading the input: nothing to write either.
        entrada.seek(0);
        // The first Analisa consumed the file, so it is rewound. A callback that refuses at once
        // makes Analisa return false.
        QVERIFY(!imp.Analisa(&entrada, cartoes, [](qint64, qint64) { return false; }));
    } else {
        // For every file other than the card file (the one Grava writes beside it), the chosen
        // step fails with ENOSPC. Returning 0 lets every other step go on.
        TArquivoRegistros::DefineInjetor([passo, caminho](TArquivoRegistros::Passo p, const QString &arquivo) {
            return int(p) == passo && arquivo != caminho ? ENOSPC : 0;
        });
        // Grava is expected to report the failure with a message.
        QVERIFY(!apoio_comum::Mensagem([&] { imp.Grava(cartoes, caminho, false); }).isEmpty());
    }
    // Closes the card file without reporting an error.
    cartoes.FechaSemErro();
    // The card file keeps its old bytes in every row.
    QCOMPARE(apoio_comum::Conteudo(caminho), antes);
    // No temporary file is left behind in the folder.
    QCOMPARE(QDir(f.pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("CARTOES.TXT")});
}

// The import's spool lives in TMPDIR: when that is no folder, or is full,
// the message names it and says which; the card file is untouched.
void TstImporta::pastaTemporariaRuim()
{
    ArquivoCartoes f;
    const QString caminho = f.Caminho();
    apoio_comum::Grava(caminho, {apoio_comum::Cartao(0, QStringLiteral("Ana"))});
    const QByteArray antes = apoio_comum::Conteudo(caminho);
    // 2000 small cards give the import enough to pass through its spool in TMPDIR.
    QByteArray vcards;
    for (int i = 0; i < 2000; ++i)
        vcards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pessoa " + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    // Opens the existing card file and analyses. The result is ignored, because the failure is
    // read through apoio_comum::Mensagem.
    const auto analisa = [&] {
        QBuffer entrada(&vcards);
        QVERIFY(entrada.open(QIODevice::ReadOnly));
        TArquivoRegistros cartoes;
        cartoes.Vincula(caminho);
        cartoes.AbreExistente();
        TImportacao imp;
        imp.Analisa(&entrada, cartoes);
    };
    // The old TMPDIR is saved. The guard puts it back when the test leaves, even after a failed
    // QCOMPARE returns early.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const auto restaura = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });

    const QString arquivo = f.pasta.filePath(QStringLiteral("arquivo"));
    // A regular file created at that path, to serve as a TMPDIR that is not a folder.
    apoio_comum::Grava(arquivo, {}, "x");
    qputenv("TMPDIR", QFile::encodeName(arquivo));
    // The message names the path and says it is not a folder.
    QCOMPARE(apoio_comum::Mensagem(analisa),
             QStringLiteral("A pasta temporária \"%1\" (TMPDIR) não é uma pasta; a importação precisa dela para "
                            "trabalhar. Nada foi mudado")
                 .arg(arquivo));

    const QString cheia = f.pasta.filePath(QStringLiteral("tmp"));
    // A real folder this time, so the failure must come from the disk filling.
    QVERIFY(QDir().mkpath(cheia));
    qputenv("TMPDIR", QFile::encodeName(cheia));
    // Run with the disk made to fill, the message must name TMPDIR as full.
    QCOMPARE(apoio_comum::MensagemComDiscoCheio(50000, analisa),
             QStringLiteral("Disk full: a pasta temporária \"%1\" (TMPDIR) ficou cheia. Nada foi mudado").arg(cheia));
    // The card file is untouched after a spool failure.
    QCOMPARE(apoio_comum::Conteudo(caminho), antes);
    // The full spool folder is left with no file in it.
    QCOMPARE(QDir(cheia).entryList(QDir::Files), QStringList());
}

// Builds main with a core application, without a GUI, and runs every slot of TstImporta.
QTEST_GUILESS_MAIN(TstImporta)
#include "tst_importa.moc"
