/*
 * Adapts the card chooser for export: it retitles the window and the chosen cards' caption,
 * rebinds OK with no work of its own, and gives back the chosen records top to bottom as 32-bit
 * numbers.
 */
#include "dialogs/TF_SelecaoExporta.h"

#include "widgets/BotaoOk.h"

#include <QLabel>
#include <QPushButton>

TF_SelecaoExporta::TF_SelecaoExporta(QWidget *pai) : TEscolhaCartoes(pai)
{
    setObjectName(QStringLiteral("TF_SelecaoExporta"));
    setWindowTitle(QStringLiteral("Exporta Cartões"));
    DstLabel->setText(QStringLiteral("Cartões para Exportar:"));
    // OK chooses; it must not build the print work file.
    disconnect(ButOk, nullptr, this, nullptr);
    LigaBotaoOk(this, ButOk, {});
}

std::vector<qint32> TF_SelecaoExporta::Registros() const
{
    std::vector<qint32> registros;
    // ItensDst is reached through a non-const this; the list is only read here.
    TListaCartoes &escolhidos = const_cast<TF_SelecaoExporta *>(this)->ItensDst();
    registros.reserve(size_t(escolhidos.Count()));
    for (int i = 0; i < escolhidos.Count(); ++i)
        registros.push_back(qint32(escolhidos.Registro(i)));
    return registros;
}
