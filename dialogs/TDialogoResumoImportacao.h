#pragma once

#include "exchange/TResumoImportacao.h"

#include <QDialog>

class QCheckBox;

// Shows what an import will do before anything is written and asks to go
// on; offers to leave out the likely duplicates.
class TDialogoResumoImportacao : public QDialog
{
    Q_OBJECT

public:
    TDialogoResumoImportacao(const TResumoImportacao &resumo, const QString &arquivo, QWidget *pai = nullptr);

    bool PulaDuplicatas() const;

private:
    QCheckBox *m_pulaDuplicatas = nullptr;
};
