// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TProgresso.h"

#include "widgets/TCursor.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <utility>

namespace {
// Half a second after construction, the first check that passes the throttle creates the dialog.
constexpr qint64 AtrasoDialogoMs = 500;
// Events are handled this often, so the window repaints and Cancel is seen.
constexpr qint64 IntervaloEventosMs = 50;
// Range of the dialog's bar. Progress is scaled into it: feito 250 of total 1000 gives 250, and
// feito equal to total gives 1000, which is clamped to 999.
constexpr int Escala = 1000;

// Function-local statics are shared by every TProgresso and set by the static Define functions. An
// empty function means no test cancellation or the real clock.
std::function<bool(qint64)> &CancelamentoTeste()
{
    static std::function<bool(qint64)> cancela;
    return cancela;
}

std::function<qint64()> &RelogioTeste()
{
    static std::function<qint64()> agora;
    return agora;
}

// Set each time a dialog is created and cleared when DialogoMostrado reads it.
bool &DialogoFoiMostrado()
{
    static bool mostrado = false;
    return mostrado;
}
} // namespace

TProgresso::TProgresso(QWidget *pai, const QString &texto, bool cancelavel)
    : m_pai(pai), m_texto(texto), m_cancelavel(cancelavel)
{
    TCursor::Ampulheta();
    m_relogio.start();
    // The test clock is sampled here so that Decorrido counts from construction. If the test clock
    // is set after construction, m_inicioTeste stays 0.
    if (RelogioTeste())
        m_inicioTeste = RelogioTeste()();
}

TProgresso::~TProgresso()
{
    // The dialog is destroyed first, then the cursor set by the constructor is restored.
    m_dialogo.reset();
    TCursor::Padrao();
}

bool TProgresso::Avanca(qint64 feito, qint64 total)
{
    // The test hook runs on every call, ahead of the throttle, so a cancellation at a given step
    // is caught even between event rounds. It only runs for cancellable work.
    if (m_cancelavel && CancelamentoTeste() && CancelamentoTeste()(feito))
        m_cancelado = true;
    const qint64 agora = Decorrido();
    // Returns at once within 50 ms of the last round. Because m_ultimaVolta starts at 0, calls in
    // the first 50 ms also return here.
    if (agora - m_ultimaVolta < IntervaloEventosMs)
        return !m_cancelado;
    m_ultimaVolta = agora;
    if (!m_dialogo && agora >= AtrasoDialogoMs)
        MostraDialogo();
    if (m_dialogo) {
        // A total of zero or less shows 0, which avoids a division by zero.
        m_dialogo->setValue(total > 0 ? int(qMin<qint64>(Escala - 1, feito * Escala / total)) : 0);
        if (m_dialogo->wasCanceled())
            m_cancelado = true;
    }
    // Input goes only to the progress dialog: the window stays as it is
    // until the work ends, but it repaints.
    QCoreApplication::processEvents(m_dialogo ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_cancelado;
}

TRelatoProgresso TProgresso::Relato()
{
    // The callback captures this, so it must not be called after the TProgresso is gone.
    return [this](qint64 feito, qint64 total) { return Avanca(feito, total); };
}

qint64 TProgresso::Decorrido() const
{
    return RelogioTeste() ? RelogioTeste()() - m_inicioTeste : m_relogio.elapsed();
}

void TProgresso::MostraDialogo()
{
    // An empty cancel text gives no Cancel button. One is added below only when the work is
    // cancellable.
    m_dialogo = std::make_unique<QProgressDialog>(m_texto, QString(), 0, Escala, m_pai);
    m_dialogo->setWindowTitle(QStringLiteral("Cartões"));
    m_dialogo->setWindowModality(Qt::WindowModal);
    m_dialogo->setMinimumDuration(0);
    // With auto reset and auto close off, reaching the maximum neither rewinds nor hides the
    // dialog. It goes only when the object is destroyed.
    m_dialogo->setAutoReset(false);
    m_dialogo->setAutoClose(false);
    m_dialogo->setAccessibleName(m_texto);
    if (m_cancelavel)
        m_dialogo->setCancelButtonText(QStringLiteral("Cancelar"));
    m_dialogo->show();
    DialogoFoiMostrado() = true;
}

void TProgresso::DefineCancelamentoTeste(std::function<bool(qint64)> cancela)
{
    CancelamentoTeste() = std::move(cancela);
}

void TProgresso::DefineRelogioTeste(std::function<qint64()> agoraMs)
{
    RelogioTeste() = std::move(agoraMs);
}

bool TProgresso::DialogoMostrado()
{
    // Reads and clears the flag, so each call reports only dialogs shown since the previous call.
    return std::exchange(DialogoFoiMostrado(), false);
}
