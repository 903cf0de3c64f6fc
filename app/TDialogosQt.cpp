#include "app/TDialogosQt.h"

#include "app/TCursor.h"
#include "app/TUltimaPasta.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
const QString FiltroCartoes = QStringLiteral("Arquivo Texto (*.TXT *.txt)");

// A box that waits for the user shows the normal cursor, even in the middle
// of work; the work's busy cursor comes back when the box closes.
class CursorNormal
{
public:
    CursorNormal() : m_ocupado(TCursor::EmAmpulheta()) { TCursor::Padrao(); }
    ~CursorNormal()
    {
        if (m_ocupado)
            TCursor::Ampulheta();
    }

private:
    bool m_ocupado;
};

QString escolheArquivo(QWidget *pai, QFileDialog::AcceptMode modo)
{
    const CursorNormal cursor;
    QFileDialog dialogo(pai);
    dialogo.setAcceptMode(modo);
    // Both dialogs take a name that does not exist yet: opening one creates it.
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(FiltroCartoes);
    dialogo.setDefaultSuffix(QStringLiteral("TXT"));
    // Where the last card file was; the current folder before there was one.
    if (const QString pasta = TUltimaPasta::Cartoes().Pasta(); !pasta.isEmpty())
        dialogo.setDirectory(pasta);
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
    QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Cartões"), mensagem + u'.', QMessageBox::NoButton, pai);
    caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    caixa.exec();
}

void TDialogosQt::Informacao(QWidget *pai, const QString &mensagem)
{
    const CursorNormal cursor;
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("Informação"), mensagem, QMessageBox::NoButton, pai);
    caixa.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    caixa.exec();
}

bool TDialogosQt::Confirmacao(QWidget *pai, const QString &mensagem)
{
    const CursorNormal cursor;
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirmação"), mensagem, QMessageBox::NoButton, pai);
    QPushButton *sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

QString TDialogosQt::AbreArquivo(QWidget *pai)
{
    return escolheArquivo(pai, QFileDialog::AcceptOpen);
}

QString TDialogosQt::SalvaArquivo(QWidget *pai)
{
    return escolheArquivo(pai, QFileDialog::AcceptSave);
}

void TDialogosQt::ConfiguraImpressora(QWidget *pai, QPrinter &impressora)
{
    // A setup, not a print: the printer (a CUPS printer or a PDF file) and
    // its paper; no page range, and the accept button reads OK.
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar Impressora"));
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *botoes = dialogo.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = botoes->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&OK"));
    dialogo.exec();
}

int TDialogosQt::Executa(QDialog &dialogo)
{
    return dialogo.exec();
}

void TDialogosQt::Beep()
{
    QApplication::beep();
}
