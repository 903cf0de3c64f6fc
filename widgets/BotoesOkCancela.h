#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// The "&OK" (default, Enter) and "&Cancelar" (Esc) buttons of a laid-out
// dialog, wired as OK-kind and cancel-kind buttons, at the layout's end.
void CriaBotoesOkCancela(QDialog *dialogo, QBoxLayout *layout, QPushButton *&ok, QPushButton *&cancela);
