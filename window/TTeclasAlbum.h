// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QPlainTextEdit;
class TSessaoCartoes;

// The keyboard on the album's card slots. The arrows move the selection
// from card to card: up and down in reading order (the foot of the left
// column leads to the head of the right one), left and right between the
// columns; past the page's first or last card they turn the page as the
// page buttons do, wrap-around questions included, and go on to the card
// in that direction on the new page. Enter opens the card for Atualizar (a
// deleted one for Recuperar), Delete for Remover, and the menu key or
// Shift+F10 show the card's context menu, as the right button does.
class TTeclasAlbum : public QObject
{
    Q_OBJECT

public:
    struct TAcoes
    {
        QAction *atualizar, *remover, *recuperar;
        QAbstractButton *paginaAnterior, *proximaPagina;
    };

    // Owned by the first slot's parent.
    TTeclasAlbum(TSessaoCartoes &sessao, const std::array<QPlainTextEdit *, 6> &lugares, const TAcoes &acoes);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int SlotDe(const QObject *objeto) const;
    bool Tecla(int slot, const QKeyEvent &tecla);
    void Move(int slot, int passo);
    void MostraMenu(int slot);
    void Aciona(QAction *acao, int slot);

    TSessaoCartoes &m_sessao;
    std::array<QPlainTextEdit *, 6> m_slots;
    TAcoes m_acoes;
};
