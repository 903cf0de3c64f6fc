// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The card editor: shows the seven texts it is given (empty boxes for a new
// card) and gives back the texts its boxes hold; OK hands them to the work
// the command gave it, and a failure of that work is shown over the editor.
// Made once and reused: New and Alter open with the focus on the name box,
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

    // The work OK runs (Textos() holds what to write).
    using TAoConfirmar = std::function<void(TEditorCartao &editor)>;

    explicit TEditorCartao(QWidget *pai);

    // What the next showing does: its title, the card's seven texts, and
    // the work OK runs. The work is dropped when the editor closes.
    void Prepara(TOperacao operacao, const QString &titulo, const QStringList &textos, TAoConfirmar aoConfirmar);
    // Remove and recover show the card with its boxes disabled.
    void HabilitaCampos(bool habilita);
    // The texts of the boxes, Nome first.
    QStringList Textos() const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    // Hidden without a button (its modal loop ends all the same): the work
    // goes too, as the command that gave it is over.
    void hideEvent(QHideEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaControles();
    void CriaLinha(int linha);
    void CriaBotoes();
    void Confirma();
    void LimitaCampo(QLineEdit *campo);
    void VerificaCodigoPagina() const;
    bool Mudou(int campo) const;

    TOperacao m_operacao = TOperacao::Inclui;
    QStringList m_textos; // as given
    TAoConfirmar m_aoConfirmar;
    std::array<QLabel *, 7> m_rotulos{};
    std::array<QLineEdit *, 7> m_campos{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancela = nullptr;
};
