// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A work file of this program, made beside the file it works for. It is
// created exclusively (never through a link, never over anything), held
// under a lock while the run lives, and marked with an extended attribute
// that names it, so that a later run can tell a left-over of its own (a
// run killed mid-way) from a user's file of the same name. Only a provable
// left-over is ever removed: a regular file of this user, marked with its
// own name, that no live run holds, still under the name it was judged by.
// A file system without extended attributes makes work files that cannot
// be proved ours later; those are left alone.
class TArquivoTrabalho
{
public:
    // What stands under a name that was to be created.
    enum class TNome {
        Criado, // the work file is made, locked and marked
        EmUso,  // a work file of a live run
        Alheio, // anything not provably ours: left alone
    };

    TArquivoTrabalho() = default;
    // Removes the work file unless it was handed over (Entregue).
    ~TArquivoTrabalho();
    TArquivoTrabalho(const TArquivoTrabalho &) = delete;
    TArquivoTrabalho &operator=(const TArquivoTrabalho &) = delete;

    // Creates `caminho`, first removing a left-over of ours found there.
    // Other failures raise EInOutError.
    TNome Cria(const QString &caminho);
    // Removes `caminho` when it is a left-over of ours; true when it did.
    static bool RemoveSobra(const QString &caminho);
    // The message for a name that Cria found taken, naming the file;
    // `uso` says what the work file is for ("organizar o arquivo").
    static QString MensagemOcupado(TNome nome, const QString &caminho, const QString &uso);

    const QString &Caminho() const { return m_caminho; }
    int Descritor() const { return m_fd; }
    // Raises unless the name still leads to the file this object made.
    void VerificaNome() const;
    // The file is about to become a real file (renamed over its target):
    // its mark goes, so that it can never pass for a left-over.
    void Desmarca();
    // The file took another name: closes it and forgets it, so that it is
    // never removed.
    void Entregue() noexcept;
    // Closes and removes the file, only if its name still leads to it.
    void Remove() noexcept;
    // As Remove, reporting a failure (the file then stays, for Remove).
    void Apaga();

private:
    QString m_caminho;
    int m_fd = -1;
    quint64 m_dispositivo = 0;
    quint64 m_inode = 0;
};
