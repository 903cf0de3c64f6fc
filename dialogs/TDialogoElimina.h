// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

// Warns that the purge is for good and says how many cards it removes; OK
// is the confirmation. It runs the work the command gave it before the
// dialog closes; a failure of that work is shown over the dialog.
class TDialogoElimina : public QDialog
{
    Q_OBJECT

public:
    using TAoConfirmar = std::function<void(TDialogoElimina &dialogo)>;

    // `excluidos`: the cards marked as deleted, which OK removes.
    explicit TDialogoElimina(qint64 excluidos, QWidget *pai = nullptr, TAoConfirmar aoConfirmar = {});

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Alarga();
};
