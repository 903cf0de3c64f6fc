// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TInterlocutorAbertura.h"

class QWidget;

// What opening a card file asks and tells, as boxes over the window: the
// question about a file that looks like no card file, the stray bytes in
// the error box, and "Arquivo de Cartão Aberto" (or "Criado"). The boxes
// wait for the user, so they show the normal cursor.
class TAvisosAbertura : public TInterlocutorAbertura
{
public:
    explicit TAvisosAbertura(QWidget *janela) : m_janela(janela) {}

    bool ConfirmaSuspeita(const QString &pergunta) override;
    void AvisaSobra(const QString &aviso) override;
    void AvisaAberto(bool criado) override;

private:
    QWidget *m_janela;
};
