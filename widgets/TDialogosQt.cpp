// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TDialogosQt.h"

#include "widgets/TCursor.h"
#include "settings/TUltimaPasta.h"
#include "print/TEstadoImpressora.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <utility>

namespace {
// Runs an action once, when a widget is shown and before it is painted.
class TAoMostrar : public QObject
{
public:
    TAoMostrar(QWidget &alvo, std::function<void()> acao) : m_acao(std::move(acao)) { alvo.installEventFilter(this); }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && m_acao) {
            std::exchange(m_acao, nullptr)();
            objeto->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

const QString FiltroCartoes = QStringLiteral("Arquivo Texto (*.TXT *.txt)");

// Runs a file dialog of the import or export kind: it starts in the folder
// last used with it, and a file chosen makes its folder the next start.
QString escolheArquivoDeTroca(QFileDialog &dialogo, const TUltimaPasta &ultimaPasta, const QString &proposto = {})
{
    if (const QString pasta = ultimaPasta.Pasta(); !pasta.isEmpty())
        dialogo.setDirectory(pasta);
    if (!proposto.isEmpty())
        dialogo.selectFile(proposto); // in the folder just set
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    const QString escolhido = dialogo.selectedFiles().constFirst();
    ultimaPasta.LembraArquivo(escolhido);
    return escolhido;
}

QString escolheArquivo(QWidget *pai, QFileDialog::AcceptMode modo, const QString &pasta)
{
    const TCursor::Normal cursor;
    QFileDialog dialogo(pai);
    dialogo.setAcceptMode(modo);
    // Both dialogs take a name that does not exist yet: the open command
    // then says so in its own words and points to "Criar arquivo".
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(FiltroCartoes);
    dialogo.setDefaultSuffix(QStringLiteral("TXT"));
    // The folder asked for; else where the last card file was; the current
    // folder before there was one.
    if (const QString inicio = QFileInfo(pasta).isDir() ? pasta : TUltimaPasta::Cartoes().Pasta(); !inicio.isEmpty())
        dialogo.setDirectory(inicio);
    // Create never empties a file (it opens one that exists), so there is
    // nothing to confirm.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    if (modo == QFileDialog::AcceptOpen)
        dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}
} // namespace

void TDialogosQt::Erro(QWidget *pai, const QString &mensagem)
{
    // The work that failed is over.
    TCursor::Padrao();
    // Messages end without a full stop, which the box puts; one that has its
    // own keeps it single.
    const QString texto = mensagem.endsWith(u'.') ? mensagem : mensagem + u'.';
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Cartões"), texto, QMessageBox::NoButton, pai);
    caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    caixa.exec();
}

void TDialogosQt::Informacao(QWidget *pai, const QString &mensagem)
{
    const TCursor::Normal cursor;
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("Informação"), mensagem, QMessageBox::NoButton, pai);
    caixa.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    caixa.exec();
}

bool TDialogosQt::Confirmacao(QWidget *pai, const QString &mensagem)
{
    return Pergunta(pai, mensagem, true);
}

bool TDialogosQt::ConfirmacaoPadraoNao(QWidget *pai, const QString &mensagem)
{
    return Pergunta(pai, mensagem, false);
}

bool TDialogosQt::Pergunta(QWidget *pai, const QString &mensagem, bool padraoSim)
{
    const TCursor::Normal cursor;
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirmação"), mensagem, QMessageBox::NoButton, pai);
    QPushButton *sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(padraoSim ? sim : nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

QString TDialogosQt::AbreArquivo(QWidget *pai, const QString &pasta)
{
    return escolheArquivo(pai, QFileDialog::AcceptOpen, pasta);
}

QString TDialogosQt::SalvaArquivo(QWidget *pai, const QString &pasta)
{
    return escolheArquivo(pai, QFileDialog::AcceptSave, pasta);
}

QString TDialogosQt::AbreImportacao(QWidget *pai)
{
    QFileDialog dialogo(pai, QStringLiteral("Importar Cartões"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilters({QStringLiteral("Contatos (*.vcf *.vcard *.csv *.VCF *.CSV)"),
                            QStringLiteral("vCard (*.vcf *.vcard *.VCF)"), QStringLiteral("CSV (*.csv *.CSV)"),
                            QStringLiteral("Todos os arquivos (*)")});
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
    return escolheArquivoDeTroca(dialogo, TUltimaPasta(QStringLiteral("importacao")));
}

QString TDialogosQt::SalvaExportacao(QWidget *pai, const QString &filtro, const QString &sufixo,
                                     const QString &proposto)
{
    QFileDialog dialogo(pai, QStringLiteral("Exportar Cartões"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(filtro);
    dialogo.setDefaultSuffix(sufixo);
    // The export command asks before it replaces a file, in its own words.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    return escolheArquivoDeTroca(dialogo, TUltimaPasta(QStringLiteral("exportacao")), proposto);
}

void TDialogosQt::ConfiguraImpressora(QWidget *pai, QPrinter &impressora)
{
    // A setup, not a print: the printer (a CUPS printer or a PDF file), its
    // paper, and the job options; every option shown is applied when
    // printing. The page count is not known yet, so any range is accepted.
    const TEstadoImpressora antes = TEstadoImpressora::Captura(impressora);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar Impressora"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                       | QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dialogo.setMinMax(1, 9999);
    // Building the dialog chose the default printer on the printer itself;
    // the choice in force comes back, and the dialog shows it once it has
    // put its list together (which it does as it is shown).
    antes.Aplica(impressora);
    TAoMostrar aoMostrar(dialogo, [&] {
        antes.Aplica(impressora);
        MostraEscolha(dialogo, antes);
    });
    if (auto *botoes = dialogo.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = botoes->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&OK"));
    // Paper and orientation are chosen in the dialog's properties; Qt's OK
    // applies a default paper of the CUPS printer's when they were never
    // opened, so the paper in force is kept then.
    bool propriedadesAbertas = false;
    if (auto *propriedades = dialogo.findChild<QPushButton *>(QStringLiteral("properties")))
        QObject::connect(propriedades, &QPushButton::clicked, &dialogo,
                         [&propriedadesAbertas] { propriedadesAbertas = true; });
    if (dialogo.exec() != QDialog::Accepted)
        antes.Aplica(impressora);
    else if (!propriedadesAbertas)
        antes.AplicaPapel(impressora);
}

void TDialogosQt::MostraEscolha(QPrintDialog &dialogo, const TEstadoImpressora &escolha)
{
    // Qt offers no call to pick the entry of its printer list: the list and
    // the file name are the widgets its form names "printers" and "filename";
    // the PDF file is the list's last entry.
    auto *impressoras = dialogo.findChild<QComboBox *>(QStringLiteral("printers"));
    auto *arquivo = dialogo.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!impressoras)
        return;
    const int indice = escolha.ParaArquivo() ? impressoras->count() - 1
                                             : impressoras->findText(escolha.NomeImpressora());
    if (indice < 0)
        return;
    if (escolha.ParaArquivo() && arquivo)
        arquivo->setText(escolha.Arquivo());
    // Chosen afresh even when already current, so that the dialog reads the
    // printer's copies, order and paper again.
    QSignalBlocker semSinal(impressoras);
    impressoras->setCurrentIndex(-1);
    semSinal.unblock();
    impressoras->setCurrentIndex(indice);
}

int TDialogosQt::Executa(QDialog &dialogo)
{
    return dialogo.exec();
}

void TDialogosQt::Beep()
{
    QApplication::beep();
}
