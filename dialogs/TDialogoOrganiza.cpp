#include "dialogs/TDialogoOrganiza.h"

#include "widgets/Cores.h"

#include "widgets/BotaoOk.h"
#include "widgets/TProgresso.h"
#include "window/TJanelaAlbum.h"
#include "storage/TReescrita.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

TDialogoOrganiza *F_Organiz = nullptr;

namespace {

void Colore(QWidget *controle, const QColor &cor)
{
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}
} // namespace

TDialogoOrganiza::TDialogoOrganiza(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    F_Organiz = this;
    setObjectName(QStringLiteral("TDialogoOrganiza"));
    setWindowTitle(QStringLiteral("Organiza Cartões"));
    setFixedSize(260, 261);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    setFont(fonte);

    const struct
    {
        QRadioButton *&botao;
        const char *nome;
        const char *texto;
    } radios[] = {
        {RadNome, "RadNome", "Nome"},          {RadEnder1, "RadEnder1", "Endereço 1"},
        {RadEnder2, "RadEnder2", "Endereço 2"}, {RadEnder3, "RadEnder3", "Endereço 3"},
        {RadEmpres, "RadEmpres", "Empresa"},    {RadTelef, "RadTelef", "Telefone"},
        {RadObserv, "RadObserv", "Observação"},
    };
    const int topos[] = {32, 59, 85, 112, 139, 165, 192};
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        QRadioButton *&botao = radios[i].botao;
        botao = new QRadioButton(QString::fromUtf8(radios[i].texto), this);
        botao->setObjectName(QString::fromLatin1(radios[i].nome));
        botao->setGeometry(64, topos[i], 113, 17);
        Colore(botao, clNavy);
    }
    RadNome->setChecked(true);

    Label1 = new QLabel(QStringLiteral("Organiza por:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 77, 13);
    QFont negrito = fonte;
    negrito.setBold(true);
    Label1->setFont(negrito);
    Colore(Label1, clMaroon);

    ButOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(16, 230, 75, 24);
    ButOk->setDefault(true);
    ButCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(176, 230, 75, 24);

    // Radio buttons top to bottom, then OK, then Cancel; Qt lets only the
    // checked radio button of the group take the focus by Tab.
    QWidget::setTabOrder(RadNome, RadEnder1);
    QWidget::setTabOrder(RadEnder1, RadEnder2);
    QWidget::setTabOrder(RadEnder2, RadEnder3);
    QWidget::setTabOrder(RadEnder3, RadEmpres);
    QWidget::setTabOrder(RadEmpres, RadTelef);
    QWidget::setTabOrder(RadTelef, RadObserv);
    QWidget::setTabOrder(RadObserv, ButOk);
    QWidget::setTabOrder(ButOk, ButCancela);
    RadNome->setFocus();

    FundoClaro(this);
    LigaBotaoOk(this, ButOk, [this] { ButOkClick(); });
    LigaBotaoCancela(this, ButCancela);
    move(123, 123);
}

TDialogoOrganiza::~TDialogoOrganiza()
{
    // A failed organize may leave its work file open; let it go with us.
    ArqTemp.FechaSemErro();
    if (F_Organiz == this)
        F_Organiz = nullptr;
}

int TDialogoOrganiza::CampoEscolhido() const
{
    const QRadioButton *radios[] = {RadNome, RadEnder1, RadEnder2, RadEnder3, RadEmpres, RadTelef, RadObserv};
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        if (radios[i]->isChecked())
            return i;
    return TCartao::cNome;
}

void TDialogoOrganiza::ButOkClick()
{
    Q_ASSERT(F_Cartao);
    m_falhou = true;
    // Stopping leaves the card file exactly as it was: the work file is
    // removed and nothing has replaced the card file yet.
    TProgresso progresso(this, QStringLiteral("Organizando os cartões..."), true);
    TReescrita(F_Cartao->ArqCartoes, ArqTemp, F_Cartao->RegAtual, F_Cartao->NomeArquivo)
        .Organiza(CampoEscolhido(), progresso.Relato());
    m_falhou = false;
}
