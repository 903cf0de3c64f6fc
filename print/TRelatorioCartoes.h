// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/TFontStyles.h"
#include "base/TRelatoProgresso.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QLocale;
class TArquivoRegistros;
class TDispositivoImpressao;
class TPrintObject;

// The card report: every card of a file that is not deleted, two to a
// block, under a title with the card file's name and over a date line on
// each page.
class TRelatorioCartoes
{
public:
    using TRelogio = std::function<QDateTime()>;

    // Reads `cartoes` from its start. `nomeArquivo` goes
    // in the title; the report goes to `dispositivo` (none: the process's
    // printer), dated `relogio()` (none: now). The engine is made here, so
    // that it outlives whatever the caller makes after this object.
    TRelatorioCartoes(TArquivoRegistros &cartoes, QString nomeArquivo, TDispositivoImpressao *dispositivo = nullptr,
                      TRelogio relogio = {});
    ~TRelatorioCartoes();
    TRelatorioCartoes(const TRelatorioCartoes &) = delete;
    TRelatorioCartoes &operator=(const TRelatorioCartoes &) = delete;

    // Lays the cards out and prints them. Nothing reaches the printer before
    // the end, so when `progresso` asks to stop (false) nothing is printed.
    bool Imprime(const TRelatoProgresso &progresso = {});

    // "sexta-feira, 14 de março de 1997, às 15:05".
    static QString LinhaData(const QDateTime &momento, const QLocale &idioma);
    // The language of the date line's names.
    static QLocale Idioma();

private:
    using TTextos = std::array<QString, 7>;
    void Prepara();
    static void ImprimeBloco(TPrintObject &motor, const TTextos &esquerda, const TTextos *direita);

    TArquivoRegistros &m_cartoes;
    QString m_nomeArquivo;
    TRelogio m_relogio;
    // Freed on every path; an engine freed before Finish aborts its document.
    std::unique_ptr<TPrintObject> m_motor;
};
