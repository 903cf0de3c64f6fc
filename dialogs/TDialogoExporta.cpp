#include "dialogs/TDialogoExporta.h"

#include "widgets/BotoesOkCancela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QRadioButton *opcao(QWidget *pai, QLayout *layout, const char *nome, const QString &texto)
{
    auto *botao = new QRadioButton(texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setAccessibleName(QString(texto).remove(u'&'));
    layout->addWidget(botao);
    return botao;
}
} // namespace

TDialogoExporta::TDialogoExporta(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TDialogoExporta"));
    setWindowTitle(QStringLiteral("Exporta Cartões"));
    auto *layout = new QVBoxLayout(this);

    auto *formato = new QGroupBox(QStringLiteral("Formato"), this);
    auto *layoutFormato = new QVBoxLayout(formato);
    RadVCard = opcao(formato, layoutFormato, "RadVCard", QStringLiteral("&vCard 4.0 (.vcf) — agendas, celulares, webmail"));
    RadCsv = opcao(formato, layoutFormato, "RadCsv", QStringLiteral("CS&V (.csv) — planilhas"));
    auto *separador = new QWidget(formato);
    auto *layoutSeparador = new QHBoxLayout(separador);
    layoutSeparador->setContentsMargins(24, 0, 0, 0);
    RadPontoEVirgula = opcao(separador, layoutSeparador, "RadPontoEVirgula", QStringLiteral("separado por \"&;\""));
    RadVirgula = opcao(separador, layoutSeparador, "RadVirgula", QStringLiteral("separado por \"&,\""));
    layoutFormato->addWidget(separador);
    auto *grupoSeparador = new QButtonGroup(this);
    grupoSeparador->addButton(RadPontoEVirgula);
    grupoSeparador->addButton(RadVirgula);
    auto *grupoFormato = new QButtonGroup(this);
    grupoFormato->addButton(RadVCard);
    grupoFormato->addButton(RadCsv);
    layout->addWidget(formato);

    auto *cartoes = new QGroupBox(QStringLiteral("Cartões"), this);
    auto *layoutCartoes = new QVBoxLayout(cartoes);
    RadTodos = opcao(cartoes, layoutCartoes, "RadTodos", QStringLiteral("&Todos os cartões ativos"));
    RadEscolhidos = opcao(cartoes, layoutCartoes, "RadEscolhidos", QStringLiteral("Cartões &escolhidos numa lista"));
    ChkExcluidos = new QCheckBox(QStringLiteral("Incluir cartões e&xcluídos"), cartoes);
    ChkExcluidos->setObjectName(QStringLiteral("ChkExcluidos"));
    ChkExcluidos->setAccessibleName(QStringLiteral("Incluir cartões excluídos"));
    layoutCartoes->addWidget(ChkExcluidos);
    layout->addWidget(cartoes);

    CriaBotoesOkCancela(this, layout, ButOk, ButCancela);

    RadVCard->setChecked(true);
    RadPontoEVirgula->setChecked(true);
    RadTodos->setChecked(true);
    connect(RadCsv, &QRadioButton::toggled, this, &TDialogoExporta::RadCsvToggled);
    RadCsvToggled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDialogoExporta::RadCsvToggled(bool marcado)
{
    RadPontoEVirgula->setEnabled(marcado);
    RadVirgula->setEnabled(marcado);
}

TExportacao::TOpcoes TDialogoExporta::Opcoes() const
{
    TExportacao::TOpcoes opcoes;
    opcoes.Tipo = RadCsv->isChecked() ? TExportacao::Csv : TExportacao::VCard;
    opcoes.Separador = RadVirgula->isChecked() ? ',' : ';';
    opcoes.IncluiExcluidos = ChkExcluidos->isChecked();
    return opcoes;
}

bool TDialogoExporta::PorEscolha() const
{
    return RadEscolhidos->isChecked();
}
