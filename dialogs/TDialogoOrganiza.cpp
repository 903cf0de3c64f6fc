// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoOrganiza.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The box of the options, under the dialog's top edge and above its buttons.
constexpr QRect Grupo(4, 4, 252, 218);
} // namespace

TDialogoOrganiza::TDialogoOrganiza(QWidget *pai, TAoConfirmar aoConfirmar) : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QStringLiteral("TDialogoOrganiza"));
    setWindowTitle(QStringLiteral("Organiza Cartões"));
    setFixedSize(260, 261);
    const QFont fonte = TEstilo::Fonte();
    setFont(fonte);

    // The caption titles the box of the options, so that a screen reader
    // reads them as one group under it.
    auto *grupo = new QGroupBox(QStringLiteral("Organiza por:"), this);
    grupo->setObjectName(QStringLiteral("OrganizaPor"));
    grupo->setGeometry(Grupo);
    QFont negrito = fonte;
    negrito.setBold(true);
    grupo->setFont(negrito);
    TEstilo::Colore(grupo, TEstilo::Vinho);
    TEstilo::Colore(grupo, TEstilo::Vinho, QPalette::ButtonText);
    // The options keep the plain font; only the title is bold.
    QFont normal = fonte;
    normal.setBold(false);

    // In the order of TCartao::Campo.
    const struct
    {
        const char *nome;
        const char *texto;
        int topo;
    } campos[] = {
        {"PorNome", "Nome", 32},
        {"PorEndereco1", "Endereço 1", 59},
        {"PorEndereco2", "Endereço 2", 85},
        {"PorEndereco3", "Endereço 3", 112},
        {"PorEmpresa", "Empresa", 139},
        {"PorTelefone", "Telefone", 165},
        {"PorObservacao", "Observação", 192},
    };
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        auto *opcao = new QRadioButton(QString::fromUtf8(campos[i].texto), grupo);
        opcao->setObjectName(QString::fromLatin1(campos[i].nome));
        // Placed by their spots in the dialog.
        opcao->setGeometry(QRect(64, campos[i].topo, 113, 17).translated(-Grupo.topLeft()));
        opcao->setFont(normal);
        TEstilo::Colore(opcao, TEstilo::Marinho);
        TEstilo::Colore(opcao, TEstilo::Marinho, QPalette::ButtonText);
        m_campos[size_t(i)] = opcao;
    }
    m_campos[TCartao::cNome]->setChecked(true);

    QPushButton *ok = TBotoesDialogo::CriaOk(this, [this, aoConfirmar = std::move(aoConfirmar)] {
        if (aoConfirmar)
            aoConfirmar(*this);
    });
    ok->setGeometry(16, 230, 75, 24);
    QPushButton *cancela = TBotoesDialogo::CriaCancela(this);
    cancela->setGeometry(176, 230, 75, 24);

    // Radio buttons top to bottom, then OK, then Cancel; Qt lets only the
    // checked radio button of the group take the focus by Tab.
    QList<QWidget *> ordem(m_campos.begin(), m_campos.end());
    ordem << ok << cancela;
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    m_campos[TCartao::cNome]->setFocus();

    TEstilo::FundoClaro(this);
    // Over the window it works on, where the user is looking.
    if (pai)
        move(pai->window()->frameGeometry().center() - rect().center());
    else
        TEstilo::CentraNaTela(this);
}

int TDialogoOrganiza::CampoEscolhido() const
{
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        if (m_campos[size_t(i)]->isChecked())
            return i;
    return TCartao::cNome;
}
