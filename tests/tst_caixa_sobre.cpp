// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/TSistema.h"
#include "dialogs/TCaixaSobre.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "widgets/NomesObjetos.h"

#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

using Discos = QList<qint64>; // index 0 = drive C; a negative entry does not answer

namespace {

TSistema::TConsultaDisco ConsultaDe(const Discos &discos)
{
    return [discos](char letra) -> std::optional<std::int64_t> {
        const int i = letra - 'C';
        if (i < 0 || i >= discos.size() || discos[i] < 0)
            return std::nullopt;
        return discos[i];
    };
}

constexpr qint64 MB = 1024 * 1024;

const TCaixaSobre::TTextos Textos = {QStringLiteral("Brivala"), QStringLiteral("Versão 1.0"),
                                     QStringLiteral("Copyright © 2026 Equipe Cartões"),
                                     QStringLiteral("Realiza o cadastro de cartões de visita"),
                                     QStringLiteral("Feito em C++ com Qt 6 para Linux")};

} // namespace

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
    void volumesDeMounts();
    void consultasDaMaquina();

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
    QTest::newRow("win32s") << 0u << QString() << "Windows 3.1";
    QTest::newRow("windows") << 1u << QString() << "Windows 95";
    QTest::newRow("nt") << 2u << QString() << "Windows NT";
    QTest::newRow("desconhecida") << 3u << QString() << QString();
    QTest::newRow("nome nao vale para windows") << 2u << "Linux"
                                                << "Windows NT";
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
    QCOMPARE(TSistema::NomeSistema(versao).value_or(QString()), esperado);
}

void TstCaixaSobre::textoVersao_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("build");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("nt4") << 4u << 0u << 1381u << "4.0   Build : 1381";
    QTest::newRow("build 65535") << 4u << 10u << 65535u << "4.10   Build : 65535";
    QTest::newRow("95 guarda a versao no alto") << 4u << 0u << ((4u << 24) | 950u) << "4.0   Build : 950";
    QTest::newRow("build 65536") << 5u << 1u << 65536u << "5.1   Build : 0";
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
    QTest::newRow("386") << 1u << 386u << QString() << "1 Intel 80386";
    QTest::newRow("486") << 1u << 486u << QString() << "1 Intel 80486";
    QTest::newRow("pentium") << 1u << 586u << QString() << "1 Intel Pentium";
    QTest::newRow("mips") << 2u << 4000u << QString() << "2 MIPS R4000";
    QTest::newRow("alpha") << 4u << 21064u << QString() << "4 ALPHA 21064";
    QTest::newRow("fora da tabela") << 1u << 8664u << QString() << QString();
    QTest::newRow("modelo so vale para o tipo nomeado") << 1u << 8664u << "AMD EPYC" << QString();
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
    const TSistema::TProcessador processador{quantos, tipo, modelo};
    QCOMPARE(TSistema::NomeProcessador(processador).value_or(QString()), esperado);
}

void TstCaixaSobre::textoMemoria_data()
{
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("disponivel");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("fracoes caem") << quint64(1023) << quint64(2047) << "Tot: 0 KB     Avl: 1 KB";
    QTest::newRow("64 MB") << quint64(64 * MB) << quint64(10 * MB + 512) << "Tot: 65536 KB     Avl: 10240 KB";
    QTest::newRow("acima de 4 GB") << quint64(24683496) * 1024 << quint64(5) * 1024 * MB
                                   << "Tot: 24683496 KB     Avl: 5242880 KB";
    QTest::newRow("4 TB") << quint64(4) * 1024 * 1024 * MB << quint64(0) << "Tot: 4294967296 KB     Avl: 0 KB";
}

void TstCaixaSobre::textoMemoria()
{
    QFETCH(quint64, total);
    QFETCH(quint64, disponivel);
    QFETCH(QString, esperado);
    QCOMPARE(TSistema::TextoMemoria({total, disponivel}), esperado);
}

void TstCaixaSobre::textoDiscos_data()
{
    QTest::addColumn<Discos>("discos");
    QTest::addColumn<QString>("linha1");
    QTest::addColumn<QString>("linha2");
    QTest::newRow("c d e, f falha") << Discos{812 * MB, 95 * MB, 2 * MB} << "C: 812 MB  D: 95 MB  E: 2 MB  "
                                    << QString();
    QTest::newRow("so c") << Discos{MB} << "C: 1 MB  " << QString();
    QTest::newRow("meio MB cai") << Discos{MB + MB / 2, MB - 1} << "C: 1 MB  D: 0 MB  " << QString();
    QTest::newRow("c a f na primeira linha")
        << Discos{1 * MB, 2 * MB, 3 * MB, 4 * MB} << "C: 1 MB  D: 2 MB  E: 3 MB  F: 4 MB  " << QString();
    QTest::newRow("g abre a segunda linha")
        << Discos{1 * MB, 2 * MB, 3 * MB, 4 * MB, 5 * MB} << "C: 1 MB  D: 2 MB  E: 3 MB  F: 4 MB  "
        << "G: 5 MB  ";
    QTest::newRow("lacuna em d encerra") << Discos{7 * MB, -1, 9 * MB} << "C: 7 MB  " << QString();
    QTest::newRow("c falha e mostra 0") << Discos{-1} << "C: 0 MB  " << QString();
    QTest::newRow("c falha, d segue") << Discos{-1, 3 * MB} << "C: 0 MB  D: 3 MB  " << QString();
    QTest::newRow("acima de 2 TB") << Discos{qint64(3) * 1024 * 1024 * MB} << "C: 3145728 MB  " << QString();

    Discos todas(30, MB);
    QString depoisDeF;
    for (char letra = 'G'; letra <= 'Z'; ++letra)
        depoisDeF += QStringLiteral("%1: 1 MB  ").arg(QChar::fromLatin1(letra));
    QTest::newRow("termina em z") << todas << "C: 1 MB  D: 1 MB  E: 1 MB  F: 1 MB  " << depoisDeF;
}

void TstCaixaSobre::textoDiscos()
{
    QFETCH(Discos, discos);
    QFETCH(QString, linha1);
    QFETCH(QString, linha2);
    QList<char> consultadas;
    const TSistema::TConsultaDisco consulta = ConsultaDe(discos);
    const auto texto = TSistema::TextoDiscos([&](char letra) {
        consultadas.append(letra);
        return consulta(letra);
    });
    QCOMPARE(texto.DiskFree, linha1);
    QCOMPARE(texto.DiskFree1, linha2);
    QVERIFY(!consultadas.isEmpty());
    QCOMPARE(consultadas.first(), 'C');
    QVERIFY(consultadas.last() <= 'Z'); // no letter after Z is ever asked for
}

// ---------------------------------------------------------------- kernel texts

void TstCaixaSobre::leituraDosTextosDoKernel()
{
    const TSistema::TVersao debian = TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("6.1.0-18-amd64"));
    QCOMPARE(debian.PlatformId, TSistema::PlataformaUnix);
    QCOMPARE(debian.Nome, QStringLiteral("Linux"));
    QCOMPARE(TSistema::TextoVersao(debian), QStringLiteral("6.1   Build : 0"));
    QCOMPARE(TSistema::TextoVersao(
                 TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("6.18.44-fc-v2633"))),
             QStringLiteral("6.18   Build : 44"));
    QCOMPARE(TSistema::TextoVersao(TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("5.10"))),
             QStringLiteral("5.10   Build : 0"));
    QCOMPARE(TSistema::TextoVersao(TSistema::VersaoDeUname(QStringLiteral("Linux"), QStringLiteral("x"))),
             QStringLiteral("0.0   Build : 0"));

    QCOMPARE(TSistema::ModeloDeCpuinfo("processor\t: 0\nvendor_id\t: AuthenticAMD\n"
                                       "model\t\t: 1\nmodel name\t: AMD   EPYC 7B13  64-Core Processor\n"
                                       "processor\t: 1\nmodel name\t: outro\n"),
             QStringLiteral("AMD EPYC 7B13 64-Core Processor"));
    QCOMPARE(TSistema::ModeloDeCpuinfo("Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\n"),
             QStringLiteral("ARMv7 Processor rev 4 (v7l)"));
    QCOMPARE(TSistema::ModeloDeCpuinfo("processor\t: 0\nBogoMIPS\t: 50.00\n"), QString());

    const auto memoria = TSistema::MemoriaDeMeminfo("MemTotal:       24683496 kB\nMemFree:        23424836 kB\n"
                                                    "MemAvailable:   23680456 kB\n");
    QVERIFY(memoria);
    QCOMPARE(memoria->TotalPhys, quint64(24683496) * 1024);
    QCOMPARE(memoria->AvailPhys, quint64(23680456) * 1024);
    const auto antiga = TSistema::MemoriaDeMeminfo("MemTotal: 1000 kB\nMemFree: 300 kB\nBuffers: 10 kB\n");
    QVERIFY(antiga);
    QCOMPARE(antiga->AvailPhys, quint64(300) * 1024);
    QVERIFY(!TSistema::MemoriaDeMeminfo("MemFree: 300 kB\n"));
}

void TstCaixaSobre::volumesDeMounts()
{
    const QByteArray mounts = "overlay / overlay rw,relatime 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n"
                              "/dev/vda1 /boot ext4 rw 0 0\n"
                              "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
                              "/dev/sdb1 /media/disco\\040externo vfat rw 0 0\n"
                              "server:/export /mnt/rede nfs rw 0 0\n"
                              "/dev/vda2 / ext4 rw 0 0\n"
                              "/dev/vda1 /boot ext4 rw 0 0\n";
    QCOMPARE(TSistema::VolumesDeMounts(mounts),
             (QStringList{QStringLiteral("/"), QStringLiteral("/boot"), QStringLiteral("/media/disco externo")}));
    QCOMPARE(TSistema::VolumesDeMounts(QByteArray()), QStringList{QStringLiteral("/")});
}

void TstCaixaSobre::consultasDaMaquina()
{
    utsname nomes{};
    QCOMPARE(uname(&nomes), 0);
    QCOMPARE(TSistema::NomeSistema(TSistema::Versao()).value_or(QString()), QString::fromLocal8Bit(nomes.sysname));

    const TSistema::TProcessador processador = TSistema::Processador();
    QCOMPARE(qint64(processador.NumberOfProcessors), qint64(sysconf(_SC_NPROCESSORS_ONLN)));
    QVERIFY(TSistema::NomeProcessador(processador).has_value());

    struct sysinfo info
    {};
    QCOMPARE(sysinfo(&info), 0);
    const TSistema::TMemoria memoria = TSistema::Memoria();
    QCOMPARE(memoria.TotalPhys, quint64(info.totalram) * info.mem_unit);
    QVERIFY(memoria.AvailPhys > 0 && memoria.AvailPhys <= memoria.TotalPhys);

    // C is the root volume; other processes may write meanwhile.
    struct statvfs raiz
    {};
    QCOMPARE(statvfs("/", &raiz), 0);
    const TSistema::TConsultaDisco discos = TSistema::Discos();
    const std::optional<std::int64_t> c = discos('C');
    QVERIFY(c.has_value());
    QVERIFY(qAbs(*c - qint64(raiz.f_bavail) * qint64(raiz.f_frsize)) < 256 * MB);
    QVERIFY(!discos('B'));
    QVERIFY(!discos('Z' + 1));
}

// ---------------------------------------------------------------- the box

void TstCaixaSobre::caixaMostraProdutoEMaquina()
{
    TDialogosTeste *d = nullptr;
    auto guarda = TDialogosTeste::Instala(d);
    QHash<QString, QString> textos;
    QHash<QString, QRect> areas;
    QHash<QString, QColor> cores;
    QString titulo;
    QSize tamanhoMinimo, tamanhoMaximo;
    bool padrao = false;
    bool icone = false;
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
    TCaixaSobre::Mostra(Textos);

    QCOMPARE(d->dialogosExecutados, QStringList{QStringLiteral("TCaixaSobre")});
    QCOMPARE(titulo, QStringLiteral("Sobre Brivala"));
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
        QVERIFY2(!textos[nome].isEmpty() && textos[nome] != nome, qPrintable(nome));
        QCOMPARE(areas[nome].left(), 130);
        QCOMPARE(cores[nome], QColor(0, 0, 128));
    }
    QVERIFY(textos[QLatin1String(objeto::VersaoSistema)].contains(QStringLiteral("   Build : ")));
    QVERIFY(textos[QLatin1String(objeto::Memoria)].startsWith(QStringLiteral("Tot: ")));
    QVERIFY(textos[QLatin1String(objeto::EspacoDisco)].startsWith(QStringLiteral("C: ")));
    QVERIFY(textos[QLatin1String(objeto::EspacoDisco)].endsWith(QStringLiteral(" MB  ")));

    const std::pair<const char *, const char *> rotulos[] = {{"RotuloSistema", "Sistema:"},
                                                             {"RotuloVersao", "Versão:"},
                                                             {"RotuloProcessador", "Processador"},
                                                             {"RotuloMemoria", "Memória:"},
                                                             {"RotuloDisco", "Espaço em Disco:"}};
    for (const auto &[nome, texto] : rotulos) {
        const QString chave = QString::fromLatin1(nome);
        QCOMPARE(textos[chave], QString::fromUtf8(texto));
        QCOMPARE(areas[chave].right() + 1, 116);
        QCOMPARE(cores[chave], QColor(128, 0, 0));
    }
}

void TstCaixaSobre::caixaFechaPorOkEnterOuFechar_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resultado");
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
        obtido = dialogo.exec();
        fechou = !dialogo.isVisible();
        return obtido;
    };
    TCaixaSobre::Mostra(Textos);
    QCOMPARE(obtido, resultado);
    QVERIFY(fechou);
}

void TstCaixaSobre::textoLongoCabeNaMoldura()
{
    TCaixaSobre::TTextos textos = Textos;
    const QString longo = QStringLiteral("Copyright © 2026 Equipe Cartões, com a ajuda de muitos amigos e colegas");
    textos.Copyright = longo;
    const TCaixaSobre longa(textos);
    const auto *copyright = longa.findChild<QLabel *>(QLatin1String(objeto::DireitosAutorais));
    QVERIFY2(copyright, "Copyright");
    QVERIFY(copyright->geometry().right() < 385); // inside the raised frame
    QVERIFY(copyright->text().startsWith(QStringLiteral("Copyright © 2026")));
    QVERIFY(copyright->text() != longo);
    QCOMPARE(copyright->toolTip(), longo);
    QCOMPARE(copyright->accessibleName(), longo);

    const TCaixaSobre curta(Textos);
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
    for (const char *glifo : {"insere", "altera", "exclui", "recupera", "retorna", "avanca", "saida"})
        QTest::newRow(glifo) << QString::fromLatin1(glifo) << QSize(19, 19);
    QTest::newRow("icone") << "cartoes" << QSize(64, 64);
}

void TstCaixaSobre::figurasNosRecursos()
{
    QFETCH(QString, nome);
    QFETCH(QSize, tamanho);
    QSvgRenderer figura(QStringLiteral(":/imagens/%1.svg").arg(nome));
    QVERIFY(figura.isValid());
    QCOMPARE(figura.defaultSize(), tamanho);
}

QTEST_MAIN(TstCaixaSobre)
#include "tst_caixa_sobre.moc"
