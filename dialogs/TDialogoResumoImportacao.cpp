#include "dialogs/TDialogoResumoImportacao.h"

#include "widgets/BotoesOkCancela.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDialogoResumoImportacao::TDialogoResumoImportacao(const TResumoImportacao &resumo, const QString &arquivo, QWidget *pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TDialogoResumoImportacao"));
    setWindowTitle(QStringLiteral("Importa Cartões"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Importar de %1:").arg(arquivo), this);
    titulo->setObjectName(QStringLiteral("LabArquivo"));
    layout->addWidget(titulo);

    MemResumo = new QPlainTextEdit(this);
    MemResumo->setObjectName(QStringLiteral("MemResumo"));
    MemResumo->setReadOnly(true);
    MemResumo->setPlainText(resumo.Linhas().join(u'\n'));
    MemResumo->setAccessibleName(QStringLiteral("Resumo da importação"));
    MemResumo->setMinimumSize(520, 240);
    layout->addWidget(MemResumo);

    ChkPulaDuplicatas = new QCheckBox(
        QStringLiteral("&Pular as %1 prováveis duplicatas").arg(resumo.Duplicatas.Quantidade), this);
    ChkPulaDuplicatas->setObjectName(QStringLiteral("ChkPulaDuplicatas"));
    ChkPulaDuplicatas->setAccessibleName(ChkPulaDuplicatas->text().remove(u'&'));
    ChkPulaDuplicatas->setChecked(resumo.Duplicatas.Quantidade > 0);
    ChkPulaDuplicatas->setVisible(resumo.Duplicatas.Quantidade > 0);
    layout->addWidget(ChkPulaDuplicatas);

    auto *pergunta = new QLabel(QStringLiteral("Importa os cartões ?"), this);
    layout->addWidget(pergunta);
    CriaBotoesOkCancela(this, layout, ButOk, ButCancela);
}

bool TDialogoResumoImportacao::PulaDuplicatas() const
{
    return ChkPulaDuplicatas->isChecked();
}
