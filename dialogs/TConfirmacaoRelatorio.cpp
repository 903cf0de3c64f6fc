#include "dialogs/TConfirmacaoRelatorio.h"

#include "widgets/BotaoOk.h"
#include "widgets/Cores.h"
#include "widgets/RotuloColorido.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

TConfirmacaoRelatorio::TConfirmacaoRelatorio(qint64 totalCartoes, TAcaoOk aoConfirmar, QWidget *pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TConfirmacaoRelatorio"));
    setWindowTitle(QStringLiteral("Confirmação do Relatório"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 136);

    m_pergunta = CriaRotuloColorido(this, "Pergunta",
                                    QStringLiteral("Confirma a emissão do relatório dos cartões selecionados"),
                                    QRect(16, 24, 289, 25), clMaroon, true);
    m_pergunta->setAlignment(Qt::AlignCenter);
    m_pergunta->setWordWrap(true);
    m_pergunta->setGeometry(16, 16, 298, 40);
    m_rotuloTotal = CriaRotuloColorido(this, "RotuloTotal", QStringLiteral("Total de Cartões:"),
                                       QRect(22, 64, 139, 13), clMaroon, true);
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

    m_total = CriaRotuloColorido(this, "Total", QString::number(totalCartoes), QRect(168, 64, 89, 13), clNavy,
                                 false);

    TAcaoOk acao = std::move(aoConfirmar);
    LigaBotaoOk(this, m_ok, acao ? std::function<void()>([this, acao] { acao(*this); }) : std::function<void()>());
    LigaBotaoCancela(this, m_cancela);
}
