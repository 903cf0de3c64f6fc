// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/TRelatoProgresso.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// Shows that long work is going on. The busy cursor comes at once and the
// window keeps repainting; past half a second a progress dialog appears,
// with Cancel only when the work may stop (the caller knows whether stopping
// leaves the user's files exactly as they were). The normal cursor comes back
// when the object goes, also when the work ends in an error.
class TProgresso
{
public:
    TProgresso(QWidget *pai, const QString &texto, bool cancelavel);
    ~TProgresso();
    TProgresso(const TProgresso &) = delete;
    TProgresso &operator=(const TProgresso &) = delete;

    // Cheap enough to call once per card. Returns false once the user has
    // asked to stop.
    bool Avanca(qint64 feito, qint64 total);
    bool Cancelado() const { return m_cancelado; }
    // The same as a callback for the core (storage, search, exchange).
    TRelatoProgresso Relato();

    // Tests: called at every check with the step reached; true acts as Cancel.
    static void DefineCancelamentoTeste(std::function<bool(qint64 feito)> cancela);
    // Tests: whether a progress dialog has been shown since the last call.
    static bool DialogoMostrado();
    // Tests: the clock, in ms, that the delay and the event throttle read
    // instead of the real one; empty gives the real one back.
    static void DefineRelogioTeste(std::function<qint64()> agoraMs);

private:
    void MostraDialogo();
    qint64 Decorrido() const;

    QWidget *m_pai;
    QString m_texto;
    bool m_cancelavel;
    bool m_cancelado = false;
    QElapsedTimer m_relogio;
    qint64 m_inicioTeste = 0; // the test clock at the start
    qint64 m_ultimaVolta = 0; // ms at the last event processing
    std::unique_ptr<QProgressDialog> m_dialogo;
};
