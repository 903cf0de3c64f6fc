// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers the window tests share: keys typed on the focused widget, and the
// main window opened on a card file in a temporary folder; the card and
// file helpers come with ApoioCartoes.h.

#include "session/TSessaoCartoes.h"
#include "support/ApoioCartoes.h"
#include "support/TDialogosTeste.h"
#include "support/TEsperaManual.h"
#include "support/TesteJanela.h"
#include "window/TJanelaAlbum.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace apoio_comum {

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

// Types as a keyboard does: one key event per character (QTest::keyClicks
// only carries ASCII).
void Digita(QWidget *alvo, const QString &texto);

// The object name of the widget with the keyboard focus; "" when none has it.
QString NomeDoFoco();

// Clicks the button named `nome` among the children of `pai`: with the mouse
// when it is on screen, else as QAbstractButton::click does, its window
// shown first (a hidden dialog's buttons do nothing). The running test
// fails, naming the button, when there is none.
void Clica(const QObject &pai, const char *nome);

// Waits until `janela` is the active window and holds the keyboard focus.
bool Ativo(QWidget &janela);

// Goes to `pagina` through the window's "Ir para Página...", entering it in
// its dialog, which `d` answers.
void IrParaPagina(TDialogosTeste &d, QWidget &janela, int pagina);

// The main window over a card file in a temporary folder, with the dialog
// seam answering from a script. The session is read through Sessao() only.
class JanelaComArquivo
{
public:
    TDialogosTeste *d = nullptr;
    TDialogosTeste::Guarda guarda{TDialogosTeste::Instala(d)};
    QTemporaryDir pasta;

private:
    TSessaoCartoes m_sessao;

public:
    TJanelaAlbum janela{m_sessao};
    QString nome = QStringLiteral("CARTOES.TXT");

    const TSessaoCartoes &Sessao() const { return m_sessao; }
    QString Caminho() const { return pasta.filePath(nome); }

    QString PrimeiraLinha(int slot) { return teste_janela::PrimeiraLinha(janela, slot); }
    QString RotuloPagina() { return teste_janela::RotuloPagina(janela); }
    bool Habilitado(const char *nomeObjeto) { return teste_janela::Habilitado(janela, nomeObjeto); }

    // Writes the cards, shows the window and opens the file through the
    // real "Abrir Arquivo" action.
    void Abre(const QList<TCartao> &cartoes);
    // The card editor the window's card commands show.
    QDialog &Editor();
    // Puts a quiet delay that the test ends into the session's file watcher.
    TEsperaManual &EsperaManualDaVigia();
};

// The same window, with the card editor driven from a script.
struct JanelaComEditor : JanelaComArquivo
{
    // The editor's next showing plays `passos` on its real widgets once its
    // modal loop runs and, unless `esperaAtivo` is false, it holds the
    // keyboard focus; a dialog the steps leave open ends with result 99.
    void Dirige(std::function<void(QDialog &)> passos, int *resultado = nullptr, bool esperaAtivo = true);
};

} // namespace apoio_comum
