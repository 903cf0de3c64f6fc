// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TEnvioSpooler.h"

#include "print/TLimiteProgramas.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {
QString &Programa()
{
    // This value is initialised on first use; DefinePrograma replaces it for every later
    // hand-over.
    static QString programa = QStringLiteral("lp");
    return programa;
}
} // namespace

struct TEnvioSpooler::TEnvio
{
    quint64 Id = 0;
    QString Impressora;
    QString Arquivo;
    QProcess Processo;
    QTimer Prazo;
    bool Esgotado = false; // ended by the time limit
};

TEnvioSpooler::TEnvioSpooler(QObject *pai) : QObject(pai)
{
    // A last resort for a quit that did not ask first: bounded, and silent,
    // since no window is left to speak over.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // Setting this flag makes AguardaTodos end each hand-over without emitting Terminou.
        m_encerrando = true;
        AguardaTodos();
    });
}

TEnvioSpooler::~TEnvioSpooler() = default;

TEnvioSpooler &TEnvioSpooler::Instancia()
{
    // Owned by the application, so it goes before the application does.
    static QPointer<TEnvioSpooler> instancia;
    // QPointer turns null once the application has deleted the instance, and a later call then
    // creates a fresh one.
    if (!instancia)
        instancia = new TEnvioSpooler(qApp);
    return *instancia;
}

void TEnvioSpooler::DefinePrograma(const QString &programa)
{
    Programa() = programa.isEmpty() ? QStringLiteral("lp") : programa;
}

TEnvioSpooler::TEnvio *TEnvioSpooler::Procura(quint64 id) const
{
    // The search is linear by id and returns null for a hand-over that Termina has already
    // removed.
    for (const auto &envio : m_envios)
        if (envio->Id == id)
            return envio.get();
    return nullptr;
}

void TEnvioSpooler::Envia(const TOpcoesImpressao &opcoes, const QString &arquivo)
{
    auto envio = std::make_unique<TEnvio>();
    TEnvio *e = envio.get();
    // Ids start at 1 and are never reused, so a late queued signal for an ended hand-over matches
    // nothing.
    e->Id = m_proximo++;
    e->Impressora = opcoes.Impressora;
    e->Arquivo = arquivo;
    // The hand-over is listed before its process starts, so even a FailedToStart signal finds it.
    m_envios.push_back(std::move(envio));
    const quint64 id = e->Id;
    // Queued: the process has left its own code before it is destroyed.
    connect(
        &e->Processo, &QProcess::finished, this, [this, id] { Termina(id, true); }, Qt::QueuedConnection);
    connect(
        &e->Processo, &QProcess::errorOccurred, this,
        [this, id](QProcess::ProcessError erro) {
            // Other process errors are left to the finished signal or the time limit.
            if (erro == QProcess::FailedToStart)
                Termina(id, true);
        },
        Qt::QueuedConnection);
    e->Prazo.setSingleShot(true);
    // The timer belongs to the hand-over and is destroyed with it, so it cannot fire on a freed
    // entry. The kill leads on to finished and Termina.
    connect(&e->Prazo, &QTimer::timeout, this, [e] {
        e->Esgotado = true;
        e->Processo.kill();
    });
    e->Prazo.start(TLimiteProgramas::Ms());
    // Arguments go straight to the program, never through a shell.
    e->Processo.start(Programa(), opcoes.ArgumentosLp(arquivo));
}

void TEnvioSpooler::AguardaTodos()
{
    // The ids are copied first because Termina erases entries, and the result box may run an event
    // loop in which queued signals end other hand-overs.
    std::vector<quint64> ids;
    for (const auto &envio : m_envios)
        ids.push_back(envio->Id);
    for (quint64 id : ids) {
        TEnvio *e = Procura(id);
        if (!e)
            continue; // ended while an earlier result was shown
        if (e->Processo.state() != QProcess::NotRunning) {
            // The wait uses only what is left of the time limit, at least 1 ms; an inactive timer
            // gives 1 ms.
            const int restante = e->Prazo.isActive() ? e->Prazo.remainingTime() : 0;
            if (!e->Processo.waitForFinished(std::max(restante, 1))) {
                e->Esgotado = true;
                e->Processo.kill();
                // A killed process gets up to one more second to be reaped.
                e->Processo.waitForFinished(1000);
            }
        }
        // Results are told unless the application is quitting.
        Termina(id, !m_encerrando);
    }
}

void TEnvioSpooler::CancelaTodos()
{
    std::vector<quint64> ids;
    for (const auto &envio : m_envios)
        ids.push_back(envio->Id);
    for (quint64 id : ids) {
        if (TEnvio *e = Procura(id); e && e->Processo.state() != QProcess::NotRunning) {
            e->Processo.kill();
            e->Processo.waitForFinished(1000);
        }
        Termina(id, false);
    }
}

void TEnvioSpooler::Termina(quint64 id, bool avisa)
{
    std::unique_ptr<TEnvio> e;
    for (auto it = m_envios.begin(); it != m_envios.end(); ++it) {
        if ((*it)->Id == id) {
            // The entry is moved out of the list first, so any re-entry finds nothing to end
            // twice.
            e = std::move(*it);
            m_envios.erase(it);
            break;
        }
    }
    // A late queued signal for a hand-over that has already ended stops here.
    if (!e)
        return;
    e->Prazo.stop();
    // Disconnecting stops further signals from this process from reaching the spooler while it is
    // destroyed.
    e->Processo.disconnect(this);
    // The document's file is removed whatever the outcome.
    QFile::remove(e->Arquivo);
    const bool naoIniciou = e->Processo.error() == QProcess::FailedToStart;
    // A job counts as accepted only if it started, was not killed by the time limit, exited
    // normally and returned code 0.
    const bool aceito = !naoIniciou && !e->Esgotado && e->Processo.exitStatus() == QProcess::NormalExit
                        && e->Processo.exitCode() == 0;
    QString mensagem;
    if (aceito) {
        // For example, "request id is office-42 (1 file(s))" captures "office-42".
        static const QRegularExpression pedido(QStringLiteral("request id is (\\S+)"));
        const auto m = pedido.match(QString::fromLocal8Bit(e->Processo.readAllStandardOutput()));
        mensagem = m.hasMatch() ? QStringLiteral("O relatório foi entregue à impressora %1 (pedido %2).")
                                      .arg(e->Impressora, m.captured(1))
                                : QStringLiteral("O relatório foi entregue à impressora %1.").arg(e->Impressora);
    } else if (naoIniciou) {
        mensagem = QStringLiteral("Não foi possível executar o spooler de impressão (lp)");
    } else if (e->Esgotado) {
        mensagem = QStringLiteral("%1; o relatório não foi entregue à impressora %2")
                       .arg(TLimiteProgramas::NaoRespondeu(QStringLiteral("lp")), e->Impressora);
    } else {
        // The program's error output is the reason given; if it is empty, the exit code is
        // reported instead.
        QString motivo = QString::fromLocal8Bit(e->Processo.readAllStandardError()).trimmed();
        if (motivo.isEmpty())
            motivo = QStringLiteral("lp terminou com o código %1").arg(e->Processo.exitCode());
        mensagem = QStringLiteral("A impressora %1 recusou o relatório: %2").arg(e->Impressora, motivo);
    }
    // The process goes before the box is shown, outside any of its signals.
    e.reset();
    if (avisa)
        emit Terminou(aceito, mensagem);
}
