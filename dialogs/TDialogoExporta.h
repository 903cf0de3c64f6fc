// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TOpcoesExportacao.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

// Asks how to export: the format (vCard 4.0 or CSV with ";" or ","), all
// active cards or cards chosen in a list, and whether deleted cards go too.
class TDialogoExporta : public QDialog
{
    Q_OBJECT

public:
    // `arquivoCartoes`: the card file's name ("CARTOES.TXT"), from which
    // the export's file name is proposed.
    explicit TDialogoExporta(const QString &arquivoCartoes = {}, QWidget *pai = nullptr);

    // The choice made; the chosen cards themselves come from the selection list.
    TOpcoesExportacao Opcoes() const;
    bool PorEscolha() const;
    // The card file's name with the chosen format's extension ("CARTOES.vcf").
    QString NomeProposto() const;

private:
    void CsvMarcado(bool marcado);

    QRadioButton *m_csv = nullptr;
    QRadioButton *m_pontoEVirgula = nullptr;
    QRadioButton *m_virgula = nullptr;
    QRadioButton *m_escolhidos = nullptr;
    QCheckBox *m_incluiExcluidos = nullptr;
    QString m_arquivoCartoes;
};
