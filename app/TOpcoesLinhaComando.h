#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Read before any application object
// exists, so that --help and --version need no display.
struct TOpcoesLinhaComando
{
    enum class TAcao { Executa, MostraAjuda, MostraVersao, Recusa };

    TAcao acao = TAcao::Executa;
    // The card file to open after start-up, as given; empty for none.
    QString arquivo;
    // Why the arguments were refused (TAcao::Recusa).
    QString erro;
};

// Reads the arguments, the program name first (as QCoreApplication::arguments()
// gives them). Qt's own window options (-platform, -style, ...) are let
// through for QApplication to take.
TOpcoesLinhaComando LeLinhaComando(const QStringList &argumentos);

// Texts printed for --help and --version, and the exit code of a refused
// command line.
QString TextoAjuda();
QString TextoVersao();
constexpr int SaidaArgumentoInvalido = 2;
