#pragma once

// Helpers the window and storage tests share: cards built in memory, card
// files written and read back, keys typed on the focused widget, and the
// main window opened on a card file in a temporary folder.

#include "dialogs/TEditorCartao.h"
#include "window/TJanelaAlbum.h"
#include "storage/TCartao.h"
#include "support/TDialogosTeste.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace apoio_comum {

// A card with only its number, name and deletion mark set.
TCartao CartaoSimples(int numero, const QString &nome, uint8_t excluido = 0);

// A card whose fields and alignment bytes carry residue, as cards on disk do.
TCartao CartaoComResiduo(int numero, const QString &nome, uint8_t excluido = 0);

// The file's bytes, or `ausente` when it cannot be read.
QByteArray Conteudo(const QString &caminho, const QByteArray &ausente = QByteArrayLiteral("<sem arquivo>"));

// Writes the cards, then `sobra`, over the file; false if it cannot be opened.
bool GravaCartoes(const QString &caminho, const QList<TCartao> &cartoes, const QByteArray &sobra = {});

// As GravaCartoes, failing the running test when the file cannot be opened.
void Grava(const QString &caminho, const QList<TCartao> &cartoes, const QByteArray &sobra = {});

// The whole records in the file; a missing file has none.
QList<TCartao> LeCartoes(const QString &caminho);

// "numero:nome:excluido" per card, for compact comparisons.
QStringList Resumo(const QList<TCartao> &cartoes);
QStringList Resumo(const QString &caminho);

// Makes a node that is no regular file at `caminho`: "fifo", "pasta" or
// "dispositivo" (a character device, as /dev/zero). False when the system
// refuses (a device node needs root).
bool CriaNoEspecial(const QString &tipo, const QString &caminho);

// The message of the EErro that `acao` throws, or `semErro`.
QString Mensagem(const std::function<void()> &acao, const QString &semErro = QString());

void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

// Types as a keyboard does: one key event per character (QTest::keyClicks
// only carries ASCII).
void Digita(QWidget *alvo, const QString &texto);

// The object name of the widget with the keyboard focus; "" when none has it.
QString NomeDoFoco();

// Clicks the button named `nome` among the children of `pai`: with the mouse
// when it is on screen, else as QAbstractButton::click does. The running
// test fails, naming the button, when there is none.
void Clica(const QObject &pai, const char *nome);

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
