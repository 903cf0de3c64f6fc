// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/TSistema.h"

#include "base/TNumeroTexto.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Files under /proc report no size, so they are read until their end.
QByteArray LeArquivoDoKernel(const QString &caminho)
{
    // An unreadable file gives an empty array; the parsers then find nothing, and the callers fall
    // back to other sources.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QByteArray conteudo;
    std::array<char, 4096> bloco{};
    // Reads 4 KiB blocks until read returns 0 at the end or -1 on an error; an error midway keeps
    // what was already read.
    for (qint64 lidos; (lidos = arquivo.read(bloco.data(), bloco.size())) > 0;)
        conteudo.append(bloco.data(), lidos);
    return conteudo;
}

} // namespace

// ---------------------------------------------------------------- texts

std::optional<QString> TSistema::NomeSistema(const TVersao &versao)
{
    // An unknown PlatformId, or a Unix version with an empty Nome, gives nullopt rather than an
    // empty name.
    switch (versao.PlatformId) {
    case PlataformaWin32s:
        return QStringLiteral("Windows 3.1");
    case PlataformaWindows:
        return QStringLiteral("Windows 95");
    case PlataformaNT:
        return QStringLiteral("Windows NT");
    case PlataformaUnix:
        if (!versao.Nome.isEmpty())
            return versao.Nome;
        break;
    }
    return std::nullopt;
}

QString TSistema::TextoVersao(const TVersao &versao)
{
    // Only the low 16 bits of the build are shown: a build of 0x10005 prints as 5, so major 6,
    // minor 1 gives "6.1   Build : 5".
    return QStringLiteral("%1.%2   Build : %3")
        .arg(versao.MajorVersion)
        .arg(versao.MinorVersion)
        .arg(versao.BuildNumber & 0xFFFFu);
}

std::optional<QString> TSistema::NomeProcessador(const TProcessador &processador)
{
    QString nome;
    // Fixed codes name old processors, and ProcessadorNomeado takes the model text read from the
    // machine; any other code, or an empty model, leaves nome empty and gives nullopt.
    switch (processador.ProcessorType) {
    case 386:
        nome = QStringLiteral("Intel 80386");
        break;
    case 486:
        nome = QStringLiteral("Intel 80486");
        break;
    case 586:
        nome = QStringLiteral("Intel Pentium");
        break;
    case 4000:
        nome = QStringLiteral("MIPS R4000");
        break;
    case 21064:
        nome = QStringLiteral("ALPHA 21064");
        break;
    case ProcessadorNomeado:
        nome = processador.Modelo;
        break;
    }
    if (nome.isEmpty())
        return std::nullopt;
    // Count first: 8 processors named "Intel Pentium" give "8 Intel Pentium".
    return QStringLiteral("%1 %2").arg(processador.NumberOfProcessors).arg(nome);
}

QString TSistema::TextoMemoria(const TMemoria &memoria)
{
    // Whole kilobytes, truncated: 8589934592 bytes print as "Tot: 8388608 KB".
    return QStringLiteral("Tot: %1 KB     Avl: %2 KB").arg(memoria.TotalPhys / 1024).arg(memoria.AvailPhys / 1024);
}

TSistema::TTextoDiscos TSistema::TextoDiscos(const QList<TVolume> &volumes)
{
    TTextoDiscos texto;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        // The first volume goes to DiskFree and all the others to DiskFree1, two spaces apart,
        // with free space truncated to whole MiB; an empty list leaves both texts empty.
        QString &linha = i == 0 ? texto.DiskFree : texto.DiskFree1;
        if (!linha.isEmpty())
            linha += QStringLiteral("  ");
        linha +=
            QStringLiteral("%1: %2 MB").arg(volumes[i].Ponto, TNumeroTexto::Numero(volumes[i].Livre / 1024 / 1024));
    }
    return texto;
}

// ---------------------------------------------------------------- readers

TSistema::TVersao TSistema::VersaoDeUname(const QString &sistema, const QString &release)
{
    TVersao versao;
    versao.PlatformId = PlataformaUnix;
    versao.Nome = sistema.trimmed();
    // "6.1.0-18-amd64": major, minor, and the sublevel stands for the build.
    static const QRegularExpression numeros(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    // A release without leading digits leaves the three numbers as TVersao starts them; a missing
    // part captures nothing, which toUInt turns into 0, so "6.1.0-18-amd64" gives 6, 1, 0 and "5"
    // gives 5, 0, 0.
    const QRegularExpressionMatch achado = numeros.match(release.trimmed());
    if (achado.hasMatch()) {
        versao.MajorVersion = achado.captured(1).toUInt();
        versao.MinorVersion = achado.captured(2).toUInt();
        versao.BuildNumber = achado.captured(3).toUInt();
    }
    return versao;
}

QString TSistema::ModeloDeCpuinfo(const QByteArray &cpuinfo)
{
    // x86 names the model "model name"; other architectures use other keys.
    static const QList<QByteArray> chaves = {"model name", "Processor", "cpu model", "cpu", "uarch"};
    const QList<QByteArray> linhas = cpuinfo.split('\n');
    // The keys form the outer loop, so their order sets priority: a "model name" line anywhere
    // wins over an earlier "cpu" line. A matching key with an empty value is passed over.
    for (const QByteArray &chave : chaves) {
        for (const QByteArray &linha : linhas) {
            const qsizetype doisPontos = linha.indexOf(':');
            // The whole trimmed key must match, so "cpu MHz" never counts as "cpu".
            if (doisPontos < 0 || linha.left(doisPontos).trimmed() != chave)
                continue;
            const QString valor = QString::fromUtf8(linha.mid(doisPontos + 1)).simplified();
            if (!valor.isEmpty())
                return valor;
        }
    }
    return {};
}

std::optional<TSistema::TMemoria> TSistema::MemoriaDeMeminfo(const QByteArray &meminfo)
{
    std::optional<std::uint64_t> total, disponivel, livre;
    for (const QByteArray &linha : meminfo.split('\n')) {
        // simplified collapses runs of spaces, so "MemTotal:    16384 kB" splits into "MemTotal:",
        // "16384" and "kB"; a line whose second field is not a number is skipped.
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() < 2)
            continue;
        bool ok = false;
        const std::uint64_t kb = campos[1].toULongLong(&ok);
        if (!ok)
            continue;
        // Values are in kB, so 16384 becomes 16777216 bytes; a key that appears twice keeps its
        // last value.
        if (campos[0] == "MemTotal:")
            total = kb * 1024;
        else if (campos[0] == "MemAvailable:")
            disponivel = kb * 1024;
        else if (campos[0] == "MemFree:")
            livre = kb * 1024;
    }
    // Without MemTotal the parse fails and Memoria turns to sysinfo instead.
    if (!total)
        return std::nullopt;
    // Kernels before 3.14 have no MemAvailable; free memory is the nearest.
    return TMemoria{*total, disponivel.value_or(livre.value_or(0))};
}

// ---------------------------------------------------------------- this machine

TSistema::TVersao TSistema::Versao()
{
    utsname nomes{};
    // When uname fails, Qt's kernel type and version go through the same parser.
    if (uname(&nomes) == 0)
        return VersaoDeUname(QString::fromLocal8Bit(nomes.sysname), QString::fromLocal8Bit(nomes.release));
    return VersaoDeUname(QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

TSistema::TProcessador TSistema::Processador()
{
    TProcessador processador;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; at least one processor is always reported.
    processador.NumberOfProcessors = online > 0 ? std::uint32_t(online) : 1;
    processador.ProcessorType = ProcessadorNomeado;
    processador.Modelo = ModeloDeCpuinfo(LeArquivoDoKernel(QStringLiteral("/proc/cpuinfo")));
    // The architecture name stands in for the model when cpuinfo yields none.
    if (processador.Modelo.isEmpty())
        processador.Modelo = QSysInfo::currentCpuArchitecture();
    return processador;
}

TSistema::TMemoria TSistema::Memoria()
{
    if (const auto lida = MemoriaDeMeminfo(LeArquivoDoKernel(QStringLiteral("/proc/meminfo"))))
        return *lida;
    struct sysinfo info
    {};
    // When both /proc/meminfo and sysinfo fail, an empty TMemoria comes back.
    if (sysinfo(&info) != 0)
        return {};
    // sysinfo counts in units of mem_unit bytes; the value is widened to 64 bits before the
    // multiply, and free RAM stands in for available memory.
    return TMemoria{std::uint64_t(info.totalram) * info.mem_unit, std::uint64_t(info.freeram) * info.mem_unit};
}

QList<TSistema::TVolume> TSistema::Volumes(const QStringList &caminhos)
{
    QList<TVolume> volumes;
    for (const QString &caminho : caminhos) {
        if (caminho.isEmpty())
            continue;
        const QFileInfo arquivo(caminho);
        // For a path that does not exist yet, the file system of its folder is measured.
        const QStorageInfo sistema(arquivo.exists() ? arquivo.absoluteFilePath() : arquivo.absolutePath());
        if (!sistema.isValid() || !sistema.isReady())
            continue;
        const QString ponto = sistema.rootPath();
        // A mount point is reported once, where first seen: "/home/a" and "/home/b" on one file
        // system give a single volume.
        if (std::any_of(volumes.cbegin(), volumes.cend(), [&ponto](const TVolume &v) { return v.Ponto == ponto; }))
            continue;
        // Space that this user may fill, not what is reserved for root.
        volumes.append({ponto, sistema.bytesAvailable()});
    }
    return volumes;
}

TSistema::TMaquina TSistema::Maquina(const QStringList &caminhos)
{
    // The braced list runs the four probes left to right.
    return {Versao(), Processador(), Memoria(), Volumes(caminhos)};
}
