/*
 * Puts an OK and a Cancelar button in a button box at the end of the given layout and returns both
 * through the reference parameters; OK is the default button and only closes the dialog as
 * accepted, since no handler is given.
 */
#include "widgets/BotoesOkCancela.h"

#include "widgets/BotaoOk.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

void CriaBotoesOkCancela(QDialog *dialogo, QBoxLayout *layout, QPushButton *&ok, QPushButton *&cancela)
{
    auto *botoes = new QDialogButtonBox(dialogo);
    ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButOk"));
    ok->setDefault(true);
    cancela = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancela->setObjectName(QStringLiteral("ButCancela"));
    layout->addWidget(botoes);
    LigaBotaoOk(dialogo, ok, {});
    LigaBotaoCancela(dialogo, cancela);
}
