// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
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
    // A mounted file system, named by its mount point, and the bytes this
    // user may still write on it.
    struct TVolume
    {
        QString Ponto;
        std::int64_t Livre = 0;
    };
    struct TTextoDiscos
    {
        QString DiskFree;
        QString DiskFree1;
    };
    // Everything the about box tells about the machine.
    struct TMaquina
    {
        TVersao Versao;
        TProcessador Processador;
        TMemoria Memoria;
        QList<TVolume> Volumes;
    };

    // Texts shown; nothing where the box keeps its label's initial caption.
    static std::optional<QString> NomeSistema(const TVersao &versao);
    static QString TextoVersao(const TVersao &versao);
    static std::optional<QString> NomeProcessador(const TProcessador &processador);
    static QString TextoMemoria(const TMemoria &memoria);
    // "/home: 95.123 MB": the first volume on the first line, the others on
    // the second.
    static TTextoDiscos TextoDiscos(const QList<TVolume> &volumes);

    // Readers of the kernel's texts, kept apart from the queries so that
    // they can be tried on any text.
    static TVersao VersaoDeUname(const QString &sistema, const QString &release);
    static QString ModeloDeCpuinfo(const QByteArray &cpuinfo);
    static std::optional<TMemoria> MemoriaDeMeminfo(const QByteArray &meminfo);

    // This machine.
    static TVersao Versao();
    static TProcessador Processador();
    static TMemoria Memoria();
    // The file systems that hold `caminhos` (files or folders; a file that
    // is gone stands for its folder), each listed once, in that order. A
    // path with no file system that answers is left out.
    static QList<TVolume> Volumes(const QStringList &caminhos);
    // This machine, its volumes those that hold `caminhos`.
    static TMaquina Maquina(const QStringList &caminhos);
};
