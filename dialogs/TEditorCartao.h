#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TSessaoCartoes;

// The card editor: shows the card the session edits (empty boxes for a new
// one), and on OK writes it back through the session's record buffer. Made
// once and reused: New and Alter open with the focus on the name box,
// Remove and Recover on OK.
//
// Every box takes from the user only characters that the card file's code
// page can hold and no control characters (TEntradaCampo): anything else is
// refused whole, with one alert sound. A box's text is cut to 30 characters
// after every change, again with one alert sound.
class TEditorCartao : public QDialog
{
    Q_OBJECT

public:
    enum class TOperacao { Inclui, Altera, Elimina, Recupera };
    static constexpr int LimiteCampo = 30;

    TEditorCartao(TSessaoCartoes &sessao, QWidget *pai);

    // What the next showing does, and its title.
    void Prepara(TOperacao operacao, const QString &titulo);
    // Remove and recover show the card with its boxes disabled.
    void HabilitaCampos(bool habilita);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void CriaLinha(int linha);
    void CriaBotoes();
    void LeCartao();
    void Grava();
    void LimitaCampo(QLineEdit *campo);
    void VerificaCodigoPagina() const;
    bool Mudou(int campo) const;

    TSessaoCartoes &m_sessao;
    TOperacao m_operacao = TOperacao::Inclui;
    std::array<QLabel *, 7> m_rotulos{};
    std::array<QLineEdit *, 7> m_campos{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancela = nullptr;
    // False while the boxes and the buffer do not hold the card being edited.
    bool m_cartaoLido = false;
};
