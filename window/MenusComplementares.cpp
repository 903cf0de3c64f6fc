/*
 * Extends the album window with a recent files menu and an "Ajuda" menu whose one item opens the
 * about box. The about action is connected with the window as its context, and its handler runs
 * through Protege.
 */
#include "window/MenusComplementares.h"

#include "dialogs/TCaixaSobre.h"
#include "widgets/Protege.h"
#include "window/TMenuRecentes.h"
#include "window/TJanelaAlbum.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void AcrescentaMenusComplementares(TJanelaAlbum &janela)
{
    new TMenuRecentes(janela, janela.FechaArquivo);

    QMenu *ajuda = janela.menuBar()->addMenu(QStringLiteral("A&juda"));
    ajuda->setObjectName(QStringLiteral("Ajuda"));
    ajuda->setAccessibleName(QStringLiteral("Ajuda"));
    QAction *sobre = ajuda->addAction(QStringLiteral("&Sobre o Cartões..."));
    sobre->setObjectName(QStringLiteral("Sobre"));
    sobre->setToolTip(QStringLiteral("Sobre o Cartões"));
    // The window is the connection's context, so the connection ends with the window. The lambda
    // captures the window by reference and reads TextosSobre only when the item is triggered.
    QObject::connect(sobre, &QAction::triggered, &janela,
                     [&janela] { Protege(&janela, [&janela] { TCaixaSobre::Mostra(janela.TextosSobre); }); });
}
