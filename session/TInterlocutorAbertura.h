// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What opening a card file asks or tells the user, in the order the
// session needs it. The window answers with boxes; tests with a script.
class TInterlocutorAbertura
{
public:
    virtual ~TInterlocutorAbertura() = default;

    // A file that looks like no card file: go on with it? `pergunta` says why.
    virtual bool ConfirmaSuspeita(const QString &pergunta) = 0;
    // Bytes after the last whole card, which are kept until a card is added.
    virtual void AvisaSobra(const QString &aviso) = 0;
    // Page 1 is shown (or the file was made new and empty); the opening ends
    // once this returns.
    virtual void AvisaAberto(bool criado) = 0;
};
