#pragma once

#include "print/TOpcoesImpressao.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <list>
#include <memory>

class QProcess;
class QTimer;

// Hands finished documents to the CUPS spooler (`lp`) without blocking the
// window. Each hand-over ends with Terminou, which start-up shows the user:
// taken jobs in an information box, refused ones in the error box. The
// document's file is removed once the hand-over has ended either way. A
// program that quits waits for hand-overs still running, and tells nothing
// of them.
class TEnvioSpooler : public QObject
{
    Q_OBJECT

public:
    static TEnvioSpooler &Instancia();
    ~TEnvioSpooler() override;

    // Starts printing `arquivo`, which the spooler now owns; returns at once.
    void Envia(const TOpcoesImpressao &opcoes, const QString &arquivo);
    int EmAndamento() const { return int(m_envios.size()); }
    // Waits until every hand-over has ended; their results are still told.
    void AguardaTodos();

    // Tests: the program run in place of `lp` (empty restores it) and the
    // time a hand-over may take before it counts as failed.
    static void DefinePrograma(const QString &programa);
    static void DefineLimiteMs(int limite);

signals:
    // `mensagem` says what became of one document, taken by the spooler or not.
    void Terminou(bool aceito, const QString &mensagem);

private:
    struct TEnvio;
    explicit TEnvioSpooler(QObject *pai);
    void Termina(TEnvio *envio);

    std::list<std::unique_ptr<TEnvio>> m_envios;
    bool m_encerrando = false;
};
