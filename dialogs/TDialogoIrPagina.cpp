#include "dialogs/TDialogoIrPagina.h"

#include "widgets/BotaoOk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

TDialogoIrPagina::TDialogoIrPagina(QWidget *pai, int totalPaginas, int paginaAtual)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TDialogoIrPagina"));
    setWindowTitle(QStringLiteral("Ir para Página"));

    const int total = std::max(totalPaginas, 1);
    LabPagina = new QLabel(QStringLiteral("&Página (1 a %1):").arg(total), this);
    LabPagina->setObjectName(QStringLiteral("LabPagina"));
    EdtPagina = new QSpinBox(this);
    EdtPagina->setObjectName(QStringLiteral("EdtPagina"));
    // Typing past the total is refused as the keys come.
    EdtPagina->setRange(1, total);
    EdtPagina->setValue(std::clamp(paginaAtual, 1, total));
    EdtPagina->setAccessibleName(QStringLiteral("Página, de 1 a %1").arg(total));
    EdtPagina->setMinimumWidth(100);
    EdtPagina->selectAll();
    LabPagina->setBuddy(EdtPagina);

    ButOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setDefault(true);
    ButCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));

    auto *linha = new QHBoxLayout;
    linha->addWidget(LabPagina);
    linha->addWidget(EdtPagina, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ButOk);
    botoes->addWidget(ButCancela);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(linha);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    QWidget::setTabOrder(EdtPagina, ButOk);
    QWidget::setTabOrder(ButOk, ButCancela);
    EdtPagina->setFocus();

    // Enter in the box confirms the number as it stands.
    LigaBotaoOk(this, ButOk, [this] { EdtPagina->interpretText(); });
    LigaBotaoCancela(this, ButCancela);
}

int TDialogoIrPagina::Pagina() const
{
    return EdtPagina->value();
}
