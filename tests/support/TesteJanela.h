// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads and drives the album window only through what a user can see:
// objects found by objectName, commands run by action name. The names of
// the album's slots live in TesteJanela.cpp alone.

#include <QObject>
#include <QString>
#include <QTest>

class QPlainTextEdit;

namespace teste_janela {

// Fails the running test, naming what was looked for.
void FalhaFalta(const char *tipo, const QString &nome);

// The child of `raiz` named `nome`, of type T; nullptr, with the running
// test failed and the name reported, when there is none.
template<typename T>
T *Widget(QObject &raiz, const char *nome)
{
    T *objeto = raiz.findChild<T *>(QString::fromLatin1(nome));
    if (!objeto)
        FalhaFalta(T::staticMetaObject.className(), QString::fromLatin1(nome));
    return objeto;
}

// Triggers the QAction named `nomeAcao`; false, with the running test failed
// and the action named, when it is missing or disabled.
bool Aciona(QObject &raiz, const char *nomeAcao);

constexpr int Slots = 6;

// The object name of slot 1..6 of the album.
QString NomeSlot(int slot);

// The text box of slot 1..6, or nullptr with the test failed.
QPlainTextEdit *Slot(QObject &raiz, int slot);

// The first line of slot 1..6 (the card's name); "" with the test failed
// when there is no such slot.
QString PrimeiraLinha(QObject &raiz, int slot);

// The page label, "Pág: 001 / 002".
QString RotuloPagina(QObject &raiz);

// Whether the action or widget (menu, button) named `nome` is enabled; a
// missing one fails the test.
bool Habilitado(QObject &raiz, const char *nome);

// The slot drawn raised (the selected one), 1..6; 0 when none is. More than
// one raised fails the test and gives -1.
int SlotSelecionado(QObject &raiz);

// The enabling of Atualizar, Remover and Recuperar as "110"; "" with the
// test failed when one of them is missing.
QString Habilitacao(QObject &raiz);

} // namespace teste_janela
