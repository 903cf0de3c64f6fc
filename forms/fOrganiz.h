/*
 * Declares a bare dialog class and its global instance pointer F_Organiz.
 */
#pragma once

#include <QDialog>

class TF_Organiz : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Organiz(QWidget *pai = nullptr);
    ~TF_Organiz() override;
};

extern TF_Organiz *F_Organiz;
