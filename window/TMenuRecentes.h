#pragma once

#include "settings/TArquivosRecentes.h"

#include <QObject>

class QAction;
class QMenu;
class TJanelaAlbum;

// "Arquivos &Recentes" in the "&Arquivo" menu: the card files last opened
// or created, newest first, rebuilt each time it opens, when files that are
// gone are dropped; "Limpar lista" empties it. Picking a file opens it as
// "&Abrir Arquivo" does, except that it is never created. A file that opens
// or is created goes to the top, and its folder becomes the open and save
// dialogs' start.
class TMenuRecentes : public QObject
{
    Q_OBJECT

public:
    // Placed in the window's "&Arquivo" menu before `antesDe`.
    TMenuRecentes(TJanelaAlbum &janela, QAction *antesDe);

private:
    void MenuAboutToShow();
    void LimparListaTriggered();
    void JanelaArquivoAbertoOuCriado(const QString &caminho);

    TJanelaAlbum &m_janela;
    QMenu *m_menu = nullptr;
    TArquivosRecentes m_recentes;
};
