#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// Asks for a page number from 1 to the page total.
class TDialogoIrPagina : public QDialog
{
    Q_OBJECT

public:
    TDialogoIrPagina(QWidget *pai, int totalPaginas, int paginaAtual);

    QLabel *LabPagina = nullptr;
    QSpinBox *EdtPagina = nullptr;
    QPushButton *ButOk = nullptr;
    QPushButton *ButCancela = nullptr;

    int Pagina() const;
};
