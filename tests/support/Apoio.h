#pragma once

// Helpers the window tests share: keys typed on the focused widget, and the
// main window opened on a card file in a temporary folder; the card and
// file helpers come with ApoioCartoes.h.

#include "dialogs/TEditorCartao.h"
#include "window/TJanelaAlbum.h"
#include "support/ApoioCartoes.h"
#include "support/TDialogosTeste.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace apoio_comum {

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

// Types as a keyboard does: one key event per character (QTest::keyClicks
// only carries ASCII).
void Digita(QWidget *alvo, const QString &texto);

// Waits until `janela` is the active window and holds the keyboard focus.
bool Ativo(QWidget &janela);

// The main window over a card file in a temporary folder, with the dialog
// seam answering from a script.
struct JanelaComArquivo
{
    TDialogosTeste *d = nullptr;
    TDialogosTeste::Guarda guarda{TDialogosTeste::Instala(d)};
    QTemporaryDir pasta;
    TJanelaAlbum janela;
    QString nome = QStringLiteral("CARTOES.TXT");

    QString Caminho() const { return pasta.filePath(nome); }

    // Writes the cards, shows the window and opens the file through the
    // real "Abrir Arquivo" action.
    void Abre(const QList<TCartao> &cartoes);
};

// The same window with the card editor.
struct JanelaComEditor : JanelaComArquivo
{
    TEditorCartao cadastro{&janela};

    // The editor's next showing plays `passos` on its real widgets once its
    // modal loop runs and, unless `esperaAtivo` is false, it holds the
    // keyboard focus; a dialog the steps leave open ends with result 99.
    void Dirige(std::function<void(TEditorCartao &)> passos, int *resultado = nullptr, bool esperaAtivo = true);
};

} // namespace apoio_comum
