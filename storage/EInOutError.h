// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/EErro.h"

// A failed file operation, carrying the system error number behind it.
class EInOutError : public EErro
{
public:
    // Codes of our own for the failures that have no errno.
    static constexpr int LeituraAlemDoFim = -100;
    static constexpr int DiscoCheio = -101;
    static constexpr int NaoComum = -102; // a folder, FIFO or device where a file was expected
    static constexpr int EmUso = -103;    // locked by another window or program past the wait

    EInOutError(int codigo, QString mensagem) : EErro(std::move(mensagem)), m_codigo(codigo) {}

    // The error for an errno value met on `caminho`.
    static EInOutError doErrno(int erro, const QString &caminho = {});
    static EInOutError leituraAlemDoFim();
    static EInOutError discoCheio();
    // The system's own description of an errno value, in Portuguese like the
    // rest of the interface whatever the environment's locale.
    static QString Descricao(int erro);

    int codigo() const noexcept { return m_codigo; }

private:
    int m_codigo;
};
