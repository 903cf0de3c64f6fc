// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <array>
#include <optional>

class QEvent;
class QLabel;
class QSize;
class QPlainTextEdit;
class QWidget;
class TSessaoCartoes;
struct TCartao;

// The open album in the window's client area: its artwork and the six card
// slots. It shows what the session loads and marks the slot it selects;
// a click on a slot, or the keyboard focus entering one, selects it in the
// session. The album fills the area below the tool bar, its proportions
// kept, and the cards' text grows with it.
class TVistaAlbum : public QObject
{
    Q_OBJECT

public:
    // Places the album in `area` below a tool bar `topo` pixels high.
    TVistaAlbum(TSessaoCartoes &sessao, QWidget *area, int topo);

    const std::array<QPlainTextEdit *, 6> &Slots() const { return m_slots; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // A card as its slot shows it, kept to show it again at another size.
    struct TTexto
    {
        QStringList campos;
        bool excluido;
    };

    void CriaSlots(QWidget *area);
    void Dispoe(const QSize &area);
    void Limpa();
    void Mostra(int slot, const TCartao &cartao);
    void Destaca(int slot);
    void Entra(int slot);
    int SlotDe(const QObject *objeto) const;

    TSessaoCartoes &m_sessao;
    QWidget *m_area;
    const int m_topo;
    QLabel *m_fundo = nullptr;
    std::array<QPlainTextEdit *, 6> m_slots{};
    std::array<std::optional<TTexto>, 6> m_textos{};
    int m_slotComFoco = 0; // slot whose text holds the input focus, 0 for none
};
