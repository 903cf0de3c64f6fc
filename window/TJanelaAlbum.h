// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QSize>

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class TComandosArquivo;
class TComandoSobre;
class TSessaoCartoes;
class TVistaAlbum;

// The album window: menus, tool bar, album and status line over the
// session's card file. It builds the actions and hands each group of them
// to the command object that runs them; the session's signals keep the
// title, the page label and the album up to date.
class TJanelaAlbum : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the about box while it is made, as the program starts.
    explicit TJanelaAlbum(TSessaoCartoes &sessao, QWidget *pai = nullptr);

    // Opens a card file named outside the window (the command line): as
    // "&Abrir Arquivo" does, but never creating it.
    void AbreArquivo(const QString &caminho);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    struct TMenus;
    void CriaMenus(TMenus &menus);
    QToolButton *CriaBotao(QHBoxLayout *linha, const char *nome, const QIcon &icone, const QString &dica);
    void CriaFerramentas(TMenus &menus);
    QFrame *CriaRotuloPagina();
    void CriaLinhaDeEstado();
    void CriaComandos(TMenus &menus);
    void DefineTamanho();
    void MostraPagina(qint64 pagina, qint64 total);
    void MostraTitulo();

    TSessaoCartoes &m_sessao;
    QSize m_tamanhoMinimo; // the size the album was drawn for, bars included
    QFrame *m_ferramentas = nullptr;
    QLabel *m_rotuloPagina = nullptr;
    TComandosArquivo *m_arquivo = nullptr;
    TComandoSobre *m_sobre = nullptr;
    TVistaAlbum *m_vista = nullptr;
};
