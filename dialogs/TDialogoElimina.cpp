#include "dialogs/TDialogoElimina.h"

#include "widgets/Cores.h"

#include "widgets/BotaoOk.h"
#include "widgets/TProgresso.h"
#include "window/TJanelaAlbum.h"
#include "storage/TReescrita.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

TDialogoElimina *F_Elimina = nullptr;

namespace {

QFont Fonte(int pixels)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(pixels);
    return fonte;
}

void Colore(QWidget *controle, const QColor &cor)
{
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    controle->setPalette(paleta);
}
} // namespace

TDialogoElimina::TDialogoElimina(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    F_Elimina = this;
    setObjectName(QStringLiteral("TDialogoElimina"));
    setWindowTitle(QStringLiteral("Eliminação dos Excluídos"));
    setFixedSize(250, 191);
    setFont(Fonte(11));

    Label2 = new QLabel(QStringLiteral("O processo de eliminação removerá do arquivo os cartões excluídos. "
                                       "A modificação será um processo permanente."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(13, 72, 225, 65);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
    Label2->setFont(Fonte(13));
    Colore(Label2, clNavy);

    Panel1 = new QLabel(QStringLiteral("Atenção"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(32, 16, 185, 41);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(Fonte(19));
    Colore(Panel1, clMaroon);

    ButOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(8, 159, 75, 24);
    ButOk->setDefault(true);
    ButCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(164, 159, 75, 24);
    QWidget::setTabOrder(ButOk, ButCancela);
    ButOk->setFocus();

    FundoClaro(this);
    LigaBotaoOk(this, ButOk, [this] { ButOkClick(); });
    LigaBotaoCancela(this, ButCancela);
}

TDialogoElimina::~TDialogoElimina()
{
    // A failed purge may leave its work file open; let it go with us.
    ArqTemp.FechaSemErro();
    if (F_Elimina == this)
        F_Elimina = nullptr;
}

void TDialogoElimina::showEvent(QShowEvent *evento)
{
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(evento);
}

void TDialogoElimina::ButOkClick()
{
    Q_ASSERT(F_Cartao);
    m_falhou = true;
    // Stopping leaves the card file exactly as it was: the work file is
    // removed and nothing has replaced the card file yet.
    TProgresso progresso(this, QStringLiteral("Eliminando os cartões excluídos..."), true);
    TReescrita(F_Cartao->ArqCartoes, ArqTemp, F_Cartao->RegAtual, F_Cartao->NomeArquivo)
        .EliminaExcluidos(progresso.Relato());
    m_falhou = false;
}
