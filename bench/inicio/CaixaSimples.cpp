// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of bench/run_inicio.sh: a bare Qt program that starts and
// shows one message box, against which the program's start to its about box
// is measured.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("Sobre"), QStringLiteral("Cartões de Visita"));
    return caixa.exec();
}
