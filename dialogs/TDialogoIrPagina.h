// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QSpinBox;

// Asks for a page number from 1 to the page total.
class TDialogoIrPagina : public QDialog
{
    Q_OBJECT

public:
    TDialogoIrPagina(QWidget *pai, int totalPaginas, int paginaAtual);

    int Pagina() const;

private:
    QSpinBox *m_pagina = nullptr;
};
