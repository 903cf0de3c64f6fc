#include "forms/fCadast.h"

#include "forms/Cores.h"

#include "app/BotaoOk.h"
#include "app/Protege.h"
#include "app/TDialogos.h"
#include "forms/TEntradaCampo.h"
#include "forms/fCartao.h"
#include "storage/EErro.h"
#include "storage/TCodigoPagina.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

TF_Cadast *F_Cadast = nullptr;

namespace {

constexpr int LarguraCliente = 281;
constexpr int AlturaCliente = 202;
constexpr int FimRotulos = 81;
constexpr int XCampos = 86;
constexpr int TopoRotulo[7] = {7, 29, 51, 74, 96, 118, 140};
constexpr int TopoCampo[7] = {3, 25, 47, 70, 92, 114, 136};

struct Linha
{
    QLabel *TF_Cadast::*rotulo;
    QLineEdit *TF_Cadast::*campo;
    void (TF_Cadast::*mudou)();
    const char *nomeRotulo;
    const char *nomeCampo;
    const char *legenda;
};

const Linha Linhas[7] = {
    {&TF_Cadast::Label1, &TF_Cadast::EdtNome, &TF_Cadast::EdtNomeChange, "Label1", "EdtNome", "&Nome:"},
    {&TF_Cadast::Label2, &TF_Cadast::EdtEnder1, &TF_Cadast::EdtEnder1Change, "Label2", "EdtEnder1", "&Endereço 1:"},
    {&TF_Cadast::Label3, &TF_Cadast::EdtEnder2, &TF_Cadast::EdtEnder2Change, "Label3", "EdtEnder2", "En&dereço 2:"},
    {&TF_Cadast::Label4, &TF_Cadast::EdtEnder3, &TF_Cadast::EdtEnder3Change, "Label4", "EdtEnder3", "Ende&reço 3:"},
    {&TF_Cadast::Label5, &TF_Cadast::EdtEmpres, &TF_Cadast::EdtEmpresChange, "Label5", "EdtEmpres", "E&mpresa:"},
    {&TF_Cadast::Label6, &TF_Cadast::EdtTelef, &TF_Cadast::EdtTelefChange, "Label6", "EdtTelef", "&Telefone:"},
    {&TF_Cadast::Label7, &TF_Cadast::EdtObserv, &TF_Cadast::EdtObservChange, "Label7", "EdtObserv", "&Observação:"},
};

QFont FonteDialogo(bool negrito)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    fonte.setBold(negrito);
    return fonte;
}
} // namespace

TF_Cadast::TF_Cadast(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                       | Qt::MSWindowsFixedSizeDialogHint)
{
    F_Cadast = this;
    setObjectName(QStringLiteral("TF_Cadast"));
    CriaControles();
    FundoClaro(this);
    setFixedSize(LarguraCliente, AlturaCliente);
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

TF_Cadast::~TF_Cadast()
{
    if (F_Cadast == this)
        F_Cadast = nullptr;
}

void TF_Cadast::CriaControles()
{
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(0, 0, LarguraCliente, 163);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    for (int i = 0; i < 7; ++i) {
        const Linha &linha = Linhas[i];
        auto *rotulo = new QLabel(QString::fromUtf8(linha.legenda), this);
        rotulo->setObjectName(QString::fromLatin1(linha.nomeRotulo));
        rotulo->setGeometry(0, TopoRotulo[i], FimRotulos, 14);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setFont(FonteDialogo(true));
        QPalette vinho = rotulo->palette();
        vinho.setColor(QPalette::WindowText, clMaroon);
        rotulo->setPalette(vinho);
        this->*linha.rotulo = rotulo;

        auto *campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(linha.nomeCampo));
        campo->setGeometry(XCampos, TopoCampo[i], 187, 21);
        campo->setFont(FonteDialogo(false));
        QPalette azul = campo->palette();
        azul.setColor(QPalette::Text, clNavy);
        campo->setPalette(azul);
        auto *entrada = new TEntradaCampo(campo);
        campo->setValidator(entrada);
        connect(entrada, &TEntradaCampo::TeclaRecusada, this, [] { TDialogos::Atual().Beep(); });
        campo->setAccessibleName(rotulo->text().remove(u'&').remove(u':'));
        this->*linha.campo = campo;
        rotulo->setBuddy(campo);

        // A refused character: the box has already undone the edit.
        connect(campo, &QLineEdit::inputRejected, this, [] { TDialogos::Atual().Beep(); });
        const auto mudou = linha.mudou;
        connect(campo, &QLineEdit::textChanged, this, [this, mudou] { Protege(this, [this, mudou] { (this->*mudou)(); }); });
    }

    ButOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(24, 174, 75, 24);
    ButOk->setDefault(true);
    // Alt+O belongs to the remark row; its label hands it on to OK while
    // the boxes are disabled (eventFilter). One owner keeps it deterministic.
    ButOk->setShortcut(QKeySequence());
    Label7->installEventFilter(this);

    ButCancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(184, 174, 75, 24);

    QWidget *anterior = EdtNome;
    for (QWidget *proximo : {static_cast<QWidget *>(EdtEnder1), static_cast<QWidget *>(EdtEnder2),
                             static_cast<QWidget *>(EdtEnder3), static_cast<QWidget *>(EdtEmpres),
                             static_cast<QWidget *>(EdtTelef), static_cast<QWidget *>(EdtObserv),
                             static_cast<QWidget *>(ButCancela), static_cast<QWidget *>(ButOk)}) {
        setTabOrder(anterior, proximo);
        anterior = proximo;
    }

    LigaBotaoOk(this, ButOk, [this] { ButOkClick(); });
    LigaBotaoCancela(this, ButCancela);
}

std::array<QLineEdit *, 7> TF_Cadast::Campos() const
{
    return {EdtNome, EdtEnder1, EdtEnder2, EdtEnder3, EdtEmpres, EdtTelef, EdtObserv};
}

std::array<QLabel *, 7> TF_Cadast::Rotulos() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
}

void TF_Cadast::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A window coming back from being minimized is no new opening.
    if (evento->spontaneous())
        return;
    // OK the first time, and for remove and recover, so that Enter confirms
    // them; the name box for a new card or an alter, ready for typing.
    if (!m_jaMostrado || Operacao == opElimina || Operacao == opRecupera || !EdtNome->isEnabled())
        ButOk->setFocus(Qt::OtherFocusReason);
    else
        EdtNome->setFocus(Qt::OtherFocusReason);
    m_jaMostrado = true;

    Protege(this, [this] { FormShow(); });
    if (!m_cartaoLido) {
        // The boxes and the buffer hold an earlier card, which must not be
        // offered for writing as this one: close as after Cancel, once the
        // dialog's own loop runs (closing inside show would leave exec waiting).
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) reject(); }, Qt::QueuedConnection);
    }
}

void TF_Cadast::FormShow()
{
    m_cartaoLido = false;
    TF_Cartao &janela = *F_Cartao;
    janela.ArqCartoes.Posiciona(janela.PosAtual);
    if (Operacao < opAltera) {
        for (QLineEdit *campo : Campos())
            TEntradaCampo::DefineTexto(campo, QString());
    } else {
        janela.ArqCartoes.Le(janela.RegAtual);
        const auto campos = Campos();
        for (int i = 0; i < TCartao::NumeroCampos; ++i)
            TEntradaCampo::DefineTexto(campos[i], janela.RegAtual.CampoTexto(i).Texto());
    }
    m_cartaoLido = true;
}

void TF_Cadast::ButOkClick()
{
    if (!m_cartaoLido)
        throw EErro(QStringLiteral("O cartão não pôde ser lido; nada foi gravado"));
    TF_Cartao &janela = *F_Cartao;
    // The file may have gone while the editor was open: a write would go to
    // a file no one can reach any more.
    janela.ArqCartoes.VerificaPresenca();
    TCartao &registro = janela.RegAtual;
    switch (Operacao) {
    case opElimina:
        registro.Excluido = 1;
        break;
    case opRecupera:
        registro.Excluido = 0;
        break;
    default: {
        VerificaCodigoPagina();
        registro.Numero = janela.PosAtual;
        const auto campos = Campos();
        for (int i = 0; i < TCartao::NumeroCampos; ++i)
            if (Mudou(i))
                registro.CampoTexto(i).DefineTexto(campos[i]->text().left(LimiteCampo));
        registro.Excluido = 0;
        break;
    }
    }
    janela.ArqCartoes.Posiciona(janela.PosAtual);
    janela.ArqCartoes.Escreve(registro);
}

// The boxes refuse such characters as they are typed or pasted; a text put
// there by the program is checked here, so nothing is stored as "?".
void TF_Cadast::VerificaCodigoPagina() const
{
    const auto campos = Campos();
    const auto rotulos = Rotulos();
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        if (Mudou(i) && !TCodigoPagina::Instancia().PodeGuardar(campos[i]->text()))
            throw EErro(QStringLiteral("O campo %1 tem caracteres que o arquivo de cartões não pode guardar")
                            .arg(rotulos[i]->text().remove(u'&').remove(u':')));
    }
}

// A box of an alter that still shows its field as read leaves the field's
// bytes as they are on disk, whatever they hold.
bool TF_Cadast::Mudou(int campo) const
{
    return Operacao != opAltera || Campos()[campo]->text() != F_Cartao->RegAtual.CampoTexto(campo).Texto();
}

void TF_Cadast::LimitaCampo(QLineEdit *campo)
{
    if (campo->text().size() <= LimiteCampo)
        return;
    const int cursor = std::min(campo->cursorPosition(), LimiteCampo);
    // Runs this handler again, which then finds 30 characters: one beep.
    campo->setText(campo->text().left(LimiteCampo));
    campo->setCursorPosition(cursor);
    TDialogos::Atual().Beep();
}

void TF_Cadast::EdtNomeChange() { LimitaCampo(EdtNome); }
void TF_Cadast::EdtEnder1Change() { LimitaCampo(EdtEnder1); }
void TF_Cadast::EdtEnder2Change() { LimitaCampo(EdtEnder2); }
void TF_Cadast::EdtEnder3Change() { LimitaCampo(EdtEnder3); }
void TF_Cadast::EdtEmpresChange() { LimitaCampo(EdtEmpres); }
void TF_Cadast::EdtTelefChange() { LimitaCampo(EdtTelef); }
void TF_Cadast::EdtObservChange() { LimitaCampo(EdtObserv); }

bool TF_Cadast::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Label7 && evento->type() == QEvent::Shortcut && !EdtObserv->isEnabled()) {
        ButOk->click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
