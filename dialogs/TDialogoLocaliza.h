#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the text to find in the cards. OK is offered once there is a text.
class TDialogoLocaliza : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogoLocaliza(QWidget *pai = nullptr, const QString &texto = {});

    QLabel *LabTexto = nullptr;
    QLineEdit *EdtTexto = nullptr;
    QLabel *LabComo = nullptr;
    QPushButton *ButOk = nullptr;
    QPushButton *ButCancela = nullptr;

    QString Texto() const;

    void EdtTextoChange();
};
