// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "storage/TExameCartoes.h"
#include "support/ApoioCartoes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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

    // Checks the 224-byte record layout byte by byte, then checks that decoding and re-encoding
    // give back the very same bytes.
    void codecLayoutLittleEndian()
    {
        // 0x01020304 has four different bytes, so any byte order other than lowest-first would
        // show in the first comparison.
        TCartao c = cartao(0x01020304, QStringLiteral("Zé"), 1);
        c.Telef.DefineTexto(QStringLiteral("€5"));
        // The two alignment bytes are set to non-zero values so the test proves they are carried
        // through encoding and decoding rather than zeroed.
        c.Alinhamento = {0xAB, 0xCD};
        const TCartao::Bytes b = c.ParaBytes();
        // Numero takes bytes 0 to 3, lowest byte first.
        QCOMPARE(QByteArray(b.data(), 4), QByteArray("\x04\x03\x02\x01", 4));
        // Nome starts at byte 4 with a length byte of 2 and then one byte per character, so "Zé"
        // takes two bytes where UTF-8 would take three.
        QCOMPARE(QByteArray(b.data() + 4, 3), QByteArray("\x02Z\xE9", 3)); // Windows-1252 é
        // Telef's length byte sits at fixed offset 159, however short the texts before it are.
        QCOMPARE(QByteArray(b.data() + 159, 3), QByteArray("\x02\x80"
                                                           "5",
                                                           3)); // € is 0x80
        // Byte 221 is the deletion mark; bytes 222 and 223 are the alignment pair.
        QCOMPARE(uint8_t(b[221]), uint8_t(1));
        QCOMPARE(uint8_t(b[222]), uint8_t(0xAB));
        QCOMPARE(uint8_t(b[223]), uint8_t(0xCD));

        const TCartao d = TCartao::DeBytes(b.data());
        QCOMPARE(d.Numero, 0x01020304);
        QCOMPARE(d.Nome.Texto(), QStringLiteral("Zé"));
        QCOMPARE(d.Telef.Texto(), QStringLiteral("€5"));
        // The whole array is compared, so the bytes past each text's length also survive the round
        // trip.
        QCOMPARE(d.ParaBytes(), b);
    }

    // Each row sets a 30-character short string twice, first to antes and then to depois, and
    // gives the expected length byte and the expected leading stored bytes.
    void textoCortadoEResiduo_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QByteArray>("bytes");
        // The shorter second text overwrites only the first two bytes, so C to H from the first
        // text stay stored past the length, as residue in a fixed-size field.
        QTest::newRow("shorter keeps the tail") << "ABCDEFGH"
                                                << "XY" << 2 << QByteArray("XYCDEFGH");
        QTest::newRow("exactly 30") << "" << QString(30, u'a') << 30 << QByteArray(30, 'a');
        QTest::newRow("31 cut to 30") << "" << QString(31, u'b') << 30 << QByteArray(30, 'b');
        // Each 'ç' is the single byte 0xE7, so 30 of them fill the field and only the trailing x
        // is cut.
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
        // Only bytes.size() bytes are compared, so the residue in the first row is checked but the
        // rest of the field is not.
        QCOMPARE(QByteArray(s.Bytes.data(), bytes.size()), bytes);
        // Texto() reads back only Tamanho characters, so residue never shows and an over-long text
        // comes back as its first 30 characters.
        QCOMPARE(s.Texto(), depois.left(30));
    }

    // A record with out-of-range values must still decode, and it must re-encode unchanged.
    void leituraTolerante()
    {
        TCartao::Bytes b{};
        b[4] = char(200); // a length above 30 reads as 30
        for (int i = 0; i < 30; ++i)
            b[5 + i] = 'q';
        b[221] = 2; // any non-zero mark is deleted
        // Because ParaBytes must return b exactly, the decoded card has to keep the raw length
        // byte 200 and the mark 2, even though it reads them as 30 and as deleted.
        const TCartao c = TCartao::DeBytes(b.data());
        QCOMPARE(c.Nome.Texto(), QString(30, u'q'));
        QVERIFY(c.EstaExcluido());
        QCOMPARE(c.ParaBytes(), b); // written back as read
    }

    // The rows give the rule: a file name longer than four characters loses its last four,
    // whatever they are, and then gets the suffix; a name of four or fewer keeps every character.
    // For example, CARTOES.TXT becomes CARTOES plus .TMP.
    void nomeTrabalho_data()
    {
        QTest::addColumn<QString>("cartoes");
        QTest::addColumn<QString>("trabalho");
        QTest::newRow("extension") << "/a/CARTOES.TXT"
                                   << "/a/CARTOES.TMP";
        // Four characters go whatever they are: CARTOES loses "TOES".
        QTest::newRow("no extension") << "/a/CARTOES"
                                      << "/a/CAR.TMP";
        // X.TXT has five characters, the shortest name that loses four, which leaves X.
        QTest::newRow("five characters") << "/a/X.TXT"
                                         << "/a/X.TMP";
        QTest::newRow("four characters stay") << "/a/ABCD"
                                              << "/a/ABCD.TMP";
        // Only the file name is counted and cut, never the folder part; otherwise "/a/AB" would
        // lose "/a/A" as well.
        QTest::newRow("short name stays in folder") << "/a/AB"
                                                    << "/a/AB.TMP";
        QTest::newRow("relative") << "AB"
                                  << "AB.TMP";
    }

    void nomeTrabalho()
    {
        QFETCH(QString, cartoes);
        QFETCH(QString, trabalho);
        QCOMPARE(NomeTrabalho(cartoes, QStringLiteral(".TMP")), trabalho);
    }

    // AbreOuCria returns true when it created the file and false when it opened an existing one;
    // Tamanho counts only whole 224-byte records.
    void arquivoVazioETamanhos()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        QVERIFY(arq.AbreOuCria()); // created
        QCOMPARE(arq.Tamanho(), 0);
        // Positioning at record 0 of an empty file is allowed, and it lands at the end.
        arq.Posiciona(0);
        QVERIFY(arq.NoFim());
        // The file is closed before Grava rewrites it, and the same object is then opened again.
        arq.Fecha();

        // Two records followed by 100 stray bytes, which is less than one record.
        Grava(caminho, {cartao(0, "A"), cartao(1, "B")}, QByteArray(100, 'x'));
        QVERIFY(!arq.AbreOuCria());
        // The file holds 548 bytes, which is 2 records with 100 bytes left over; Tamanho ignores
        // the leftover.
        QCOMPARE(arq.Tamanho(), 2);
        arq.Posiciona(1);
        TCartao c;
        arq.Le(c);
        QCOMPARE(c.Nome.Texto(), QStringLiteral("B"));
        QVERIFY(arq.NoFim()); // a partial record is no record to walk to
        // TamanhoEmBytes gives the true size, 2*224+100 = 548, so the leftover can be found from
        // it.
        QCOMPARE(arq.TamanhoEmBytes(), 2 * 224 + 100);
        QCOMPARE(Mensagem([&] { arq.Le(c); }), QStringLiteral("Read beyond end of file"));
        // A negative record number is refused with I/O error code 22 and the system's text for it.
        QCOMPARE(Mensagem([&] { arq.Posiciona(-1); }), QStringLiteral("I/O error 22 (Argumento inválido)"));
        arq.Fecha();
    }

    // Overwrites one record in place and appends enough records to pass the write buffer, then
    // checks the result both through the object and in the raw file.
    void escritaEAcrescimo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A"), cartao(1, "B")});
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        arq.AbreOuCria();
        arq.Posiciona(1);
        // Only record 1 is replaced; record 0 and the file length stay as they were.
        arq.Escreve(cartao(1, "Beto"));
        // Positioning at Tamanho() puts the next write just past the last record, so each Escreve
        // then appends.
        arq.Posiciona(arq.Tamanho());
        for (int i = 2; i < 2000; ++i) // crosses the gathering buffer
            arq.Escreve(cartao(i, QString::number(i)));
        // Tamanho already counts the appended records before Fecha, so buffered writes must be
        // counted.
        QCOMPARE(arq.Tamanho(), 2000);
        arq.Posiciona(1999);
        TCartao c;
        // Reading record 1999 before closing shows that buffered writes are visible to reads on
        // the same object.
        arq.Le(c);
        QCOMPARE(c.Numero, 1999);
        arq.Fecha();
        const QByteArray bytes = conteudo(caminho);
        // Exactly 2000 * 224 = 448000 bytes: no partial or extra record reached the disk.
        QCOMPARE(bytes.size(), 2000 * 224);
        QCOMPARE(TCartao::DeBytes(bytes.constData() + 224).Nome.Texto(), QStringLiteral("Beto"));
        QCOMPARE(TCartao::DeBytes(bytes.constData() + 1500 * 224).Numero, 1500);
    }

    // Opening a file that cannot be written must fail without shortening it.
    void abreOuCriaNuncaTrunca()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        // The owner gets read access only, so a non-root open for writing is refused.
        QFile::setPermissions(caminho, QFile::ReadOwner);
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        const QString msg = Mensagem([&] { arq.AbreOuCria(); });
        // Root ignores permission bits, so the expected message depends on the effective user.
        if (::geteuid() == 0)
            QCOMPARE(msg, QString()); // root opens it anyway; what matters is the content below
        else
            QCOMPARE(msg, QStringLiteral("File access denied"));
        // FechaSemErro cleans up whatever state the failed open left, without raising an error.
        arq.FechaSemErro();
        // The file still holds one whole record of 224 bytes.
        QCOMPARE(conteudo(caminho).size(), 224);
    }

    // Each row maps an errno given to the create step to a message. Three codes have fixed English
    // texts; any other code gives "I/O error N" followed by the system's text.
    void errosDoSistema_data()
    {
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("not found") << ENOENT << "File not found";
        QTest::newRow("too many") << EMFILE << "Too many open files";
        QTest::newRow("denied") << EACCES << "File access denied";
        QTest::newRow("other") << EIO << QStringLiteral("I/O error 5 (Erro de entrada/saída)");
        QTest::newRow("read-only") << EROFS
                                   << QStringLiteral("I/O error 30 (Sistema de arquivos somente para leitura)");
    }

    void errosDoSistema()
    {
        QFETCH(int, erro);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        // The injector is called at each step with the path; a non-zero errno fails that step, and
        // 0 lets it run. Here only Passo::Cria fails.
        TArquivoRegistros::DefineInjetor([erro](TArquivoRegistros::Passo passo, const QString &) {
            return passo == TArquivoRegistros::Passo::Cria ? erro : 0;
        });
        TArquivoRegistros arq;
        arq.Vincula(pasta.filePath(QStringLiteral("NOVO.TXT")));
        // The system's words come in Portuguese whatever the environment's locale.
        const QByteArray localeAntes = ::setlocale(LC_ALL, nullptr);
        ::setlocale(LC_ALL, "C");
        // Cria is called on a path that does not exist, so only the injected error can make it
        // fail.
        const QString obtida = Mensagem([&] { arq.Cria(); });
        ::setlocale(LC_ALL, localeAntes.constData());
        QCOMPARE(obtida, mensagem);
    }

    // A missing folder gives "Invalid filename", and no folder is created along the path.
    void pastaInexistente()
    {
        QTemporaryDir pasta;
        TArquivoRegistros arq;
        arq.Vincula(pasta.filePath(QStringLiteral("nao/existe/C.TXT")));
        QCOMPARE(Mensagem([&] { arq.AbreOuCria(); }), QStringLiteral("Invalid filename"));
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("nao"))));
    }

    // A second process may neither open nor create a file that the first holds open, and the file
    // is left unchanged.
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
        // In the child, exit code 0 means AbreOuCria was refused as EmUso and Cria threw; 1 means
        // AbreOuCria opened the file, 2 means another error, and 3 means Cria succeeded.
        if (filho == 0) {
            // The 50 ms setting is made in the child only, so the parent's setting is not
            // affected.
            TArquivoRegistros::DefineEsperaTrava(std::chrono::milliseconds(50));
            TArquivoRegistros segundo;
            segundo.Vincula(caminho);
            int codigo = 1;
            try {
                segundo.AbreOuCria();
            } catch (const EInOutError &e) {
                codigo = e.codigo() == EInOutError::EmUso ? 0 : 2;
            }
            try {
                // If Cria does not throw, the exit code becomes 3 and the test fails.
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
        // The bytes are the same as before the child ran, so Cria did not truncate the file.
        QCOMPARE(conteudo(caminho), antes);

        // Once closed, the file is free again.
        TArquivoRegistros outro;
        outro.Vincula(caminho);
        // A false result means the existing file was opened, not created.
        QVERIFY(!outro.AbreOuCria());
        outro.Fecha();
    }

    // Under a file size limit, a record that fits only in part must fail as "Disk full" and must
    // leave no partial record in the file.
    void discoCheioSemRegistroParcial()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A"), cartao(1, "B")});
        const pid_t filho = ::fork();
        // The size limit and the ignored signal are set in a child so that they never apply to the
        // test process.
        if (filho == 0) {
            // The file may not grow past 2.5 records: the third write fits only in part.
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limite
            {
                // 2.5 records: 448 + 112 = 560 bytes.
                224 * 2 + 112, 224 * 2 + 112
            };
            ::setrlimit(RLIMIT_FSIZE, &limite);
            TArquivoRegistros arq;
            arq.Vincula(caminho);
            arq.AbreOuCria();
            // Record 2 is the end of the file, so the write appends a third record.
            arq.Posiciona(2);
            // Reported by the write itself, not later when the file closes.
            const QString msg = Mensagem([&] { arq.Escreve(cartao(2, "C")); });
            ::_exit(msg == QStringLiteral("Disk full") ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        // Exactly two records remain; the 112 bytes that would have fitted are not left in the
        // file.
        QCOMPARE(conteudo(caminho).size(), 2 * 224);
    }

    // Counts the sync steps through the injector: closing after only a read must not sync, and
    // closing after a write must sync once.
    void fechaSincronizaSoQuemEscreveu()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        Grava(caminho, {cartao(0, "A")});
        int sincronizacoes = 0;
        TArquivoRegistros::DefineInjetor([&](TArquivoRegistros::Passo passo, const QString &) {
            // The bool adds 1 for each Sincroniza step.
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

    void soArquivosComuns_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("FIFO") << "fifo"
                              << "uma fila (FIFO)";
        QTest::newRow("dispositivo") << "dispositivo"
                                     << "um dispositivo de caracteres";
        QTest::newRow("pasta") << "pasta"
                               << "uma pasta";
    }

    // Only a regular file opens; the node itself is left as it was.
    void soArquivosComuns()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, descricao);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        const QByteArray nome = QFile::encodeName(caminho);
        // If the helper cannot make the node, the test is skipped instead of failing.
        if (!apoio_comum::CriaNoEspecial(tipo, caminho))
            QSKIP("this system refuses to make the node");
        struct stat antes
        {};
        // lstat records the node itself, not what it may point to.
        QCOMPARE(::lstat(nome.constData(), &antes), 0);
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        const QString esperada = QStringLiteral("\"%1\" não é um arquivo comum (é %2) e não pode ser aberto como "
                                                "arquivo de cartões")
                                     .arg(caminho, descricao);
        // All three ways of opening give the same refusal, and none may replace or truncate the
        // node.
        QCOMPARE(Mensagem([&] { arq.AbreExistente(); }), esperada);
        QCOMPARE(Mensagem([&] { arq.AbreOuCria(); }), esperada);
        QCOMPARE(Mensagem([&] { arq.Cria(); }), esperada);
        QVERIFY(!arq.Aberto());
        struct stat depois
        {};
        QCOMPARE(::lstat(nome.constData(), &depois), 0);
        // The same mode and inode show the node was neither replaced nor changed in type.
        QCOMPARE(depois.st_mode, antes.st_mode);
        QCOMPARE(depois.st_ino, antes.st_ino);
    }

    void criaExclusivoNuncaAbreOQueExiste_data()
    {
        QTest::addColumn<bool>("ligacao");
        QTest::newRow("arquivo") << false;
        QTest::newRow("ligacao") << true;
    }

    // CriaExclusivo fails with error 17 if anything is at the path, a link included, and writes
    // nothing through it.
    void criaExclusivoNuncaAbreOQueExiste()
    {
        QFETCH(bool, ligacao);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.BAK"));
        const QString doUsuario = pasta.filePath(QStringLiteral("copia.txt"));
        Grava(doUsuario, {cartao(0, "do usuário")});
        if (ligacao)
            QVERIFY(QFile::link(doUsuario, caminho));
        else
            Grava(caminho, {cartao(0, "do usuário")});
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        QCOMPARE(Mensagem([&] { arq.CriaExclusivo(); }), QStringLiteral("I/O error 17 (Arquivo existe)"));
        // The link's target is untouched and still holds one record.
        QCOMPARE(conteudo(doUsuario).size(), 224);
        QCOMPARE(conteudo(caminho).size(), 224);
        QFile::remove(caminho);
        // Once the path is free, creation succeeds and the file holds only what is written to it.
        arq.CriaExclusivo();
        arq.Escreve(cartao(0, "X"));
        arq.Fecha();
        QCOMPARE(conteudo(caminho).size(), 224);
    }

    // The open file must still be the one at the path before anything is
    // written through it.
    void presencaDoArquivo()
    {
        // VerificaPresenca compares the open file with whatever is at the path now. A removed file
        // and a different file under the same name both give "File not found".
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        const QString outro = pasta.filePath(QStringLiteral("OUTRO.TXT"));
        Grava(caminho, {cartao(0, "A")});
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        arq.AbreExistente();
        arq.VerificaPresenca();
        QVERIFY(QFile::remove(caminho));
        QCOMPARE(Mensagem([&] { arq.VerificaPresenca(); }), QStringLiteral("File not found"));
        Grava(outro, {cartao(0, "B")});
        // The rename puts a different inode under the same name, so the check still fails because
        // the open file is not that one.
        QVERIFY(QFile::rename(outro, caminho)); // another file under the name
        QCOMPARE(Mensagem([&] { arq.VerificaPresenca(); }), QStringLiteral("File not found"));
        arq.FechaSemErro();
        // Opening again by path takes the new file; an empty message means no error.
        QCOMPARE(Mensagem([&] { arq.AbreExistente(); }), QString());
        arq.FechaSemErro();
        QVERIFY(QFile::remove(caminho));
        // AbreExistente never creates a file, so the path stays absent.
        QCOMPARE(Mensagem([&] { arq.AbreExistente(); }), QStringLiteral("File not found"));
        QVERIFY(!QFile::exists(caminho));
    }

    // Each row gives the raw bytes, a word expected in the warning (or none), and the number of
    // bytes left after the whole 224-byte records.
    void exameDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sinal"); // a word of the warning, or empty for none
        QTest::addColumn<int>("sobra");
        QByteArray cartoes;
        for (int i = 0; i < 40; ++i)
            cartoes += QByteArray(cartao(i, QStringLiteral("Nome número %1").arg(i)).ParaBytes().data(), 224);
        QByteArray deOutroPrograma = cartoes;
        for (int i = 0; i < 40; ++i) {
            // Marks from 0 to 4 and lengths up to 30 are within range and must raise no warning.
            deOutroPrograma[i * 224 + 221] = char(i % 5); // marks 0 to 4
            deOutroPrograma[i * 224 + 4] = char(30);      // lengths up to 30
        }
        QByteArray texto;
        while (texto.size() < 5000)
            texto += "Querida Ana,\nsegue a lista de contatos que voce pediu na reuniao de ontem.\r\n";
        QByteArray tamanhosAltos = cartoes;
        for (int i = 0; i < 40; ++i)
            for (int campo = 0; campo < 3; ++campo)
                tamanhosAltos[i * TCartao::TamanhoRegistro + TCartao::OffsetCampo(campo)] = char(200);
        QTest::newRow("cartões") << cartoes << QString() << 0;
        QTest::newRow("cartões e 5 bytes") << cartoes + "xxxxx" << QString() << 5;
        QTest::newRow("de outro programa") << deOutroPrograma << QString() << 0;
        QTest::newRow("vazio") << QByteArray() << QString() << 0;
        // For text, the leftover is its size modulo 224.
        QTest::newRow("texto") << texto << QStringLiteral("texto comum") << int(texto.size() % 224);
        // Ten bytes make no card and leave 10 bytes over, yet they must still be taken as text.
        QTest::newRow("texto curto") << QByteArray("Lista\nAna\n") << QStringLiteral("texto comum") << 10;
        QTest::newRow("tamanhos acima de 30") << tamanhosAltos << QStringLiteral("96 dos 224 tamanhos") << 0;
    }

    void exameDoArquivo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sinal);
        QFETCH(int, sobra);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("C.TXT"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TArquivoRegistros arq;
        arq.Vincula(caminho);
        arq.AbreExistente();
        // The exam is built from the opened file; the checks below only query it.
        const TExameCartoes exame(arq);
        QCOMPARE(exame.BytesSobrando(), sobra);
        // Cartoes counts whole records only; leftover bytes are not counted.
        QCOMPARE(exame.Cartoes(), bytes.size() / 224);
        if (sinal.isEmpty())
            QVERIFY2(exame.Suspeita().isEmpty(), qPrintable(exame.Suspeita()));
        else
            QVERIFY2(exame.Suspeita().contains(sinal) && exame.Suspeita().endsWith(QStringLiteral("Continua ?")),
                     qPrintable(exame.Suspeita()));
        // AvisoSobra starts with the read-past-end text and the leftover count exactly when there
        // is a leftover.
        QCOMPARE(exame.AvisoSobra(caminho).startsWith(
                     QStringLiteral("Read beyond end of file: o arquivo termina com %1 bytes").arg(sobra)),
                 sobra > 0);
    }

    // The largest accepted count is 2147483647, the largest int; one more is refused, and the
    // message groups digits with dots.
    void quantidadeDeCartoes()
    {
        TExameCartoes::VerificaQuantidade(2147483647);
        QCOMPARE(Mensagem([] { TExameCartoes::VerificaQuantidade(2147483648LL); }),
                 QStringLiteral("O arquivo tem 2.147.483.648 cartões, mais do que o número de um cartão comporta "
                                "(2.147.483.647), e não pode ser aberto"));
    }

    // MesmoArquivo compares files, not strings: a "./" path to the same file matches, while a path
    // where no file exists does not.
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
