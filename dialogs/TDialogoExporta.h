#pragma once

#include "exchange/TExportacao.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

// Asks how to export: the format (vCard 4.0 or CSV with ";" or ","), all
// active cards or cards chosen in a list, and whether deleted cards go too.
class TDialogoExporta : public QDialog
{
    Q_OBJECT

public:
    explicit TDialogoExporta(QWidget *pai = nullptr);

    QRadioButton *RadVCard = nullptr;
    QRadioButton *RadCsv = nullptr;
    QRadioButton *RadPontoEVirgula = nullptr;
    QRadioButton *RadVirgula = nullptr;
    QRadioButton *RadTodos = nullptr;
    QRadioButton *RadEscolhidos = nullptr;
    QCheckBox *ChkExcluidos = nullptr;
    QPushButton *ButOk = nullptr;
    QPushButton *ButCancela = nullptr;

    // The choice made; the chosen cards themselves come from the selection list.
    TExportacao::TOpcoes Opcoes() const;
    bool PorEscolha() const;

private:
    void RadCsvToggled(bool marcado);
};
