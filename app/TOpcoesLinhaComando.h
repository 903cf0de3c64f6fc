// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Read before any application object
// exists, so that --help, --version, --importar and --exportar need no
// display.
struct TOpcoesLinhaComando
{
    enum class TAcao { Executa, MostraAjuda, MostraVersao, Recusa, Importa, Exporta };

    TAcao acao = TAcao::Executa;
    // The card file: the one to open after start-up (empty for none), the
    // one imported into, or the one exported.
    QString arquivo;
    // The vCard or CSV file imported (Importa) or written (Exporta).
    QString troca;
    // Exporta: the CSV separator, and whether deleted cards go too.
    char separador = ';';
    bool incluiExcluidos = false;
    // Importa: whether the likely duplicates are added all the same.
    bool incluiDuplicatas = false;
    // Why the arguments were refused (TAcao::Recusa).
    QString erro;
    // What QApplication is given: the program name and Qt's own window
    // options found, and nothing else, so that a file named like an option
    // after "--" is never taken for one.
    QStringList argumentosQt;
};

// Reads the arguments, the program name first (as QCoreApplication::arguments()
// gives them). Qt's own window options (-platform, -style, ...) are let
// through for QApplication to take.
TOpcoesLinhaComando LeLinhaComando(const QStringList &argumentos);

// Texts printed for --help and --version, and the exit codes of a refused
// command line and of a failed import or export.
QString TextoAjuda();
QString TextoVersao();
constexpr int SaidaArgumentoInvalido = 2;
constexpr int SaidaFalha = 1;
