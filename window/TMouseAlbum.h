// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>

class QAbstractButton;
class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWheelEvent;
class QWidget;
class TSessaoCartoes;

// The mouse on the album: a double-click on a card opens it for Atualizar
// (a deleted card for Recuperar), the right button offers the card commands
// that are enabled for the slot it was pressed on, and the wheel turns the
// pages as the page buttons do, wrap-around questions included. Each gesture
// runs the same actions and buttons as the menu and tool bar.
class TMouseAlbum : public QObject
{
    Q_OBJECT

public:
    struct TAcoes
    {
        QAction *novo, *atualizar, *remover, *recuperar;
        QAbstractButton *paginaAnterior, *proximaPagina;
    };

    // `area` is the album's client area, `lugares` its card slots.
    TMouseAlbum(TSessaoCartoes &sessao, QWidget *area, const std::array<QPlainTextEdit *, 6> &lugares,
                const TAcoes &acoes);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int SlotDe(const QObject *objeto) const;
    void AbreCartao(int slot);
    void MostraMenu(int slot, const QPoint &onde);
    void Roda(const QWheelEvent *evento);

    TSessaoCartoes &m_sessao;
    QWidget *m_area;
    QMenu *m_menu = nullptr; // the card's menu, owned by the area
    std::array<QPlainTextEdit *, 6> m_slots;
    TAcoes m_acoes;
    int m_giro = 0; // wheel travel not yet turned into a page, in eighths of a degree
};
