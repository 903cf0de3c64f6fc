// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TBotoesDialogo.h"

#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>

void TBotoesDialogo::LigaOk(QDialog *dialogo, QAbstractButton *botao, std::function<void()> manipulador)
{
    // The dialog is the connection's context, so the lambda, which owns the moved-in handler, is
    // dropped when the dialog is destroyed.
    QObject::connect(botao, &QAbstractButton::clicked, dialogo, [dialogo, manipulador = std::move(manipulador)] {
        // A hidden dialog's button can still be pressed (the accessibility
        // interface clicks it): its work belongs to a showing that is over.
        if (!dialogo->isVisible())
            return;
        // The result is set before the handler runs, so the handler already reads the dialog as
        // accepted.
        dialogo->setResult(QDialog::Accepted);
        // An empty function means no work: OK only closes the dialog.
        if (manipulador)
            Protege(dialogo, manipulador);
        // Protege catches every failure and shows it, so this line runs even after the handler
        // failed.
        dialogo->done(QDialog::Accepted);
    });
}

void TBotoesDialogo::LigaCancela(QDialog *dialogo, QAbstractButton *botao)
{
    QObject::connect(botao, &QAbstractButton::clicked, dialogo, [dialogo] {
        // A hidden dialog is left alone here too, for the same reason as in LigaOk.
        if (dialogo->isVisible())
            dialogo->reject();
    });
}

QPushButton *TBotoesDialogo::CriaOk(QDialog *dialogo, std::function<void()> manipulador)
{
    // The icon comes from the dialog's own style, so it matches the desktop.
    auto *ok = new QPushButton(dialogo->style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"),
                               dialogo);
    ok->setObjectName(QLatin1String(objeto::BotaoOk));
    ok->setDefault(true);
    LigaOk(dialogo, ok, std::move(manipulador));
    return ok;
}

QPushButton *TBotoesDialogo::CriaCancela(QDialog *dialogo)
{
    auto *cancela = new QPushButton(dialogo->style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    QStringLiteral("&Cancelar"), dialogo);
    cancela->setObjectName(QLatin1String(objeto::BotaoCancela));
    LigaCancela(dialogo, cancela);
    return cancela;
}

QHBoxLayout *TBotoesDialogo::Linha(QPushButton *ok, QPushButton *cancela)
{
    auto *linha = new QHBoxLayout;
    // The stretch before the buttons pushes both to the right edge; the returned layout has no
    // parent until the caller adds it somewhere.
    linha->addStretch(1);
    linha->addWidget(ok);
    linha->addWidget(cancela);
    return linha;
}

void TBotoesDialogo::CaixaOkCancela(QDialog *dialogo, QBoxLayout *layout)
{
    // Here the buttons sit in a QDialogButtonBox, which orders them by role for the platform;
    // their clicks go through LigaOk and LigaCancela, as with CriaOk and CriaCancela.
    auto *botoes = new QDialogButtonBox(dialogo);
    QPushButton *ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QLatin1String(objeto::BotaoOk));
    ok->setDefault(true);
    QPushButton *cancela = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancela->setObjectName(QLatin1String(objeto::BotaoCancela));
    layout->addWidget(botoes);
    LigaOk(dialogo, ok);
    LigaCancela(dialogo, cancela);
}
