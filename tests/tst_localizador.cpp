// SPDX-License-Identifier: GPL-3.0-or-later
// The searcher on its own: what a text matches in a card file, from where
// the search starts, and how it goes round the file's end.

#include "search/CasamentoCampo.h"
#include "search/TConjuntoBytes.h"
#include "search/TConsultaLocalizacao.h"
#include "search/TDobraPrimaria.h"
#include "search/TFiltroAncora.h"
#include "search/TLocalizadorCartoes.h"
#include "storage/EInOutError.h"
#include "storage/TCartao.h"
#include "support/ApoioCartoes.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Sentido = TLocalizadorCartoes::Sentido;

// Clean cards: the stale bytes the search must pass over are set below.
using apoio_comum::CartaoLimpo;

// Ten cards; each row of the table below names the one it must find.
QByteArray Fixture()
{
    // Fields are given in the order Nome, Ender1, Ender2, Ender3, Empres, Telef, Observ, as the
    // row names of encontra_data show. Only record 1 is deleted.
    QList<TCartao> cartoes;
    cartoes << CartaoLimpo(0, {"João da Silva", "Av. Paulista, 1000", "", "São Paulo - SP", "", "(11) 98765-4321", ""});
    cartoes << CartaoLimpo(1, {"Maria Conceição", "Rua d'Ávila, 12", "", "", "", "", ""}, 1);
    // Stale bytes: "XY" written over "ABCDEFGH" leaves "CDEFGH" behind it;
    // a full Ender1 ending in "abc" lies right before the "def" of Ender2.
    TCartao residuo = CartaoLimpo(2, {"ABCDEFGH", "Rua Muito Comprida Demais, abc", "def início", "", "", "",
                                      "Lote 12-34"});
    // Only the effective text becomes "XY"; the bytes behind it keep what "ABCDEFGH" left, which
    // is the point of the "bytes velhos" rows.
    residuo.Nome.DefineTexto(QStringLiteral("XY"));
    cartoes << residuo;
    cartoes << CartaoLimpo(3, {"Otávio Góis", "", "Bairro Jardim Ipê", "Curitiba - PR", "Padaria Pão Dourado", "",
                               "Cliente desde 1998"});
    // A soft hyphen folds to nothing: "Ca-fé" holds "af".
    // "…" folds to three full stops.
    cartoes << CartaoLimpo(4, {"Hans Straße", "Torre A.…B", "", "", "", "", QStringLiteral("Ca\u00ADfé")});
    // Cards 5 to 9 share the texts "Pessoa" and "Rua Comum", so searches for those depend on the
    // start and direction.
    for (int n = 5; n < 10; ++n)
        cartoes << CartaoLimpo(n, {QStringLiteral("Pessoa %1").arg(n), "Rua Comum", "", "", "", "", ""});
    QByteArray bytes;
    for (const TCartao &c : cartoes)
        bytes += QByteArray(c.ParaBytes().data(), TCartao::TamanhoRegistro);
    return bytes;
}

TResultadoLocalizacao Procura(const QByteArray &bytes, const QString &texto, qint64 inicio, Sentido sentido,
                              qint64 porBloco = 0)
{
    // QBuffer needs a non-const array, so a copy is used and the caller's bytes stay const.
    QByteArray copia = bytes;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    TLocalizadorCartoes localizador(texto);
    // With porBloco 0 the searcher keeps its own default block size.
    if (porBloco > 0)
        localizador.DefineRegistrosPorBloco(porBloco);
    return localizador.Localiza(buffer, inicio, sentido);
}

// A device whose every read fails.
class TDispositivoFalho : public QIODevice
{
public:
    // The device claims ten records, so the searcher tries to read, and every read returns -1 as
    // an error.
    qint64 size() const override { return 10 * TCartao::TamanhoRegistro; }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

class TstLocalizador : public QObject
{
    Q_OBJECT

private slots:
    // The scalar path is switched on by many tests, so it is switched off again after each one.
    void cleanup() { TConjuntoBytes::ForcaEscalar(false); }

    void encontra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("inicio");
        QTest::addColumn<bool>("adiante");
        // The wrap and deleted flags are checked only when a card is expected.
        QTest::addColumn<qint64>("esperado"); // -1: nothing
        QTest::addColumn<bool>("volta");
        QTest::addColumn<bool>("excluido");

        QTest::newRow("sem acento acha acento") << "joao" << 0ll << true << 0ll << false << false;
        QTest::newRow("maiúsculas, cedilha, til; excluído") << "CONCEICAO" << 0ll << true << 1ll << false << true;
        QTest::newRow("apóstrofo e acento") << "avila" << 0ll << true << 1ll << false << true;
        QTest::newRow("parte do campo") << "silv" << 0ll << true << 0ll << false << false;
        QTest::newRow("Ender1") << "rua d'avila" << 0ll << true << 1ll << false << true;
        QTest::newRow("Ender2") << "jardim ipe" << 0ll << true << 3ll << false << false;
        QTest::newRow("Ender3") << "CURITIBA" << 0ll << true << 3ll << false << false;
        QTest::newRow("Empres") << "pão dour" << 0ll << true << 3ll << false << false;
        QTest::newRow("Telef com pontuação") << "98765-43" << 0ll << true << 0ll << false << false;
        QTest::newRow("Telef só dígitos") << "11987" << 0ll << true << 0ll << false << false;
        // The telephone's digits, read without punctuation, are 11987654321. They hold "19", which
        // straddles ") ".
        QTest::newRow("Telef, dígitos de um lado e outro de \") \"") << "19" << 0ll << true << 0ll << false << false;
        QTest::newRow("Observ") << "desde 1998" << 0ll << true << 3ll << false << false;
        QTest::newRow("ß é ss") << "STRASSE" << 0ll << true << 4ll << false << false;
        QTest::newRow("ß sozinho") << "ß" << 0ll << true << 4ll << false << false;
        QTest::newRow("hífen invisível") << "AF" << 0ll << true << 4ll << false << false;
        // Only the stale bytes of record 2 hold "cdef", and its Ender1 and Ender2 hold "abc" and
        // "def"; none of these are found.
        QTest::newRow("bytes velhos não contam") << "cdef" << 0ll << true << -1ll << false << false;
        QTest::newRow("nem dois campos juntos") << "abcdef" << 0ll << true << -1ll << false << false;
        // "Lote 12-34" and "Rua d'Ávila, 12" hold these digits only with marks between them, and
        // that is allowed only in the telephone.
        QTest::newRow("dígitos só no telefone") << "1234" << 0ll << true << -1ll << false << false;
        QTest::newRow("pontuação entre letras fica de fora") << "rua davila" << 0ll << true << 1ll << false << true;
        QTest::newRow("só a segunda marca entre letras") << "torre a...b" << 0ll << true << 4ll << false << false;
        // The ", " in the field stands between a letter and a digit, so it cannot be skipped.
        QTest::newRow("pontuação que não está entre letras conta")
            << "davila12" << 0ll << true << -1ll << false << false;
        // Several words: each anywhere in the card, in any order.
        QTest::newRow("palavras em outra ordem") << "Silva Joao" << 0ll << true << 0ll << false << false;
        QTest::newRow("palavras em campos diferentes")
            << "1998 otavio curitiba" << 0ll << true << 3ll << false << false;
        QTest::newRow("palavras com pontuação no cartão") << "rua davila 12" << 0ll << true << 1ll << false << true;
        // A lone hyphen is no word, so only "joão" and "silva" must be present.
        QTest::newRow("traço não é palavra") << "joão - silva" << 0ll << true << 0ll << false << false;
        QTest::newRow("cada palavra num cartão") << "otavio paulista" << 0ll << true << -1ll << false << false;
        // One word that cannot match makes the whole text fail, though "joao" alone would find
        // record 0.
        QTest::newRow("palavra impossível") << "joao Ωμέγα" << 0ll << true << -1ll << false << false;
        QTest::newRow("palavras, para trás") << "rua pessoa" << 8ll << false << 8ll << false << false;
        QTest::newRow("grupos de um telefone") << "98765 4321" << 0ll << true << 0ll << false << false;
        QTest::newRow("nenhum") << "zebra" << 0ll << true << -1ll << false << false;
        QTest::newRow("letra fora do código") << "Ωμέγα" << 0ll << true << -1ll << false << false;
        // The start record itself is searched: from 7 forward, record 7 matches at once.
        QTest::newRow("começa no próprio") << "pessoa" << 7ll << true << 7ll << false << false;
        QTest::newRow("dá a volta ao fim") << "silva" << 1ll << true << 0ll << true << false;
        QTest::newRow("último cartão") << "pessoa 9" << 0ll << true << 9ll << false << false;
        // Ten records means 10 is past the end. The search goes round and finds record 3.
        QTest::newRow("início além do fim dá a volta") << "otavio" << 10ll << true << 3ll << true << false;
        QTest::newRow("para trás") << "pessoa" << 8ll << false << 8ll << false << false;
        QTest::newRow("para trás sem volta") << "silva" << 3ll << false << 0ll << false << false;
        QTest::newRow("para trás dá a volta") << "otavio" << 2ll << false << 3ll << true << false;
        QTest::newRow("para trás antes do primeiro") << "pessoa" << -1ll << false << 9ll << true << false;
        // A backward start past the end begins at the last card, record 9, and counts as no wrap.
        QTest::newRow("para trás além do fim") << "pessoa" << 50ll << false << 9ll << false << false;
    }

    void encontra()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, inicio);
        QFETCH(bool, adiante);
        QFETCH(qint64, esperado);
        QFETCH(bool, volta);
        QFETCH(bool, excluido);
        const QByteArray bytes = Fixture();
        // Both scan paths, and blocks of one card, three cards and the default.
        for (const bool escalar : {false, true}) {
            TConjuntoBytes::ForcaEscalar(escalar);
            // Each combination must find the same record; with 1 and 3 records per block, matches
            // fall on the edges of blocks.
            for (const qint64 porBloco : {1ll, 3ll, 0ll}) {
                const TResultadoLocalizacao r = Procura(bytes, texto, inicio,
                                                        adiante ? Sentido::Adiante : Sentido::Atras, porBloco);
                const QString onde = QStringLiteral("escalar=%1 porBloco=%2").arg(escalar).arg(porBloco);
                QVERIFY2(r.registro == esperado, qPrintable(onde + QStringLiteral(" achou %1").arg(r.registro)));
                if (esperado >= 0) {
                    QVERIFY2(r.deuVolta == volta, qPrintable(onde));
                    QVERIFY2(r.excluido == excluido, qPrintable(onde));
                }
                // Without a progress callback the search is never cancelled.
                QVERIFY(!r.cancelado);
            }
        }
    }

    // A field's own text against the typed text, with no file: the folded
    // text, and the telephone rule (digits as typed, "+55" optional).
    void casamentoDeUmCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("contemTexto");
        QTest::addColumn<bool>("contemTelefone");

        QTest::newRow("sem acento nem caixa") << "João da Silva"
                                              << "JOAO DA" << true << false;
        QTest::newRow("pontuação entre letras pode faltar") << "Rua d'Ávila, 12"
                                                            << "rua davila" << true << false;
        // The ", " stands before a digit, not between letters, so it must be typed.
        QTest::newRow("pontuação antes de dígito, não") << "Rua d'Ávila, 12"
                                                        << "avila 12" << false << false;
        QTest::newRow("ß dá ss") << "Hans Straße"
                                 << "STRASSE" << true << false;
        // "ß" folds to "ss", and a match may begin at the second "s".
        QTest::newRow("começa na segunda unidade de ß") << "Hans Straße"
                                                        << "se" << true << false;
        QTest::newRow("reticências e ponto") << "Torre A.…B"
                                             << "torre a...b" << true << false;
        QTest::newRow("hífen invisível") << QStringLiteral("Ca\u00ADfé") << "af" << true << false;
        QTest::newRow("letra fora do código") << "Omega"
                                              << "Ωμέγα" << false << false;
        QTest::newRow("campo vazio") << ""
                                     << "a" << false << false;
        // Read as text, the marks differ; read as a telephone, only the digits count, and they
        // match.
        QTest::newRow("telefone com outra pontuação") << "(32) 98111-2233"
                                                      << "32 98111 2233" << false << true;
        QTest::newRow("telefone igual") << "(32) 98111-2233"
                                        << "(32) 98111-2233" << true << true;
        // A "+55" in the typed text may be missing from the field.
        QTest::newRow("+55 que o campo não tem") << "(32) 98111-2233"
                                                 << "+55 32 98111-2233" << false << true;
        QTest::newRow("+55 que o texto não tem") << "+55 (21) 3333-4444"
                                                 << "(21) 3333-4444" << true << true;
        // Without "+", the 55 is just two more digits, which the field lacks.
        QTest::newRow("55 sem + não é código") << "(32) 98111-2233"
                                               << "55 32 98111 2233" << false << false;
        QTest::newRow("outro país") << "(32) 98111-2233"
                                    << "+54 32 98111-2233" << false << false;
        QTest::newRow("um dígito errado") << "(32) 98111-2233"
                                          << "32 98111 2234" << false << false;
        // The letters keep this text from being read as a telephone, though plain text matching
        // finds it.
        QTest::newRow("letras: não é telefone") << "ramal 12 fax 5556"
                                                << "ramal 12" << true << false;
    }

    void casamentoDeUmCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, contemTexto);
        QFETCH(bool, contemTelefone);
        const TDobraPrimaria dobra("pt_BR");
        TShortString30 bytes;
        bytes.DefineTexto(campo);
        // The span covers only the effective length, so stale bytes behind the text cannot take
        // part.
        const std::span<const uint8_t> proprio(reinterpret_cast<const uint8_t *>(bytes.Bytes.data()),
                                               size_t(bytes.TamanhoEfetivo()));
        const TConsultaLocalizacao consulta(texto, dobra);
        QCOMPARE(CampoContemTexto(dobra, consulta, proprio), contemTexto);
        QCOMPARE(CampoContemTelefone(dobra, consulta, proprio), contemTelefone);
    }

    // A card holding exactly the text typed is found in every locale, the
    // contractions of the locale's collation ("ch", "cs", "aa", "l·") too.
    void achaOTextoExatoEmCadaLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("acha");

        QTest::newRow("cs: ch") << QByteArray("cs_CZ") << "Chaves"
                                << "chaves" << true;
        QTest::newRow("sk: ch") << QByteArray("sk_SK") << "Rua Chaves, 12"
                                << "CHAVES" << true;
        QTest::newRow("cy: ch, ll") << QByteArray("cy_GB") << "Llanelli Chaves"
                                    << "llanelli chaves" << true;
        QTest::newRow("hu: cs") << QByteArray("hu_HU") << "Csaba Dzsida"
                                << "csaba dzs" << true;
        QTest::newRow("da: aa") << QByteArray("da_DK") << "Aarhus"
                                << "aarhus" << true;
        QTest::newRow("da: å continua å") << QByteArray("da_DK") << "Århus"
                                          << "århus" << true;
        // Under the Danish fold "å" does not fold to "a", so "arhus" does not find "Århus".
        QTest::newRow("da: a não é å") << QByteArray("da_DK") << "Århus"
                                       << "arhus" << false;
        QTest::newRow("pt: l·l") << QByteArray("pt_BR") << "Col·légio Santa"
                                 << "Col·légio Santa" << true;
        // The middle dot may be left out: "collegio" finds "Col·légio".
        QTest::newRow("pt: l·l sem o ponto") << QByteArray("pt_BR") << "Col·légio Santa"
                                             << "collegio" << true;
        QTest::newRow("es tradicional: ch, ll") << QByteArray("es_ES@collation=traditional") << "Chillán"
                                                << "chillan" << true;
    }

    void achaOTextoExatoEmCadaLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, acha);
        // The fold is built from the row's locale and shared by both scan paths. Only record 1's
        // Ender1 holds the field, so a match can only be record 1.
        const TDobraPrimaria dobra(locale);
        QList<TCartao> cartoes;
        for (int n = 0; n < 3; ++n)
            cartoes << CartaoLimpo(n, {QStringLiteral("Pessoa %1").arg(n), "Rua Comum"});
        cartoes[1].Ender1.DefineTexto(campo);
        QByteArray bytes;
        for (const TCartao &c : cartoes)
            bytes += QByteArray(c.ParaBytes().data(), TCartao::TamanhoRegistro);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        for (const bool escalar : {false, true}) {
            TConjuntoBytes::ForcaEscalar(escalar);
            const auto r = TLocalizadorCartoes(texto, dobra).Localiza(buffer, 0, Sentido::Adiante);
            QCOMPARE(r.registro, acha ? 1 : -1);
        }
    }

    // Any piece of a card's text finds it, in locales with contractions:
    // random texts of the letters those contractions are made of.
    void qualquerPedacoDoTextoAcha()
    {
        const QString letras = QString::fromUtf8("aAåÅcChHsSzZdDlLyY·'- ");
        // The seed is fixed, so every run draws the same fields and pieces.
        QRandomGenerator g(20);
        for (const char *locale : {"cs_CZ", "hu_HU", "da_DK", "cy_GB", "pt_BR"}) {
            const TDobraPrimaria dobra(locale);
            for (int rodada = 0; rodada < 200; ++rodada) {
                QString campo;
                // Each field has 1 to 30 characters drawn from `letras`; bounded's upper limit is
                // exclusive.
                for (int n = int(g.bounded(1, 31)); n > 0; --n)
                    campo += letras[int(g.bounded(letras.size()))];
                const int de = int(g.bounded(campo.size()));
                // The piece starts anywhere in the field and is at least one character long,
                // running at most to the field's end.
                const QString pedaco = campo.mid(de, int(g.bounded(1, campo.size() - de + 1)));
                QByteArray bytes = QByteArray(CartaoLimpo(0, {"", "", "", "", "", "", campo}).ParaBytes().data(),
                                              TCartao::TamanhoRegistro);
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                const auto r = TLocalizadorCartoes(pedaco, dobra).Localiza(buffer, 0, Sentido::Adiante);
                // A piece that folds to nothing (only the ignorable "·" in
                // some collations) finds nothing, rightly.
                if (dobra.DobraConsulta(pedaco).value_or(std::vector<uint8_t>{}).empty())
                    continue;
                QVERIFY2(r.registro == 0,
                         qPrintable(QStringLiteral("%1: \"%2\" in \"%3\"").arg(locale, pedaco, campo)));
            }
        }
    }

    // A text typed as a telephone number matches the Telefone's digits,
    // whatever the spaces and punctuation on either side.
    void telefoneComoSeDigita_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("esperado");

        QTest::newRow("espaços") << "32 98111 2233" << 0ll;
        QTest::newRow("hífen, sem DDD") << "98111-2233" << 0ll;
        QTest::newRow("+55 a mais") << "+55 32 98111-2233" << 0ll;
        QTest::newRow("parênteses e espaço") << "(32) 98111 2233" << 0ll;
        QTest::newRow("pontos e barra") << "32/98111.2233" << 0ll;
        QTest::newRow("+55 também guardado") << "+55 21 3333 4444" << 1ll;
        QTest::newRow("+55 que falta no texto") << "(21) 3333-4444" << 1ll;
        // Without "+" the 55 counts as digits, and 553298111… is on no telephone.
        QTest::newRow("55 sem + conta") << "55 32 98111 2233" << -1ll;
        QTest::newRow("outro país não") << "+54 32 98111-2233" << -1ll;
        QTest::newRow("só +55") << "+55" << 1ll;
        QTest::newRow("um dígito errado") << "32 98111 2234" << -1ll;
        // Typed with a hyphen, the text is read as a telephone, and card 2 has these digits only
        // in Observ; typed with a space, the row below finds them there as plain text.
        QTest::newRow("só no Telefone: Observação") << "5556-8888" << -1ll;
        QTest::newRow("só no Telefone: Endereço") << "777" << -1ll;
        QTest::newRow("texto comum na Observação") << "5556 8888" << 2ll;
        QTest::newRow("letras: texto comum") << "ramal 12" << 2ll;
    }

    void telefoneComoSeDigita()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, esperado);
        // Card 0 holds a telephone without "+55" and card 1 one with it. Card 2 has digits only in
        // Ender1 and Observ, which the telephone rule does not reach.
        const QList<TCartao> cartoes = {CartaoLimpo(0, {"Ana", "", "", "", "", "(32) 98111-2233", ""}),
                                        CartaoLimpo(1, {"Bia", "", "", "", "", "+55 (21) 3333-4444", ""}),
                                        CartaoLimpo(2,
                                                    {"Caio", "Rua 7, 77", "", "", "", "", "fax 5556 8888 ramal 12"})};
        QByteArray bytes;
        for (const TCartao &c : cartoes)
            bytes += QByteArray(c.ParaBytes().data(), TCartao::TamanhoRegistro);
        for (const bool escalar : {false, true}) {
            TConjuntoBytes::ForcaEscalar(escalar);
            QCOMPARE(Procura(bytes, texto, 0, Sentido::Adiante).registro, esperado);
        }
    }

    // Any run of a telephone's digits, typed with other spaces and marks
    // and perhaps "+55" before it, finds the card.
    void telefoneComOutraPontuacaoAcha()
    {
        const QString marcas = QStringLiteral(" ()-./");
        QRandomGenerator g(55);
        // A mark follows a digit one time in three, and it is drawn from `marcas`.
        const auto digito = [&g] { return QChar(u'0' + g.bounded(10)); };
        const auto marca = [&] {
            return g.bounded(3) == 0 ? QString(marcas[int(g.bounded(marcas.size()))]) : QString();
        };
        for (int rodada = 0; rodada < 300; ++rodada) {
            QString telefone, digitos;
            // The telephone grows until it holds at least 28 characters; each step adds one digit
            // and perhaps one mark.
            while (telefone.size() < 28) {
                digitos += digito();
                telefone += digitos.back() + marca();
            }
            // The piece starts one digit before the last at the latest, so it always holds at
            // least two digits.
            const int de = int(g.bounded(digitos.size() - 1));
            const QString pedaco = digitos.mid(de, int(g.bounded(2, digitos.size() - de + 1)));
            // Half the texts start with "+55 ", which the card never stores, so the test also
            // checks that the prefix is optional.
            QString texto = g.bounded(2) ? QStringLiteral("+55 ") : QString();
            for (const QChar c : pedaco)
                texto += c + marca();
            // Other digits after the card, so that the sample has them too.
            const QList<TCartao> cartoes = {CartaoLimpo(0, {"Ana"}),
                                            CartaoLimpo(1, {"Bia", "", "", "", "", telefone, ""}),
                                            CartaoLimpo(2, {"Caio", "Rua 1, 234", "", "", "", "(11) 5678-9012",
                                                            "Sala 56"})};
            QByteArray bytes;
            for (const TCartao &c : cartoes)
                bytes += QByteArray(c.ParaBytes().data(), TCartao::TamanhoRegistro);
            for (const bool escalar : {false, true}) {
                TConjuntoBytes::ForcaEscalar(escalar);
                // Card 1 is found first even when card 2's digits also hold the piece, because the
                // search runs forward from card 0.
                QVERIFY2(Procura(bytes, texto, 0, Sentido::Adiante).registro == 1,
                         qPrintable(QStringLiteral("\"%1\" in \"%2\"").arg(texto, telefone)));
            }
        }
    }

    void arquivoGrandeAchaNoFimENoComeco()
    {
        // Cards spread over many blocks; the text only in the first and the last.
        QByteArray bytes;
        // With seven records per block, 5000 cards span hundreds of blocks.
        const int total = 5000;
        for (int n = 0; n < total; ++n) {
            const QString nome = n == 0           ? QStringLiteral("Ângela Primeira")
                                 : n == total - 1 ? QStringLiteral("Zuleica Derradeira")
                                                  : QStringLiteral("Pessoa Comum %1").arg(n);
            // Every card has "Ângela" in Ender1. "angela prim" is therefore found only where
            // "prim" also matches, which is card 0's name.
            const TCartao c = CartaoLimpo(n, {nome, "Rua Ângela", "", "", "", "(21) 2222-0000", ""});
            bytes += QByteArray(c.ParaBytes().data(), TCartao::TamanhoRegistro);
        }
        // The trailing 100 bytes are shorter than a record, so the "zzz" search below finds
        // nothing.
        bytes += QByteArray(100, 'z'); // a partial record is no card
        QCOMPARE(Procura(bytes, "derradeira", 0, Sentido::Adiante, 7).registro, qint64(total - 1));
        // Starting at 10 forward, card 0 is reached only by going round the end.
        const auto primeira = Procura(bytes, "angela prim", 10, Sentido::Adiante, 7);
        QCOMPARE(primeira.registro, 0);
        QVERIFY(primeira.deuVolta);
        QCOMPARE(Procura(bytes, "angela prim", total - 1, Sentido::Atras, 7).registro, 0);
        QCOMPARE(Procura(bytes, "zzz", 0, Sentido::Adiante, 7).registro, -1);
    }

    void cancelarParaSemAchar()
    {
        QByteArray bytes = Fixture();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TLocalizadorCartoes localizador(QStringLiteral("pessoa 9"));
        localizador.DefineRegistrosPorBloco(2);
        QList<qint64> relatos;
        // The callback gets the records done and the total. It returns true to go on, so at 4 done
        // it stops the search before card 9.
        const auto r = localizador.Localiza(buffer, 0, Sentido::Adiante, [&relatos](qint64 feito, qint64 total) {
            relatos << feito;
            return total == 10 && feito < 4;
        });
        QVERIFY(r.cancelado);
        QVERIFY(!r.Achou());
        // With two records per block, progress is reported at 0, 2 and 4, and no further.
        QCOMPARE(relatos, (QList<qint64>{0, 2, 4}));
    }

    void falhasDoArquivo()
    {
        TDispositivoFalho falho;
        falho.open(QIODevice::ReadOnly);
        const TLocalizadorCartoes localizador(QStringLiteral("joao"));
        // The failing read surfaces as I/O error 5, with the text that apoio_comum::Mensagem gets
        // from the call.
        QCOMPARE(apoio_comum::Mensagem([&] { localizador.Localiza(falho, 0, Sentido::Adiante); }),
                 QStringLiteral("I/O error 5 (Erro de entrada/saída)"));
        QTemporaryDir pasta;
        QCOMPARE(apoio_comum::Mensagem([&] { localizador.Localiza(pasta.filePath("NADA.TXT"), 0, Sentido::Adiante); }),
                 QStringLiteral("File not found"));
        // The path opens the file for reading only.
        const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
        apoio_comum::Grava(caminho, {CartaoLimpo(0, {"Inês Brandão"})});
        // The file is made read-only for its owner, so finding "INES" proves that the path is
        // opened for reading only.
        QFile::setPermissions(caminho, QFileDevice::ReadOwner);
        // "joao" is not on the only card, so nothing is found; the next search, "INES", finds
        // Inês.
        QCOMPARE(localizador.Localiza(caminho, 0, Sentido::Adiante).registro, -1);
        QCOMPARE(TLocalizadorCartoes(QStringLiteral("INES")).Localiza(caminho, 0, Sentido::Adiante).registro, 0);
    }

    void conjuntoDeBytesAchaComoUmByteDeCadaVez()
    {
        // The vector path against the plain one, on sets with few and with
        // more than eight high halves, from every start and to every end.
        QRandomGenerator g(7);
        QByteArray dados(300, Qt::Uninitialized);
        for (char &c : dados)
            c = char(g.bounded(256));
        for (const int tamanho : {1, 2, 5, 17, 40}) {
            TConjuntoBytes conjunto;
            // Random bytes are added until exactly `tamanho` of the 256 values are members; a
            // repeated byte does not change the count.
            while (true) {
                conjunto.Acrescenta(uint8_t(g.bounded(256)));
                int n = 0;
                for (int b = 0; b < 256; ++b)
                    n += conjunto.Contem(uint8_t(b));
                if (n == tamanho)
                    break;
            }
            for (int inicio = 0; inicio < 80; ++inicio) {
                // The ends cover an empty range, a span of 31 bytes, a span of 64 bytes, and the
                // rest of the data, all from each of 80 starts.
                for (const int fim : {inicio, inicio + 31, inicio + 64, int(dados.size())}) {
                    const char *p = dados.constData();
                    // The scalar result is the reference. The vector path must return the same
                    // position, compared as offsets from the data's start.
                    TConjuntoBytes::ForcaEscalar(true);
                    const char *esperado = conjunto.Procura(p + inicio, p + fim);
                    TConjuntoBytes::ForcaEscalar(false);
                    QCOMPARE(conjunto.Procura(p + inicio, p + fim) - p, esperado - p);
                }
            }
        }
    }

    void filtroDeParesComoADefinicao()
    {
        // A byte of the first set followed by one of the next, or a byte of
        // "both"; the last byte passes on the first set alone.
        QRandomGenerator g(11);
        QByteArray dados(400, Qt::Uninitialized);
        for (char &c : dados)
            c = char("abcdeABCDE\xe1\xe9\xad\xdf"[g.bounded(14)]);
        const auto conjunto = [&g](int quantos) {
            TConjuntoBytes c;
            for (int i = 0; i < quantos; ++i)
                c.Acrescenta(uint8_t("abcdeABCDE\xe1\xe9\xad\xdf"[g.bounded(14)]));
            return c;
        };
        for (int rodada = 0; rodada < 20; ++rodada) {
            // The sets are drawn with repeats, so they may hold fewer distinct bytes than asked.
            const TConjuntoBytes primeiro = conjunto(3), seguinte = conjunto(4), ambos = conjunto(1);
            const TFiltroAncora filtro(primeiro, seguinte, ambos);
            const char *p = dados.constData();
            for (const int fim : {int(dados.size()), 33, 40, 1}) {
                for (int inicio = 0; inicio < fim; inicio += 7) {
                    // When no byte qualifies, the expected result is the range's end.
                    const char *esperado = p + fim;
                    for (const char *q = p + inicio; q < p + fim; ++q) {
                        if (primeiro.Contem(uint8_t(*q))
                            && (q + 1 == p + fim || seguinte.Contem(uint8_t(q[1])) || ambos.Contem(uint8_t(*q)))) {
                            esperado = q;
                            break;
                        }
                    }
                    for (const bool escalar : {false, true}) {
                        TConjuntoBytes::ForcaEscalar(escalar);
                        QCOMPARE(filtro.Procura(p + inicio, p + fim) - p, esperado - p);
                    }
                }
            }
        }
    }
};

// No widgets are created, so the searcher needs only a core application.
QTEST_GUILESS_MAIN(TstLocalizador)
#include "tst_localizador.moc"
