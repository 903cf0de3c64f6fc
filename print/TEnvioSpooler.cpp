#include "print/TEnvioSpooler.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

namespace {
QString &Programa()
{
    static QString programa = QStringLiteral("lp");
    return programa;
}

int &LimiteMs()
{
    static int limite = 120000;
    return limite;
}
} // namespace

struct TEnvioSpooler::TEnvio
{
    QString Impressora;
    QString Arquivo;
    QProcess Processo;
    QTimer Prazo;
    bool Terminado = false;
};

TEnvioSpooler::TEnvioSpooler(QObject *pai) : QObject(pai)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        m_encerrando = true;
        AguardaTodos();
    });
}

TEnvioSpooler::~TEnvioSpooler() = default;

TEnvioSpooler &TEnvioSpooler::Instancia()
{
    // Owned by the application, so it goes before the application does.
    static QPointer<TEnvioSpooler> instancia;
    if (!instancia)
        instancia = new TEnvioSpooler(qApp);
    return *instancia;
}

void TEnvioSpooler::DefinePrograma(const QString &programa)
{
    Programa() = programa.isEmpty() ? QStringLiteral("lp") : programa;
}

void TEnvioSpooler::DefineLimiteMs(int limite)
{
    LimiteMs() = limite;
}

void TEnvioSpooler::Envia(const TOpcoesImpressao &opcoes, const QString &arquivo)
{
    auto envio = std::make_unique<TEnvio>();
    TEnvio *e = envio.get();
    e->Impressora = opcoes.Impressora;
    e->Arquivo = arquivo;
    m_envios.push_back(std::move(envio));
    connect(&e->Processo, &QProcess::finished, this, [this, e] { Termina(e); });
    connect(&e->Processo, &QProcess::errorOccurred, this, [this, e](QProcess::ProcessError erro) {
        if (erro == QProcess::FailedToStart)
            Termina(e);
    });
    e->Prazo.setSingleShot(true);
    connect(&e->Prazo, &QTimer::timeout, this, [e] { e->Processo.kill(); });
    e->Prazo.start(LimiteMs());
    // Arguments go straight to the program, never through a shell.
    e->Processo.start(Programa(), opcoes.ArgumentosLp(arquivo));
}

void TEnvioSpooler::AguardaTodos()
{
    for (auto it = m_envios.begin(); it != m_envios.end();) {
        TEnvio *e = it->get();
        ++it; // Termina removes the hand-over from the list
        if (!e->Terminado && e->Processo.state() != QProcess::NotRunning
            && !e->Processo.waitForFinished(LimiteMs()))
            e->Processo.kill();
        if (!e->Terminado) {
            e->Processo.waitForFinished(1000);
            Termina(e);
        }
    }
}

void TEnvioSpooler::Termina(TEnvio *e)
{
    if (e->Terminado)
        return;
    e->Terminado = true;
    e->Prazo.stop();
    QFile::remove(e->Arquivo);
    const bool aceito = e->Processo.error() != QProcess::FailedToStart
                        && e->Processo.exitStatus() == QProcess::NormalExit && e->Processo.exitCode() == 0;
    QString mensagem;
    if (aceito) {
        static const QRegularExpression pedido(QStringLiteral("request id is (\\S+)"));
        const auto m = pedido.match(QString::fromLocal8Bit(e->Processo.readAllStandardOutput()));
        mensagem = m.hasMatch()
                       ? QStringLiteral("O relatório foi entregue à impressora %1 (pedido %2).").arg(e->Impressora, m.captured(1))
                       : QStringLiteral("O relatório foi entregue à impressora %1.").arg(e->Impressora);
    } else if (e->Processo.error() == QProcess::FailedToStart) {
        mensagem = QStringLiteral("Não foi possível executar o spooler de impressão (lp)");
    } else {
        QString motivo = QString::fromLocal8Bit(e->Processo.readAllStandardError()).trimmed();
        if (motivo.isEmpty())
            motivo = QStringLiteral("o spooler não respondeu");
        mensagem = QStringLiteral("A impressora %1 recusou o relatório: %2").arg(e->Impressora, motivo);
    }
    // The hand-over goes once the signal that ended it has returned.
    for (auto it = m_envios.begin(); it != m_envios.end(); ++it) {
        if (it->get() == e) {
            e->Processo.disconnect(this);
            std::shared_ptr<TEnvio> fim(std::move(*it));
            m_envios.erase(it);
            QTimer::singleShot(0, this, [fim] {});
            break;
        }
    }
    if (!m_encerrando)
        emit Terminou(aceito, mensagem);
}
