// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoLocaliza.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fields hold 30 characters; a longer text could still match one that
// folds wider ("ß" is "ss"), so leave some room.
constexpr int MaximoTexto = 60;
} // namespace

TDialogoLocaliza::TDialogoLocaliza(QWidget *pai, const QString &texto) : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QStringLiteral("TDialogoLocaliza"));
    setWindowTitle(QStringLiteral("Localizar Cartão"));

    auto *rotulo = new QLabel(QStringLiteral("&Texto:"), this);
    rotulo->setObjectName(QStringLiteral("RotuloTexto"));
    // The starting text is cut to the same limit that the field enforces from then on.
    m_texto = new QLineEdit(texto.left(MaximoTexto), this);
    m_texto->setObjectName(QStringLiteral("Texto"));
    m_texto->setMaxLength(MaximoTexto);
    m_texto->setMinimumWidth(220);
    m_texto->setAccessibleName(QStringLiteral("Texto a localizar"));
    // The previous search starts selected, so typing replaces it.
    m_texto->selectAll();
    rotulo->setBuddy(m_texto);

    auto *como = new QLabel(QStringLiteral("Procura em todos os campos dos cartões, também nos excluídos, "
                                           "sem distinguir maiúsculas nem acentos. F3 localiza o próximo, "
                                           "Shift+F3 o anterior."),
                            this);
    como->setObjectName(QStringLiteral("ComoProcura"));
    como->setWordWrap(true);
    // The help text doubles as the field's accessible description, so a screen reader hears what
    // sighted users read.
    m_texto->setAccessibleDescription(como->text());

    m_ok = TBotoesDialogo::CriaOk(this);
    QPushButton *cancela = TBotoesDialogo::CriaCancela(this);

    auto *linhaTexto = new QHBoxLayout;
    linhaTexto->addWidget(rotulo);
    linhaTexto->addWidget(m_texto, 1);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(linhaTexto);
    tudo->addWidget(como);
    tudo->addLayout(TBotoesDialogo::Linha(m_ok, cancela));
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    // A wrapped label needs a definite width. With 300 px, the fixed-size layout sizes the dialog
    // around it.
    como->setFixedWidth(300);

    QWidget::setTabOrder(m_texto, m_ok);
    QWidget::setTabOrder(m_ok, cancela);
    m_texto->setFocus();

    connect(m_texto, &QLineEdit::textChanged, this, &TDialogoLocaliza::TextoMudou);
    // Called once after connecting, so OK starts disabled when the starting text is empty.
    TextoMudou();
}

// The text is returned as typed, with no trimming.
QString TDialogoLocaliza::Texto() const
{
    return m_texto->text();
}

void TDialogoLocaliza::TextoMudou()
{
    // OK is enabled for any non-empty text; spaces alone count as text.
    m_ok->setEnabled(!m_texto->text().isEmpty());
}
