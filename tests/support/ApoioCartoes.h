// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers the storage, search, exchange and window tests share, free of any
// GUI: cards built in memory, card files written and read back, special
// file nodes, and the message of a thrown error.

#include "storage/TCartao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>

// Under the address sanitizer memory figures are not the program's own:
// freed blocks wait in quarantine and every block is padded. Tests that
// measure memory skip there.
#if defined(__SANITIZE_ADDRESS__)
#define PULA_SOB_SANITIZADOR() QSKIP("a memory figure under the address sanitizer is not the program's")
#else
#define PULA_SOB_SANITIZADOR() static_cast<void>(0)
#endif

namespace apoio_comum {

// A card with only its number, name and deletion mark set.
TCartao CartaoSimples(int numero, const QString &nome, uint8_t excluido = 0);
// Cards "C0", "C1"…, those in `excluidos` deleted.
QList<TCartao> CartoesNumerados(int quantos, const QList<int> &excluidos = {});
// A card with its fields set in the card's order, missing ones empty, and
// nothing behind them.
TCartao CartaoLimpo(int numero, const QStringList &campos, uint8_t excluido = 0);

// A record's 224 bytes as this program writes a card: zeros behind each
// text (after its length, at most 30) and in the alignment bytes.
QByteArray SemResiduo(QByteArray registro);

// A card whose fields and alignment bytes carry residue, as cards on disk
// do: the name is set, the other fields read "linha 1" to "linha 6".
TCartao Cartao(int numero, const QString &nome, uint8_t excluido = 0);
// The same with the fields in the card's order; missing ones are empty
// texts with residue behind them.
TCartao Cartao(int numero, const QStringList &campos, uint8_t excluido = 0);
// Makes a braced list of one text, Cartao(0, {"Ana"}), pick the fields.
inline TCartao Cartao(int numero, std::initializer_list<QString> campos, uint8_t excluido = 0)
{
    return Cartao(numero, QStringList(campos), excluido);
}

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

// Leaves at `caminho` what a run killed while writing its work file leaves:
// the work file as this program makes it (marked, then unlocked by the
// death), holding `bytes`. Made by a child process that dies mid-way.
bool SobraDeExecucaoMorta(const QString &caminho, const QByteArray &bytes);

// The message of the EErro that `acao` throws, or `semErro`.
QString Mensagem(const std::function<void()> &acao, const QString &semErro = QString());

// The same for `acao` run in a child process whose files cannot grow past
// `limite` bytes: a real write failure, as on a full disk. "<sem erro>"
// when nothing was thrown.
QString MensagemComDiscoCheio(qint64 limite, const std::function<void()> &acao);

} // namespace apoio_comum
