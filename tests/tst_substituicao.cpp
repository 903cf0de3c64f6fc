// SPDX-License-Identifier: GPL-3.0-or-later
// The safe replace: a file replaced in one step through a work file that is
// made exclusively, never through a link, with the target's identity.

#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TSubstituicaoSegura.h"
#include "support/ApoioCartoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using apoio_comum::Mensagem;

// A missing file reads as "<ausente>", so a test can check that a file is absent by comparing
// content.
QByteArray Conteudo(const QString &caminho)
{
    return apoio_comum::Conteudo(caminho, "<ausente>");
}

// Writes the bytes directly with truncation; if opening fails, QVERIFY returns from this helper
// only.
void Escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Writes through the work file's descriptor as a QFile writer would.
void Preenche(TSubstituicaoSegura &troca, const QByteArray &bytes)
{
    QFile f;
    // DontCloseHandle leaves the descriptor open for the TSubstituicaoSegura that owns it when
    // this QFile goes away.
    QVERIFY(f.open(troca.Descritor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle));
    QCOMPARE(f.write(bytes), bytes.size());
    // The flush puts the bytes into the descriptor before the QFile is dropped.
    QVERIFY(f.flush());
}

// lstat reports a link as itself; its result is not checked, so a missing path gives a zeroed
// struct.
struct stat Estado(const QString &caminho)
{
    struct stat st
    {};
    ::lstat(QFile::encodeName(caminho).constData(), &st);
    return st;
}

// The names in the folder, so that a work file left behind shows.
QStringList Nomes(const QString &pasta)
{
    // Hidden and system entries are included and the list is sorted by name, so exact list
    // comparisons are stable.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TstSubstituicao : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TArquivoRegistros::DefineInjetor({}); }

    void identidadeDoAlvo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("dono");
        QTest::addColumn<int>("grupo");
        QTest::newRow("privado de outro usuário") << 0600 << 1234 << 5678;
        QTest::newRow("legível por todos") << 0644 << 0 << 0;
        QTest::newRow("grupo, sem escrita") << 0440 << 4321 << 100;
    }

    // The new content takes the old file's mode, owner and group.
    void identidadeDoAlvo()
    {
        QFETCH(int, modo);
        QFETCH(int, dono);
        QFETCH(int, grupo);
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        Escreve(alvo, "velho");
        QCOMPARE(::chown(QFile::encodeName(alvo).constData(), uid_t(dono), gid_t(grupo)), 0);
        QCOMPARE(::chmod(QFile::encodeName(alvo).constData(), mode_t(modo)), 0);
        {
            // Constructing the object already makes the work file; Conclui puts it in the target's
            // place.
            TSubstituicaoSegura troca(alvo);
            // Already so before anything is written.
            const struct stat trabalho = Estado(troca.CaminhoTrabalho());
            // The mode and owner already match right after construction.
            QCOMPARE(int(trabalho.st_mode & 07777), modo);
            QCOMPARE(int(trabalho.st_uid), dono);
            Preenche(troca, "novo");
            troca.Conclui();
        }
        const struct stat st = Estado(alvo);
        QCOMPARE(Conteudo(alvo), QByteArray("novo"));
        QCOMPARE(int(st.st_mode & 07777), modo);
        QCOMPARE(int(st.st_uid), dono);
        QCOMPARE(int(st.st_gid), grupo);
        // Only C.TXT remains, so the work file became the target and nothing else was left.
        QCOMPARE(Nomes(pasta.path()), QStringList{QStringLiteral("C.TXT")});
    }

    // A new target gets the mode the umask gives any new file.
    void alvoNovoSegueUmask()
    {
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("NOVO.VCF"));
        // A umask of 027 removes group write and all rights for others: 0666 & ~027 = 0640.
        const mode_t antes = ::umask(027);
        {
            TSubstituicaoSegura troca(alvo);
            Preenche(troca, "x");
            troca.Conclui();
        }
        ::umask(antes);
        QCOMPARE(int(Estado(alvo).st_mode & 07777), 0640);
    }

    // Through a link the real file is replaced in its own folder; the link stays.
    void alvoPorLigacaoSimbolica()
    {
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("real")));
        const QString real = pasta.filePath(QStringLiteral("real/DADOS.TXT"));
        const QString ligacao = pasta.filePath(QStringLiteral("C.TXT"));
        Escreve(real, "velho");
        QVERIFY(QFile::link(real, ligacao));
        // The option pair holds the work suffix and whether a target with several names is
        // refused, as the ligacoesFisicas rows show.
        TSubstituicaoSegura troca(ligacao, {QStringLiteral(".TMP"), true});
        // Alvo resolves the link to the real file's canonical path.
        QCOMPARE(troca.Alvo(), QFileInfo(real).canonicalFilePath());
        // The work file is made in the real file's folder, not in the link's folder.
        QCOMPARE(QFileInfo(troca.CaminhoTrabalho()).absolutePath(), QFileInfo(real).canonicalPath());
        Preenche(troca, "novo");
        troca.Conclui();
        // The link itself was not replaced by a regular file.
        QVERIFY(QFileInfo(ligacao).isSymLink());
        QCOMPARE(Conteudo(real), QByteArray("novo"));
        QCOMPARE(Nomes(pasta.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("DADOS.TXT")});
    }

    void ligacoesFisicas_data()
    {
        QTest::addColumn<bool>("recusa");
        QTest::newRow("recusada") << true;
        QTest::newRow("permitida") << false;
    }

    void ligacoesFisicas()
    {
        QFETCH(bool, recusa);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        const QString outro = pasta.filePath(QStringLiteral("OUTRO.TXT"));
        Escreve(alvo, "velho");
        // OUTRO.TXT is a second hard link, so the target now has 2 names.
        QCOMPARE(::link(QFile::encodeName(alvo).constData(), QFile::encodeName(outro).constData()), 0);
        const QString mensagem = Mensagem([&] {
            TSubstituicaoSegura troca(alvo, {{}, recusa});
            Preenche(troca, "novo");
            troca.Conclui();
        });
        if (recusa) {
            // When refused, the message gives the name count and the target keeps its old content.
            QVERIFY2(mensagem.contains(QStringLiteral("2 nomes")), qPrintable(mensagem));
            QCOMPARE(Conteudo(alvo), QByteArray("velho"));
        } else {
            QCOMPARE(mensagem, QString());
            // When allowed, C.TXT gets the new content while OUTRO.TXT keeps the old file, so the
            // two names now lead to different files.
            QCOMPARE(Conteudo(alvo), QByteArray("novo"));
        }
        QCOMPARE(Conteudo(outro), QByteArray("velho"));
        // In both cases no work file is left.
        QCOMPARE(Nomes(pasta.path()), QStringList({QStringLiteral("C.TXT"), QStringLiteral("OUTRO.TXT")}));
    }

    void sobraDeTrabalho_data()
    {
        QTest::addColumn<QString>("sobra");
        QTest::addColumn<bool>("fica");
        QTest::newRow("arquivo do usuario") << "usuario" << true;
        QTest::newRow("ligacao para um arquivo do usuario") << "ligacao" << true;
        QTest::newRow("sobra de uma execucao morta") << "morta" << false;
    }

    // Under the work file's name only a left-over this program can prove
    // its own is removed; anything else is left as it is and named.
    void sobraDeTrabalho()
    {
        QFETCH(QString, sobra);
        QFETCH(bool, fica);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        const QString trabalho = pasta.filePath(QStringLiteral("C.TMP"));
        const QString doUsuario = pasta.filePath(QStringLiteral("importante.doc"));
        Escreve(alvo, "velho");
        Escreve(doUsuario, "do usuário");
        if (sobra == QStringLiteral("ligacao"))
            QVERIFY(QFile::link(doUsuario, trabalho));
        else if (sobra == QStringLiteral("usuario"))
            Escreve(trabalho, "anotações");
        else
            QVERIFY(apoio_comum::SobraDeExecucaoMorta(trabalho, "sobra"));
        const QByteArray antes = Conteudo(trabalho);
        const QString mensagem = Mensagem([&] {
            // With .TMP as the suffix, the work name for C.TXT is C.TMP.
            TSubstituicaoSegura troca(alvo, {QStringLiteral(".TMP"), false});
            QCOMPARE(troca.CaminhoTrabalho(), trabalho);
            Preenche(troca, "novo");
            troca.Conclui();
        });
        QCOMPARE(Conteudo(doUsuario), QByteArray("do usuário"));
        if (fica) {
            // A user's file or link is kept, the message names it, and the target is not changed.
            QVERIFY2(mensagem.contains(trabalho) && mensagem.contains(QStringLiteral("não foi feito pelo Cartões")),
                     qPrintable(mensagem));
            QCOMPARE(Conteudo(alvo), QByteArray("velho"));
            QCOMPARE(Conteudo(trabalho), antes);
            // A link stays a link; it is neither followed nor replaced.
            QCOMPARE(QFileInfo(trabalho).isSymLink(), sobra == QStringLiteral("ligacao"));
        } else {
            QCOMPARE(mensagem, QString());
            QCOMPARE(Conteudo(alvo), QByteArray("novo"));
            // The dead run's leftover is removed, and only the target and the user's file remain.
            QCOMPARE(Nomes(pasta.path()), QStringList({QStringLiteral("C.TXT"), QStringLiteral("importante.doc")}));
        }
    }

    // Two card files whose names differ only in their last four characters
    // share a work name. While one run writes it, the other is refused and
    // touches nothing; the first completes with its own cards.
    void trabalhoEmUsoPorOutraExecucao()
    {
        QTemporaryDir pasta;
        const QString joao = pasta.filePath(QStringLiteral("agenda_joao"));
        const QString jose = pasta.filePath(QStringLiteral("agenda_jose"));
        Escreve(joao, "joão velho");
        Escreve(jose, "josé velho");
        TSubstituicaoSegura primeira(joao, {QStringLiteral(".TMP"), true});
        // agenda_joao loses "joao" and gets .TMP, which is the same work name agenda_jose gets.
        QCOMPARE(primeira.CaminhoTrabalho(), pasta.filePath(QStringLiteral("agenda_.TMP")));
        Preenche(primeira, "joão novo");
        // The second run starts while the first has not yet finished.
        const QString mensagem = Mensagem([&] {
            TSubstituicaoSegura segunda(jose, {QStringLiteral(".TMP"), true});
            Preenche(segunda, "josé novo");
            segunda.Conclui();
        });
        QVERIFY2(mensagem.contains(QStringLiteral("em uso por outra execução")), qPrintable(mensagem));
        // The first run completes after the refusal, so the refused run did not disturb its work
        // file.
        primeira.Conclui();
        QCOMPARE(Conteudo(joao), QByteArray("joão novo"));
        QCOMPARE(Conteudo(jose), QByteArray("josé velho"));
        // Neither run leaves a work file behind.
        QCOMPARE(Nomes(pasta.path()), QStringList({QStringLiteral("agenda_joao"), QStringLiteral("agenda_jose")}));
    }

    void trocaDuranteAEscrita_data()
    {
        QTest::addColumn<QString>("troca");
        QTest::newRow("trabalho removido e feito de novo") << "trabalho";
        QTest::newRow("alvo trocado") << "alvo";
        QTest::newRow("alvo novo criado por outro") << "alvo novo";
    }

    // The rename goes on only while the work name leads to this run's file
    // and the target is the file it began with; otherwise nothing moves.
    void trocaDuranteAEscrita()
    {
        QFETCH(QString, troca);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        // In the "alvo novo" row the target does not exist at the start.
        if (troca != QStringLiteral("alvo novo"))
            Escreve(alvo, "velho");
        TSubstituicaoSegura substituicao(alvo, {QStringLiteral(".TMP"), true});
        Preenche(substituicao, "novo");
        // If only the work file is swapped, the target keeps its old content; if the target is
        // swapped, it keeps the other program's content.
        QByteArray esperado = troca == QStringLiteral("alvo novo") ? QByteArray("<ausente>") : QByteArray("velho");
        if (troca == QStringLiteral("trabalho")) {
            QVERIFY(QFile::remove(substituicao.CaminhoTrabalho()));
            // A new file under the work name is a different inode from the one being written.
            Escreve(substituicao.CaminhoTrabalho(), "de outro");
        } else {
            // As a program replaces a file: the new one made aside, renamed over.
            const QString aparte = pasta.filePath(QStringLiteral("aparte"));
            Escreve(aparte, "do outro programa");
            // The rename puts another inode under the target name, or creates the target in the
            // "alvo novo" row.
            QVERIFY(::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(alvo).constData()) == 0);
            esperado = "do outro programa";
        }
        const QString mensagem = Mensagem([&] { substituicao.Conclui(); });
        // Conclui refuses with a message that names another program, and nothing is moved.
        QVERIFY2(mensagem.contains(QStringLiteral("outro programa")), qPrintable(mensagem));
        QCOMPARE(Conteudo(alvo), esperado);
        if (troca == QStringLiteral("trabalho"))
            QCOMPARE(Conteudo(substituicao.CaminhoTrabalho()), QByteArray("de outro"));
    }

    // A target that is its own work file is refused before anything is removed.
    void alvoEOProprioTrabalho()
    {
        // The name C.TMP loses four characters and gets .TMP, so its work name is itself; this is
        // refused with error 16 and the content is unchanged.
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TMP"));
        Escreve(alvo, "cartões");
        QCOMPARE(Mensagem([&] {
                     TSubstituicaoSegura troca(alvo, {QStringLiteral(".TMP"), false});
                 }),
                 QStringLiteral("I/O error 16 (Dispositivo ou recurso está ocupado)"));
        QCOMPARE(Conteudo(alvo), QByteArray("cartões"));
    }

    void alvoQueNaoEArquivoComum()
    {
        QTemporaryDir pasta;
        const QString fila = pasta.filePath(QStringLiteral("FILA.TXT"));
        QCOMPARE(::mkfifo(QFile::encodeName(fila).constData(), 0644), 0);
        // The constructor throws when the target is not a regular file.
        QVERIFY(Mensagem([&] { TSubstituicaoSegura troca(fila); }).contains(QStringLiteral("não é um arquivo comum")));
        // The FIFO is still a FIFO, and nothing else was created.
        QVERIFY(S_ISFIFO(Estado(fila).st_mode));
        QCOMPARE(Nomes(pasta.path()), QStringList{QStringLiteral("FILA.TXT")});
    }

    // Each row gives the step to fail, its errno and how the message begins. The value -1 matches
    // no step, so nothing fails and Conclui is not called.
    void falhaNaoDeixaTrabalho_data()
    {
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("inicio"); // how the message begins
        using P = TArquivoRegistros::Passo;
        QTest::newRow("apagar a sobra nossa") << int(P::Apaga) << EACCES << QStringLiteral("File access denied");
        QTest::newRow("criar") << int(P::Cria) << ENOSPC << QStringLiteral("I/O error 28");
        QTest::newRow("dono e grupo") << int(P::Identidade) << EPERM << QStringLiteral("O arquivo de trabalho");
        QTest::newRow("sincronizar") << int(P::Sincroniza) << EIO << QStringLiteral("I/O error 5");
        QTest::newRow("renomear") << int(P::Renomeia) << EXDEV << QStringLiteral("I/O error 18");
        QTest::newRow("sem concluir") << -1 << 0 << QString();
    }

    // Whatever fails, the target is as it was and no work file stays.
    void falhaNaoDeixaTrabalho()
    {
        QFETCH(int, passo);
        QFETCH(int, erro);
        QFETCH(QString, inicio);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        Escreve(alvo, "velho");
        // A dead run's leftover is placed at C.TMP, so the Apaga step is reached.
        QVERIFY(apoio_comum::SobraDeExecucaoMorta(pasta.filePath(QStringLiteral("C.TMP")), "sobra"));
        TArquivoRegistros::DefineInjetor(
            [&](TArquivoRegistros::Passo p, const QString &) { return int(p) == passo ? erro : 0; });
        const QString mensagem = Mensagem([&] {
            TSubstituicaoSegura troca(alvo, {QStringLiteral(".TMP"), true});
            Preenche(troca, "novo");
            // In the -1 row the object is destroyed without Conclui; the target must then be
            // unchanged and the work file gone.
            if (passo >= 0)
                troca.Conclui();
        });
        QVERIFY2(inicio.isEmpty() ? mensagem.isEmpty() : mensagem.startsWith(inicio), qPrintable(mensagem));
        QCOMPARE(Conteudo(alvo), QByteArray("velho"));
        // The left-over stays when its removal or the create fails first.
        const QStringList esperados = passo == int(TArquivoRegistros::Passo::Apaga)
                                              || passo == int(TArquivoRegistros::Passo::Cria)
                                          ? QStringList{QStringLiteral("C.TMP"), QStringLiteral("C.TXT")}
                                          : QStringList{QStringLiteral("C.TXT")};
        // In every other row, the failed rename with EXDEV included, only C.TXT remains.
        QCOMPARE(Nomes(pasta.path()), esperados);
    }

    // A record writer can work on the work file through its own descriptor.
    void escritorDeRegistros()
    {
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("C.TXT"));
        Escreve(alvo, QByteArray(224, 'v'));
        TSubstituicaoSegura troca(alvo, {QStringLiteral(".TMP"), true});
        TArquivoRegistros arq;
        // The record writer takes over the work file's descriptor and path; AgrupaEscritas(true)
        // gathers its writes.
        arq.AdotaDescritor(troca.Descritor(), troca.CaminhoTrabalho());
        arq.AgrupaEscritas(true);
        const QByteArray registro(224, 'n');
        arq.Escreve(registro.constData());
        arq.Escreve(registro.constData());
        // The target is unchanged while the work file is being written.
        QCOMPARE(Conteudo(alvo), QByteArray(224, 'v'));
        // Fecha comes before Conclui so that the gathered writes are in the work file when it
        // takes the target's place.
        arq.Fecha();
        troca.Conclui();
        // The target now holds exactly the two new records.
        QCOMPARE(Conteudo(alvo), registro + registro);
    }
};

QTEST_GUILESS_MAIN(TstSubstituicao)
#include "tst_substituicao.moc"
