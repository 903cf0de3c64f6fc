// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TDialogoExporta.h"

#include "widgets/TBotoesDialogo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The radio button is parented to pai and added to the layout. Its accessible name drops the '&'
// mnemonic marker, so "C&SV (.csv) — planilhas" is read as "CSV (.csv) — planilhas".
QRadioButton *Opcao(QWidget *pai, QLayout *layout, const char *nome, const QString &texto)
{
    auto *botao = new QRadioButton(texto, pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setAccessibleName(QString(texto).remove(u'&'));
    layout->addWidget(botao);
    return botao;
}
} // namespace

TDialogoExporta::TDialogoExporta(const QString &arquivoCartoes, QWidget *pai)
    : QDialog(pai), m_arquivoCartoes(arquivoCartoes)
{
    setObjectName(QStringLiteral("TDialogoExporta"));
    setWindowTitle(QStringLiteral("Exporta Cartões"));
    auto *layout = new QVBoxLayout(this);

    auto *formato = new QGroupBox(QStringLiteral("Formato"), this);
    auto *layoutFormato = new QVBoxLayout(formato);
    QRadioButton *vcard = Opcao(formato, layoutFormato, "FormatoVCard",
                                QStringLiteral("&vCard 4.0 (.vcf) — agendas, celulares, webmail"));
    m_csv = Opcao(formato, layoutFormato, "FormatoCsv", QStringLiteral("C&SV (.csv) — planilhas"));
    auto *separador = new QWidget(formato);
    auto *layoutSeparador = new QHBoxLayout(separador);
    // The 24 px left margin indents the separator choices under the CSV option they belong to.
    layoutSeparador->setContentsMargins(24, 0, 0, 0);
    m_pontoEVirgula = Opcao(separador, layoutSeparador, "SeparadorPontoEVirgula",
                            QStringLiteral("separado por \"&;\""));
    m_virgula = Opcao(separador, layoutSeparador, "SeparadorVirgula", QStringLiteral("separado por \"&,\""));
    layoutFormato->addWidget(separador);
    // Two explicit groups make the format choice and the separator choice each exclusive within
    // itself and independent of the other, whatever widgets the buttons sit in.
    auto *grupoSeparador = new QButtonGroup(this);
    grupoSeparador->addButton(m_pontoEVirgula);
    grupoSeparador->addButton(m_virgula);
    auto *grupoFormato = new QButtonGroup(this);
    grupoFormato->addButton(vcard);
    grupoFormato->addButton(m_csv);
    layout->addWidget(formato);

    auto *cartoes = new QGroupBox(QStringLiteral("Cartões"), this);
    auto *layoutCartoes = new QVBoxLayout(cartoes);
    // Only m_escolhidos is kept, because PorEscolha reads just that button. The two buttons share
    // their box, which keeps them exclusive. The check box is independent of both.
    QRadioButton *todos = Opcao(cartoes, layoutCartoes, "TodosAtivos", QStringLiteral("&Todos os cartões ativos"));
    m_escolhidos = Opcao(cartoes, layoutCartoes, "EscolhidosNaLista", QStringLiteral("Cartões &escolhidos numa lista"));
    m_incluiExcluidos = new QCheckBox(QStringLiteral("Incluir cartões e&xcluídos"), cartoes);
    m_incluiExcluidos->setObjectName(QStringLiteral("IncluiExcluidos"));
    m_incluiExcluidos->setAccessibleName(QStringLiteral("Incluir cartões excluídos"));
    layoutCartoes->addWidget(m_incluiExcluidos);
    layout->addWidget(cartoes);

    TBotoesDialogo::CaixaOkCancela(this, layout);

    // The defaults are set before the connection below, so setting them raises no call to
    // CsvMarcado.
    vcard->setChecked(true);
    m_pontoEVirgula->setChecked(true);
    todos->setChecked(true);
    connect(m_csv, &QRadioButton::toggled, this, &TDialogoExporta::CsvMarcado);
    // This call disables the separator buttons directly, since vCard starts checked.
    CsvMarcado(false);
    // The dialog is fixed at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The separator buttons are enabled only while CSV is checked. Their checked state is kept while
// they are disabled.
void TDialogoExporta::CsvMarcado(bool marcado)
{
    m_pontoEVirgula->setEnabled(marcado);
    m_virgula->setEnabled(marcado);
}

TOpcoesExportacao TDialogoExporta::Opcoes() const
{
    TOpcoesExportacao opcoes;
    opcoes.Tipo = m_csv->isChecked() ? TFormatoTroca::Csv : TFormatoTroca::VCard;
    // The separator is filled in even for vCard. It is ',' only when the comma button is checked,
    // and ';' otherwise.
    opcoes.Separador = m_virgula->isChecked() ? ',' : ';';
    opcoes.IncluiExcluidos = m_incluiExcluidos->isChecked();
    return opcoes;
}

bool TDialogoExporta::PorEscolha() const
{
    return m_escolhidos->isChecked();
}

// The name follows the format checked when this is called; an empty card file name gives an empty
// name.
QString TDialogoExporta::NomeProposto() const
{
    if (m_arquivoCartoes.isEmpty())
        return {};
    // The extension is what follows the last dot, unless the name starts there.
    const qsizetype ponto = m_arquivoCartoes.lastIndexOf(u'.');
    // For example, "CARTOES.TXT" has its dot at 7 and gives "CARTOES". A name with no dot (-1) or
    // with a leading dot (0) is kept whole, so ".agenda" becomes ".agenda.csv".
    const QString base = ponto > 0 ? m_arquivoCartoes.left(ponto) : m_arquivoCartoes;
    return base + (m_csv->isChecked() ? QStringLiteral(".csv") : QStringLiteral(".vcf"));
}
