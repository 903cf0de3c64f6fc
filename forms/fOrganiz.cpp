/*
 * Bare dialog; its destructor clears F_Organiz only while it still points here.
 */
#include "forms/fOrganiz.h"

TF_Organiz *F_Organiz = nullptr;

TF_Organiz::TF_Organiz(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TF_Organiz"));
}

TF_Organiz::~TF_Organiz()
{
    if (F_Organiz == this)
        F_Organiz = nullptr;
}
