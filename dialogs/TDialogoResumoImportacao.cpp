#include "dialogs/TDialogoResumoImportacao.h"

#include "widgets/TBotoesDialogo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDialogoResumoImportacao::TDialogoResumoImportacao(const TResumoImportacao &resumo, const QString &arquivo, QWidget *pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TDialogoResumoImportacao"));
    setWindowTitle(QStringLiteral("Importa Cartões"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Importar de %1:").arg(arquivo), this);
    titulo->setObjectName(QStringLiteral("ImportarDe"));
    layout->addWidget(titulo);

    auto *linhas = new QPlainTextEdit(this);
    linhas->setObjectName(QStringLiteral("Resumo"));
    linhas->setReadOnly(true);
    linhas->setPlainText(resumo.Linhas().join(u'\n'));
    linhas->setAccessibleName(QStringLiteral("Resumo da importação"));
    linhas->setMinimumSize(520, 240);
    layout->addWidget(linhas);

    const qint64 duplicatas = resumo.Duplicatas.Quantidade;
    m_pulaDuplicatas = new QCheckBox(QStringLiteral("&Pular as %1 prováveis duplicatas").arg(duplicatas), this);
    m_pulaDuplicatas->setObjectName(QStringLiteral("PulaDuplicatas"));
    m_pulaDuplicatas->setAccessibleName(m_pulaDuplicatas->text().remove(u'&'));
    m_pulaDuplicatas->setChecked(duplicatas > 0);
    m_pulaDuplicatas->setVisible(duplicatas > 0);
    layout->addWidget(m_pulaDuplicatas);

    auto *pergunta = new QLabel(QStringLiteral("Importa os cartões ?"), this);
    pergunta->setObjectName(QStringLiteral("Pergunta"));
    layout->addWidget(pergunta);
    TBotoesDialogo::CaixaOkCancela(this, layout);
}

bool TDialogoResumoImportacao::PulaDuplicatas() const
{
    return m_pulaDuplicatas->isChecked();
}
