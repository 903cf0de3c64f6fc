#include "dialogs/TConfirmacaoRelatorio.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

TConfirmacaoRelatorio::TConfirmacaoRelatorio(qint64 totalCartoes, TAcaoOk aoConfirmar, QWidget *pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TConfirmacaoRelatorio"));
    setWindowTitle(QStringLiteral("Confirmação do Relatório"));
    setWindowFlags(TEstilo::MolduraDialogoSemMenu);
    setFixedSize(330, 136);

    m_pergunta = TEstilo::RotuloColorido(this, "Pergunta",
                                    QStringLiteral("Confirma a emissão do relatório dos cartões selecionados"),
                                    QRect(16, 24, 289, 25), TEstilo::Vinho, true);
    m_pergunta->setAlignment(Qt::AlignCenter);
    m_pergunta->setWordWrap(true);
    m_pergunta->setGeometry(16, 16, 298, 40);
    m_rotuloTotal = TEstilo::RotuloColorido(this, "RotuloTotal", QStringLiteral("Total de Cartões:"),
                                       QRect(22, 64, 139, 13), TEstilo::Vinho, true);
    m_rotuloTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_cancela = new QPushButton(QStringLiteral("&Cancela"), this);
    m_cancela->setObjectName(QStringLiteral("BotaoCancela"));
    m_cancela->setGeometry(232, 104, 89, 25);
    m_cancela->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("BotaoOk"));
    m_ok->setGeometry(16, 104, 89, 25);
    m_ok->setDefault(true);
    setTabOrder(m_cancela, m_ok);

    m_total = TEstilo::RotuloColorido(this, "Total", QString::number(totalCartoes), QRect(168, 64, 89, 13), TEstilo::Marinho,
                                 false);

    TAcaoOk acao = std::move(aoConfirmar);
    TBotoesDialogo::LigaOk(this, m_ok, acao ? std::function<void()>([this, acao] { acao(*this); }) : std::function<void()>());
    TBotoesDialogo::LigaCancela(this, m_cancela);
}
