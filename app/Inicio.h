// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QWidget;

// Sets up the application object: its title, its desktop entry, Qt's
// Portuguese translations and its icon.
void PreparaAplicacao(QApplication &aplicacao);

// What the print spooler did with each report reaches the user: an
// information box for a job it took, the error box for one it refused,
// over the window active at that moment. Once per application.
void LigaAvisosDoSpooler();

// The printer setup kept from the last run (printer or PDF file, paper,
// orientation) is put back on the process's printer.
void RestauraImpressora();

// Closing `janela` while reports are still being handed to the spooler asks
// whether to wait for them or to cancel them.
void GuardaSaidaComImpressao(QWidget &janela);

// Program start: the command line (--help and --version print and end
// without a display; --importar and --exportar run on Qt Core alone), the
// card file session and the main window over it
// (which shows the about box while it is made), then the spooler's answers
// and the printer setup kept from the last run, the file given on the
// command line, opened as "&Abrir Arquivo" does but never created, then the
// message loop.
int ExecutaCartoes(int argc, char *argv[]);
