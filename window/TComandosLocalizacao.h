#pragma once

#include "search/TLocalizadorCartoes.h"

#include <QObject>
#include <QString>

class QAction;
class QStatusBar;
class QToolButton;
class TJanelaAlbum;

// Find a card and go to a page: the items of the "Cartão" menu, the tool
// bar button and the status line that tells where a search went. Made once
// by the album window, which owns it; enabled while a card file is open.
class TComandosLocalizacao : public QObject
{
    Q_OBJECT

public:
    explicit TComandosLocalizacao(TJanelaAlbum &janela);

    QAction *Localizar = nullptr;
    QAction *LocalizarProximo = nullptr;
    QAction *LocalizarAnterior = nullptr;
    QAction *IrParaPagina = nullptr;
    QToolButton *ButLocalizar = nullptr;
    QStatusBar *Estado = nullptr;

    // Asks for a text, then finds its next card.
    void LocalizarClick();
    // The next (F3) or previous (Shift+F3) card with the last text.
    void LocalizarProximoClick();
    void LocalizarAnteriorClick();
    void IrParaPaginaClick();

    const QString &Texto() const { return m_texto; }

private:
    using Sentido = TLocalizadorCartoes::Sentido;

    void CriaMenu();
    void CriaBotao();
    void CriaLinhaDeEstado();
    void Liga(QAction *acao, void (TComandosLocalizacao::*manipulador)());
    void HabilitaArquivoAberto(bool aberto);
    void Procura(Sentido sentido);
    // After the selected card, or from the page's first card (its last one
    // going back) when the selected slot is empty.
    qint64 Inicio(Sentido sentido) const;
    static QString Relato(const QString &texto, const TResultadoLocalizacao &resultado, Sentido sentido);

    TJanelaAlbum &m_janela;
    QString m_texto;
};
