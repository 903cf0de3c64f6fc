#pragma once

#include <QObject>

class QAction;
class TJanelaAlbum;

// The "Exportar..." and "Importar..." commands of the "Arquivo" menu: puts
// their items in the window's menu, enables them while a card file is open,
// and runs them on the window's card file.
class TComandosTroca : public QObject
{
    Q_OBJECT

public:
    explicit TComandosTroca(TJanelaAlbum *janela);

    QAction *Exportar = nullptr;
    QAction *Importar = nullptr;

    void ExportarClick();
    void ImportarClick();

private:
    // Shows the page that holds record `registro`.
    void MostraRegistro(qint64 registro);

    TJanelaAlbum *m_janela;
};
