#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

enum TOperacao { opInclui = 1, opAltera = 2, opElimina = 3, opRecupera = 4 };

// The card editor: reads the card it opens on into the main window's buffer
// and writes it back on OK. Created once at start-up and reused.
class TF_Cadast : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Cadast(QWidget *pai = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *EdtNome = nullptr;
    QLineEdit *EdtEnder1 = nullptr;
    QLineEdit *EdtEnder2 = nullptr;
    QLineEdit *EdtEnder3 = nullptr;
    QLineEdit *EdtEmpres = nullptr;
    QLineEdit *EdtTelef = nullptr;
    QLineEdit *EdtObserv = nullptr;
    QPushButton *ButCancela = nullptr;
    QPushButton *ButOk = nullptr;
    QFrame *Bevel1 = nullptr;

    int Operacao = opInclui;

    // The seven boxes in row order.
    std::array<QLineEdit *, 7> Campos() const;

    void FormShow();
    void ButOkClick();

protected:
    void showEvent(QShowEvent *evento) override;
};

extern TF_Cadast *F_Cadast;
