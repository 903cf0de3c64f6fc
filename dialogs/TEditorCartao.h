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
//
// Every box takes from the user only characters that the card file's code
// page can hold and no control characters (TEntradaCampo): anything else is
// refused whole, with one alert sound. A box's text is cut to 30 characters
// after every change, again with one alert sound.
class TEditorCartao : public QDialog
{
    Q_OBJECT

public:
    static constexpr int LimiteCampo = 30;

    explicit TEditorCartao(QWidget *pai = nullptr);
    ~TEditorCartao() override;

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
    std::array<QLabel *, 7> Rotulos() const;

    void FormShow();
    void ButOkClick();
    void EdtNomeChange();
    void EdtEnder1Change();
    void EdtEnder2Change();
    void EdtEnder3Change();
    void EdtEmpresChange();
    void EdtTelefChange();
    void EdtObservChange();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void LimitaCampo(QLineEdit *campo);
    void VerificaCodigoPagina() const;
    bool Mudou(int campo) const;

    bool m_jaMostrado = false;
    // False while the boxes and the buffer do not hold the card at PosAtual.
    bool m_cartaoLido = false;
};

extern TEditorCartao *F_Cadast;
