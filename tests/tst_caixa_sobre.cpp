// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/TSistema.h"
#include "dialogs/TCaixaSobre.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "window/TJanelaAlbum.h"
#include "widgets/NomesObjetos.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

using Volumes = QList<TSistema::TVolume>;
// Registers the list of volumes with Qt's meta-type system, so that `QTest::addColumn<Volumes>`
// and `QFETCH` in `textoDiscos` can store it in the test data table.
Q_DECLARE_METATYPE(Volumes)

namespace {

// One mebibyte in bytes (1048576). The memory and disk rows are built from it; for example 64 * MB
// is 67108864 bytes, which is expected to show as 65536 KB.
constexpr qint64 MB = 1024 * 1024;

const TCaixaSobre::TTextos Textos = {QStringLiteral("Brivala"), QStringLiteral("Versão 1.0"),
                                     QStringLiteral("Copyright © 2026 Equipe Cartões"),
                                     QStringLiteral("Realiza o cadastro de cartões de visita"),
                                     QStringLiteral("Feito em C++ com Qt 6 para Linux")};

// The mount point of the file system that holds `caminho`, as coreutils
// tells it.
QString PontoDeMontagem(const QString &caminho)
{
    // Runs the external `stat` command with format `%m`, which prints the mount point. The
    // expected values therefore come from a source other than `TSistema`.
    QProcess stat;
    stat.start(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%m"), caminho});
    // Waits at most 10 seconds. A timeout or a non-zero exit gives a marker text that no mount
    // point equals, so any comparison with it fails instead of matching by chance.
    if (!stat.waitForFinished(10000) || stat.exitCode() != 0)
        return QStringLiteral("(stat falhou)");
    // The command output ends in a newline, and `trimmed` drops it so that the value compares
    // equal to a bare mount point.
    return QString::fromLocal8Bit(stat.readAllStandardOutput()).trimmed();
}

} // namespace

// Four groups of tests. The first checks `TSistema`'s formatting functions against data tables.
// The second checks its parsing of uname, cpuinfo and meminfo texts. The third checks its live
// queries against the same system calls the test makes itself. The last checks the about box: its
// layout, texts, colours, ways of closing, and the SVG resources.
class TstCaixaSobre : public QObject
{
    Q_OBJECT

private slots:
    void nomeSistema_data();
    void nomeSistema();
    void textoVersao_data();
    void textoVersao();
    void nomeProcessador_data();
    void nomeProcessador();
    void textoMemoria_data();
    void textoMemoria();
    void textoDiscos_data();
    void textoDiscos();

    void leituraDosTextosDoKernel();
    void consultasDaMaquina();
    void sobreDaJanelaMostraOsVolumesDosArquivos();

    void caixaMostraProdutoEMaquina();
    void caixaFechaPorOkEnterOuFechar_data();
    void caixaFechaPorOkEnterOuFechar();
    void textoLongoCabeNaMoldura();
    void figurasNosRecursos_data();
    void figurasNosRecursos();
};

// ---------------------------------------------------------------- texts

void TstCaixaSobre::nomeSistema_data()
{
    QTest::addColumn<uint>("plataforma");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado"); // empty: the label keeps "OSName"
    // Platform ids 0, 1 and 2 each map to a fixed Windows name. Id 3 maps to none, so after
    // `value_or` the row expects an empty string.
    QTest::newRow("win32s") << 0u << QString() << "Windows 3.1";
    QTest::newRow("windows") << 1u << QString() << "Windows 95";
    QTest::newRow("nt") << 2u << QString() << "Windows NT";
    QTest::newRow("desconhecida") << 3u << QString() << QString();
    // For a Windows id the `Nome` field is ignored: id 2 with "Linux" still expects "Windows NT".
    QTest::newRow("nome nao vale para windows") << 2u << "Linux"
                                                << "Windows NT";
    // Only `PlataformaUnix` takes its name from `Nome`. With `Nome` empty the next row expects no
    // value.
    QTest::newRow("unix") << uint(TSistema::PlataformaUnix) << "Linux"
                          << "Linux";
    QTest::newRow("unix sem nome") << uint(TSistema::PlataformaUnix) << QString() << QString();
}

void TstCaixaSobre::nomeSistema()
{
    QFETCH(uint, plataforma);
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    TSistema::TVersao versao;
    versao.PlatformId = plataforma;
    versao.Nome = nome;
    // `value_or(QString())` turns a missing optional into an empty string, so an empty `esperado`
    // stands for "no name".
    QCOMPARE(TSistema::NomeSistema(versao).value_or(QString()), esperado);
}

void TstCaixaSobre::textoVersao_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("build");
    QTest::addColumn<QString>("esperado");
    // Expected format: major, a dot, minor, three spaces, "Build : ", then the build number.
    QTest::newRow("nt4") << 4u << 0u << 1381u << "4.0   Build : 1381";
    QTest::newRow("build 65535") << 4u << 10u << 65535u << "4.10   Build : 65535";
    // Only the low 16 bits of the build show. Here (4 << 24) | 950 keeps just 950.
    QTest::newRow("95 guarda a versao no alto") << 4u << 0u << ((4u << 24) | 950u) << "4.0   Build : 950";
    // 65536 is 0x10000, whose low 16 bits are all zero, so the build shows as 0.
    QTest::newRow("build 65536") << 5u << 1u << 65536u << "5.1   Build : 0";
    // 0xFFFFFFFF keeps its low 16 bits, 0xFFFF, which is 65535.
    QTest::newRow("build maximo") << 6u << 18u << 0xFFFFFFFFu << "6.18   Build : 65535";
}

void TstCaixaSobre::textoVersao()
{
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, build);
    QFETCH(QString, esperado);
    TSistema::TVersao versao;
    versao.MajorVersion = major;
    versao.MinorVersion = minor;
    versao.BuildNumber = build;
    QCOMPARE(TSistema::TextoVersao(versao), esperado);
}

void TstCaixaSobre::nomeProcessador_data()
{
    QTest::addColumn<uint>("quantos");
    QTest::addColumn<uint>("tipo");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("esperado"); // empty: the label keeps "CPUName"
    // Expected text is the count, a space, then the name the type number maps to; for example
    // count 1 with type 386 gives "1 Intel 80386".
    QTest::newRow("386") << 1u << 386u << QString() << "1 Intel 80386";
    QTest::newRow("486") << 1u << 486u << QString() << "1 Intel 80486";
    QTest::newRow("pentium") << 1u << 586u << QString() << "1 Intel Pentium";
    QTest::newRow("mips") << 2u << 4000u << QString() << "2 MIPS R4000";
    QTest::newRow("alpha") << 4u << 21064u << QString() << "4 ALPHA 21064";
    // Type 8664 has no entry, so no name. The next row shows that a model string does not help
    // either, because the model only counts for `ProcessadorNomeado`.
    QTest::newRow("fora da tabela") << 1u << 8664u << QString() << QString();
    QTest::newRow("modelo so vale para o tipo nomeado") << 1u << 8664u << "AMD EPYC" << QString();
    // With `ProcessadorNomeado` the model string itself follows the count. Without a model the
    // next row expects no value at all.
    QTest::newRow("nomeado") << 2u << uint(TSistema::ProcessadorNomeado) << "AMD EPYC"
                             << "2 AMD EPYC";
    QTest::newRow("nomeado sem modelo") << 2u << uint(TSistema::ProcessadorNomeado) << QString() << QString();
}

void TstCaixaSobre::nomeProcessador()
{
    QFETCH(uint, quantos);
    QFETCH(uint, tipo);
    QFETCH(QString, modelo);
    QFETCH(QString, esperado);
    // Aggregate order is count, type, then model; the count field is the `NumberOfProcessors` that
    // `consultasDaMaquina` checks.
    const TSistema::TProcessador processador{quantos, tipo, modelo};
    QCOMPARE(TSistema::NomeProcessador(processador).value_or(QString()), esperado);
}

void TstCaixaSobre::textoMemoria_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("disponivel");
    QTest::addColumn<QString>("esperado");
    // Bytes are divided by 1024 with the fraction dropped: 1023 gives 0 KB and 2047 gives 1 KB.
    // Total and available are separated by five spaces.
    QTest::newRow("fracoes caem") << quint64(1023) << quint64(2047) << "Tot: 0 KB     Avl: 1 KB";
    // 10 * MB + 512 bytes is 10240.5 KB, which shows as 10240.
    QTest::newRow("64 MB") << quint64(64 * MB) << quint64(10 * MB + 512) << "Tot: 65536 KB     Avl: 10240 KB";
    QTest::newRow("acima de 4 GB") << quint64(24683496) * 1024 << quint64(5) * 1024 * MB
                                   << "Tot: 24683496 KB     Avl: 5242880 KB";
    // 4 TB is 4294967296 KB, one more than the 32-bit maximum, so the text needs 64-bit arithmetic
    // all the way.
    QTest::newRow("4 TB") << quint64(4) * 1024 * 1024 * MB << quint64(0) << "Tot: 4294967296 KB     Avl: 0 KB";
}

void TstCaixaSobre::textoMemoria()
{
    QFETCH(quint64, total);
    QFETCH(quint64, disponivel);
    QFETCH(QString, esperado);
    // The braces fill the memory record in order: total first (`TotalPhys`), then available
    // (`AvailPhys`).
    QCOMPARE(TSistema::TextoMemoria({total, disponivel}), esperado);
}

void TstCaixaSobre::textoDiscos_data()
{
    QTest::addColumn<Volumes>("volumes");
    QTest::addColumn<QString>("linha1");
    QTest::addColumn<QString>("linha2");
    // With no volumes both disk lines stay empty.
    QTest::newRow("nenhum") << Volumes{} << QString() << QString();
    // Free bytes are divided by MB with the fraction dropped: 813 * MB - 1 gives 812. Each entry
    // reads "point: N MB".
    QTest::newRow("um, fração cai") << Volumes{{"/", 812 * MB + MB - 1}} << "/: 812 MB" << QString();
    QTest::newRow("dois, milhares") << Volumes{{"/home", 95123 * MB}, {"/media/ana/PEN DRIVE", MB / 2}}
                                    << "/home: 95.123 MB"
                                    << "/media/ana/PEN DRIVE: 0 MB";
    // 3 TB is 3145728 MB. This needs the 64-bit byte count given by `qint64(3)`.
    QTest::newRow("acima de 2 TB") << Volumes{{"/", qint64(3) * 1024 * 1024 * MB}} << "/: 3.145.728 MB" << QString();
    QTest::newRow("três") << Volumes{{"/", MB}, {"/a", 2 * MB}, {"/b", 3 * MB}} << "/: 1 MB"
                          << "/a: 2 MB  /b: 3 MB";
}

void TstCaixaSobre::textoDiscos()
{
    QFETCH(Volumes, volumes);
    QFETCH(QString, linha1);
    QFETCH(QString, linha2);
    const auto texto = TSistema::TextoDiscos(volumes);
    QCOMPARE(texto.DiskFree, linha1);
    QCOMPARE(texto.DiskFree1, linha2);
}

// ---------------------------------------------------------------- kernel texts

void TstCaixaSobre::leituraDosTextosDoKernel()
{
    // `VersaoDeUname` takes the sysname and release strings. "6.1.0-18-amd64" gives major 6 and
    // minor 1, and its third number, 0, becomes the build.
    const TSistema::TVersao debian = TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("6.1.0-18-amd64"));
    QCOMPARE(debian.PlatformId, TSistema::PlataformaUnix);
    QCOMPARE(debian.Nome, QStringLiteral("Linux"));
    QCOMPARE(TSistema::TextoVersao(debian), QStringLiteral("6.1   Build : 0"));
    // The third number is read up to the dash: "44-fc-v2633" gives build 44.
    QCOMPARE(TSistema::TextoVersao(
                 TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("6.18.44-fc-v2633"))),
             QStringLiteral("6.18   Build : 44"));
    // A release with only two numbers gets build 0, and one with no numbers at all gives "0.0
    // Build : 0".
    QCOMPARE(TSistema::TextoVersao(TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("5.10"))),
             QStringLiteral("5.10   Build : 0"));
    QCOMPARE(TSistema::TextoVersao(TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("x"))),
             QStringLiteral("0.0   Build : 0"));

    // Only the first "model name" line is taken, and its runs of spaces collapse to one; the
    // second processor's "outro" is ignored.
    QCOMPARE(TSistema::ModeloDeCpuinfo("processor\t: 0\nvendor_id\t: AuthenticAMD\n"
                                       "model\t\t: 1\nmodel name\t: AMD   EPYC 7B13  64-Core Processor\n"
                                       "processor\t: 1\nmodel name\t: outro\n"),
             QStringLiteral("AMD EPYC 7B13 64-Core Processor"));
    // With no "model name" line, the capitalised "Processor" line supplies the model. The
    // lowercase "processor" line never does: the next check has only that line and BogoMIPS, and
    // gets an empty string.
    QCOMPARE(TSistema::ModeloDeCpuinfo("Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\n"),
             QStringLiteral("ARMv7 Processor rev 4 (v7l)"));
    QCOMPARE(TSistema::ModeloDeCpuinfo("processor\t: 0\nBogoMIPS\t: 50.00\n"), QString());

    // kB values are multiplied by 1024, and available memory comes from MemAvailable rather than
    // MemFree.
    const auto memoria = TSistema::MemoriaDeMeminfo("MemTotal:       24683496 kB\nMemFree:        23424836 kB\n"
                                                    "MemAvailable:   23680456 kB\n");
    QVERIFY(memoria);
    QCOMPARE(memoria->TotalPhys, quint64(24683496) * 1024);
    QCOMPARE(memoria->AvailPhys, quint64(23680456) * 1024);
    // Without MemAvailable, MemFree stands in: 300 kB becomes 307200 bytes.
    const auto antiga = TSistema::MemoriaDeMeminfo("MemTotal: 1000 kB\nMemFree: 300 kB\nBuffers: 10 kB\n");
    QVERIFY(antiga);
    QCOMPARE(antiga->AvailPhys, quint64(300) * 1024);
    // Without MemTotal there is no result at all.
    QVERIFY(!TSistema::MemoriaDeMeminfo("MemFree: 300 kB\n"));
}

void TstCaixaSobre::consultasDaMaquina()
{
    utsname nomes{};
    // The name `TSistema` reports for the running system must equal the sysname field of this same
    // uname call.
    QCOMPARE(uname(&nomes), 0);
    QCOMPARE(TSistema::NomeSistema(TSistema::Versao()).value_or(QString()), QString::fromLocal8Bit(nomes.sysname));

    const TSistema::TProcessador processador = TSistema::Processador();
    // The processor count must match the online processors that sysconf reports.
    QCOMPARE(qint64(processador.NumberOfProcessors), qint64(sysconf(_SC_NPROCESSORS_ONLN)));
    // The live machine must yield a name, so the real type and model must be one that
    // `NomeProcessador` accepts.
    QVERIFY(TSistema::NomeProcessador(processador).has_value());

    struct sysinfo info
    {};
    // sysinfo gives `totalram` in units of `mem_unit`, so total bytes are the product of the two.
    QCOMPARE(sysinfo(&info), 0);
    const TSistema::TMemoria memoria = TSistema::Memoria();
    QCOMPARE(memoria.TotalPhys, quint64(info.totalram) * info.mem_unit);
    // Available memory must be above zero and no larger than the total.
    QVERIFY(memoria.AvailPhys > 0 && memoria.AvailPhys <= memoria.TotalPhys);

    // Each path's file system once, by mount point; a file that is gone
    // stands for its folder; other processes may write meanwhile.
    QTemporaryDir pasta;
    // This file is never created, so `Volumes` must fall back to its folder.
    const QString arquivo = pasta.filePath(QStringLiteral("sumiu.TXT"));
    // The input is the home folder, an empty path, the missing file and its folder. Only the home
    // mount point is expected, plus the temporary folder's own mount point if it differs, so the
    // empty path adds nothing.
    const Volumes volumes = TSistema::Volumes({QDir::homePath(), QString(), arquivo, pasta.path()});
    QStringList pontos{PontoDeMontagem(QDir::homePath())};
    // When the temporary folder shares the home file system, a single entry is expected.
    if (PontoDeMontagem(pasta.path()) != pontos.constFirst())
        pontos << PontoDeMontagem(pasta.path());
    QStringList obtidos;
    for (const TSistema::TVolume &v : volumes)
        obtidos << v.Ponto;
    QCOMPARE(obtidos, pontos);
    struct statvfs casa
    {};
    QCOMPARE(statvfs(QFile::encodeName(QDir::homePath()).constData(), &casa), 0);
    // Free space is compared with f_bavail * f_frsize, the blocks open to unprivileged users,
    // allowing a 256 MB difference.
    QVERIFY(qAbs(volumes.constFirst().Livre - qint64(casa.f_bavail) * qint64(casa.f_frsize)) < 256 * MB);
    // A path whose folder does not exist either yields no volume.
    QVERIFY(TSistema::Volumes({QStringLiteral("/nao/existe/nada.TXT")}).isEmpty());
}

// The box shown from the window's "Ajuda" tells the file systems of the
// home folder and of the card file open, by mount point, not drive letters.
// The card file lies on a file system of its own where the machine has
// /dev/shm.
void TstCaixaSobre::sobreDaJanelaMostraOsVolumesDosArquivos()
{
    apoio_comum::JanelaComArquivo j;
    // The template puts the folder under /dev/shm. Where that cannot be created `isValid` is
    // false, and the card file goes in the helper's folder instead.
    QTemporaryDir memoria(QStringLiteral("/dev/shm/tst_caixa_sobre-XXXXXX"));
    const QString pasta = memoria.isValid() ? memoria.path() : j.pasta.path();
    const QString arquivo = pasta + QStringLiteral("/CARTOES.TXT");
    QVERIFY(apoio_comum::GravaCartoes(arquivo, {apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))}));
    j.janela.AbreArquivo(arquivo);
    // Opening must report no error, or the box would be checked against a failed open.
    QCOMPARE(j.d->Erros(), QStringList());
    QString linha1, linha2;
    // This stands in for the box's exec: it copies the accessible names of the two disk labels,
    // then reports Accepted without showing anything.
    j.d->executores[QStringLiteral("TCaixaSobre")] = [&](QDialog &dialogo) {
        if (auto *r = dialogo.findChild<QLabel *>(QLatin1String(objeto::EspacoDisco)))
            linha1 = r->accessibleName();
        if (auto *r = dialogo.findChild<QLabel *>(QLatin1String(objeto::EspacoDisco1)))
            linha2 = r->accessibleName();
        return int(QDialog::Accepted);
    };
    QVERIFY(teste_janela::Aciona(j.janela, "Sobre"));
    const QString casa = PontoDeMontagem(QDir::homePath());
    const QString doArquivo = PontoDeMontagem(arquivo);
    // Captures everything before ": <digits and dots> MB". A line that does not match gives an
    // empty capture.
    const QRegularExpression volume(QStringLiteral("^(.+): [0-9.]+ MB$"));
    QCOMPARE(volume.match(linha1).captured(1), casa);
    QCOMPARE(volume.match(linha2).captured(1), doArquivo == casa ? QString() : doArquivo);
    // The mount point is checked against /dev/shm only when that folder was usable.
    if (memoria.isValid())
        QCOMPARE(doArquivo, QStringLiteral("/dev/shm"));
}

// ---------------------------------------------------------------- the box

void TstCaixaSobre::caixaMostraProdutoEMaquina()
{
    TDialogosTeste *d = nullptr;
    // `Instala` fills `d` and returns a guard. Keeping `guarda` alive for the whole test keeps the
    // test dialogs in place while the box runs.
    auto guarda = TDialogosTeste::Instala(d);
    QHash<QString, QString> textos;
    QHash<QString, QRect> areas;
    QHash<QString, QColor> cores;
    QString titulo;
    QSize tamanhoMinimo, tamanhoMaximo;
    bool padrao = false;
    bool icone = false;
    // Records the title, the size limits, and each label's text, geometry and text colour, keyed
    // by object name, then returns Accepted.
    d->executores[QStringLiteral("TCaixaSobre")] = [&](QDialog &dialogo) {
        titulo = dialogo.windowTitle();
        tamanhoMinimo = dialogo.minimumSize();
        tamanhoMaximo = dialogo.maximumSize();
        for (QLabel *rotulo : dialogo.findChildren<QLabel *>()) {
            textos[rotulo->objectName()] = rotulo->text();
            areas[rotulo->objectName()] = rotulo->geometry();
            cores[rotulo->objectName()] = rotulo->palette().color(QPalette::WindowText);
        }
        if (auto *ok = dialogo.findChild<QPushButton *>(QStringLiteral("BotaoOk")))
            padrao = ok->isDefault() && ok->text() == QStringLiteral("&OK");
        if (auto *programa = dialogo.findChild<QLabel *>(QLatin1String(objeto::IconePrograma)))
            icone = !programa->pixmap().isNull();
        return int(QDialog::Accepted);
    };
    // `Maquina` queries the real machine, with the home folder as the only path for disk space.
    TCaixaSobre::Mostra(Textos, TSistema::Maquina({QDir::homePath()}));

    QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
    QCOMPARE(titulo, QStringLiteral("Sobre Brivala"));
    // The minimum and maximum sizes are equal, so the box has a fixed size of 393 by 327.
    QCOMPARE(tamanhoMinimo, QSize(393, 327));
    QCOMPARE(tamanhoMaximo, QSize(393, 327));
    QVERIFY(padrao);
    QVERIFY(icone);

    QCOMPARE(textos[QLatin1String(objeto::NomeProduto)], QStringLiteral("Brivala"));
    QCOMPARE(textos[QLatin1String(objeto::VersaoProduto)], QStringLiteral("Versão 1.0"));
    QCOMPARE(textos[QLatin1String(objeto::DireitosAutorais)], QStringLiteral("Copyright © 2026 Equipe Cartões"));
    QCOMPARE(textos[QLatin1String(objeto::Comentario1)], QStringLiteral("Realiza o cadastro de cartões de visita"));
    QCOMPARE(textos[QLatin1String(objeto::Comentario2)], QStringLiteral("Feito em C++ com Qt 6 para Linux"));

    // The machine section tells about this machine, never a placeholder.
    const QString valores[] = {QLatin1String(objeto::NomeSistema), QLatin1String(objeto::VersaoSistema),
                               QLatin1String(objeto::NomeProcessador), QLatin1String(objeto::Memoria),
                               QLatin1String(objeto::EspacoDisco)};
    for (const QString &nome : valores) {
        // Each value label must hold text that is neither empty nor equal to its object name.
        QVERIFY2(!textos[nome].isEmpty() && textos[nome] != nome, qPrintable(nome));
        // Every value starts at x = 130 and is drawn in navy, RGB (0, 0, 128).
        QCOMPARE(areas[nome].left(), 130);
        QCOMPARE(cores[nome], QColor(0, 0, 128));
    }
    QVERIFY(textos[QLatin1String(objeto::VersaoSistema)].contains(QStringLiteral("   Build : ")));
    QVERIFY(textos[QLatin1String(objeto::Memoria)].startsWith(QStringLiteral("Tot: ")));
    // The disk text begins with the home mount point and a colon.
    QVERIFY(textos[QLatin1String(objeto::EspacoDisco)].startsWith(PontoDeMontagem(QDir::homePath()) + u':'));
    QVERIFY(textos[QLatin1String(objeto::EspacoDisco)].endsWith(QStringLiteral(" MB")));

    // Pairs of caption object name and expected text. Note that "Processador" has no colon.
    const std::pair<const char *, const char *> rotulos[] = {{"RotuloSistema", "Sistema:"},
                                                             {"RotuloVersao", "Versão:"},
                                                             {"RotuloProcessador", "Processador"},
                                                             {"RotuloMemoria", "Memória:"},
                                                             {"RotuloDisco", "Espaço em Disco:"}};
    for (const auto &[nome, texto] : rotulos) {
        const QString chave = QString::fromLatin1(nome);
        QCOMPARE(textos[chave], QString::fromUtf8(texto));
        // `right() + 1` is the first pixel past the label, so each caption ends at x = 116, to the
        // left of the values at 130. Captions are drawn in RGB (128, 0, 0).
        QCOMPARE(areas[chave].right() + 1, 116);
        QCOMPARE(cores[chave], QColor(128, 0, 0));
    }
}

void TstCaixaSobre::caixaFechaPorOkEnterOuFechar_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resultado");
    // Each row names one way of closing and the result it must give. Closing the window counts as
    // Rejected.
    QTest::newRow("clique em OK") << "clique" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("caixa de fechar") << "fechar" << int(QDialog::Rejected);
}

void TstCaixaSobre::caixaFechaPorOkEnterOuFechar()
{
    QFETCH(QString, como);
    QFETCH(int, resultado);
    TDialogosTeste *d = nullptr;
    auto guarda = TDialogosTeste::Instala(d);
    int obtido = -1;
    bool fechou = false;
    d->executores[QStringLiteral("TCaixaSobre")] = [&](QDialog &dialogo) {
        // A zero-delay timer runs the action inside exec's event loop, once the box is showing.
        // Giving the dialog as context ties the timer to the dialog's lifetime.
        QTimer::singleShot(0, &dialogo, [&dialogo, como] {
            if (como == QStringLiteral("clique"))
                apoio_comum::Clica(dialogo, "BotaoOk");
            else if (como == QStringLiteral("enter"))
                QTest::keyClick(&dialogo, Qt::Key_Return);
            else
                dialogo.close();
        });
        // A box left open would hang here; fail instead.
        QTimer::singleShot(5000, &dialogo, [&dialogo] { dialogo.done(99); });
        // exec returns the code given to done: Accepted, Rejected, or the 99 set by the timeout,
        // which fails the comparison.
        obtido = dialogo.exec();
        // The box must be hidden once exec returns.
        fechou = !dialogo.isVisible();
        return obtido;
    };
    // Empty machine data is enough here, because closing does not depend on it.
    TCaixaSobre::Mostra(Textos, {});
    QCOMPARE(obtido, resultado);
    QVERIFY(fechou);
}

void TstCaixaSobre::textoLongoCabeNaMoldura()
{
    TCaixaSobre::TTextos textos = Textos;
    const QString longo = QStringLiteral("Copyright © 2026 Equipe Cartões, com a ajuda de muitos amigos e colegas");
    textos.Copyright = longo;
    // Building the box directly, without exec, lays out its labels so their geometry can be read.
    const TCaixaSobre longa(textos, {});
    const auto *copyright = longa.findChild<QLabel *>(QLatin1String(objeto::DireitosAutorais));
    QVERIFY2(copyright, "Copyright");
    QVERIFY(copyright->geometry().right() < 385); // inside the raised frame
    QVERIFY(copyright->text().startsWith(QStringLiteral("Copyright © 2026")));
    // The shown text is shortened but keeps its start. The full text moves to the tool tip and the
    // accessible name.
    QVERIFY(copyright->text() != longo);
    QCOMPARE(copyright->toolTip(), longo);
    QCOMPARE(copyright->accessibleName(), longo);

    const TCaixaSobre curta(Textos, {});
    const auto *cabe = curta.findChild<QLabel *>(QLatin1String(objeto::DireitosAutorais));
    QVERIFY2(cabe, "Copyright");
    QCOMPARE(cabe->text(), Textos.Copyright);
    QCOMPARE(cabe->toolTip(), QString());
}

void TstCaixaSobre::figurasNosRecursos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("album") << "album" << QSize(478, 368);
    // All seven toolbar glyphs share the 19 by 19 size.
    for (const char *glifo : {"insere", "altera", "exclui", "recupera", "retorna", "avanca", "saida"})
        QTest::newRow(glifo) << QString::fromLatin1(glifo) << QSize(19, 19);
    QTest::newRow("icone") << "cartoes" << QSize(64, 64);
}

void TstCaixaSobre::figurasNosRecursos()
{
    QFETCH(QString, nome);
    QFETCH(QSize, tamanho);
    // Loads from the Qt resource path ":/imagens/<nome>.svg". `isValid` is false if the resource
    // is missing or cannot be parsed.
    QSvgRenderer figura(QStringLiteral(":/imagens/%1.svg").arg(nome));
    QVERIFY(figura.isValid());
    QCOMPARE(figura.defaultSize(), tamanho);
}

QTEST_MAIN(TstCaixaSobre)
#include "tst_caixa_sobre.moc"
