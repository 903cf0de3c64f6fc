// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TGuardaSaidaImpressao.h"

#include "print/TEnvioSpooler.h"
#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"

#include <QEvent>
#include <QWidget>

// Parented to the window, so it is destroyed with it; the filter sees the window's events before
// the window does.
TGuardaSaidaImpressao::TGuardaSaidaImpressao(QWidget &janela) : QObject(&janela), m_janela(janela)
{
    janela.installEventFilter(this);
}

QString TGuardaSaidaImpressao::Pergunta(int emAndamento)
{
    // Singular and plural differ in noun and verb, so the count picks a whole phrase: 1 gives "Um
    // relatório ainda está…", 3 gives "3 relatórios ainda estão…".
    const QString quantos =
        emAndamento == 1 ? QStringLiteral("Um relatório ainda está sendo entregue à impressora")
                         : QStringLiteral("%1 relatórios ainda estão sendo entregues à impressora").arg(emAndamento);
    return quantos
           + QStringLiteral(". Aguardar a entrega antes de sair?\n\n"
                            "\"Sim\" aguarda; \"Não\" cancela a impressão e sai agora.");
}

bool TGuardaSaidaImpressao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == &m_janela && evento->type() == QEvent::Close) {
        TEnvioSpooler &spooler = TEnvioSpooler::Instancia();
        // With no job in progress the close goes on with no question.
        if (spooler.EmAndamento() > 0) {
            if (TDialogos::Atual().Confirmacao(&m_janela, Pergunta(spooler.EmAndamento()))) {
                TCursor::Ampulheta();
                // Blocks here, under the busy cursor, until every job has ended.
                spooler.AguardaTodos();
                TCursor::Padrao();
            } else {
                spooler.CancelaTodos();
            }
        }
    }
    // The close event is never eaten: after waiting or cancelling, the window still closes.
    return QObject::eventFilter(objeto, evento);
}
