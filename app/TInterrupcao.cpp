// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TInterrupcao.h"

#include <array>
#include <csignal>

namespace {
// Written by the handler; holds the number of the last signal, 0 for none.
volatile std::sig_atomic_t SinalRecebido = 0;
constexpr std::array Sinais{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, Sinais.size()> Anteriores{};

void Recebe(int sinal)
{
    SinalRecebido = sinal;
}
} // namespace

TInterrupcao::TInterrupcao()
{
    // Cleared on each construction, so a signal caught by an earlier instance does not stop new
    // work.
    SinalRecebido = 0;
    struct sigaction acao
    {};
    acao.sa_handler = Recebe;
    sigemptyset(&acao.sa_mask);
    // SA_RESETHAND restores the default action once the handler has run, so a second signal of the
    // same kind ends the process.
    acao.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < Sinais.size(); ++i)
        ::sigaction(Sinais[i], &acao, &Anteriores[i]);
}

TInterrupcao::~TInterrupcao()
{
    for (size_t i = 0; i < Sinais.size(); ++i)
        ::sigaction(Sinais[i], &Anteriores[i], nullptr);
}

TRelatoProgresso TInterrupcao::Relato() const
{
    // Both counts are ignored; returning false asks to stop.
    return [](qint64, qint64) { return SinalRecebido == 0; };
}

int TInterrupcao::Sinal() const
{
    return SinalRecebido;
}

QString TInterrupcao::Mensagem()
{
    return QStringLiteral("interrompido; o arquivo de cartões não foi alterado");
}
