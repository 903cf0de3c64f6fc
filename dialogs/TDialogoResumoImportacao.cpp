// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoResumoImportacao.h"

#include "base/TNumeroTexto.h"
#include "widgets/TBotoesDialogo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDialogoResumoImportacao::TDialogoResumoImportacao(const TResumoImportacao &resumo, const QString &arquivo,
                                                   QWidget *pai)
    : QDialog(pai), m_resumo(resumo)
{
    setObjectName(QStringLiteral("TDialogoResumoImportacao"));
    setWindowTitle(QStringLiteral("Importa Cartões"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Importar de %1:").arg(arquivo), this);
    titulo->setObjectName(QStringLiteral("ImportarDe"));
    layout->addWidget(titulo);

    m_linhas = new QPlainTextEdit(this);
    m_linhas->setObjectName(QStringLiteral("Resumo"));
    m_linhas->setReadOnly(true);
    m_linhas->setAccessibleName(QStringLiteral("Resumo da importação"));
    m_linhas->setMinimumSize(520, 240);
    layout->addWidget(m_linhas);

    const qint64 duplicatas = resumo.Duplicatas.Quantidade;
    // The text is singular for exactly one duplicate and plural otherwise. With zero duplicates
    // the plural text is built, but the box stays hidden.
    m_pulaDuplicatas = new QCheckBox(
        duplicatas == 1 ? QStringLiteral("&Pular a provável duplicata")
                        : QStringLiteral("&Pular as %1 prováveis duplicatas").arg(TNumeroTexto::Numero(duplicatas)),
        this);
    m_pulaDuplicatas->setObjectName(QStringLiteral("PulaDuplicatas"));
    m_pulaDuplicatas->setAccessibleName(m_pulaDuplicatas->text().remove(u'&'));
    // With no duplicates the box is unchecked and hidden, so AImportar subtracts nothing.
    m_pulaDuplicatas->setChecked(duplicatas > 0);
    m_pulaDuplicatas->setVisible(duplicatas > 0);
    layout->addWidget(m_pulaDuplicatas);
    connect(m_pulaDuplicatas, &QCheckBox::toggled, this, &TDialogoResumoImportacao::MostraResumo);
    // Each toggle rebuilds the summary; this first call fills it before the dialog shows.
    MostraResumo();

    auto *pergunta = new QLabel(QStringLiteral("Importa os cartões ?"), this);
    pergunta->setObjectName(QStringLiteral("Pergunta"));
    layout->addWidget(pergunta);
    TBotoesDialogo::CaixaOkCancela(this, layout);
}

bool TDialogoResumoImportacao::PulaDuplicatas() const
{
    return m_pulaDuplicatas->isChecked();
}

qint64 TDialogoResumoImportacao::AImportar() const
{
    // For example, 50 cards read with 4 likely duplicates give 46 while the box is checked and 50
    // when it is not.
    return m_resumo.Cartoes - (PulaDuplicatas() ? m_resumo.Duplicatas.Quantidade : 0);
}

void TDialogoResumoImportacao::MostraResumo()
{
    // The summary counts every card read; its first line says how many
    // will really be added.
    TResumoImportacao resumo = m_resumo;
    resumo.Cartoes = AImportar();
    // The summary's lines are shown one per line of the read-only text box.
    m_linhas->setPlainText(resumo.Linhas().join(u'\n'));
}
