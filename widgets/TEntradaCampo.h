// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// What a card box takes from the user: characters that the card file's code
// page can hold, and no control characters (NUL, tab, line breaks, ESC, …).
// A typed or pasted text with any other character is refused whole, with one
// alert sound (the box emits inputRejected). A paste is composed first (NFC:
// "e" followed by U+0301 becomes "é"), and the line breaks and tabs at its
// ends, as a spreadsheet cell brings them, are dropped without a sound.
//
// Only what the user brings in is checked: a text the program puts in the
// box through DefineTexto (a card read from the file) stays as it is.
class TEntradaCampo : public QValidator
{
    Q_OBJECT

public:
    explicit TEntradaCampo(QLineEdit *campo);

    State validate(QString &texto, int &posicao) const override;
    // The box's text as the program's, unchecked and unchanged.
    static void DefineTexto(QLineEdit *campo, const QString &texto);

    static bool Controle(QChar c);

signals:
    // A typed control character was refused.
    void TeclaRecusada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *m_campo;
    QString m_anterior; // the box's text before the change being checked
    bool m_doPrograma = false;
};
