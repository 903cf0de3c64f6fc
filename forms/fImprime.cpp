#include "forms/fImprime.h"

TF_Imprime *F_Imprime = nullptr;

TF_Imprime::TF_Imprime(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TF_Imprime"));
}

TF_Imprime::~TF_Imprime()
{
    if (F_Imprime == this)
        F_Imprime = nullptr;
}
