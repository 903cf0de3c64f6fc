/*
 * Fills and shows the about box. Execute builds a TCaixaSobre on the stack, writes into its labels
 * the machine's system, version, processor, memory and disk texts and the five product texts held
 * as properties, then sets its icon and title. It runs the box modally through TDialogos, and the
 * box is destroyed when Execute returns.
 */
#include "dialogs/TTextosSobre.h"

#include "widgets/TDialogos.h"
#include "widgets/TSistema.h"
#include "dialogs/TCaixaSobre.h"

#include <QGuiApplication>
#include <QLabel>

TTextosSobre::TTextosSobre(QObject *pai) : QObject(pai) {}

void TTextosSobre::Execute()
{
    // Parentless, so the box is centred on the screen, not on a main
    // window that is not shown yet.
    TCaixaSobre caixa;

    const TSistema::TVersao versao = TSistema::Versao();
    // The system and processor names are optional; when none is reported their labels are left as
    // the box has them.
    if (const auto nome = TSistema::NomeSistema(versao))
        caixa.MostraTexto(caixa.OSName, *nome);
    caixa.MostraTexto(caixa.OSVersion, TSistema::TextoVersao(versao));
    if (const auto processador = TSistema::NomeProcessador(TSistema::Processador()))
        caixa.MostraTexto(caixa.CPUName, *processador);
    caixa.MostraTexto(caixa.Memory, TSistema::TextoMemoria(TSistema::Memoria()));
    const TSistema::TTextoDiscos discos = TSistema::TextoDiscos(TSistema::Discos());
    caixa.MostraTexto(caixa.DiskFree, discos.DiskFree);
    caixa.MostraTexto(caixa.DiskFree1, discos.DiskFree1);

    caixa.MostraTexto(caixa.ProductName, FProductName);
    caixa.MostraTexto(caixa.Version, FVersion);
    caixa.MostraTexto(caixa.Copyright, FCopyright);
    caixa.MostraTexto(caixa.Comments1, FComments1);
    caixa.MostraTexto(caixa.Comments2, FComments2);

    // The application's window icon is preferred; TSistema's icon is used only when none was set.
    QIcon icone = QGuiApplication::windowIcon();
    if (icone.isNull())
        icone = TSistema::IconeAplicacao();
    caixa.ProgramIcon->setPixmap(icone.pixmap(caixa.ProgramIcon->size()));

    caixa.setWindowTitle(QStringLiteral("Sobre ") + FProductName);
    TDialogos::Atual().Executa(caixa);
}
