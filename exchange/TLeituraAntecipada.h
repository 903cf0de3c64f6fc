// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TContato.h"

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Reads contacts ahead on a thread of its own, so that parsing the input
// and fitting the contacts into cards run side by side: on two cores an
// import takes little more than the slower of the two. The reader runs only
// on that thread, and its own state may be read again after Termina().
// The reader's pulses wait for their answer, so the progress and Cancel
// behave as if the reading were done on the waiting thread.
class TLeituraAntecipada
{
public:
    using TLe = std::function<bool(TContato &)>;
    // The progress and Cancel, called on the waiting thread; false stops.
    using TEspera = std::function<bool(qint64 lidos)>;

    explicit TLeituraAntecipada(TLe le);
    ~TLeituraAntecipada(); // stops the reader and waits for it
    TLeituraAntecipada(const TLeituraAntecipada &) = delete;
    TLeituraAntecipada &operator=(const TLeituraAntecipada &) = delete;

    // For the reader, on its thread: `lidos` bytes read so far, handed to
    // the waiting thread's TEspera, whose answer it waits for (a long line
    // keeps the progress and Cancel alive); false stops the reading.
    bool Pulso(qint64 lidos);
    // For the reader, on its thread, after each contact.
    void InformaLidos(qint64 lidos) { m_lidosAgora = lidos; }

    void Inicia();
    // The next contact, in the reader's order; false at the end, or when
    // `espera`, answering a pulse, said stop. What the reader threw is
    // thrown here.
    bool Proximo(TContato &contato, const TEspera &espera);
    // The bytes read up to the last contact taken.
    qint64 Lidos() const { return m_lidos; }
    // Whether the reading was stopped before its end.
    bool Parada() const;
    // Stops the reader, if still reading, and waits for its thread.
    void Termina();

private:
    struct TLote
    {
        std::vector<TContato> contatos;
        qint64 lidos = 0;
    };

    void Le();
    // False when the reading was stopped meanwhile.
    bool Entrega(TLote &lote);
    // Answers the reader's pulse; false when `espera` said stop.
    bool Atende(std::unique_lock<std::mutex> &trava, const TEspera &espera);

    TLe m_le;
    std::thread m_linha;
    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<TLote> m_prontos;
    // Batches taken, handed back so that what the reader allocated is
    // freed on its thread: freeing another thread's memory costs the
    // allocator a lock shared with that thread.
    std::vector<TLote> m_gastos;
    bool m_fim = false;
    std::exception_ptr m_falha;
    bool m_parar = false;
    bool m_pulsoPendente = false;
    qint64 m_lidosPulso = 0;
    // Read without the lock on every contact; set and cleared under it.
    std::atomic<bool> m_temPulso{false};
    qint64 m_lidosAgora = 0; // the reader's own
    // The waiting side's own.
    TLote m_atual;
    size_t m_proximo = 0;
    qint64 m_lidos = 0;
};
