// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What the about box reports on the machine: the raw figures as the
// system gives them, the texts the box shows for them, and the Linux
// queries that fill the figures in. GUI-free, so the readers are tried
// without a display.
class TSistema
{
public:
    // Platform identifiers: the three Windows families, and this program's
    // own for a Unix kernel, whose name travels in TVersao::Nome.
    static constexpr std::uint32_t PlataformaWin32s = 0;
    static constexpr std::uint32_t PlataformaWindows = 1;
    static constexpr std::uint32_t PlataformaNT = 2;
    static constexpr std::uint32_t PlataformaUnix = 0x100;
    // Processor type whose name travels in TProcessador::Modelo.
    static constexpr std::uint32_t ProcessadorNomeado = 0;

    struct TVersao
    {
        std::uint32_t PlatformId = 0;
        std::uint32_t MajorVersion = 0;
        std::uint32_t MinorVersion = 0;
        std::uint32_t BuildNumber = 0;
        QString Nome;
    };
    struct TProcessador
    {
        std::uint32_t NumberOfProcessors = 0;
        std::uint32_t ProcessorType = 0;
        QString Modelo;
    };
    struct TMemoria
    {
        std::uint64_t TotalPhys = 0;
        std::uint64_t AvailPhys = 0;
    };
    // Free bytes of the volume that stands for a drive letter ('C' on);
    // nothing when the drive does not answer.
    using TConsultaDisco = std::function<std::optional<std::int64_t>(char letra)>;
    struct TTextoDiscos
    {
        QString DiskFree;
        QString DiskFree1;
    };

    // Texts shown; nothing where the box keeps its label's initial caption.
    static std::optional<QString> NomeSistema(const TVersao &versao);
    static QString TextoVersao(const TVersao &versao);
    static std::optional<QString> NomeProcessador(const TProcessador &processador);
    static QString TextoMemoria(const TMemoria &memoria);
    static TTextoDiscos TextoDiscos(const TConsultaDisco &consulta);

    // Readers of the kernel's texts, kept apart from the queries so that
    // they can be tried on any text.
    static TVersao VersaoDeUname(const QString &sistema, const QString &release);
    static QString ModeloDeCpuinfo(const QByteArray &cpuinfo);
    static std::optional<TMemoria> MemoriaDeMeminfo(const QByteArray &meminfo);
    // Mount points of disk volumes in /proc/self/mounts order, "/" first.
    static QStringList VolumesDeMounts(const QByteArray &mounts);

    // This machine.
    static TVersao Versao();
    static TProcessador Processador();
    static TMemoria Memoria();
    // A snapshot of the mounted disk volumes, one letter each from 'C', with
    // volumes on the same device counted once.
    static TConsultaDisco Discos();
};
