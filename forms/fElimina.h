/*
 * Declares a bare dialog class and its global instance pointer F_Elimina.
 */
#pragma once

#include <QDialog>

class TF_Elimina : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Elimina(QWidget *pai = nullptr);
    ~TF_Elimina() override;
};

extern TF_Elimina *F_Elimina;
