// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite behind organize and purge: key order, renumbering, marks, the
// work file, and that the card file survives any failure or a kill.

#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "storage/TListaChaves.h"
#include "storage/TReescrita.h"
#include "support/ApoioCartoes.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size in bytes of one stored card. Whole-file sizes below are checked as a card count times R, so
// a rewrite that leaves a stale tail or a partial record fails those checks.
constexpr int R = TCartao::TamanhoRegistro;

// Every text field first gets a long filler text. Nome, Telef and fields 1, 2, 3, 4 and 6 are then
// set over it, and the other fields keep the filler. Line-by-line and byte-for-byte comparisons
// therefore cover every field, not only the key.
TCartao Cartao(int numero, const QString &nome, const QString &telef = {}, uint8_t excluido = 0)
{
    TCartao c;
    c.Numero = numero;
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        c.CampoTexto(i).DefineTexto(QStringLiteral("resíduo de um texto mais longo"));
    c.Nome.DefineTexto(nome);
    c.Telef.DefineTexto(telef);
    for (int i : {1, 2, 3, 4, 6})
        c.CampoTexto(i).DefineTexto(QStringLiteral("%1 linha %2").arg(nome).arg(i));
    c.Excluido = excluido;
    // Fixed non-zero alignment bytes, so a test can check that the rewrite copies them rather than
    // zeroing them.
    c.Alinhamento = {0x12, 0x34};
    return c;
}

using apoio_comum::Grava;
using apoio_comum::Resumo;

QByteArray Conteudo(const QString &caminho)
{
    // Passes "<ausente>" to the shared helper as its second argument, so that text stands in when
    // the path does not exist.
    return apoio_comum::Conteudo(caminho, "<ausente>");
}

QList<TCartao> Le(const QString &caminho)
{
    return apoio_comum::LeCartoes(caminho);
}

// Opens the card file the way the main window does and runs one rewrite.
void Reescreve(const QString &caminho, const QString &comando, int campo = TCartao::cNome,
               qint32 janela = TReescrita::JanelaPadrao)
{
    // Only the card file is bound and opened here; the work-file object is handed to TReescrita
    // unbound. A command of "organiza" sorts on `campo`; any other text runs EliminaExcluidos,
    // which takes no field.
    TArquivoRegistros arqCartoes, arqTemp;
    arqCartoes.Vincula(caminho);
    arqCartoes.AbreOuCria();
    TReescrita reescrita(arqCartoes, arqTemp, caminho, janela);
    if (comando == QLatin1String("organiza"))
        reescrita.Organiza(campo);
    else
        reescrita.EliminaExcluidos();
}

QString Falha(const std::function<void()> &f)
{
    // Lets a test compare the message a call produced; "<sem erro>" is handed to the helper as its
    // second argument.
    return apoio_comum::Mensagem(f, QStringLiteral("<sem erro>"));
}

// A large file with a name repeated now and then and every seventh card marked.
QList<TCartao> Grande(int n)
{
    static const char *const nomes[] = {"Ana", "João", "José", "Márcia", "Otávio", "Ângela", "Luís", "Conceição"};
    static const char *const sobrenomes[] = {"Silva", "Simões", "Araújo", "D'Ávila", "Nóbrega", "Peçanha"};
    QList<TCartao> cartoes;
    // Fixed seed 7, so two calls with the same n give byte-identical cards. Tests rely on this to
    // rebuild the original file by calling Grande again.
    QRandomGenerator g(7);
    for (int i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(nomes[g.bounded(8)]) + u' '
                             + QString::fromUtf8(sobrenomes[g.bounded(6)]);
        // Card i is marked with 1 when i % 7 == 3. For n = 2000 that is i = 3, 10, …, 1998, which
        // is (1998 − 3) / 7 + 1 = 286 marked cards; for n = 1000 it is 143.
        cartoes << Cartao(i, nome, QString::number(g.bounded(100000)), i % 7 == 3 ? 1 : 0);
    }
    return cartoes;
}

// Caps the address space at what the process now holds plus `megabytes`.
void LimitaMemoria(int megabytes)
{
    // Without /proc/self/status the function returns and no limit is set.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmSize:")) {
            // "VmSize:" is 7 characters long. The first token after it is the size in kB, and the
            // unit that follows is dropped by split(' ').first().
            const rlim_t kb = linha.mid(7).trimmed().split(' ').first().toULongLong();
            // Converts kB to bytes after adding the headroom. Example: VmSize 200000 kB with 24 MB
            // gives (200000 + 24 × 1024) × 1024 = 229,376,000 bytes.
            const rlim_t limite = (kb + rlim_t(megabytes) * 1024) * 1024;
            struct rlimit r
            {
                // Soft and hard limits are both set, so the process cannot raise the cap again
                // later.
                limite, limite
            };
            ::setrlimit(RLIMIT_AS, &r);
        }
    }
}

} // namespace

class TstReescrita : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and clears any failure injector, so an injected error never
    // reaches the next test.
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }
    void ordemDasChaves_data();
    void ordemDasChaves();
    void ordemIgualAoQCollator();
    void organizaRenumeraEMantemMarcas();
    void organizaArquivosPequenos();
    void organizaEmVariasJanelas();
    void numerosRepetidosNaoPerdemCartoes();
    void eliminaRemoveMarcados_data();
    void eliminaRemoveMarcados();
    void trabalhoQueSobrouESubstituido_data();
    void trabalhoQueSobrouESubstituido();
    void proprioArquivoDeTrabalho_data();
    void proprioArquivoDeTrabalho();
    void registroParcialNoFim_data();
    void registroParcialNoFim();
    void falhaInjetadaPreservaCartoes_data();
    void falhaInjetadaPreservaCartoes();
    void mortoNoMeioDaReescrita_data();
    void mortoNoMeioDaReescrita();
    void trabalhoDoUsuarioNaoESeguido_data();
    void trabalhoDoUsuarioNaoESeguido();
    void identidadeMantida_data();
    void identidadeMantida();
    void cartoesPorLigacaoSimbolica_data();
    void cartoesPorLigacaoSimbolica();
    void ligacoesFisicasRecusadas_data();
    void ligacoesFisicasRecusadas();
    void zeroDentroDoCampo();
    void progressoEParada_data();
    void progressoEParada();
    void memoriaEsgotada_data();
    void memoriaEsgotada();
};

void TstReescrita::ordemDasChaves_data()
{
    QTest::addColumn<QStringList>("esperado");
    // Each row lists keys in their expected sorted order, each as "text {n}". The braces and
    // digits are just more text to compare.
    const auto linha = [](const char *nome, std::initializer_list<const char *> chaves) {
        QStringList l;
        for (const char *c : chaves)
            l << QString::fromUtf8(c);
        QTest::newRow(nome) << l;
    };
    // Digits sort as characters, not as numbers, so "{10}" and "{100}" come before "{2}".
    linha("numero como texto", {"Silva {1}", "Silva {10}", "Silva {100}", "Silva {11}", "Silva {19}", "Silva {2}"});
    linha("prefixo antes", {"Ana {9}", "Ana Maria {2}"});
    linha("vazio, digitos, letras", {" {7}", " {8}", "-x {5}", "10 {1}", "9 {0}", "A {3}"});
    linha("caixa e acento nao decidem", {"Ana {3}", "ana {7}", "Jose {3}", "José {5}"});
    linha("acento ao lado da base", {"Abacate {1}", "Ábaco {2}", "Abade {0}", "Acácia {3}", "Zé {4}"});
    linha("chaves dentro do campo", {"A {2}", "A{1} {0}", "A{1}x {3}", "B}{ {1}"});
    // A trailing second space is compared against "{", so "Ana  {2}" precedes "Ana {1}". Trailing
    // spaces are not trimmed.
    linha("espacos finais contam", {"Ana  {2}", "Ana {1}"});
}

void TstReescrita::ordemDasChaves()
{
    QFETCH(QStringList, esperado);
    TListaChaves lista;
    // Added in reverse and with the middle swapped, so no input order survives by chance.
    QStringList entrada = esperado;
    // For six entries this gives the reversed list, then swaps index 0 with index 3. No expected
    // neighbour stays next to its original one by accident.
    std::reverse(entrada.begin(), entrada.end());
    if (entrada.size() > 2)
        std::swap(entrada[0], entrada[entrada.size() / 2]);
    // The position in `entrada` is passed as the record number. Registro(i) then maps sorted slot
    // i back to that position, which rebuilds the texts in sorted order.
    for (int i = 0; i < entrada.size(); ++i)
        lista.Adiciona(entrada[i], i);
    lista.Ordena();
    QStringList obtido;
    for (qsizetype i = 0; i < lista.Quantidade(); ++i)
        obtido << entrada[lista.Registro(i)];
    QCOMPARE(obtido, esperado);
}

// The byte keys must order exactly as QCollator does in the user's locale.
void TstReescrita::ordemIgualAoQCollator()
{
    // The system locale with case ignored is the reference order. Only the sign of each comparison
    // must agree, not its magnitude.
    QCollator qt(QLocale::system());
    qt.setCaseSensitivity(Qt::CaseInsensitive);
    TListaChaves lista;
    // The alphabet mixes spaces, punctuation, braces, digits, and upper- and lower-case accented
    // letters, the characters whose order differs most between byte order and collation.
    const QString letras = QString::fromUtf8(" -'.,{}0129aAáÁàâãçÇéêíóôõúüºªbBzZ");
    QRandomGenerator g(11);
    const auto aleatoria = [&] {
        QString s;
        for (int n = int(g.bounded(1, 12)); n > 0; --n)
            s += letras[int(g.bounded(letras.size()))];
        // The random number attached by Chave must not change the order relative to the collator,
        // since only the texts are compared with qt.compare.
        return TListaChaves::Chave(s, qint32(g.bounded(1000)));
    };
    const auto sinal = [](int v) { return (v > 0) - (v < 0); };
    // Seed 11 makes all 20000 pairs reproducible. A mismatch prints both strings joined by "|".
    for (int i = 0; i < 20000; ++i) {
        const QString a = aleatoria(), b = aleatoria();
        QVERIFY2(sinal(lista.Compara(a, b)) == sinal(qt.compare(a, b)), qPrintable(a + u'|' + b));
    }
}

void TstReescrita::organizaRenumeraEMantemMarcas()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // Sorted by Telef: "" (Ana), "(21) 555" (Davi), "10" (Bruno), "10" (Fábio), "9" (Carla), "abc"
    // (Edu). Bruno and Fábio tie on "10" and keep their file order, record 1 before record 5.
    QList<TCartao> cartoes = {Cartao(0, "Carla", "9"),          Cartao(1, "Bruno", "10", 1), Cartao(2, "Ana", ""),
                              Cartao(3, "Davi", "(21) 555", 2), Cartao(4, "Edu", "abc"),     Cartao(5, "Fábio", "10")};
    // A length byte above 30, as another program might write it.
    cartoes[4].Observ.Tamanho = 200;
    Grava(caminho, cartoes);
    Reescreve(caminho, QStringLiteral("organiza"), TCartao::cTelef);

    const QList<TCartao> novos = Le(caminho);
    // Each entry reads number:name:mark. Numbers are reassigned 0..5 in the new order, while marks
    // 1 and 2 travel with their cards.
    QCOMPARE(Resumo(novos), QStringList({"0:Ana:0", "1:Davi:2", "2:Bruno:1", "3:Fábio:0", "4:Carla:0", "5:Edu:0"}));
    // origem[i] is the index in `cartoes` of the card that should sit at new position i. Lines and
    // alignment bytes are compared against it.
    const int origem[] = {2, 3, 1, 5, 0, 4};
    for (int i = 0; i < novos.size(); ++i) {
        QCOMPARE(novos[i].Linhas(), cartoes[origem[i]].Linhas());
        QCOMPARE(novos[i].Alinhamento, cartoes[origem[i]].Alinhamento);
    }
    QCOMPARE(int(novos[5].Observ.Tamanho), 30);
    // A successful organize leaves no work file in the directory.
    QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("CARTOES.TMP"))));
}

void TstReescrita::organizaArquivosPequenos()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // An empty card file must stay empty, with no bytes added.
    Grava(caminho, {});
    Reescreve(caminho, QStringLiteral("organiza"));
    QCOMPARE(Conteudo(caminho), QByteArray());

    TCartao unico = Cartao(0, "Único", "1", 1);
    Grava(caminho, {unico});
    // A single card must come back as exactly its own R bytes: number 0 and mark 1 unchanged,
    // whatever field is the key.
    Reescreve(caminho, QStringLiteral("organiza"), TCartao::cObserv);
    QCOMPARE(Conteudo(caminho), QByteArray(unico.ParaBytes().data(), R));
}

// A file too large for one window gives the same result, window by window.
void TstReescrita::organizaEmVariasJanelas()
{
    QTemporaryDir pasta;
    const QString umaJanela = pasta.filePath(QStringLiteral("UMA.TXT"));
    const QString varias = pasta.filePath(QStringLiteral("VARIAS.TXT"));
    // With a window of 1000, 3001 cards take four windows (1000, 1000, 1000, 1). The result must
    // match the default-window run byte for byte.
    const QList<TCartao> cartoes = Grande(3001);
    Grava(umaJanela, cartoes);
    Grava(varias, cartoes);
    Reescreve(umaJanela, QStringLiteral("organiza"), TCartao::cTelef);
    Reescreve(varias, QStringLiteral("organiza"), TCartao::cTelef, 1000);
    QCOMPARE(Conteudo(varias), Conteudo(umaJanela));
    QCOMPARE(Le(varias).size(), 3001);
}

// A file whose numbers do not follow the positions still keeps every card once.
void TstReescrita::numerosRepetidosNaoPerdemCartoes()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // Numbers 1, 1, 0, 99 do not match positions. Organize must keep all four cards, both Anas
    // included, and number them 0..3 by sorted name.
    Grava(caminho, {Cartao(1, "Caio"), Cartao(1, "Ana"), Cartao(0, "Bia"), Cartao(99, "Ana")});
    Reescreve(caminho, QStringLiteral("organiza"));
    QCOMPARE(Resumo(Le(caminho)), QStringList({"0:Ana:0", "1:Ana:0", "2:Bia:0", "3:Caio:0"}));
}

void TstReescrita::eliminaRemoveMarcados_data()
{
    QTest::addColumn<QList<TCartao>>("cartoes");
    QTest::addColumn<QStringList>("esperado");
    // Marks 1 and 2 (and 255 below) all count as marked. The survivors keep their order and are
    // renumbered from 0.
    QTest::newRow("marcas 1 e 2") << QList<TCartao>{Cartao(0, "A"), Cartao(1, "B", {}, 1), Cartao(2, "C"),
                                                    Cartao(3, "D", {}, 2), Cartao(4, "E")}
                                  << QStringList{"0:A:0", "1:C:0", "2:E:0"};
    // With no marks, elimina keeps file order (Z before A); it does not sort.
    QTest::newRow("sem marcas") << QList<TCartao>{Cartao(0, "Z"), Cartao(1, "A")} << QStringList{"0:Z:0", "1:A:0"};
    QTest::newRow("todos marcados") << QList<TCartao>{Cartao(0, "A", {}, 1), Cartao(1, "B", {}, 255)} << QStringList{};
    QTest::newRow("vazio") << QList<TCartao>{} << QStringList{};
}

void TstReescrita::eliminaRemoveMarcados()
{
    QFETCH(QList<TCartao>, cartoes);
    QFETCH(QStringList, esperado);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    Grava(caminho, cartoes);
    Reescreve(caminho, QStringLiteral("elimina"));
    const QList<TCartao> novos = Le(caminho);
    QCOMPARE(Resumo(novos), esperado);
    // The file length must equal survivors × R, so nothing of the longer original may remain past
    // the end.
    QCOMPARE(Conteudo(caminho).size(), esperado.size() * R);
    for (const TCartao &c : novos) {
        // Names are unique within each row, so a match by name finds the card a survivor came
        // from.
        const auto original = std::find_if(cartoes.begin(), cartoes.end(),
                                           [&](const TCartao &o) { return o.Nome.Texto() == c.Nome.Texto(); });
        QCOMPARE(c.Linhas(), original->Linhas());
    }
}

void TstReescrita::trabalhoQueSobrouESubstituido_data()
{
    QTest::addColumn<QString>("comando");
    QTest::newRow("organiza") << QStringLiteral("organiza");
    QTest::newRow("elimina") << QStringLiteral("elimina");
}

// A ".TMP" left by a killed run, longer than the result, goes and is made anew.
void TstReescrita::trabalhoQueSobrouESubstituido()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // A leftover work file of three records, longer than either result, is created before the
    // rewrite. The result must not inherit any of its bytes.
    QVERIFY(apoio_comum::SobraDeExecucaoMorta(pasta.filePath(QStringLiteral("CARTOES.TMP")), QByteArray(3 * R, 'v')));
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    Reescreve(caminho, comando);
    // Organize by name puts Ana (mark 1) before Bia. Elimina drops the marked Ana and keeps Bia as
    // card 0.
    const QStringList esperado = comando == QLatin1String("organiza") ? QStringList{"0:Ana:1", "1:Bia:0"}
                                                                      : QStringList{"0:Bia:0"};
    QCOMPARE(Resumo(Le(caminho)), esperado);
    QCOMPARE(Conteudo(caminho).size(), esperado.size() * R);
}

void TstReescrita::proprioArquivoDeTrabalho_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("porLigacao");
    for (const char *comando : {"organiza", "elimina"}) {
        QTest::addRow("%s, nome .TMP", comando) << QString::fromLatin1(comando) << false;
        QTest::addRow("%s, .TMP ligado ao arquivo", comando) << QString::fromLatin1(comando) << true;
    }
}

// The work file would be the card file itself: stop before touching it.
void TstReescrita::proprioArquivoDeTrabalho()
{
    QFETCH(QString, comando);
    QFETCH(bool, porLigacao);
    QTemporaryDir pasta;
    // The card file's own name ends in .TMP. In the link case AMIGOS.TXT is a symbolic link to it,
    // so the paths differ only as text.
    QString caminho = pasta.filePath(QStringLiteral("AMIGOS.TMP"));
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    if (porLigacao) {
        // Another name for the same file: the paths differ as texts only.
        const QString outro = pasta.filePath(QStringLiteral("AMIGOS.TXT"));
        QVERIFY(QFile::link(caminho, outro));
        caminho = outro;
    }
    const QByteArray antes = Conteudo(caminho);
    QCOMPARE(Falha([&] { Reescreve(caminho, comando); }),
             QStringLiteral("I/O error 16 (Dispositivo ou recurso está ocupado)"));
    QCOMPARE(Conteudo(caminho), antes);
    QCOMPARE(Conteudo(pasta.filePath(QStringLiteral("AMIGOS.TMP"))), antes);
}

void TstReescrita::registroParcialNoFim_data()
{
    trabalhoQueSobrouESubstituido_data();
}

void TstReescrita::registroParcialNoFim()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // The cards are written with 100 'x' bytes passed as Grava's extra argument.
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)}, QByteArray(100, 'x'));
    const QByteArray antes = Conteudo(caminho);
    // The rewrite must stop with the read-past-end message, leaving the card file as it was and no
    // work file behind.
    QCOMPARE(Falha([&] { Reescreve(caminho, comando); }), QStringLiteral("Read beyond end of file"));
    QCOMPARE(Conteudo(caminho), antes);
    QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("CARTOES.TMP"))));
}

void TstReescrita::falhaInjetadaPreservaCartoes_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("passo");
    QTest::addColumn<bool>("noTrabalho"); // the step fails on the work file, else on the card file
    QTest::addColumn<int>("vez");         // which call of that step fails
    QTest::addColumn<int>("erro");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("trocado"); // the failure comes after the new file took the card file's name
    using P = TArquivoRegistros::Passo;
    // Each case names a step, the file it fails on, which matching call fails, the errno returned
    // and the message expected. Every case runs once for each command.
    const struct
    {
        const char *nome;
        P passo;
        bool noTrabalho;
        int vez;
        int erro;
        const char *mensagem;
        bool trocado = false;
    } casos[] = {
        {"cria", P::Cria, true, 1, EACCES, "File access denied"},
        {"primeira leitura", P::Le, false, 1, EIO, "I/O error 5 (Erro de entrada/saída)"},
        {"leitura do meio", P::Le, false, 1500, EIO, "I/O error 5 (Erro de entrada/saída)"},
        {"escrita", P::Escreve, true, 700, ENOSPC, "I/O error 28 (Não há espaço disponível no dispositivo)"},
        {"sincronizacao", P::Sincroniza, true, 1, EIO, "I/O error 5 (Erro de entrada/saída)"},
        {"fecha o trabalho", P::Fecha, true, 1, EIO, "I/O error 5 (Erro de entrada/saída)"},
        {"fecha os cartoes", P::Fecha, false, 1, EIO, "I/O error 5 (Erro de entrada/saída)", true},
        {"renomeia", P::Renomeia, true, 1, EXDEV, "I/O error 18 (Link entre dispositivos inválido)"},
    };
    // Organize reports a total of twice the card count, and this row's failing read on the card
    // file is the 3500th of 2000 cards. It therefore lies past the first 2000 reads, in the read
    // that follows key order.
    QTest::newRow("organiza: leitura em ordem de chave")
        << QStringLiteral("organiza") << int(P::Le) << false << 3500 << EIO
        << QStringLiteral("I/O error 5 (Erro de entrada/saída)") << false;
    // Rows for both commands come from the same table; only the extra organize row above is
    // specific.
    for (const char *comando : {"organiza", "elimina"})
        for (const auto &c : casos)
            QTest::addRow("%s: %s", comando, c.nome) << QString::fromLatin1(comando) << int(c.passo) << c.noTrabalho
                                                     << c.vez << c.erro << QString::fromUtf8(c.mensagem) << c.trocado;
}

void TstReescrita::falhaInjetadaPreservaCartoes()
{
    QFETCH(QString, comando);
    QFETCH(int, passo);
    QFETCH(bool, noTrabalho);
    QFETCH(int, vez);
    QFETCH(int, erro);
    QFETCH(QString, mensagem);
    QFETCH(bool, trocado);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    const QString trabalho = pasta.filePath(QStringLiteral("CARTOES.TMP"));
    Grava(caminho, Grande(2000));
    const QByteArray antes = Conteudo(caminho);

    int chamadas = 0;
    // Only calls matching both the step and the file (work file or card file) are counted. The
    // call numbered `vez` gets `erro`, and every other call gets 0.
    TArquivoRegistros::DefineInjetor([&](TArquivoRegistros::Passo p, const QString &arquivo) {
        if (int(p) != passo || (arquivo == trabalho) != noTrabalho)
            return 0;
        return ++chamadas == vez ? erro : 0;
    });
    QCOMPARE(Falha([&] { Reescreve(caminho, comando); }), mensagem);
    // The count must equal `vez` exactly, so after the failure no further matching call of that
    // step happens.
    QCOMPARE(chamadas, vez);
    TArquivoRegistros::DefineInjetor({});
    // Every failure, even one after the rename, must leave no work file.
    QVERIFY(!QFileInfo::exists(trabalho));
    const int esperados = comando == QLatin1String("organiza") ? 2000 : 2000 - 286;
    // When the failure comes after the new file took the name, the result is the new file. Its
    // count and a last number of count − 1 are checked instead of the old bytes.
    if (trocado) {
        const QList<TCartao> novos = Le(caminho);
        QCOMPARE(novos.size(), esperados);
        QCOMPARE(novos.last().Numero, esperados - 1);
        return;
    }
    QCOMPARE(Conteudo(caminho), antes);

    // The failure leaves nothing locked: the next rewrite goes through.
    Reescreve(caminho, comando);
    QCOMPARE(Le(caminho).size(), esperados);
}

void TstReescrita::mortoNoMeioDaReescrita_data()
{
    trabalhoQueSobrouESubstituido_data();
}

// A run killed at any moment leaves the card file wholly old or wholly new.
void TstReescrita::mortoNoMeioDaReescrita()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    Grava(caminho, Grande(60000));
    const QByteArray velho = Conteudo(caminho);

    // Starts this same test binary with "--reescreve". main sends it to Filho instead of the
    // tests, so it can be killed without killing the test.
    const auto filho = [&] {
        auto processo = std::make_unique<QProcess>();
        processo->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reescreve"), comando, caminho});
        return processo;
    };
    QElapsedTimer relogio;
    relogio.start();
    // An unkilled run gives the new bytes to compare against and a duration used to spread the
    // kill times.
    auto inteiro = filho();
    QVERIFY(inteiro->waitForFinished(60000));
    QCOMPARE(inteiro->exitCode(), 0);
    const qint64 duracao = relogio.elapsed();
    const QByteArray novo = Conteudo(caminho);
    QVERIFY(novo != velho);

    int velhos = 0, novos = 0;
    QRandomGenerator g(3);
    for (int i = 0; i < 10; ++i) {
        {
            // Before each try the card file is restored to the old bytes, so each kill starts from
            // the same input.
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(velho);
        }
        auto processo = filho();
        QVERIFY(processo->waitForStarted());
        // The kill lands anywhere from 0 to duration + 19 ms after start, so late kills may also
        // fall after the run finished. Seed 3 makes the delays reproducible.
        QThread::msleep(g.bounded(quint32(duracao + 20)));
        processo->kill();
        QVERIFY(processo->waitForFinished());
        const QByteArray depois = Conteudo(caminho);
        // Anything other than the complete old file or the complete new file fails the test, with
        // the try number and the size found.
        QVERIFY2(depois == velho || depois == novo,
                 qPrintable(QStringLiteral("tentativa %1: %2 bytes").arg(i).arg(depois.size())));
        (depois == velho ? velhos : novos)++;
    }
    // The counts of old and new results are only reported, not checked, since the timing decides
    // them.
    qInfo("%s: %d old, %d new after a kill (full run %lld ms)", qPrintable(comando), velhos, novos, duracao);
}

void TstReescrita::trabalhoDoUsuarioNaoESeguido_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("ligacao");
    for (const char *comando : {"organiza", "elimina"}) {
        QTest::addRow("%s, .TMP arquivo", comando) << QString::fromLatin1(comando) << false;
        QTest::addRow("%s, .TMP ligado a um arquivo do usuário", comando) << QString::fromLatin1(comando) << true;
    }
}

// A ".TMP" that is the user's file, or a link to one, is not the rewrite's
// to take: it stays as it is, named in the message, what a link points at
// is never written, and the card file is not touched.
void TstReescrita::trabalhoDoUsuarioNaoESeguido()
{
    QFETCH(QString, comando);
    QFETCH(bool, ligacao);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    const QString trabalho = pasta.filePath(QStringLiteral("CARTOES.TMP"));
    const QString doUsuario = pasta.filePath(QStringLiteral("tese.odt"));
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    Grava(doUsuario, {Cartao(0, "Tese")});
    const QByteArray tese = Conteudo(doUsuario);
    const QByteArray cartoes = Conteudo(caminho);
    // Either a symbolic link from CARTOES.TMP to the user's file or a plain file with another card
    // is placed at the work path.
    if (ligacao)
        QVERIFY(QFile::link(doUsuario, trabalho));
    else
        Grava(trabalho, {Cartao(0, "Velho")});
    const QByteArray sobra = Conteudo(trabalho);
    const QString mensagem = apoio_comum::Mensagem([&] { Reescreve(caminho, comando); });
    // The message must name the work path and contain "nada foi alterado". The user's file, the
    // card file and the work path are checked unchanged after it.
    QVERIFY2(mensagem.contains(trabalho) && mensagem.contains(QStringLiteral("nada foi alterado")),
             qPrintable(mensagem));
    QCOMPARE(Conteudo(doUsuario), tese);
    QCOMPARE(Conteudo(caminho), cartoes);
    // A link must still be a link, not replaced by a regular file.
    QCOMPARE(QFileInfo(trabalho).isSymLink(), ligacao);
    QCOMPARE(Conteudo(trabalho), sobra);
}

void TstReescrita::identidadeMantida_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("dono");
    QTest::addColumn<int>("grupo");
    for (const char *comando : {"organiza", "elimina"}) {
        QTest::addRow("%s, 0600 de outro usuário", comando) << QString::fromLatin1(comando) << 0600 << 1234 << 5678;
        QTest::addRow("%s, 0660 do grupo", comando) << QString::fromLatin1(comando) << 0660 << 0 << 100;
    }
}

// Private cards stay private: mode, owner and group survive the rewrite,
// whatever the umask.
void TstReescrita::identidadeMantida()
{
    QFETCH(QString, comando);
    QFETCH(int, modo);
    QFETCH(int, dono);
    QFETCH(int, grupo);
    // chown to another owner needs root, so other users skip the test.
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    const QByteArray nome = QFile::encodeName(caminho);
    QCOMPARE(::chown(nome.constData(), uid_t(dono), gid_t(grupo)), 0);
    QCOMPARE(::chmod(nome.constData(), mode_t(modo)), 0);
    // umask is set to 0 during the rewrite, so any mode that comes out right cannot be credited to
    // the umask; it is restored right after.
    const mode_t umaskAntes = ::umask(0);
    Reescreve(caminho, comando);
    ::umask(umaskAntes);
    struct stat st
    {};
    QCOMPARE(::stat(nome.constData(), &st), 0);
    // Only permission bits (07777) are compared, not the file type.
    QCOMPARE(int(st.st_mode & 07777), modo);
    QCOMPARE(int(st.st_uid), dono);
    QCOMPARE(int(st.st_gid), grupo);
    // After organize the first card is Ana, which proves a rewrite really happened. Elimina keeps
    // Bia first, so that case is exempt.
    QVERIFY(Le(caminho).first().Nome.Texto() != QStringLiteral("Bia") || comando == QLatin1String("elimina"));
}

void TstReescrita::cartoesPorLigacaoSimbolica_data()
{
    trabalhoDoUsuarioNaoESeguido_data();
}

// Through a link the real file is rewritten; the link stays a link, and the
// work file, made beside the real file, is gone.
void TstReescrita::cartoesPorLigacaoSimbolica()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    // The real file sits in a subdirectory and CARTOES.TXT in the top directory is a symbolic link
    // to it.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("dados")));
    const QString real = pasta.filePath(QStringLiteral("dados/AMIGOS.DAT"));
    const QString ligacao = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    Grava(real, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    QVERIFY(QFile::link(real, ligacao));
    Reescreve(ligacao, comando);
    QVERIFY(QFileInfo(ligacao).isSymLink());
    const QStringList esperado = comando == QLatin1String("organiza") ? QStringList{"0:Ana:1", "1:Bia:0"}
                                                                      : QStringList{"0:Bia:0"};
    QCOMPARE(Resumo(Le(real)), esperado);
    // Each directory must list only its own name afterwards: the real file in "dados", the link at
    // the top ("dados" itself is not a file). The work file was removed, wherever it was made.
    QCOMPARE(QDir(pasta.filePath(QStringLiteral("dados"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("AMIGOS.DAT")});
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CARTOES.TXT")});
}

void TstReescrita::ligacoesFisicasRecusadas_data()
{
    trabalhoQueSobrouESubstituido_data();
}

// A rename would leave the other name on the old cards: refused before
// anything is written.
void TstReescrita::ligacoesFisicasRecusadas()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    const QString outro = pasta.filePath(QStringLiteral("COPIA.TXT"));
    Grava(caminho, {Cartao(0, "Bia"), Cartao(1, "Ana", {}, 1)});
    const QByteArray antes = Conteudo(caminho);
    // A second hard link gives the card file two names.
    QCOMPARE(::link(QFile::encodeName(caminho).constData(), QFile::encodeName(outro).constData()), 0);
    const QString mensagem = Falha([&] { Reescreve(caminho, comando); });
    // The rewrite must refuse with a message mentioning "ligações físicas", with both names still
    // present and the bytes unchanged.
    QVERIFY2(mensagem.contains(QStringLiteral("ligações físicas")), qPrintable(mensagem));
    QCOMPARE(Conteudo(caminho), antes);
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("CARTOES.TXT"), QStringLiteral("COPIA.TXT")}));
}

// A 0 byte inside a field (from another writer) is part of the key, not its end.
void TstReescrita::zeroDentroDoCampo()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    QList<TCartao> cartoes;
    for (const QByteArray &nome :
         {QByteArray("AB\0Z", 4), QByteArray("AB\0A", 4), QByteArray("AB"), QByteArray("AB\0", 3)}) {
        TCartao c = Cartao(int(cartoes.size()), QString());
        // The length byte is set directly so zero bytes inside the name count toward it. Observ
        // records the input index, to see where each card went.
        c.Nome.Tamanho = uint8_t(nome.size());
        std::copy(nome.begin(), nome.end(), c.Nome.Bytes.begin());
        c.Observ.DefineTexto(QString::number(cartoes.size()));
        cartoes << c;
    }
    Grava(caminho, cartoes);
    Reescreve(caminho, QStringLiteral("organiza"));
    QStringList origem;
    for (const TCartao &c : Le(caminho))
        origem << c.Observ.Texto();
    // Expected order: "AB" (2) < "AB\0" (3) < "AB\0A" (1) < "AB\0Z" (0). A shorter prefix sorts
    // first, and the zero compares as a byte.
    QCOMPARE(origem, QStringList({"2", "3", "1", "0"}));
}

void TstReescrita::progressoEParada_data()
{
    trabalhoQueSobrouESubstituido_data();
}

// Progress climbs to its total; a stop before the replace leaves the card
// file as it was and no work file.
void TstReescrita::progressoEParada()
{
    QFETCH(QString, comando);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    Grava(caminho, Grande(1000));
    const QByteArray antes = Conteudo(caminho);
    const bool organiza = comando == QLatin1String("organiza");
    // Organize reports twice the card count (2000 for 1000 cards); elimina reports once per card.
    const qint64 total = organiza ? 2000 : 1000;

    // paraEm 0 never stops. total/2 stops midway, and total stops on the last report, which must
    // still come before the replace.
    for (const qint64 paraEm : {qint64(0), total / 2, total}) {
        QList<qint64> passos;
        TArquivoRegistros arqCartoes, arqTemp;
        arqCartoes.Vincula(caminho);
        // AbreExistente opens the card file here, instead of AbreOuCria as in Reescreve.
        arqCartoes.AbreExistente();
        TReescrita reescrita(arqCartoes, arqTemp, caminho);
        const TRelatoProgresso relato = [&](qint64 feito, qint64 t) {
            // A report with any other total returns false and so stops the run. Every report must
            // carry the expected total, or the uninterrupted run fails.
            if (t != total)
                return false;
            passos << feito;
            // Returning false asks the rewrite to stop. With paraEm = 1000 the first report at or
            // above 1000 stops it.
            return paraEm == 0 || feito < paraEm;
        };
        const bool concluida = organiza ? reescrita.Organiza(TCartao::cNome, relato)
                                        : reescrita.EliminaExcluidos(relato);
        QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("CARTOES.TMP"))));
        QVERIFY(std::is_sorted(passos.begin(), passos.end()));
        if (paraEm == 0) {
            QVERIFY(concluida);
            QCOMPARE(passos.last(), total);
            // At least one report per 64 cards, e.g. 2000 / 64 = 31 reports for organize.
            QVERIFY(passos.size() >= total / 64);
            QVERIFY(!arqCartoes.Aberto());
            QVERIFY(Conteudo(caminho) != antes);
            // Same seed, same bytes, so the next iteration starts again from the file in `antes`.
            Grava(caminho, Grande(1000));
        } else {
            QVERIFY(!concluida);
            // Reports come at most 64 cards apart, so the last one heard lies in [paraEm, paraEm +
            // 64), e.g. 1000..1063.
            QVERIFY(passos.last() >= paraEm && passos.last() < paraEm + 64); // heard every 64 cards
            QVERIFY(arqCartoes.Aberto());
            arqCartoes.Fecha();
            QCOMPARE(Conteudo(caminho), antes);
        }
    }
}

void TstReescrita::memoriaEsgotada_data()
{
    QTest::addColumn<int>("megabytes"); // room left above what the process holds at the start
    // Small limits should fail cleanly and large ones should succeed. Rows run in this order
    // against one shared file.
    for (int mb : {4, 24, 48, 96, 400})
        QTest::addRow("%d MB", mb) << mb;
}

// Out of memory during organize: a clear message, the card file untouched,
// no work file, never a crash.
void TstReescrita::memoriaEsgotada()
{
    PULA_SOB_SANITIZADOR();
    QFETCH(int, megabytes);
    // The directory and the 300000 cards are static, so they are built and written once across all
    // rows.
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    static const QList<TCartao> cartoes = Grande(300000);
    if (!QFile::exists(caminho))
        Grava(caminho, cartoes);
    const QByteArray antes = Conteudo(caminho);
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--reescreve"), QStringLiteral("organiza"), caminho, QString::number(megabytes)});
    // The child organizes 300000 cards under the limit within 120 s, and it must exit normally
    // rather than crash.
    QVERIFY(filho.waitForFinished(120000));
    const QString saida = QString::fromUtf8(filho.readAllStandardError()).trimmed();
    QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
    // The stderr text must not contain "bad_alloc" or "temporariamente".
    QVERIFY2(!saida.contains(QStringLiteral("bad_alloc")) && !saida.contains(QStringLiteral("temporariamente")),
             qPrintable(saida));
    QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("CARTOES.TMP"))));
    if (filho.exitCode() == 0) {
        QVERIFY2(megabytes > 24, "organize cannot fit in so little memory");
        QCOMPARE(Le(caminho).size(), cartoes.size());
        // A success sorted the shared file, so it is rewritten from the unsorted cards before the
        // next row.
        Grava(caminho, cartoes);
        return;
    }
    QCOMPARE(filho.exitCode(), 1);
    // A failure must exit with 1 and start with the out-of-memory message, with the card file
    // byte-identical and no work file.
    QVERIFY2(saida.startsWith(QStringLiteral("Memória insuficiente para organizar o arquivo; o arquivo de cartões não "
                                             "foi alterado")),
             qPrintable(saida));
    QCOMPARE(Conteudo(caminho), antes);
    QVERIFY2(megabytes < 400, "organize must fit in 400 MB");
}

// The child of the kill and memory tests: one rewrite, then exit; with a
// fourth argument, under a limit of that many megabytes above its present size.
static int Filho(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // argv[2] is the command, argv[3] the card path, and argv[4], when given, the headroom in
    // megabytes. The limit is applied after QCoreApplication is created, so its allocations are
    // not counted against it.
    if (argc == 5)
        LimitaMemoria(std::atoi(argv[4]));
    // Only EErro is caught; its message goes to stderr and the exit code is 1. Anything else
    // escapes and ends the process abnormally, which the memory test treats as a failure.
    try {
        Reescreve(QString::fromLocal8Bit(argv[3]), QString::fromLatin1(argv[2]));
    } catch (const EErro &e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    // The argument check comes before any test setup, so a child started by the kill or memory
    // tests runs one rewrite and never the test functions.
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--reescreve") == 0)
        return Filho(argc, argv);
    QCoreApplication app(argc, argv);
    TstReescrita teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_reescrita.moc"
