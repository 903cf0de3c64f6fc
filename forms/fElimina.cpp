/*
 * Bare dialog; its destructor clears F_Elimina only while it still points here.
 */
#include "forms/fElimina.h"

TF_Elimina *F_Elimina = nullptr;

TF_Elimina::TF_Elimina(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TF_Elimina"));
}

TF_Elimina::~TF_Elimina()
{
    if (F_Elimina == this)
        F_Elimina = nullptr;
}
