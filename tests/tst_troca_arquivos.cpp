// SPDX-License-Identifier: GPL-3.0-or-later
// The files around import and export: inputs that are no regular file,
// work files left by a killed run, names of 246 to 255 bytes, cards holding
// control bytes, long texts fitted into a field and the summary's examples.

#include "exchange/TDecodificadorUtf8.h"
#include "exchange/TExportacao.h"
#include "exchange/TImportacao.h"
#include "exchange/TResumoImportacao.h"
#include "exchange/TTransliteradorWindows1252.h"
#include "storage/TArquivoRegistros.h"
#include "support/ApoioCartoes.h"
#include "support/TArquivoCartoesTemporario.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QList<TCartao> Amostra()
{
    return {apoio_comum::CartaoSimples(0, QStringLiteral("Ana")), apoio_comum::CartaoSimples(1, QStringLiteral("Rui"))};
}

using ArquivoCartoes = TArquivoCartoesTemporario;

void CriaArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY2(arquivo.open(QIODevice::WriteOnly), qPrintable(caminho));
    arquivo.write(conteudo);
}

QStringList Ocultos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A name of `bytes` bytes in UTF-8 made of `parte` repeated, ending in the extension.
QString NomeDeBytes(int bytes, const QString &parte, const QString &extensao)
{
    QString nome;
    while ((nome + parte + extensao).toUtf8().size() <= bytes)
        nome += parte;
    while ((nome + extensao).toUtf8().size() < bytes)
        nome += u'x';
    return nome + extensao;
}

// Imports the file `origem` into the card file `caminho`, as the command does.
QString Importa(const QString &origem, const QString &caminho, qint64 *gravados = nullptr)
{
    TArquivoRegistros cartoes;
    cartoes.Vincula(caminho);
    cartoes.AbreOuCria();
    TImportacao importacao;
    if (!importacao.Analisa(origem, cartoes))
        return importacao.Erro();
    const qint64 n = importacao.Grava(cartoes, caminho, false);
    if (gravados)
        *gravados = n;
    return {};
}

} // namespace

class TstTrocaArquivos : public QObject
{
    Q_OBJECT

private slots:
    void importaSoArquivoComum_data();
    void importaSoArquivoComum();
    void restosDeExportacaoRemovidos();
    void nomesLongos_data();
    void nomesLongos();
    void sobraDaImportacao_data();
    void sobraDaImportacao();
    void importacoesConcorrentes();
    void importacaoGuardaBytesSoltos();
    void controlesExportadosComoEspaco_data();
    void controlesExportadosComoEspaco();
    void textoLongoAjustadoPeloInicio_data();
    void textoLongoAjustadoPeloInicio();
    void exemplosNumaLinha();
    void utf8ComoODecodificadorDoQt();
};

// A FIFO would hold the open for ever; each node is refused without being
// opened, in Portuguese, and the card file is untouched (a hang runs into
// the test's time limit; bench_entradas_hostis times the refusal).
void TstTrocaArquivos::importaSoArquivoComum_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("fila") << "fifo"
                          << "uma fila (FIFO)";
    QTest::newRow("pasta") << "pasta"
                           << "uma pasta";
    QTest::newRow("dispositivo") << "/dev/null"
                                 << "um dispositivo de caracteres";
}

void TstTrocaArquivos::importaSoArquivoComum()
{
    QFETCH(QString, tipo);
    QFETCH(QString, descricao);
    ArquivoCartoes f(Amostra());
    QString origem = tipo;
    if (!tipo.startsWith(u'/')) {
        origem = f.pasta.filePath(QStringLiteral("contatos.vcf"));
        QVERIFY(apoio_comum::CriaNoEspecial(tipo, origem));
    }
    const QByteArray antes = apoio_comum::Conteudo(f.Caminho());
    TImportacao importacao;
    QVERIFY(!importacao.Analisa(origem, f.cartoes));
    QCOMPARE(importacao.Erro(),
             QStringLiteral("\"%1\" não é um arquivo comum (é %2) e não pode ser importado").arg(origem, descricao));
    QCOMPARE(apoio_comum::Conteudo(f.Caminho()), antes);
}

// The work file of an export is ".NAME.cartoes-" and eight letters, locked
// and marked as ours while it is written. At the next export to the same
// name the left-overs of killed runs go; a locked one (an export still
// running), one for another target, names that only look alike and a
// user's file of that very form (not marked) stay.
void TstTrocaArquivos::restosDeExportacaoRemovidos()
{
    ArquivoCartoes f(Amostra());
    const QString destino = f.pasta.filePath(QStringLiteral("contatos.vcf"));
    const QStringList ficam = {QStringLiteral(".contatos.vcf.cartoes-abc"),
                               QStringLiteral(".contatos.vcf.cartoes-ABCDEFGH"),
                               QStringLiteral(".contatos.vcf.cartoes-original"),
                               QStringLiteral(".outro.vcf.cartoes-abcdefgh"),
                               QStringLiteral(".contatos.vcf.cartoes-travadoo")};
    for (const QString &nome : ficam.mid(0, 3))
        CriaArquivo(f.pasta.filePath(nome), "do usuário");
    for (const QString &nome : ficam.mid(3)
                                   + QStringList{QStringLiteral(".contatos.vcf.cartoes-abcdefgh"),
                                                 QStringLiteral(".contatos.vcf.cartoes-zzzzzzzz")})
        QVERIFY(apoio_comum::SobraDeExecucaoMorta(f.pasta.filePath(nome), "resto"));
    const int travado = ::open(QFile::encodeName(f.pasta.filePath(ficam.last())).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(travado >= 0 && ::flock(travado, LOCK_EX) == 0);

    QStringList durante;
    const auto relato = [&](qint64, qint64) {
        durante = Ocultos(f.pasta.path());
        return true;
    };
    QCOMPARE(TExportacao::Exporta(f.cartoes, destino, {}, relato), 2);
    ::close(travado);

    const QRegularExpression forma(QStringLiteral("^\\.contatos\\.vcf\\.cartoes-[a-z]{8}$"));
    QStringList trabalho = durante.filter(forma);
    for (const QString &nome : ficam)
        trabalho.removeAll(nome);
    QCOMPARE(trabalho.size(), 1);
    QStringList esperado = ficam + QStringList{QStringLiteral("CARTOES.TXT"), QStringLiteral("contatos.vcf")};
    esperado.sort();
    QCOMPARE(Ocultos(f.pasta.path()), esperado);
    QVERIFY(apoio_comum::Conteudo(destino).startsWith("BEGIN:VCARD"));
}

// A legal name up to 255 bytes exports and imports; the work files take a
// shorter name and leave nothing behind.
void TstTrocaArquivos::nomesLongos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("246 bytes") << NomeDeBytes(246, QStringLiteral("a"), QStringLiteral(".vcf"));
    QTest::newRow("255 bytes") << NomeDeBytes(255, QStringLiteral("a"), QStringLiteral(".csv"));
    QTest::newRow("255 bytes acentuados") << NomeDeBytes(255, QStringLiteral("ção"), QStringLiteral(".vcf"));
    QTest::newRow("255 bytes em 4 bytes") << NomeDeBytes(255, QStringLiteral("😀"), QStringLiteral(".vcf"));
}

void TstTrocaArquivos::nomesLongos()
{
    QFETCH(QString, nome);
    QCOMPARE(QFile::encodeName(nome).size() >= 246, true);
    ArquivoCartoes f(Amostra());
    const QString destino = f.pasta.filePath(nome);
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = nome.endsWith(QStringLiteral(".csv")) ? TExportacao::Csv : TExportacao::VCard;
    // A left-over of the same long target is found under the shortened name.
    QStringList durante;
    QCOMPARE(TExportacao::Exporta(f.cartoes, destino, opcoes,
                                  [&](qint64, qint64) {
                                      durante = Ocultos(f.pasta.path());
                                      return true;
                                  }),
             2);
    durante.removeAll(QStringLiteral("CARTOES.TXT"));
    QCOMPARE(durante.size(), 1);
    const QString resto = f.pasta.filePath(durante.first().chopped(8) + QStringLiteral("abcdefgh"));
    QVERIFY(apoio_comum::SobraDeExecucaoMorta(resto, "resto"));
    QCOMPARE(TExportacao::Exporta(f.cartoes, destino, opcoes), 2);
    QCOMPARE(Ocultos(f.pasta.path()), (QStringList{QStringLiteral("CARTOES.TXT"), nome}));
    f.cartoes.Fecha();

    // The export imported into a card file whose name is as long.
    const QString cartoes = f.pasta.filePath(NomeDeBytes(255, QStringLiteral("b"), QStringLiteral(".TXT")));
    qint64 gravados = 0;
    QCOMPARE(Importa(destino, cartoes, &gravados), QString());
    QCOMPARE(gravados, 2);
    QCOMPARE(apoio_comum::Resumo(cartoes), (QStringList{QStringLiteral("0:Ana:0"), QStringLiteral("1:Rui:0")}));
}

// A killed import leaves CARTOES.TMP; the next import takes it away.
void TstTrocaArquivos::sobraDaImportacao_data()
{
    QTest::addColumn<QString>("sobra");
    QTest::newRow("de uma execução morta") << "morta";
    QTest::newRow("anotações do usuário") << "usuario";
    QTest::newRow("a própria origem") << "origem";
}

// "CARTOES.TMP" beside the card file is removed only when a killed run of
// this program left it; the user's file of that name, even the very file
// being imported, stays and is named, and the card file is not touched.
void TstTrocaArquivos::sobraDaImportacao()
{
    QFETCH(QString, sobra);
    ArquivoCartoes f(Amostra());
    f.cartoes.Fecha();
    const QString tmp = f.pasta.filePath(QStringLiteral("CARTOES.TMP"));
    const QByteArray vcard("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n");
    QString origem = f.pasta.filePath(QStringLiteral("novo.vcf"));
    if (sobra == QStringLiteral("origem"))
        origem = tmp;
    CriaArquivo(origem, vcard);
    if (sobra == QStringLiteral("morta"))
        QVERIFY(apoio_comum::SobraDeExecucaoMorta(tmp, QByteArray(4096, 'x')));
    else if (sobra == QStringLiteral("usuario"))
        CriaArquivo(tmp, "lembretes");
    const QByteArray tmpAntes = apoio_comum::Conteudo(tmp);
    const QByteArray antes = apoio_comum::Conteudo(f.Caminho());
    const QString mensagem = apoio_comum::Mensagem([&] { QCOMPARE(Importa(origem, f.Caminho()), QString()); });
    if (sobra == QStringLiteral("morta")) {
        QCOMPARE(mensagem, QString());
        QCOMPARE(Ocultos(f.pasta.path()), (QStringList{QStringLiteral("CARTOES.TXT"), QStringLiteral("novo.vcf")}));
        QCOMPARE(apoio_comum::Resumo(f.Caminho()).last(), QStringLiteral("2:Eva:0"));
    } else {
        QVERIFY2(mensagem.contains(tmp) && mensagem.contains(QStringLiteral("não foi feito pelo Cartões")),
                 qPrintable(mensagem));
        QCOMPARE(apoio_comum::Conteudo(tmp), tmpAntes);
        QCOMPARE(apoio_comum::Conteudo(f.Caminho()), antes);
    }
}

// Two imports into one card file: the second opened the file just before
// the first renamed its result over it. Its lock must not be taken on the
// old, replaced file, or its own result would drop the first's cards.
void TstTrocaArquivos::importacoesConcorrentes()
{
    ArquivoCartoes f(Amostra());
    f.cartoes.Fecha();
    const QString origem = f.pasta.filePath(QStringLiteral("novo.vcf"));
    CriaArquivo(origem, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n");
    bool primeira = true;
    TArquivoRegistros::DefinePausaAposTrava([&](const QString &caminho) {
        if (!primeira || caminho != f.Caminho())
            return;
        primeira = false;
        // The first import ends now: its result takes the name.
        const QString aparte = f.pasta.filePath(QStringLiteral("resultado"));
        apoio_comum::Grava(aparte, Amostra() << apoio_comum::CartaoSimples(2, QStringLiteral("Ivo")));
        QCOMPARE(::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(f.Caminho()).constData()), 0);
    });
    const auto solta = qScopeGuard([] { TArquivoRegistros::DefinePausaAposTrava({}); });
    QCOMPARE(Importa(origem, f.Caminho()), QString());
    QVERIFY(!primeira);
    QCOMPARE(apoio_comum::Resumo(f.Caminho()), (QStringList{QStringLiteral("0:Ana:0"), QStringLiteral("1:Rui:0"),
                                                            QStringLiteral("2:Ivo:0"), QStringLiteral("3:Eva:0")}));
}

// The import writes whole cards only: the stray bytes after the last one
// are kept beside the card file first.
void TstTrocaArquivos::importacaoGuardaBytesSoltos()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    QVERIFY(apoio_comum::GravaCartoes(caminho, Amostra(), "resto da nota"));
    const QString origem = pasta.filePath(QStringLiteral("novo.vcf"));
    CriaArquivo(origem, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n");
    QCOMPARE(Importa(origem, caminho), QString());
    QCOMPARE(apoio_comum::Resumo(caminho), (QStringList{"0:Ana:0", "1:Rui:0", "2:Eva:0"}));
    QCOMPARE(apoio_comum::Conteudo(caminho + QStringLiteral(".sobra")), QByteArray("resto da nota"));
}

// NUL, bell, escape, DEL and a code the code page leaves unassigned go out
// as the spaces the slot shows, in every field and both formats, and the
// export reads back whole.
void TstTrocaArquivos::controlesExportadosComoEspaco_data()
{
    QTest::addColumn<int>("formato");
    QTest::newRow("vCard") << int(TExportacao::VCard);
    QTest::newRow("CSV") << int(TExportacao::Csv);
}

void TstTrocaArquivos::controlesExportadosComoEspaco()
{
    QFETCH(int, formato);
    TCartao sujo = apoio_comum::CartaoSimples(0, QString());
    TCartao limpo = sujo;
    const QByteArray bruto("Ana\0Lu\x07z\x1b"
                           "B\x7f"
                           "C\x81"
                           "D",
                           14);
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        TShortString30 &texto = sujo.CampoTexto(campo);
        texto.Tamanho = uint8_t(bruto.size());
        std::copy(bruto.begin(), bruto.end(), texto.Bytes.begin());
        limpo.CampoTexto(campo).DefineTexto(QStringLiteral("Ana Lu z B C D"));
    }
    ArquivoCartoes f({sujo, apoio_comum::CartaoSimples(1, QStringLiteral("Rui"))});
    const QString destino = f.pasta.filePath(formato == TExportacao::VCard ? QStringLiteral("c.vcf")
                                                                           : QStringLiteral("c.csv"));
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = TExportacao::Formato(formato);
    QCOMPARE(TExportacao::Exporta(f.cartoes, destino, opcoes), 2);
    f.cartoes.Fecha();

    const QByteArray saida = apoio_comum::Conteudo(destino);
    for (const char c : saida)
        QVERIFY2(uchar(c) >= 0x20 || c == '\r' || c == '\n', qPrintable(QString::number(uchar(c), 16)));
    const QString novo = f.pasta.filePath(QStringLiteral("NOVO.TXT"));
    QCOMPARE(Importa(destino, novo), QString());
    const QList<TCartao> lidos = apoio_comum::LeCartoes(novo);
    QCOMPARE(lidos.size(), 2);
    QCOMPARE(lidos.at(0).Linhas(), limpo.Linhas());
    QCOMPARE(lidos.at(1).Nome.Texto(), QStringLiteral("Rui"));
}

// Only the start of a long text is fitted, with the same result as for the
// start alone. A text transliterated whole took minutes; its time is a
// figure of bench_entradas_hostis.
void TstTrocaArquivos::textoLongoAjustadoPeloInicio_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("resto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("chinês") << QStringLiteral("北京市朝阳区建国路八十八号") << QStringLiteral("中文笔记很长")
                            << QString();
    QTest::newRow("cirílico") << QStringLiteral("Москва, Тверская улица") << QStringLiteral("заметка ") << QString();
    QTest::newRow("latino e emoji") << QStringLiteral("Observação 😀 longa") << QStringLiteral("texto 😀 ") << QString();
    // Blocks of nothing storable are read on until the field fills.
    QTest::newRow("emojis e depois texto") << QString() << QStringLiteral("😀") << QStringLiteral("Ana Lima");
}

void TstTrocaArquivos::textoLongoAjustadoPeloInicio()
{
    QFETCH(QString, inicio);
    QFETCH(QString, resto);
    QFETCH(QString, esperado);
    const TTransliteradorWindows1252 ajuste;
    QString longo = inicio;
    while (longo.size() < 1000000)
        longo += resto;
    longo += esperado;
    const TTransliteradorWindows1252::TResultado r = ajuste.Ajusta(longo);
    if (esperado.isEmpty()) {
        QCOMPARE(r.Texto, ajuste.Ajusta(longo.left(200)).Texto);
        QCOMPARE(r.Texto.size(), TShortString30::Capacidade);
        QVERIFY(r.Cortado);
    } else {
        QCOMPARE(r.Texto, esperado);
        QVERIFY(r.Removido && !r.Cortado);
    }
}

// A field of megabytes or of many lines shows as one line of a sane length.
void TstTrocaArquivos::exemplosNumaLinha()
{
    TResumoImportacao resumo;
    resumo.Cartoes = 1;
    const QString enorme = QStringLiteral("linha 1\nlinha 2\r\n\t") + QString(5000000, u'x');
    resumo.Cortados.Conta(enorme);
    resumo.Cortados.Conta(QStringLiteral("Curto"));
    resumo.ColunasIgnoradas << enorme;
    resumo.Avisos << enorme;
    const QStringList linhas = resumo.Linhas();
    for (const QString &linha : linhas) {
        QVERIFY2(linha.size() <= 4 + 30 + TResumoImportacao::TamanhoExemplo, qPrintable(linha.left(120)));
        QVERIFY(!linha.contains(u'\n') && !linha.contains(u'\r') && !linha.contains(u'\t'));
    }
    QVERIFY(linhas.contains(QStringLiteral("    linha 1 linha 2   ")
                            + QString(TResumoImportacao::TamanhoExemplo - 19, u'x') + u'…'));
    QVERIFY(linhas.contains(QStringLiteral("    Curto")));
}

// The import's own UTF-8 decoder against Qt's, on every sequence of one to
// three bytes (each lead byte with each pair after it), four-byte ones at
// their limits, and byte-order marks: the same refusals, the same text.
void TstTrocaArquivos::utf8ComoODecodificadorDoQt()
{
    int diferencas = 0;
    QByteArray primeira;
    const auto compara = [&](QByteArrayView bytes) {
        QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString esperado = qt.decode(bytes);
        QString texto;
        const bool valido = TDecodificadorUtf8::Decodifica(bytes, texto);
        if (valido != !qt.hasError() || (valido && texto != esperado)) {
            if (diferencas++ == 0)
                primeira = bytes.toByteArray().toHex(' ');
        }
    };
    unsigned char b[4];
    const auto vista = [&b](int n) { return QByteArrayView(reinterpret_cast<const char *>(b), n); };
    for (int x = 0; x < 256; ++x) {
        b[0] = uchar(x);
        compara(vista(1));
        for (int y = 0; y < 256; ++y) {
            b[1] = uchar(y);
            compara(vista(2));
            if (x >= 0xC0)
                for (int z = 0; z < 256; ++z) {
                    b[2] = uchar(z);
                    compara(vista(3));
                }
        }
    }
    const int limites[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF};
    for (int x = 0xF0; x <= 0xF7; ++x)
        for (const int y : limites)
            for (const int z : limites)
                for (const int w : limites) {
                    b[0] = uchar(x), b[1] = uchar(y), b[2] = uchar(z), b[3] = uchar(w);
                    compara(vista(4));
                }
    for (const char *texto : {"\xEF\xBB\xBF",
                              "\xEF\xBB\xBF"
                              "Ana",
                              "Ana\xEF\xBB\xBF", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF\x80",
                              "Jo\xC3\xA3o \xF0\x9F\x98\x80", "\xEF\xBF\xBE"})
        compara(texto);
    QVERIFY2(diferencas == 0,
             qPrintable(QStringLiteral("%1 diferenças, a primeira em %2").arg(diferencas).arg(primeira)));
}

QTEST_GUILESS_MAIN(TstTrocaArquivos)
#include "tst_troca_arquivos.moc"
