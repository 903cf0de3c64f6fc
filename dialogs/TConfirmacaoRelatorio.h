#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLocale;
class QPushButton;
class TDispositivoImpressao;
class TPrintObject;

// Report confirmation: tells how many cards were chosen and, on OK, prints
// the print selection's work file two cards to a block.
class TConfirmacaoRelatorio : public QDialog
{
    Q_OBJECT

public:
    explicit TConfirmacaoRelatorio(QWidget *pai = nullptr);
    ~TConfirmacaoRelatorio() override;

    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *ButCancela = nullptr;
    QPushButton *ButOK = nullptr;
    QLabel *LabTotal = nullptr;

    // Where the report goes; none means the process's printer.
    TDispositivoImpressao *Dispositivo = nullptr;
    // The moment printed in the date line.
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };

    void FormShow();
    void ButOKClick();

    // "sexta-feira, março 14, 1997,  às  03:05 PM" in Portuguese.
    static QString LinhaData(const QDateTime &momento, const QLocale &idioma);
    // The language of the date line's names.
    static QLocale Idioma();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    using TTextos = std::array<QString, 7>;
    static void ImprimeBloco(TPrintObject &motor, const TTextos &esquerda, const TTextos *direita);
};

extern TConfirmacaoRelatorio *F_PrnCart;
