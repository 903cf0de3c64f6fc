// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TCartao.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

// A headerless file of fixed-size records, bound to a path. Every failure
// raises EInOutError. While open, the file holds a lock (shared when it is
// only read, else exclusive): other runs may read it but cannot open it for
// writing. A lock held elsewhere is waited for a moment, then the open
// fails with EInOutError::EmUso. The lock is held on the file the path names once it is taken,
// never on one replaced. Only regular files open: a folder, a FIFO or a
// device is refused before anything is read.
//
// Sequential reads come from a buffer, so walking a large file costs a few
// system calls, not one per record. Each write reaches the file before
// Escreve returns, so its failure is reported by that write; a bulk writer
// may gather appends with AgrupaEscritas and report them at Descarrega or
// Fecha.
class TArquivoRegistros
{
public:
    // Steps at which a test may make the file fail with an errno of its choice.
    // Identidade: giving a work file its target's owner, group and mode.
    // AbreEscrita: an open for writing only, after Abre (a read-only file).
    enum class Passo { Abre, Cria, Le, Escreve, Sincroniza, Fecha, Apaga, Renomeia, Identidade, AbreEscrita };
    using Injetor = std::function<int(Passo, const QString &caminho)>;
    // Installs (or, with an empty function, removes) the failure injector.
    static void DefineInjetor(Injetor injetor);
    // The errno the injector asks for at this step, or 0; for other file code.
    static int FalhaInjetada(Passo passo, const QString &caminho);

    // Run between taking a file's lock and checking that its path still
    // names it, so that a test can replace the file at that moment.
    using Pausa = std::function<void(const QString &caminho)>;
    static void DefinePausaAposTrava(Pausa pausa);

    // How long an open waits for a lock held elsewhere before it fails.
    static void DefineEsperaTrava(std::chrono::milliseconds espera);
    static std::chrono::milliseconds EsperaTrava();

    // Which file is open: it outlives a close, so that a later open can tell
    // whether the path still leads to the same file.
    struct TIdentidade
    {
        quint64 Dispositivo = 0;
        quint64 Inode = 0;
        bool operator==(const TIdentidade &) const = default;
    };

    explicit TArquivoRegistros(int tamanhoRegistro = TCartao::TamanhoRegistro);
    ~TArquivoRegistros();
    TArquivoRegistros(const TArquivoRegistros &) = delete;
    TArquivoRegistros &operator=(const TArquivoRegistros &) = delete;

    void Vincula(const QString &caminho);
    const QString &Caminho() const { return m_caminho; }
    bool Aberto() const { return m_fd >= 0; }

    // Opens the existing file.
    void AbreExistente();
    // Opens the existing file for reading only (a read-only file or mount
    // will do), under a shared lock: readers together, no writer meanwhile.
    void AbreLeitura();
    // Creates the file, or empties an existing one.
    void Cria();
    // Creates a new file; an existing name, even a link, is refused (EEXIST).
    void CriaExclusivo();
    // Opens the existing file; false, with nothing made, when there is none
    // (a link to nowhere raises).
    bool AbreSeExiste();
    // Opens an existing file, or creates it when none exists; never
    // truncates. Returns true when the file had to be created.
    bool AbreOuCria();
    // Works on a file already open elsewhere (such as the work file of a
    // TSubstituicaoSegura), through a duplicate of `fd`; the caller keeps its own.
    void AdotaDescritor(int fd, const QString &caminho);
    // Raises "File not found" when the bound path no longer names the open
    // file (removed, or replaced by another program).
    void VerificaPresenca();
    TIdentidade Identidade() const;
    // Whether an error met on opening for writing says the file may only be
    // read here (its mode, a read-only mount, an immutable file).
    static bool SoLeitura(int erro);
    // The errno an open of `caminho` for writing meets, or 0; it takes no
    // lock and leaves nothing open.
    static int ErroAoGravar(const QString &caminho);

    void Posiciona(qint64 registro);
    void Le(char *registro);
    void Le(TCartao &cartao);
    void Escreve(const char *registro);
    void Escreve(const TCartao &cartao);
    // Whole records; bytes past the last whole record do not count.
    qint64 Tamanho();
    qint64 TamanhoEmBytes();
    // True when no whole record is left at the position: a partial record
    // at the end is never reached by a walk.
    bool NoFim();
    // Up to `maximo` bytes from the file's start, as they stand.
    QByteArray LeInicio(qint64 maximo);
    // Up to `maximo` bytes from byte `inicio`, as they stand.
    QByteArray LeBytes(qint64 inicio, qint64 maximo);
    // Gathers appends in memory until Descarrega or Fecha (bulk writers).
    void AgrupaEscritas(bool agrupa) { m_agrupa = agrupa; }
    // Writes what is gathered; its failure is reported here.
    void Descarrega();
    // Writes what is pending, makes a written file durable (fsync), closes.
    void Fecha();
    // Closes without raising; for clean-up after a failure.
    void FechaSemErro() noexcept;
    void Apaga();

private:
    void Abre(int flags, Passo passo);
    void Adota(int fd);
    // Takes the lock on `fd`, waiting a moment for one held elsewhere.
    void Trava(int fd, short tipo);
    // Whether the path still names the open file.
    bool AindaNomeado(const QByteArray &nome) const;
    void Falha(int erro) const;
    void VerificaInjetor(Passo passo) const;
    void VerificaAberto() const;
    void DescarregaEscrita();
    void InvalidaLeitura()
    {
        m_leituraInicio = 0;
        m_leituraBytes = 0;
    }

    int m_tamanhoRegistro;
    QString m_caminho;
    int m_fd = -1;
    qint64 m_posicao = 0;
    qint64 m_bytesArquivo = 0; // including gathered appends
    qint64 m_bytesNoDisco = 0;
    bool m_escrito = false;
    bool m_agrupa = false;

    std::vector<char> m_leitura;
    qint64 m_leituraInicio = 0; // byte offset of m_leitura[0]
    qint64 m_leituraBytes = 0;

    std::vector<char> m_escrita;
    qint64 m_escritaInicio = 0; // byte offset where the pending bytes go
};
