// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoIrPagina.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDialogoIrPagina::TDialogoIrPagina(QWidget *pai, int totalPaginas, int paginaAtual)
    : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QStringLiteral("TDialogoIrPagina"));
    setWindowTitle(QStringLiteral("Ir para Página"));

    // A total of zero or less still gives the valid range 1 to 1.
    const int total = std::max(totalPaginas, 1);
    auto *rotulo = new QLabel(QStringLiteral("&Página (1 a %1):").arg(total), this);
    rotulo->setObjectName(QStringLiteral("RotuloPagina"));
    m_pagina = new QSpinBox(this);
    m_pagina->setObjectName(QStringLiteral("Pagina"));
    // Typing past the total is refused as the keys come.
    m_pagina->setRange(1, total);
    // A current page outside the range is pulled into it, so page 9 of 5 starts at 5.
    m_pagina->setValue(std::clamp(paginaAtual, 1, total));
    m_pagina->setAccessibleName(QStringLiteral("Página, de 1 a %1").arg(total));
    m_pagina->setMinimumWidth(100);
    // The number starts selected, so typing replaces it.
    m_pagina->selectAll();
    rotulo->setBuddy(m_pagina);

    // Enter in the box confirms the number as it stands.
    QPushButton *ok = TBotoesDialogo::CriaOk(this, [this] { m_pagina->interpretText(); });
    QPushButton *cancela = TBotoesDialogo::CriaCancela(this);

    auto *linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(m_pagina, 1);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(linha);
    tudo->addLayout(TBotoesDialogo::Linha(ok, cancela));
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(m_pagina, ok);
    QWidget::setTabOrder(ok, cancela);
    m_pagina->setFocus();
}

// The value always lies between 1 and the total fixed in the constructor.
int TDialogoIrPagina::Pagina() const
{
    return m_pagina->value();
}
