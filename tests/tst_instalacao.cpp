// SPDX-License-Identifier: GPL-3.0-or-later
// Installation and the Debian package: what `cmake --install` lays down,
// the desktop entry, metadata and man page checked by their validators, and
// the package built with CPack, unpacked into a scratch root and run.

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Application id shared by the desktop entry, the scalable and PNG icons and the metainfo file, so
// every installed name built from it changes together.
const QString Id = QStringLiteral("io.github.cartoes.Cartoes");

// Outcome of one run; `codigo` stays -1 when the program timed out, could not start or crashed, so
// a check against 0 fails in each of those cases.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs a program to its end; `semTela` takes away every way to a display.
Execucao Executa(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &extra = {},
                 bool semTela = false)
{
    // Starts from the test's own environment so that PATH and the rest still reach the program;
    // with `semTela` the three variables are removed, so `--version` has to work with no display
    // at all.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (semTela)
        for (const char *variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            ambiente.remove(QString::fromLatin1(variavel));
    // Inserted after the removals, so a value in `extra` replaces the system one, and a display
    // variable given here would come back.
    ambiente.insert(extra);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    // Waits up to ten minutes (600000 ms), since cmake and cpack can be slow; on timeout the
    // process is killed and reaped, and the result carries the error text in `erros`.
    if (!processo.waitForFinished(600000)) {
        processo.kill();
        processo.waitForFinished();
        return {-1, {}, processo.errorString()};
    }
    // A crash reports -1 rather than whatever exit code the process left, so a crashed validator
    // never counts as success.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromLocal8Bit(processo.readAllStandardOutput()),
            QString::fromLocal8Bit(processo.readAllStandardError())};
}

// Every file under `raiz`, hidden ones included, as paths relative to it and sorted, so two trees
// compare as plain lists whatever order the iterator walks them in; directories are not listed, so
// an empty one goes unnoticed.
QStringList Arquivos(const QString &raiz)
{
    QStringList lista;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista << QDir(raiz).relativeFilePath(it.next());
    lista.sort();
    return lista;
}

// Empty when CARTOES_BUILD_DIR is unset, which initTestCase rejects before anything runs.
QString BuildDir()
{
    return qEnvironmentVariable("CARTOES_BUILD_DIR");
}
} // namespace

class TstInstalacao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_destino;
    // Filled by initTestCase; every later test reads the installed files through it.
    QString m_raiz; // DESTDIR + /usr

private slots:
    void initTestCase();
    void InstalaOEsperado();
    void IconesDesenhados();
    void ValidadoresAceitam_data();
    void ValidadoresAceitam();
    void PacoteInstalaERoda();
};

// Installs once for the whole class into the temporary DESTDIR with prefix /usr, so files land
// under `m_destino`/usr; the tree is removed when the test object is destroyed.
void TstInstalacao::initTestCase()
{
    QVERIFY(!BuildDir().isEmpty());
    QProcessEnvironment destino;
    destino.insert(QStringLiteral("DESTDIR"), m_destino.path());
    const Execucao instala = Executa(QStringLiteral("cmake"),
                                     {QStringLiteral("--install"), BuildDir(), QStringLiteral("--prefix"),
                                      QStringLiteral("/usr")},
                                     destino);
    QVERIFY2(instala.codigo == 0, qPrintable(instala.erros));
    m_raiz = m_destino.filePath(QStringLiteral("usr"));
}

void TstInstalacao::InstalaOEsperado()
{
    // The exact set of files: one extra or one missing fails the comparison, not only a missing
    // one.
    QStringList esperado = {
        QStringLiteral("usr/bin/cartoes"),
        QStringLiteral("usr/share/applications/%1.desktop").arg(Id),
        QStringLiteral("usr/share/doc/cartoes/changelog.gz"),
        QStringLiteral("usr/share/doc/cartoes/copyright"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(Id),
        QStringLiteral("usr/share/man/man1/cartoes.1.gz"),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(Id),
    };
    // `%1` appears twice and both take `lado`, so 48 gives "48x48/apps/"; `%2` then takes the id.
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256})
        esperado << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(lado).arg(Id);
    esperado.sort();
    QCOMPARE(Arquivos(m_destino.path()), esperado);
    QVERIFY(QFileInfo(m_raiz + QStringLiteral("/bin/cartoes")).isExecutable());
}

// Each PNG has its size and is drawn, not blank.
void TstInstalacao::IconesDesenhados()
{
    // For side 16 the pixel at (8,8) must be fully opaque and (0,0) fully transparent, which
    // rejects both a blank image and one filled edge to edge.
    for (int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icone(m_raiz + QStringLiteral("/share/icons/hicolor/%1x%1/apps/%2.png").arg(lado).arg(Id));
        QCOMPARE(icone.size(), QSize(lado, lado));
        QVERIFY(icone.hasAlphaChannel());
        QVERIFY2(qAlpha(icone.pixel(lado / 2, lado / 2)) == 255, qPrintable(QString::number(lado)));
        QCOMPARE(qAlpha(icone.pixel(0, 0)), 0);
    }
}

// Each row is a validator with its arguments; arguments that start with "share/" are made absolute
// against `m_raiz` in the test itself.
void TstInstalacao::ValidadoresAceitam_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("argumentos");

    QTest::newRow("desktop-file-validate") << QStringLiteral("desktop-file-validate")
                                           << QStringList{QStringLiteral("share/applications/%1.desktop").arg(Id)};
    QTest::newRow("appstreamcli") << QStringLiteral("appstreamcli")
                                  << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                 QStringLiteral("--explain"),
                                                 QStringLiteral("share/metainfo/%1.metainfo.xml").arg(Id)};
    // As Debian's lintian reads a man page: any warning of groff is a fault.
    QTest::newRow("man") << QStringLiteral("man")
                         << QStringList{QStringLiteral("--warnings"),
                                        QStringLiteral("-E"),
                                        QStringLiteral("UTF-8"),
                                        QStringLiteral("-l"),
                                        QStringLiteral("-Tutf8"),
                                        QStringLiteral("-Z"),
                                        QStringLiteral("share/man/man1/cartoes.1.gz")};
}

void TstInstalacao::ValidadoresAceitam()
{
    QFETCH(QString, programa);
    QFETCH(QStringList, argumentos);

    // Fails with the tool's name and " ausente" when it is not on PATH, instead of a vague failure
    // to start.
    QVERIFY2(!QStandardPaths::findExecutable(programa).isEmpty(), qPrintable(programa + " ausente"));
    for (QString &argumento : argumentos)
        if (argumento.startsWith(QStringLiteral("share/")))
            argumento = m_raiz + u'/' + argumento;
    // The same environment goes to every validator; MANWIDTH fixes the width at 80 columns so line
    // breaking does not depend on any terminal.
    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("MANROFFSEQ"), QString());
    ambiente.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const Execucao execucao = Executa(programa, argumentos, ambiente);
    // Success needs exit code 0 and an empty stderr; desktop-file-validate must also print nothing
    // on stdout, where any line counts as a finding.
    QVERIFY2(execucao.codigo == 0, qPrintable(execucao.saida + execucao.erros));
    QVERIFY2(execucao.erros.trimmed().isEmpty(), qPrintable(execucao.erros));
    if (programa == QStringLiteral("desktop-file-validate"))
        QVERIFY2(execucao.saida.trimmed().isEmpty(), qPrintable(execucao.saida));
}

// Builds the .deb with CPack from the same build directory, checks its control fields, unpacks it
// and runs the program it contains.
void TstInstalacao::PacoteInstalaERoda()
{
    QTemporaryDir pacotes;
    const Execucao cpack = Executa(QStringLiteral("cpack"),
                                   {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                    BuildDir() + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"),
                                    pacotes.path()});
    QVERIFY2(cpack.codigo == 0, qPrintable(cpack.saida + cpack.erros));
    const QStringList debs = QDir(pacotes.path()).entryList({QStringLiteral("cartoes_*.deb")}, QDir::Files);
    // Exactly one package must match, so a stale or second package in the folder fails here.
    QCOMPARE(debs.size(), 1);
    const QString deb = pacotes.filePath(debs.constFirst());

    // Reads one control field through dpkg-deb -f; a field the package lacks yields an empty
    // string.
    const auto campo = [&deb](const char *nome) {
        return Executa(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(nome)})
            .saida.trimmed();
    };
    QCOMPARE(campo("Package"), QStringLiteral("cartoes"));
    QCOMPARE(campo("Maintainer"), QStringLiteral("Equipe Cartões"));
    // The pattern needs the name at the start or after ", " and then a space, comma or end, so
    // "libc6" does not match inside a longer package name; in "libqt6svg6 (>= 6.4), libc6" each
    // name counts once.
    const QString depende = campo("Depends");
    // Each once: dpkg refuses nothing, but lintian and readers trip over a repeat.
    for (const char *pacote :
         {"cups-client", "libqt6widgets6", "libqt6printsupport6", "libqt6svg6", "libicu72", "libc6"})
        QVERIFY2(depende.count(QRegularExpression(QStringLiteral("(^|, )%1( |,|$)").arg(QString::fromLatin1(pacote))))
                     == 1,
                 qPrintable(depende));
    QCOMPARE(campo("Recommends"),
             QStringLiteral("fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n, poppler-utils"));
    // The License field must be absent, as an empty value shows.
    QCOMPARE(campo("License"), QString());

    QTemporaryDir raiz;
    // dpkg -x unpacks the files into the scratch root without installing or registering the
    // package.
    const Execucao extrai = Executa(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, raiz.path()});
    QVERIFY2(extrai.codigo == 0, qPrintable(extrai.erros));
    // The package must hold exactly the files that cmake --install laid down.
    QCOMPARE(Arquivos(raiz.path()), Arquivos(m_destino.path()));

    // Run with `semTela`, so the version request succeeds with no display to connect to.
    const Execucao versao = Executa(raiz.filePath(QStringLiteral("usr/bin/cartoes")), {QStringLiteral("--version")}, {},
                                    true);
    QCOMPARE(versao.codigo, 0);
    QCOMPARE(versao.saida, QStringLiteral("Cartões 1.0\n"));
    QCOMPARE(versao.erros, QString());

    // The changelog parses, and its newest entry is the version the program reports.
    const Execucao changelog = Executa(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$1\" > \"$2\" && dpkg-parsechangelog -l \"$2\" -S Version"),
         QStringLiteral("sh"), raiz.filePath(QStringLiteral("usr/share/doc/cartoes/changelog.gz")),
         raiz.filePath(QStringLiteral("changelog"))});
    QVERIFY2(changelog.codigo == 0, qPrintable(changelog.erros));
    QCOMPARE(changelog.saida, QStringLiteral("1.0\n"));
}

// Creates a QCoreApplication only, since nothing here shows a widget.
QTEST_GUILESS_MAIN(TstInstalacao)
#include "tst_instalacao.moc"
