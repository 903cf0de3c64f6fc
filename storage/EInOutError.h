#pragma once

#include "storage/EErro.h"

// A failed file operation, carrying the system error number behind it.
class EInOutError : public EErro
{
public:
    // Codes of our own for the two failures that have no errno.
    static constexpr int LeituraAlemDoFim = -100;
    static constexpr int DiscoCheio = -101;

    EInOutError(int codigo, QString mensagem) : EErro(std::move(mensagem)), m_codigo(codigo) {}

    // The error for an errno value met on `caminho`.
    static EInOutError doErrno(int erro, const QString &caminho = {});
    static EInOutError leituraAlemDoFim();
    static EInOutError discoCheio();

    int codigo() const noexcept { return m_codigo; }

private:
    int m_codigo;
};
