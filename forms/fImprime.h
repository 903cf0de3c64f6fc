/*
 * Declares the card-printing dialog and its global instance pointer F_Imprime.
 */
#pragma once

#include <QDialog>

class TF_Imprime : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Imprime(QWidget *pai = nullptr);
    ~TF_Imprime() override;
};

extern TF_Imprime *F_Imprime;
