// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TOpcoesImpressao.h"

#include <QObject>
#include <QString>
#include <list>
#include <memory>

// Hands finished documents to the CUPS spooler (`lp`) without blocking the
// window. Each hand-over ends with Terminou, which start-up shows the user:
// taken jobs in an information box, refused, missing or hung ones in the
// error box. The document's file is removed once the hand-over has ended
// either way. Before the program quits, start-up asks the user whether to
// wait for hand-overs still running or to cancel them.
class TEnvioSpooler : public QObject
{
    Q_OBJECT

public:
    static TEnvioSpooler &Instancia();
    ~TEnvioSpooler() override;

    // Starts printing `arquivo`, which the spooler now owns; returns at once.
    void Envia(const TOpcoesImpressao &opcoes, const QString &arquivo);
    int EmAndamento() const { return int(m_envios.size()); }
    // Waits until every hand-over has ended (each within the time limit of
    // TLimiteProgramas); their results are still told.
    void AguardaTodos();
    // Ends every hand-over at once; the documents are not printed and
    // nothing is told.
    void CancelaTodos();

    // Tests: the program run in place of `lp` (empty restores it).
    static void DefinePrograma(const QString &programa);

signals:
    // `mensagem` says what became of one document, taken by the spooler or not.
    void Terminou(bool aceito, const QString &mensagem);

private:
    struct TEnvio;
    explicit TEnvioSpooler(QObject *pai);
    // Ends hand-over `id` if it is still listed. Never run from within a
    // signal of its process: the process is destroyed here, and the box that
    // Terminou opens runs an event loop of its own.
    void Termina(quint64 id, bool avisa);
    TEnvio *Procura(quint64 id) const;

    std::list<std::unique_ptr<TEnvio>> m_envios;
    quint64 m_proximo = 1;
    bool m_encerrando = false;
};
