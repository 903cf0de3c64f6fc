#pragma once

class QApplication;
class QString;
class TJanelaAlbum;

// Sets up the application object: its title, its desktop entry, Qt's
// Portuguese translations and the spooler's answers.
void PreparaAplicacao(QApplication &aplicacao);

// What the print spooler did with each report reaches the user: an
// information box for a job it took, the error box for one it refused,
// over the window active at that moment. Once per application.
void LigaAvisosDoSpooler();

// Opens the card file named on the command line, as "&Abrir Arquivo" does
// but never creating it; a failure is shown in the error box.
void AbreArquivoDaLinhaDeComando(TJanelaAlbum &janela, const QString &arquivo);

// Program start: the command line (--help and --version print and end
// without a display), the main window (which shows the about box while it
// is created), the card editor, the file given on the command line, then
// the message loop.
int ExecutaCartoes(int argc, char *argv[]);
