// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TVistaAlbum.h"

#include "session/TSessaoCartoes.h"
#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"
#include "widgets/TEstilo.h"
#include "window/TTextoSlot.h"

#include <QFocusEvent>
#include <QResizeEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// The client area the album was drawn for; below it the album keeps this size.
constexpr int LarguraArea = 482;
constexpr int LarguraFundo = 478;
constexpr int AlturaFundo = 368;
// Slot places on the album's pockets, in client-area pixels.
constexpr int SlotX[6] = {16, 16, 16, 283, 283, 283};
constexpr int SlotY[6] = {55, 166, 278, 54, 166, 278};
constexpr int SlotLargura = 182;
constexpr int SlotAltura = 97;
constexpr int FontePixels = 11;
// The paper of a card, and of the selected card: a tint and a dark border
// show the selection at a glance, whatever the style's own colours.
const QColor Papel(255, 255, 250);
const QColor PapelSelecionado(255, 244, 190);
} // namespace

TVistaAlbum::TVistaAlbum(TSessaoCartoes &sessao, QWidget *area, int topo)
    : QObject(area), m_sessao(sessao), m_area(area), m_topo(topo)
{
    m_fundo = new QLabel(area); // owned by the area
    m_fundo->setObjectName(QLatin1String(objeto::Fundo));
    m_fundo->setAccessibleName(QStringLiteral("Álbum de cartões"));
    CriaSlots(area);
    Dispoe(area->size());
    area->installEventFilter(this);

    connect(&sessao, &TSessaoCartoes::SlotsLimpos, this, &TVistaAlbum::Limpa);
    connect(&sessao, &TSessaoCartoes::SlotCarregado, this, &TVistaAlbum::Mostra);
    connect(&sessao, &TSessaoCartoes::SelecaoMudou, this, &TVistaAlbum::Destaca);
}

void TVistaAlbum::CriaSlots(QWidget *area)
{
    for (int k = 0; k < 6; ++k) {
        auto *memo = new QPlainTextEdit(area);
        memo->setObjectName(QLatin1String(objeto::PrefixoSlot) + QString::number(k + 1));
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        memo->setFocusPolicy(Qt::StrongFocus);
        memo->setTabChangesFocus(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(2);
        memo->setFrameStyle(QFrame::NoFrame);
        memo->setAccessibleName(QStringLiteral("Cartão %1").arg(k + 1));
        QPalette cores = memo->palette();
        cores.setColor(QPalette::Text, TEstilo::Marinho);
        cores.setColor(QPalette::Base, Papel);
        // The selected slot's raised border is drawn in these.
        cores.setColor(QPalette::Light, TEstilo::Marinho);
        cores.setColor(QPalette::Dark, TEstilo::Marinho);
        memo->setPalette(cores);
        memo->installEventFilter(this);
        m_slots[size_t(k)] = memo;
    }
}

void TVistaAlbum::Dispoe(const QSize &area)
{
    // The window keeps the area at least as large as the album was drawn
    // for, unless the screen is smaller; the floor only keeps a font size.
    const double escala = std::max(0.25, std::min(double(area.width()) / LarguraArea,
                                                  double(area.height() - m_topo) / AlturaFundo));
    const double esquerda = (area.width() - LarguraArea * escala) / 2;
    const double topo = m_topo + (area.height() - m_topo - AlturaFundo * escala) / 2;
    const auto lugar = [&](double x, double y, double largura, double altura) {
        const int l = int(std::lround(esquerda + x * escala));
        const int t = int(std::lround(topo + (y - m_topo) * escala));
        return QRect(l, t, int(std::lround(esquerda + (x + largura) * escala)) - l,
                     int(std::lround(topo + (y + altura - m_topo) * escala)) - t);
    };
    const QRect fundo = lugar((LarguraArea - LarguraFundo) / 2, m_topo, LarguraFundo, AlturaFundo);
    m_fundo->setGeometry(fundo);
    m_fundo->setPixmap(QIcon(QStringLiteral(":/imagens/album.svg")).pixmap(fundo.size()));
    const QFont fonte = TEstilo::Fonte(int(std::lround(FontePixels * escala)));
    for (size_t k = 0; k < m_slots.size(); ++k) {
        m_slots[k]->setGeometry(lugar(SlotX[k], SlotY[k], SlotLargura, SlotAltura));
        m_slots[k]->setFont(fonte);
        // A line cut to the old width may fit whole now, or no longer fit.
        if (m_textos[k])
            TTextoSlot::Mostra(m_slots[k], m_textos[k]->campos, m_textos[k]->excluido);
    }
}

void TVistaAlbum::Limpa()
{
    for (QPlainTextEdit *memo : m_slots)
        TTextoSlot::Limpa(memo);
    m_textos.fill(std::nullopt);
}

void TVistaAlbum::Mostra(int slot, const TCartao &cartao)
{
    QPlainTextEdit *memo = m_slots[size_t(slot - 1)];
    m_textos[size_t(slot - 1)] = TTexto{cartao.Linhas(), cartao.EstaExcluido()};
    TTextoSlot::Mostra(memo, cartao.Linhas(), cartao.EstaExcluido());
    QPalette cores = memo->palette();
    cores.setColor(QPalette::Text, cartao.EstaExcluido() ? TEstilo::Vinho : TEstilo::Marinho);
    memo->setPalette(cores);
}

void TVistaAlbum::Destaca(int slot)
{
    for (int k = 1; k <= 6; ++k) {
        QPlainTextEdit *memo = m_slots[size_t(k - 1)];
        QPalette cores = memo->palette();
        if (k == slot) {
            memo->setFrameStyle(QFrame::Panel | QFrame::Raised);
            memo->setLineWidth(TTextoSlot::Borda);
            cores.setColor(QPalette::Base, PapelSelecionado);
        } else {
            memo->setFrameStyle(QFrame::NoFrame);
            cores.setColor(QPalette::Base, Papel);
        }
        memo->setPalette(cores);
    }
    // An open file's selected slot holds the focus, so Tab goes on from it;
    // the closed album only marks slot 1.
    if (m_sessao.EstaAberta() && m_slotComFoco != slot) {
        m_slotComFoco = slot;
        m_slots[size_t(slot - 1)]->setFocus(Qt::OtherFocusReason);
    }
}

void TVistaAlbum::Entra(int slot)
{
    // The slot that holds the focus is tracked here rather than read from Qt:
    // an inactive window moves its focus without focus events, and selection
    // must not depend on whether the window is active.
    if (m_slotComFoco == slot)
        return;
    m_slotComFoco = slot;
    m_sessao.Seleciona(slot);
}

int TVistaAlbum::SlotDe(const QObject *objeto) const
{
    for (int k = 0; k < 6; ++k)
        if (objeto == m_slots[size_t(k)])
            return k + 1;
    return 0;
}

bool TVistaAlbum::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_area) {
        if (evento->type() == QEvent::Resize)
            Dispoe(static_cast<QResizeEvent *>(evento)->size());
        return QObject::eventFilter(objeto, evento);
    }
    const int slot = SlotDe(objeto);
    QWidget *janela = slot ? m_slots[size_t(slot - 1)]->window() : nullptr;
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus that merely leaves or comes back with the window or a menu is no change.
        if (!slot || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason
            || motivo == Qt::MenuBarFocusReason)
            break;
        if (evento->type() == QEvent::FocusIn)
            Protege(janela, [this, slot] { Entra(slot); });
        else if (m_slotComFoco == slot)
            m_slotComFoco = 0;
        break;
    }
    case QEvent::MouseButtonPress:
        // Qt has already moved the focus; in an inactive window no focus event follows.
        if (slot)
            Protege(janela, [this, slot] { Entra(slot); });
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
