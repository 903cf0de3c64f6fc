// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the text to find in the cards. OK is offered once there is a text.
class TDialogoLocaliza : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogoLocaliza(QWidget *pai = nullptr, const QString &texto = {});

    QString Texto() const;

private:
    void TextoMudou();

    QLineEdit *m_texto = nullptr;
    QPushButton *m_ok = nullptr;
};
