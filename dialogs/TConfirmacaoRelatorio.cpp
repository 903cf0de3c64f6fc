// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TConfirmacaoRelatorio.h"

#include "base/TNumeroTexto.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {
// Largura is the dialog's fixed width; LarguraTextos is the width of each centred text row, which
// leaves a 16 px margin on both sides (16 + 298 + 16 = 330).
constexpr int Largura = 330;
constexpr int LarguraTextos = 298;
} // namespace

// Zero or a negative count gives an empty text. Exactly one gives the singular sentence. Any other
// count is formatted by TNumeroTexto::Numero into the plural one, so 3 gives "3 cartões excluídos
// ficam fora do relatório.".
QString TConfirmacaoRelatorio::TextoExcluidos(qint64 excluidos)
{
    if (excluidos <= 0)
        return {};
    return excluidos == 1
               ? QStringLiteral("1 cartão excluído fica fora do relatório.")
               : QStringLiteral("%1 cartões excluídos ficam fora do relatório.").arg(TNumeroTexto::Numero(excluidos));
}

TConfirmacaoRelatorio::TConfirmacaoRelatorio(const TResumo &resumo, TAcaoOk aoConfirmar, QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TConfirmacaoRelatorio"));
    setWindowTitle(QStringLiteral("Confirmação do Relatório"));
    setWindowFlags(TEstilo::MolduraDialogoSemMenu);

    m_pergunta = TEstilo::RotuloColorido(this, "Pergunta",
                                         QStringLiteral("Confirma a emissão do relatório dos cartões selecionados"),
                                         QRect(16, 24, 289, 25), TEstilo::Vinho, true);
    m_pergunta->setAlignment(Qt::AlignCenter);
    m_pergunta->setWordWrap(true);
    // This replaces the rectangle given at creation: the question goes 8 px higher, 298 wide and
    // 40 tall, so the wrapped text has room for two lines.
    m_pergunta->setGeometry(16, 16, LarguraTextos, 40);
    // The total is what will be printed: deleted cards are counted apart.
    m_rotuloTotal = TEstilo::RotuloColorido(this, "RotuloTotal", QStringLiteral("Total de Cartões:"),
                                            QRect(22, 64, 139, 13), TEstilo::Vinho, true);
    m_rotuloTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // For example, 10 chosen cards of which 2 are deleted show 8 here.
    m_total = TEstilo::RotuloColorido(this, "Total", TNumeroTexto::Numero(resumo.Escolhidos - resumo.Excluidos),
                                      QRect(168, 64, 89, 13), TEstilo::Marinho, false);

    // y is the running top of the next row. It starts 6 px below the taller of the two total
    // labels, so the rows below follow whatever height those labels took. Two 13 px labels give y
    // = 83.
    int y = 64 + std::max(m_rotuloTotal->height(), m_total->height()) + 6;
    m_excluidos = TEstilo::RotuloColorido(this, "Excluidos", TextoExcluidos(resumo.Excluidos),
                                          QRect(16, y, LarguraTextos, 13), TEstilo::Marinho, false);
    m_excluidos->setAlignment(Qt::AlignCenter);
    // The row is created even with no deleted cards, with an empty text, but it stays hidden. y
    // only advances when it shows, so the destination row moves up into its place.
    m_excluidos->setVisible(resumo.Excluidos > 0);
    if (resumo.Excluidos > 0)
        y += m_excluidos->height() + 4;
    // A long path loses its middle; the whole text is the tool tip.
    const QString destino = QStringLiteral("Destino: %1").arg(resumo.Destino);
    m_destino = TEstilo::RotuloColorido(this, "Destino", QString(), QRect(16, y, LarguraTextos, 13), TEstilo::Marinho,
                                        false);
    // The label is created empty so that its own font can measure the text. The middle is cut to
    // fit LarguraTextos pixels.
    m_destino->setText(QFontMetrics(m_destino->font()).elidedText(destino, Qt::ElideMiddle, LarguraTextos));
    m_destino->setToolTip(destino);
    m_destino->setAlignment(Qt::AlignCenter);
    // This leaves a 14 px gap above the row of buttons.
    y += m_destino->height() + 14;

    m_cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    m_cancela->setObjectName(QLatin1String(objeto::BotaoCancela));
    m_cancela->setGeometry(232, y, 89, 25);
    // Cancela sits on the right and is not auto-default, so Enter goes to OK, the default button
    // on the left.
    m_cancela->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QLatin1String(objeto::BotaoOk));
    m_ok->setGeometry(16, y, 89, 25);
    m_ok->setDefault(true);
    setTabOrder(m_cancela, m_ok);
    // The height is the top of the buttons, plus their 25 px height, plus a 7 px bottom margin.
    setFixedSize(Largura, y + 25 + 7);

    // The action is moved into a local and captured by value, and it is called with this dialog.
    // An empty action is passed to LigaOk as an empty function rather than wrapped.
    TAcaoOk acao = std::move(aoConfirmar);
    TBotoesDialogo::LigaOk(this, m_ok,
                           acao ? std::function<void()>([this, acao] { acao(*this); }) : std::function<void()>());
    TBotoesDialogo::LigaCancela(this, m_cancela);
}
