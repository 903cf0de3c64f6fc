#pragma once

class QApplication;

// Sets up the application object: its title, its desktop entry and Qt's
// Portuguese translations.
void PreparaAplicacao(QApplication &aplicacao);

// Program start: the command line (--help and --version print and end
// without a display), the card file session and the main window over it
// (which shows the about box while it is made), the file given on the
// command line, opened as "&Abrir Arquivo" does but never created, then the
// message loop.
int ExecutaCartoes(int argc, char *argv[]);
