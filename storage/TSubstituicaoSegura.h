// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/TArquivoTrabalho.h"

#include <QString>

// Replaces a file in one atomic step through a work file beside it, so that
// the file is at every moment either wholly old or wholly new.
//
//     TSubstituicaoSegura troca(destino, {QStringLiteral(".TMP"), true});
//     // write the new content through troca.Descritor(), for example
//     //     TArquivoRegistros arq; arq.AdotaDescritor(troca.Descritor(), troca.CaminhoTrabalho());
//     //     QFile f; f.open(troca.Descritor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
//     // and close that writer (reporting its errors) before:
//     troca.Conclui();
//
// The target is resolved through symbolic links: the real file is replaced
// in its own folder and every link keeps pointing at it. The work file is
// made in that folder (a rename cannot cross file systems), created
// exclusively and never through a link, and before anything is written it
// gets the existing target's mode, owner and group, or, for a new target,
// the mode that the umask gives any new file. Conclui renames only while the
// work name still leads to this run's file and the target is still the file
// it began with (a new target is never put over one made meanwhile). Until
// Conclui succeeds the
// target is untouched; an object that goes without concluding closes and
// removes its work file, so a failure leaves no debris. Every failure raises
// EErro (EInOutError for a failed system call) with a text for the user.
class TSubstituicaoSegura
{
public:
    struct Opcoes
    {
        // Empty: the work file takes a fresh hidden name in the real target's
        // folder (NomeTrabalhoOculto); the left-overs of earlier runs for the
        // same target, which a kill left behind, are removed first.
        // Otherwise it is NomeTrabalho(real target, sufixo), such as the card
        // file's ".TMP": a left-over of ours there is removed; a live run's
        // work file, or anything not ours, is left alone and refused by name.
        // Either way the work file is a TArquivoTrabalho.
        QString sufixoTrabalho;
        // Refuses a target with several hard links: the rename would leave
        // the other names on the old content.
        bool recusaLigacoesFisicas = false;
    };

    explicit TSubstituicaoSegura(const QString &destino);
    TSubstituicaoSegura(const QString &destino, const Opcoes &opcoes);
    ~TSubstituicaoSegura();
    TSubstituicaoSegura(const TSubstituicaoSegura &) = delete;
    TSubstituicaoSegura &operator=(const TSubstituicaoSegura &) = delete;

    // The real file that Conclui replaces (the target with its links resolved).
    const QString &Alvo() const { return m_alvo; }
    const QString &CaminhoTrabalho() const { return m_trabalho.Caminho(); }
    // The work file, open for reading and writing at offset 0, owned by this
    // object until Conclui. Writers may use it directly or through a dup.
    int Descritor() const { return m_trabalho.Descritor(); }
    bool Concluida() const { return m_concluida; }

    // Makes the work file durable, renames it over the real target and makes
    // the rename durable. Close any other writer of the work file first.
    void Conclui();

private:
    void ResolveAlvo(const QString &destino);
    void CriaTrabalho(const Opcoes &opcoes);
    void CopiaIdentidade();
    void VerificaAlvo() const;

    QString m_alvo;
    TArquivoTrabalho m_trabalho;
    bool m_alvoExiste = false;
    bool m_concluida = false;
    // Identity of the existing target, taken when the work begins.
    unsigned m_modo = 0;
    unsigned m_dono = 0;
    unsigned m_grupo = 0;
    quint64 m_alvoDispositivo = 0;
    quint64 m_alvoInode = 0;
};
