// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TLeituraAntecipada.h"

namespace {
// Contacts handed over at a time, and batches that may wait: the lock is
// taken seldom, and memory stays small whatever the input's size.
constexpr size_t ContatosPorLote = 1024;
// Entrega blocks while two full batches wait, so memory stays near a few batches of 1024 contacts
// whatever the input's size.
constexpr size_t LotesProntos = 2;
} // namespace

TLeituraAntecipada::TLeituraAntecipada(TLe le) : m_le(std::move(le)) {}

TLeituraAntecipada::~TLeituraAntecipada()
{
    Termina();
}

void TLeituraAntecipada::Inicia()
{
    // Proximo only waits on batches this thread hands over, so it needs this call first.
    m_linha = std::thread(&TLeituraAntecipada::Le, this);
}

void TLeituraAntecipada::Termina()
{
    if (!m_linha.joinable())
        return;
    {
        const std::lock_guard trava(m_trava);
        // Stop is set only while the reader is still running, so Parada() stays false after a
        // reading that reached its end.
        if (!m_fim)
            m_parar = true;
    }
    m_mudou.notify_all();
    m_linha.join();
}

bool TLeituraAntecipada::Parada() const
{
    return m_parar;
}

bool TLeituraAntecipada::Pulso(qint64 lidos)
{
    std::unique_lock trava(m_trava);
    if (m_parar)
        return false;
    m_lidosPulso = lidos;
    m_pulsoPendente = true;
    m_temPulso.store(true, std::memory_order_release);
    m_mudou.notify_all();
    // The reader blocks here until the waiting thread's Atende clears the pending pulse, or a stop
    // is set.
    m_mudou.wait(trava, [this] { return !m_pulsoPendente || m_parar; });
    return !m_parar;
}

bool TLeituraAntecipada::Entrega(TLote &lote)
{
    lote.lidos = m_lidosAgora;
    std::unique_lock trava(m_trava);
    // The reader waits while the queue is full, which holds its parsing back to the pace of the
    // consumer.
    m_mudou.wait(trava, [this] { return m_prontos.size() < LotesProntos || m_parar; });
    if (m_parar)
        return false;
    m_prontos.push_back(std::move(lote));
    std::vector<TLote> gastos;
    gastos.swap(m_gastos);
    trava.unlock();
    m_mudou.notify_all();
    // Batches returned by the consumer are freed outside the lock, on the thread that allocated
    // them.
    gastos.clear(); // here, on the thread that allocated them
    lote = TLote();
    lote.contatos.reserve(ContatosPorLote);
    return true;
}

void TLeituraAntecipada::Le()
{
    TLote lote;
    lote.contatos.reserve(ContatosPorLote);
    std::exception_ptr falha;
    try {
        TContato contato;
        // An exception from the reader is caught, stored, and thrown again by Proximo on the
        // waiting thread.
        while (m_le(contato)) {
            lote.contatos.push_back(std::move(contato));
            if (lote.contatos.size() == ContatosPorLote && !Entrega(lote))
                break;
        }
    } catch (...) {
        falha = std::current_exception();
    }
    {
        // The last batch, and what was read before a failure, come before the end.
        const std::lock_guard trava(m_trava);
        lote.lidos = m_lidosAgora;
        // A stopped reading drops its partial batch.
        if (!lote.contatos.empty() && !m_parar)
            m_prontos.push_back(std::move(lote));
        m_falha = falha;
        m_fim = true;
    }
    m_mudou.notify_all();
}

bool TLeituraAntecipada::Atende(std::unique_lock<std::mutex> &trava, const TEspera &espera)
{
    const qint64 lidos = m_lidosPulso;
    // The lock is released while `espera` runs, so a slow progress callback holds no lock; the
    // reader stays blocked in Pulso meanwhile.
    trava.unlock();
    const bool segue = !espera || espera(lidos);
    trava.lock();
    m_pulsoPendente = false;
    m_temPulso.store(false, std::memory_order_relaxed);
    m_parar = m_parar || !segue;
    m_mudou.notify_all();
    return segue;
}

bool TLeituraAntecipada::Proximo(TContato &contato, const TEspera &espera)
{
    // Checked on every contact without the lock; the acquire load pairs with the release store in
    // Pulso.
    if (m_temPulso.load(std::memory_order_acquire)) {
        std::unique_lock trava(m_trava);
        if (m_pulsoPendente && !Atende(trava, espera))
            return false;
    }
    while (m_proximo == m_atual.contatos.size()) {
        std::unique_lock trava(m_trava);
        m_mudou.wait(trava, [this] { return !m_prontos.empty() || m_fim || m_pulsoPendente; });
        if (m_pulsoPendente) {
            if (!Atende(trava, espera))
                return false;
            continue;
        }
        if (m_prontos.empty()) {
            // A failure is thrown only once every ready batch has been taken, so the contacts read
            // before it are still returned.
            if (m_falha)
                std::rethrow_exception(std::exchange(m_falha, nullptr));
            return false;
        }
        // The finished batch goes back to the reader, which frees it in Entrega.
        if (!m_atual.contatos.empty())
            m_gastos.push_back(std::move(m_atual));
        m_atual = std::move(m_prontos.front());
        m_prontos.pop_front();
        m_proximo = 0;
        trava.unlock();
        m_mudou.notify_all();
    }
    // Swapped, not moved: the contact taken before goes back with its batch.
    std::swap(contato, m_atual.contatos[m_proximo++]);
    // The byte count is that of the batch when it was handed over, not of this single contact.
    m_lidos = m_atual.lidos;
    return true;
}
