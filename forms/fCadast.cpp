#include "forms/fCadast.h"

#include <QLineEdit>

TF_Cadast *F_Cadast = nullptr;

TF_Cadast::TF_Cadast(QWidget *pai) : QDialog(pai)
{
    F_Cadast = this;
    setObjectName(QStringLiteral("TF_Cadast"));
    for (QLineEdit **e : {&EdtNome, &EdtEnder1, &EdtEnder2, &EdtEnder3, &EdtEmpres, &EdtTelef, &EdtObserv})
        *e = new QLineEdit(this);
}

std::array<QLineEdit *, 7> TF_Cadast::Campos() const
{
    return {EdtNome, EdtEnder1, EdtEnder2, EdtEnder3, EdtEmpres, EdtTelef, EdtObserv};
}

void TF_Cadast::FormShow() {}
void TF_Cadast::ButOkClick() {}
void TF_Cadast::showEvent(QShowEvent *evento) { QDialog::showEvent(evento); }
