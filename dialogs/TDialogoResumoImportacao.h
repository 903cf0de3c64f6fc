// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TResumoImportacao.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

// Shows what an import will do before anything is written and asks to go
// on; offers to leave out the likely duplicates, and the count of cards to
// import follows that choice.
class TDialogoResumoImportacao : public QDialog
{
    Q_OBJECT

public:
    TDialogoResumoImportacao(const TResumoImportacao &resumo, const QString &arquivo, QWidget *pai = nullptr);

    bool PulaDuplicatas() const;
    // The cards the import will add with the choice as it stands.
    qint64 AImportar() const;

private:
    void MostraResumo();

    TResumoImportacao m_resumo;
    QPlainTextEdit *m_linhas = nullptr;
    QCheckBox *m_pulaDuplicatas = nullptr;
};
