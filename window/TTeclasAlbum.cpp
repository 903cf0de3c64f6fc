// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TTeclasAlbum.h"

#include "session/TSessaoCartoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {
constexpr int Slots = 6;
constexpr int PorColuna = 3;
} // namespace

TTeclasAlbum::TTeclasAlbum(TSessaoCartoes &sessao, const std::array<QPlainTextEdit *, 6> &lugares, const TAcoes &acoes)
    : QObject(lugares[0]->parent()), m_sessao(sessao), m_slots(lugares), m_acoes(acoes)
{
    for (QPlainTextEdit *memo : m_slots)
        memo->installEventFilter(this);
}

int TTeclasAlbum::SlotDe(const QObject *objeto) const
{
    for (int k = 0; k < Slots; ++k)
        if (objeto == m_slots[size_t(k)])
            return k + 1;
    return 0;
}

bool TTeclasAlbum::eventFilter(QObject *objeto, QEvent *evento)
{
    const int slot = SlotDe(objeto);
    if (!slot || !m_sessao.EstaAberta())
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        return Tecla(slot, *static_cast<QKeyEvent *>(evento)) || QObject::eventFilter(objeto, evento);
    case QEvent::ContextMenu:
        // The menu key as the platform reports it: the card's menu, not the
        // text box's own.
        if (static_cast<QContextMenuEvent *>(evento)->reason() == QContextMenuEvent::Keyboard) {
            MostraMenu(slot);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool TTeclasAlbum::Tecla(int slot, const QKeyEvent &tecla)
{
    const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
    if (tecla.key() == Qt::Key_F10 && modificadores == Qt::ShiftModifier) {
        MostraMenu(slot);
        return true;
    }
    if (modificadores != Qt::NoModifier)
        return false;
    switch (tecla.key()) {
    case Qt::Key_Up:
        Move(slot, -1);
        return true;
    case Qt::Key_Down:
        Move(slot, 1);
        return true;
    case Qt::Key_Left:
        Move(slot, -PorColuna);
        return true;
    case Qt::Key_Right:
        Move(slot, PorColuna);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Aciona(m_sessao.SlotExcluido(slot) ? m_acoes.recuperar : m_acoes.atualizar, slot);
        return true;
    case Qt::Key_Delete:
        Aciona(m_acoes.remover, slot);
        return true;
    case Qt::Key_Menu:
        MostraMenu(slot);
        return true;
    default:
        return false;
    }
}

void TTeclasAlbum::Move(int slot, int passo)
{
    const int destino = slot + passo;
    if (destino >= 1 && destino <= Slots && m_sessao.RegistroDoSlot(destino) >= 0) {
        m_sessao.Seleciona(destino);
        return;
    }
    // Past the page's cards: the page turns, and the move goes on there.
    const qint64 pagina = m_sessao.Pagina();
    QAbstractButton *botao = passo < 0 ? m_acoes.paginaAnterior : m_acoes.proximaPagina;
    if (!botao->isEnabled())
        return;
    botao->click();
    if (m_sessao.Pagina() == pagina)
        return;
    // Up from the first card leads to the last slot, left to the same row
    // of the right column; down leads to the first, right to the same row
    // of the left column.
    int novo = passo < 0 ? destino + Slots : (passo == 1 ? 1 : (slot - 1) % PorColuna + 1);
    // The last page may not reach that far: its last card, then.
    while (novo > 1 && m_sessao.RegistroDoSlot(novo) < 0)
        --novo;
    if (m_sessao.RegistroDoSlot(novo) >= 0)
        m_sessao.Seleciona(novo);
}

void TTeclasAlbum::MostraMenu(int slot)
{
    QWidget *lugar = m_slots[size_t(slot - 1)]->viewport();
    const QPoint meio = lugar->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Keyboard, meio, lugar->mapToGlobal(meio));
    QApplication::sendEvent(lugar, &pedido);
}

void TTeclasAlbum::Aciona(QAction *acao, int slot)
{
    if (m_sessao.RegistroDoSlot(slot) >= 0 && acao->isEnabled())
        acao->trigger();
}
