#include "dialogs/TEditorCartao.h"

#include "widgets/TEstilo.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TEntradaCampo.h"
#include "window/TJanelaAlbum.h"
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

TEditorCartao *F_Cadast = nullptr;

namespace {

constexpr int LarguraCliente = 281;
constexpr int AlturaCliente = 202;
constexpr int FimRotulos = 81;
constexpr int XCampos = 86;
constexpr int TopoRotulo[7] = {7, 29, 51, 74, 96, 118, 140};
constexpr int TopoCampo[7] = {3, 25, 47, 70, 92, 114, 136};

struct Linha
{
    QLabel *TEditorCartao::*rotulo;
    QLineEdit *TEditorCartao::*campo;
    void (TEditorCartao::*mudou)();
    const char *nomeRotulo;
    const char *nomeCampo;
    const char *legenda;
};

const Linha Linhas[7] = {
    {&TEditorCartao::Label1, &TEditorCartao::EdtNome, &TEditorCartao::EdtNomeChange, "Label1", "EdtNome", "&Nome:"},
    {&TEditorCartao::Label2, &TEditorCartao::EdtEnder1, &TEditorCartao::EdtEnder1Change, "Label2", "EdtEnder1", "&Endereço 1:"},
    {&TEditorCartao::Label3, &TEditorCartao::EdtEnder2, &TEditorCartao::EdtEnder2Change, "Label3", "EdtEnder2", "En&dereço 2:"},
    {&TEditorCartao::Label4, &TEditorCartao::EdtEnder3, &TEditorCartao::EdtEnder3Change, "Label4", "EdtEnder3", "Ende&reço 3:"},
    {&TEditorCartao::Label5, &TEditorCartao::EdtEmpres, &TEditorCartao::EdtEmpresChange, "Label5", "EdtEmpres", "E&mpresa:"},
    {&TEditorCartao::Label6, &TEditorCartao::EdtTelef, &TEditorCartao::EdtTelefChange, "Label6", "EdtTelef", "&Telefone:"},
    {&TEditorCartao::Label7, &TEditorCartao::EdtObserv, &TEditorCartao::EdtObservChange, "Label7", "EdtObserv", "&Observação:"},
};

QFont FonteDialogo(bool negrito)
{
    QFont fonte = TEstilo::Fonte();
    fonte.setBold(negrito);
    return fonte;
}
} // namespace

TEditorCartao::TEditorCartao(QWidget *pai)
    : QDialog(pai, TEstilo::MolduraDialogo)
{
    F_Cadast = this;
    setObjectName(QStringLiteral("TEditorCartao"));
    CriaControles();
    TEstilo::FundoClaro(this);
    setFixedSize(LarguraCliente, AlturaCliente);
    TEstilo::CentraNaTela(this);
}

TEditorCartao::~TEditorCartao()
{
    if (F_Cadast == this)
        F_Cadast = nullptr;
}

void TEditorCartao::CriaControles()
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
        vinho.setColor(QPalette::WindowText, TEstilo::Vinho);
        rotulo->setPalette(vinho);
        this->*linha.rotulo = rotulo;

        auto *campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(linha.nomeCampo));
        campo->setGeometry(XCampos, TopoCampo[i], 187, 21);
        campo->setFont(FonteDialogo(false));
        QPalette azul = campo->palette();
        azul.setColor(QPalette::Text, TEstilo::Marinho);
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

    TBotoesDialogo::LigaOk(this, ButOk, [this] { ButOkClick(); });
    TBotoesDialogo::LigaCancela(this, ButCancela);
}

std::array<QLineEdit *, 7> TEditorCartao::Campos() const
{
    return {EdtNome, EdtEnder1, EdtEnder2, EdtEnder3, EdtEmpres, EdtTelef, EdtObserv};
}

std::array<QLabel *, 7> TEditorCartao::Rotulos() const
{
    return {Label1, Label2, Label3, Label4, Label5, Label6, Label7};
}

void TEditorCartao::showEvent(QShowEvent *evento)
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

void TEditorCartao::FormShow()
{
    m_cartaoLido = false;
    TJanelaAlbum &janela = *F_Cartao;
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

void TEditorCartao::ButOkClick()
{
    if (!m_cartaoLido)
        throw EErro(QStringLiteral("O cartão não pôde ser lido; nada foi gravado"));
    TJanelaAlbum &janela = *F_Cartao;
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
void TEditorCartao::VerificaCodigoPagina() const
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
bool TEditorCartao::Mudou(int campo) const
{
    return Operacao != opAltera || Campos()[campo]->text() != F_Cartao->RegAtual.CampoTexto(campo).Texto();
}

void TEditorCartao::LimitaCampo(QLineEdit *campo)
{
    if (campo->text().size() <= LimiteCampo)
        return;
    const int cursor = std::min(campo->cursorPosition(), LimiteCampo);
    // Runs this handler again, which then finds 30 characters: one beep.
    campo->setText(campo->text().left(LimiteCampo));
    campo->setCursorPosition(cursor);
    TDialogos::Atual().Beep();
}

void TEditorCartao::EdtNomeChange() { LimitaCampo(EdtNome); }
void TEditorCartao::EdtEnder1Change() { LimitaCampo(EdtEnder1); }
void TEditorCartao::EdtEnder2Change() { LimitaCampo(EdtEnder2); }
void TEditorCartao::EdtEnder3Change() { LimitaCampo(EdtEnder3); }
void TEditorCartao::EdtEmpresChange() { LimitaCampo(EdtEmpres); }
void TEditorCartao::EdtTelefChange() { LimitaCampo(EdtTelef); }
void TEditorCartao::EdtObservChange() { LimitaCampo(EdtObserv); }

bool TEditorCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Label7 && evento->type() == QEvent::Shortcut && !EdtObserv->isEnabled()) {
        ButOk->click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
