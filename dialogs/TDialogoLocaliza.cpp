#include "dialogs/TDialogoLocaliza.h"

#include "widgets/BotaoOk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Fields hold 30 characters; a longer text could still match one that
// folds wider ("ß" is "ss"), so leave some room.
constexpr int MaximoTexto = 60;
} // namespace

TDialogoLocaliza::TDialogoLocaliza(QWidget *pai, const QString &texto)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TDialogoLocaliza"));
    setWindowTitle(QStringLiteral("Localizar Cartão"));

    LabTexto = new QLabel(QStringLiteral("&Texto:"), this);
    LabTexto->setObjectName(QStringLiteral("LabTexto"));
    EdtTexto = new QLineEdit(texto.left(MaximoTexto), this);
    EdtTexto->setObjectName(QStringLiteral("EdtTexto"));
    EdtTexto->setMaxLength(MaximoTexto);
    EdtTexto->setMinimumWidth(220);
    EdtTexto->setAccessibleName(QStringLiteral("Texto a localizar"));
    EdtTexto->selectAll();
    LabTexto->setBuddy(EdtTexto);

    LabComo = new QLabel(QStringLiteral("Procura em todos os campos dos cartões, também nos excluídos, "
                                        "sem distinguir maiúsculas nem acentos. F3 localiza o próximo, "
                                        "Shift+F3 o anterior."),
                         this);
    LabComo->setObjectName(QStringLiteral("LabComo"));
    LabComo->setWordWrap(true);
    EdtTexto->setAccessibleDescription(LabComo->text());

    ButOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setDefault(true);
    ButCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));

    auto *linhaTexto = new QHBoxLayout;
    linhaTexto->addWidget(LabTexto);
    linhaTexto->addWidget(EdtTexto, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ButOk);
    botoes->addWidget(ButCancela);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(linhaTexto);
    tudo->addWidget(LabComo);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    LabComo->setFixedWidth(300);

    QWidget::setTabOrder(EdtTexto, ButOk);
    QWidget::setTabOrder(ButOk, ButCancela);
    EdtTexto->setFocus();

    connect(EdtTexto, &QLineEdit::textChanged, this, &TDialogoLocaliza::EdtTextoChange);
    LigaBotaoOk(this, ButOk, {});
    LigaBotaoCancela(this, ButCancela);
    EdtTextoChange();
}

QString TDialogoLocaliza::Texto() const
{
    return EdtTexto->text();
}

void TDialogoLocaliza::EdtTextoChange()
{
    ButOk->setEnabled(!EdtTexto->text().isEmpty());
}
