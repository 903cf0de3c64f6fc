#pragma once

#include "storage/TCartao.h"

#include <QString>
#include <functional>
#include <vector>

// A headerless file of fixed-size records, bound to a path. Every failure
// raises EInOutError. While open, the file holds an exclusive write lock:
// other runs may read it but cannot open it for writing.
//
// Sequential reads come from a buffer and consecutive writes are gathered,
// so walking a large file costs a few system calls, not one per record.
class TArquivoRegistros
{
public:
    // Steps at which a test may make the file fail with an errno of its choice.
    enum class Passo { Abre, Cria, Le, Escreve, Sincroniza, Fecha, Apaga, Renomeia };
    using Injetor = std::function<int(Passo, const QString &caminho)>;
    // Installs (or, with an empty function, removes) the failure injector.
    static void DefineInjetor(Injetor injetor);

    explicit TArquivoRegistros(int tamanhoRegistro = TCartao::TamanhoRegistro);
    ~TArquivoRegistros();
    TArquivoRegistros(const TArquivoRegistros &) = delete;
    TArquivoRegistros &operator=(const TArquivoRegistros &) = delete;

    void Vincula(const QString &caminho);
    const QString &Caminho() const { return m_caminho; }
    bool Aberto() const { return m_fd >= 0; }

    // Opens the existing file; returns 0 or the errno of the failure.
    int AbreExistente();
    // Creates the file, or empties an existing one.
    void Cria();
    // Creates a new file; an existing path, a link included, is never
    // opened and fails with EEXIST.
    void CriaExclusivo();
    // Opens an existing file, or creates it when none exists; never
    // truncates. Returns true when the file had to be created.
    bool AbreOuCria();

    void Posiciona(qint64 registro);
    qint64 Posicao() const { return m_posicao; }
    void Le(char *registro);
    void Le(TCartao &cartao);
    void Escreve(const char *registro);
    void Escreve(const TCartao &cartao);
    qint64 Tamanho();
    bool NoFim();
    // Hands the gathered writes to the system, so that a full disk is
    // reported now.
    void Descarrega();
    // Writes what is pending, makes a written file durable (fsync), closes.
    void Fecha();
    // Closes without raising; for clean-up after a failure.
    void FechaSemErro() noexcept;
    void Apaga();
    // Atomic replace: renames this closed file over `destino` in one step and
    // flushes the folder. Afterwards the object is bound to `destino`.
    void Substitui(const QString &destino);

private:
    void Abre(int flags, Passo passo);
    void Falha(int erro) const;
    void VerificaInjetor(Passo passo) const;
    void VerificaAberto() const;
    void DescarregaEscrita();
    void InvalidaLeitura() { m_leituraInicio = 0; m_leituraBytes = 0; }

    int m_tamanhoRegistro;
    QString m_caminho;
    int m_fd = -1;
    qint64 m_posicao = 0;
    qint64 m_bytesArquivo = 0;
    bool m_escrito = false;

    std::vector<char> m_leitura;
    qint64 m_leituraInicio = 0; // byte offset of m_leitura[0]
    qint64 m_leituraBytes = 0;

    std::vector<char> m_escrita;
    qint64 m_escritaInicio = 0; // byte offset where the pending bytes go
};
