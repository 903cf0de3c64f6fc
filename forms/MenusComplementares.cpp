/*
 * Adds the recent-files menu and a Help menu, with an About action, to the main card window.
 */
#include "forms/MenusComplementares.h"

#include "app/Protege.h"
#include "forms/TMenuRecentes.h"
#include "forms/fCartao.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void AcrescentaMenusComplementares(TF_Cartao &janela)
{
    new TMenuRecentes(janela, janela.FechaArquivo);

    QMenu *ajuda = janela.menuBar()->addMenu(QStringLiteral("A&juda"));
    ajuda->setObjectName(QStringLiteral("Ajuda"));
    ajuda->setAccessibleName(QStringLiteral("Ajuda"));
    QAction *sobre = ajuda->addAction(QStringLiteral("&Sobre o Cartões..."));
    sobre->setObjectName(QStringLiteral("Sobre"));
    sobre->setToolTip(QStringLiteral("Sobre o Cartões"));
    // The window is the connection's context object, so the lambda that captures it by reference
    // is disconnected when the window is destroyed.
    QObject::connect(sobre, &QAction::triggered, &janela,
                     [&janela] { Protege(&janela, [&janela] { janela.CaixaSobre->Execute(); }); });
}
