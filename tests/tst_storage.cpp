#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using apoio_comum::Grava;
using apoio_comum::Mensagem;

TCartao cartao(int numero, const QString &nome, uint8_t excluido = 0)
{
    return apoio_comum::CartaoSimples(numero, nome, excluido);
}

QByteArray conteudo(const QString &caminho)
{
    return apoio_comum::Conteudo(caminho, {});
}
} // namespace

class TstStorage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }

    void codecLayoutLittleEndian()
    {
        TCartao c = cartao(0x01020304, QStringLiteral("Zé"), 1);
        c.Telef.DefineTexto(QStringLiteral("€5"));
        c.Alinhamento = {0xAB, 0xCD};
        const TCartao::Bytes b = c.ParaBytes();
        QCOMPARE(QByteArray(b.data(), 4), QByteArray("\x04\x03\x02\x01", 4));
        QCOMPARE(QByteArray(b.data() + 4, 3), QByteArray("\x02Z\xE9", 3)); // Windows-1252 é
        QCOMPARE(QByteArray(b.data() + 159, 3), QByteArray("\x02\x80" "5", 3)); // € is 0x80
        QCOMPARE(uint8_t(b[221]), uint8_t(1));
        QCOMPARE(uint8_t(b[222]), uint8_t(0xAB));
        QCOMPARE(uint8_t(b[223]), uint8_t(0xCD));

        const TCartao d = TCartao::DeBytes(b.data());
        QCOMPARE(d.Numero, 0x01020304);
        QCOMPARE(d.Nome.Texto(), QStringLiteral("Zé"));
        QCOMPARE(d.Telef.Texto(), QStringLiteral("€5"));
        QCOMPARE(d.ParaBytes(), b);
    }

    void textoCortadoEResiduo_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("shorter keeps the tail") << "ABCDEFGH" << "XY" << 2 << QByteArray("XYCDEFGH");
        QTest::newRow("exactly 30") << "" << QString(30, u'a') << 30 << QByteArray(30, 'a');
        QTest::newRow("31 cut to 30") << "" << QString(31, u'b') << 30 << QByteArray(30, 'b');
        QTest::newRow("accented count as one") << "" << QString(30, u'ç') + u'x' << 30 << QByteArray(30, '\xE7');
    }

    void textoCortadoEResiduo()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(int, tamanho);
        QFETCH(QByteArray, bytes);
        TShortString30 s;
        s.DefineTexto(antes);
        s.DefineTexto(depois);
        QCOMPARE(int(s.Tamanho), tamanho);
        QCOMPARE(QByteArray(s.Bytes.data(), bytes.size()), bytes);
        QCOMPARE(s.Texto(), depois.left(30));
    }

    void leituraTolerante()
    {
        TCartao::Bytes b{};
        b[4] = char(200); // a length above 30 reads as 30
        for (int i = 0; i < 30; ++i)
            b[5 + i] = 'q';
        b[221] = 2; // any non-zero mark is deleted
        const TCartao c = TCartao::DeBytes(b.data());
        QCOMPARE(c.Nome.Texto(), QString(30, u'q'));
        QVERIFY(c.EstaExcluido());
        QCOMPARE(c.ParaBytes(), b); // written back as read
    }

    void nomeTrabalho_data()
    {
        QTest::addColumn<QString>("cartoes");
        QTest::addColumn<QString>("trabalho");
        QTest::newRow("extension") << "/a/CARTOES.TXT" << "/a/CARTOES.TMP";
        // Four characters go whatever they are: CARTOES loses "TOES".
        QTest::newRow("no extension") << "/a/CARTOES" << "/a/CAR.TMP";
        QTest::newRow("five characters") << "/a/X.TXT" << "/a/X.TMP";
        QTest::newRow("four characters stay") << "/a/ABCD" << "/a/ABCD.TMP";
        QTest::newRow("short name stays in folder") << "/a/AB" << "/a/AB.TMP";
        QTest::newRow("relative") << "AB" << "AB.TMP";
    }

    void nomeTrabalho()
    {
        QFETCH(QString, cartoes);
        QFETCH(QString, trabalho);
        QCOMPARE(NomeTrabalho(cartoes, QStringLiteral(".TMP")), trabalho);
    }

    void arquivoVazioETamanhos()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        QVERIFY(arq.AbreOuCria()); // created
        QCOMPARE(arq.Tamanho(), 0);
        arq.Posiciona(0);
        QVERIFY(arq.NoFim());
        arq.Fecha();

        Grava(caminho, {cartao(0, "A"), cartao(1, "B")}, QByteArray(100, 'x'));
        QVERIFY(!arq.AbreOuCria());
        QCOMPARE(arq.Tamanho(), 2);
        arq.Posiciona(1);
        TCartao c;
        arq.Le(c);
        QCOMPARE(c.Nome.Texto(), QStringLiteral("B"));
        QVERIFY(arq.NoFim()); // a partial record is no record to walk to
        QCOMPARE(arq.TamanhoEmBytes(), 2 * 224 + 100);
        QCOMPARE(Mensagem([&] { arq.Le(c); }), QStringLiteral("Read beyond end of file"));
        QCOMPARE(Mensagem([&] { arq.Posiciona(-1); }), QStringLiteral("I/O error 22 (Argumento inválido)"));
        arq.Fecha();
    }

    void escritaEAcrescimo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A"), cartao(1, "B")});
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        arq.AbreOuCria();
        arq.Posiciona(1);
        arq.Escreve(cartao(1, "Beto"));
        arq.Posiciona(arq.Tamanho());
        for (int i = 2; i < 2000; ++i) // crosses the gathering buffer
            arq.Escreve(cartao(i, QString::number(i)));
        QCOMPARE(arq.Tamanho(), 2000);
        arq.Posiciona(1999);
        TCartao c;
        arq.Le(c);
        QCOMPARE(c.Numero, 1999);
        arq.Fecha();
        const QByteArray bytes = conteudo(caminho);
        QCOMPARE(bytes.size(), 2000 * 224);
        QCOMPARE(TCartao::DeBytes(bytes.constData() + 224).Nome.Texto(), QStringLiteral("Beto"));
        QCOMPARE(TCartao::DeBytes(bytes.constData() + 1500 * 224).Numero, 1500);
    }

    void abreOuCriaNuncaTrunca()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        QFile::setPermissions(caminho, QFile::ReadOwner);
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        const QString msg = Mensagem([&] { arq.AbreOuCria(); });
        if (::geteuid() == 0)
            QCOMPARE(msg, QString()); // root opens it anyway; what matters is the content below
        else
            QCOMPARE(msg, QStringLiteral("File access denied"));
        arq.FechaSemErro();
        QCOMPARE(conteudo(caminho).size(), 224);
    }

    void errosDoSistema_data()
    {
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("not found") << ENOENT << "File not found";
        QTest::newRow("too many") << EMFILE << "Too many open files";
        QTest::newRow("denied") << EACCES << "File access denied";
        QTest::newRow("other") << EIO << QStringLiteral("I/O error 5 (Erro de entrada/saída)");
        QTest::newRow("read-only") << EROFS << QStringLiteral("I/O error 30 (Sistema de arquivos somente para leitura)");
    }

    void errosDoSistema()
    {
        QFETCH(int, erro);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        TArquivoRegistros::DefineInjetor([erro](TArquivoRegistros::Passo passo, const QString &) {
            return passo == TArquivoRegistros::Passo::Cria ? erro : 0;
        });
        TArquivoRegistros arq;
        arq.Vincula(pasta.filePath(QStringLiteral("NOVO.TXT")));
        // The system's words come in Portuguese whatever the environment's locale.
        const QByteArray localeAntes = ::setlocale(LC_ALL, nullptr);
        ::setlocale(LC_ALL, "C");
        const QString obtida = Mensagem([&] { arq.Cria(); });
        ::setlocale(LC_ALL, localeAntes.constData());
        QCOMPARE(obtida, mensagem);
    }

    void pastaInexistente()
    {
        QTemporaryDir pasta;
        TArquivoRegistros arq;
        arq.Vincula(pasta.filePath(QStringLiteral("nao/existe/C.TXT")));
        QCOMPARE(Mensagem([&] { arq.AbreOuCria(); }), QStringLiteral("Invalid filename"));
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("nao"))));
    }

    void segundoEscritorRecusado()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        const QByteArray antes = conteudo(caminho);
        TArquivoRegistros primeiro;
        primeiro.Vincula(caminho);
        primeiro.AbreOuCria();

        // Another run of the program is another process.
        const pid_t filho = ::fork();
        if (filho == 0) {
            TArquivoRegistros segundo;
            segundo.Vincula(caminho);
            int codigo = 1;
            try {
                segundo.AbreOuCria();
            } catch (const EErro &e) {
                codigo = e.mensagem() == QStringLiteral("File access denied") ? 0 : 2;
            }
            try {
                segundo.Cria();
                codigo = 3;
            } catch (const EErro &) {
            }
            ::_exit(codigo);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        primeiro.Fecha();
        QCOMPARE(conteudo(caminho), antes);

        // Once closed, the file is free again.
        TArquivoRegistros outro;
        outro.Vincula(caminho);
        QVERIFY(!outro.AbreOuCria());
        outro.Fecha();
    }

    void discoCheioSemRegistroParcial()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A"), cartao(1, "B")});
        const pid_t filho = ::fork();
        if (filho == 0) {
            // The file may not grow past 2.5 records: the third write fits only in part.
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limite{224 * 2 + 112, 224 * 2 + 112};
            ::setrlimit(RLIMIT_FSIZE, &limite);
            TArquivoRegistros arq;
            arq.Vincula(caminho);
            arq.AbreOuCria();
            arq.Posiciona(2);
            // Reported by the write itself, not later when the file closes.
            const QString msg = Mensagem([&] { arq.Escreve(cartao(2, "C")); });
            ::_exit(msg == QStringLiteral("Disk full") ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        QCOMPARE(conteudo(caminho).size(), 2 * 224);
    }

    void fechaSincronizaSoQuemEscreveu()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        int sincronizacoes = 0;
        TArquivoRegistros::DefineInjetor([&](TArquivoRegistros::Passo passo, const QString &) {
            sincronizacoes += passo == TArquivoRegistros::Passo::Sincroniza;
            return 0;
        });
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        arq.AbreOuCria();
        TCartao c;
        arq.Le(c);
        arq.Fecha();
        QCOMPARE(sincronizacoes, 0);
        arq.AbreOuCria();
        arq.Escreve(c);
        arq.Fecha();
        QCOMPARE(sincronizacoes, 1);
    }

    void mesmoArquivo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        QVERIFY(MesmoArquivo(caminho, pasta.filePath(QStringLiteral("./C.TXT"))));
        QVERIFY(!MesmoArquivo(caminho, pasta.filePath(QStringLiteral("C.TMP"))));
    }
};

QTEST_GUILESS_MAIN(TstStorage)
#include "tst_storage.moc"
