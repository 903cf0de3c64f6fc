#pragma once

class QApplication;

// Sets up the application object: its title and Qt's Portuguese translations.
void PreparaAplicacao(QApplication &aplicacao);

// Program start: the main window (which shows the about box while it is
// created), then the card editor, then the message loop.
int ExecutaCartoes(int argc, char *argv[]);
