#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// Report confirmation: tells how many cards were chosen and asks whether to
// print them.
class TConfirmacaoRelatorio : public QDialog
{
    Q_OBJECT

public:
    // What OK does; the dialog closes with OK after it, whether it succeeded
    // or failed (a failure is shown in the error box over this dialog).
    using TAcaoOk = std::function<void(TConfirmacaoRelatorio &dialogo)>;

    TConfirmacaoRelatorio(qint64 totalCartoes, TAcaoOk aoConfirmar, QWidget *pai = nullptr);

private:
    QLabel *m_pergunta = nullptr;
    QLabel *m_rotuloTotal = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_cancela = nullptr;
    QPushButton *m_ok = nullptr;
};
