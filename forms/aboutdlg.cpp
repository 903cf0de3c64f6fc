/*
 * The About box is a QObject owned by its parent, and its Execute has an empty body.
 */
#include "forms/aboutdlg.h"

TAboutBoxDlg::TAboutBoxDlg(QObject *pai) : QObject(pai) {}

void TAboutBoxDlg::Execute() {}
