// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TMenuRecentes.h"

#include "settings/TUltimaPasta.h"
#include "widgets/NomesObjetos.h"
#include "window/commands/LigaComando.h"
#include "window/commands/TComandosArquivo.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

namespace {
// The widest a path is shown, in average characters.
constexpr int LarguraCaminho = 70;
} // namespace

// The menu's items are built in MenuAboutToShow, so the list is read again each time the menu
// opens.
TMenuRecentes::TMenuRecentes(TComandosArquivo &arquivo, QMenu *menu, QWidget *janela)
    : QObject(janela), m_arquivo(arquivo), m_menu(menu), m_janela(janela)
{
    m_menu->setToolTipsVisible(true);
    connect(m_menu, &QMenu::aboutToShow, this, &TMenuRecentes::MenuAboutToShow);
    connect(&arquivo, &TComandosArquivo::ArquivoAbertoOuCriado, this, &TMenuRecentes::ArquivoAbertoOuCriado);
}

void TMenuRecentes::MenuAboutToShow()
{
    m_menu->clear();
    // RetiraAusentes gives back the list without files that no longer exist, and that shorter list
    // is what is shown.
    const QStringList lista = m_recentes.RetiraAusentes();
    const QFontMetrics metrica(m_menu->font());
    // The width limit is the font's average character width times LarguraCaminho; with 7 px
    // characters that is 490 px.
    const int largura = metrica.averageCharWidth() * LarguraCaminho;
    for (int i = 0; i < lista.size(); ++i) {
        const QString &caminho = lista.at(i);
        // A long path is cut in the middle, where its folders are, so that
        // the menu stays narrower than the screen; the tip shows it whole.
        QString texto = metrica.elidedText(caminho, Qt::ElideMiddle, largura);
        // Literal ampersands are doubled so they are not taken as mnemonics; the leading "&1",
        // "&2" and so on make the position the item's key.
        texto.replace(u'&', QStringLiteral("&&"));
        QAction *item = m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(texto));
        // Object names use the same 1-based position as the label.
        item->setObjectName(QLatin1String(objeto::PrefixoRecente) + QString::number(i + 1));
        item->setData(caminho);
        item->setToolTip(caminho);
        connect(item, &QAction::triggered, this,
                [this, caminho] { ExecutaComando(m_janela, [this, &caminho] { m_arquivo.AbreArquivo(caminho); }); });
    }
    m_menu->addSeparator();
    QAction *limpar = m_menu->addAction(QStringLiteral("Limpar lista"));
    limpar->setObjectName(QLatin1String(objeto::LimparLista));
    // "Limpar lista" is disabled when no file remains.
    limpar->setEnabled(!lista.isEmpty());
    connect(limpar, &QAction::triggered, this, &TMenuRecentes::LimparListaTriggered);
}

void TMenuRecentes::LimparListaTriggered()
{
    m_recentes.Limpa();
}

void TMenuRecentes::ArquivoAbertoOuCriado(const QString &caminho)
{
    // Every file opened or created goes into the recent list and becomes the last card folder
    // remembered.
    m_recentes.Acrescenta(caminho);
    TUltimaPasta::Cartoes().LembraArquivo(caminho);
}
