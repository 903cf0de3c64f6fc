// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TMouseAlbum.h"

#include "window/TAcessivelArea.h"
#include "session/TSessaoCartoes.h"
#include "widgets/NomesObjetos.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace {
// One notch of a common wheel.
constexpr int Degrau = 120;
} // namespace

TMouseAlbum::TMouseAlbum(TSessaoCartoes &sessao, QWidget *area, const std::array<QPlainTextEdit *, 6> &lugares,
                         const TAcoes &acoes)
    : QObject(area), m_sessao(sessao), m_area(area), m_slots(lugares), m_acoes(acoes)
{
    // A text box takes the mouse in its viewport; the area gets the wheel
    // turned over the artwork and the tool bar.
    for (QPlainTextEdit *memo : m_slots)
        memo->viewport()->installEventFilter(this);
    area->installEventFilter(this);
    // Made once and kept, a child of the area, so that a screen reader finds
    // it in the tree whether shown or not.
    TAcessivelArea::Instala(objeto::MenuSlot);
    m_menu = new QMenu(area);
    m_menu->setObjectName(QLatin1String(objeto::MenuSlot));
    m_menu->setAccessibleName(QStringLiteral("Comandos do cartão"));
}

int TMouseAlbum::SlotDe(const QObject *objeto) const
{
    for (int k = 0; k < 6; ++k)
        if (objeto == m_slots[size_t(k)]->viewport())
            return k + 1;
    return 0;
}

bool TMouseAlbum::eventFilter(QObject *objeto, QEvent *evento)
{
    const int slot = SlotDe(objeto);
    switch (evento->type()) {
    case QEvent::MouseButtonDblClick:
        if (slot && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            AbreCartao(slot);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (slot) {
            MostraMenu(slot, static_cast<QContextMenuEvent *>(evento)->globalPos());
            return true;
        }
        break;
    case QEvent::Wheel:
        if (slot || objeto == m_area) {
            Roda(static_cast<QWheelEvent *>(evento));
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void TMouseAlbum::AbreCartao(int slot)
{
    if (!m_sessao.EstaAberta() || m_sessao.RegistroDoSlot(slot) < 0)
        return;
    m_sessao.Seleciona(slot);
    QAction *acao = m_sessao.SlotExcluido(slot) ? m_acoes.recuperar : m_acoes.atualizar;
    if (acao->isEnabled())
        acao->trigger();
}

void TMouseAlbum::MostraMenu(int slot, const QPoint &onde)
{
    if (!m_sessao.EstaAberta())
        return;
    m_sessao.Seleciona(slot);
    m_menu->clear();
    for (QAction *acao : {m_acoes.novo, m_acoes.atualizar, m_acoes.remover, m_acoes.recuperar})
        if (acao->isEnabled())
            m_menu->addAction(acao);
    if (!m_menu->isEmpty())
        m_menu->exec(onde);
}

void TMouseAlbum::Roda(const QWheelEvent *evento)
{
    m_giro += evento->angleDelta().y();
    // Away from the user turns back, as a scrolled list would.
    while (m_giro >= Degrau) {
        m_giro -= Degrau;
        m_acoes.paginaAnterior->click();
    }
    while (m_giro <= -Degrau) {
        m_giro += Degrau;
        m_acoes.proximaPagina->click();
    }
}
