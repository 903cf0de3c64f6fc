// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TEditorCartao.h"

#include "base/EErro.h"
#include "base/TCodigoPagina.h"
#include "storage/TCartao.h"
#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"
#include "widgets/Protege.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogos.h"
#include "widgets/TEntradaCampo.h"

#include <QEvent>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <vector>

namespace {

constexpr int LarguraCliente = 281;
constexpr int AlturaCliente = 202;
constexpr int FimRotulos = 81;
constexpr int XCampos = 86;
constexpr int TopoRotulo[7] = {7, 29, 51, 74, 96, 118, 140};
constexpr int TopoCampo[7] = {3, 25, 47, 70, 92, 114, 136};

struct TLinha
{
    const char *nomeRotulo;
    const char *nomeCampo;
    const char *legenda;
};

// In the card's field order.
const TLinha Linhas[7] = {
    {objeto::RotuloNome, objeto::CampoNome, "&Nome:"},
    {objeto::RotuloEnder1, objeto::CampoEnder1, "&Endereço 1:"},
    {objeto::RotuloEnder2, objeto::CampoEnder2, "En&dereço 2:"},
    {objeto::RotuloEnder3, objeto::CampoEnder3, "Ende&reço 3:"},
    {objeto::RotuloEmpres, objeto::CampoEmpres, "E&mpresa:"},
    {objeto::RotuloTelef, objeto::CampoTelef, "&Telefone:"},
    {objeto::RotuloObserv, objeto::CampoObserv, "&Observação:"},
};

QFont FonteDialogo(bool negrito)
{
    QFont fonte = TEstilo::Fonte();
    fonte.setBold(negrito);
    return fonte;
}
} // namespace

TEditorCartao::TEditorCartao(QWidget *pai) : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QLatin1String(objeto::EditorCartao));
    CriaControles();
    TEstilo::FundoClaro(this);
    setFixedSize(LarguraCliente, AlturaCliente);
    TEstilo::CentraNaTela(this);
}

void TEditorCartao::CriaControles()
{
    auto *moldura = new QFrame(this);
    moldura->setObjectName(QLatin1String(objeto::Moldura));
    moldura->setGeometry(0, 0, LarguraCliente, 163);
    moldura->setFrameStyle(QFrame::Box | QFrame::Sunken);
    for (int i = 0; i < 7; ++i)
        CriaLinha(i);
    CriaBotoes();

    std::vector<QWidget *> ordem(m_campos.begin(), m_campos.end());
    ordem.push_back(m_cancela);
    ordem.push_back(m_ok);
    for (size_t i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void TEditorCartao::CriaLinha(int i)
{
    const TLinha &linha = Linhas[i];
    auto *rotulo = new QLabel(QString::fromUtf8(linha.legenda), this);
    rotulo->setObjectName(QString::fromLatin1(linha.nomeRotulo));
    rotulo->setGeometry(0, TopoRotulo[i], FimRotulos, 14);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setFont(FonteDialogo(true));
    TEstilo::Colore(rotulo, TEstilo::Vinho);
    m_rotulos[size_t(i)] = rotulo;

    auto *campo = new QLineEdit(this);
    campo->setObjectName(QString::fromLatin1(linha.nomeCampo));
    campo->setGeometry(XCampos, TopoCampo[i], 187, 21);
    campo->setFont(FonteDialogo(false));
    TEstilo::Colore(campo, TEstilo::Marinho, QPalette::Text);
    auto *entrada = new TEntradaCampo(campo);
    campo->setValidator(entrada);
    connect(entrada, &TEntradaCampo::TeclaRecusada, this, [] { TDialogos::Atual().Beep(); });
    campo->setAccessibleName(rotulo->text().remove(u'&').remove(u':'));
    m_campos[size_t(i)] = campo;
    rotulo->setBuddy(campo);

    // A refused character: the box has already undone the edit.
    connect(campo, &QLineEdit::inputRejected, this, [] { TDialogos::Atual().Beep(); });
    connect(campo, &QLineEdit::textChanged, this,
            [this, campo] { Protege(this, [this, campo] { LimitaCampo(campo); }); });
}

void TEditorCartao::CriaBotoes()
{
    m_ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    m_ok->setObjectName(QLatin1String(objeto::BotaoOk));
    m_ok->setGeometry(24, 174, 75, 24);
    m_ok->setDefault(true);
    // Alt+O belongs to the remark row; its label hands it on to OK while
    // the boxes are disabled (eventFilter). One owner keeps it deterministic.
    m_ok->setShortcut(QKeySequence());
    m_rotulos[TCartao::cObserv]->installEventFilter(this);

    m_cancela = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"),
                                this);
    m_cancela->setObjectName(QLatin1String(objeto::BotaoCancela));
    m_cancela->setGeometry(184, 174, 75, 24);

    TBotoesDialogo::LigaOk(this, m_ok, [this] { Confirma(); });
    TBotoesDialogo::LigaCancela(this, m_cancela);
}

void TEditorCartao::Prepara(TOperacao operacao, const QString &titulo, const QStringList &textos,
                            TAoConfirmar aoConfirmar)
{
    m_operacao = operacao;
    setWindowTitle(titulo);
    m_textos = textos;
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        TEntradaCampo::DefineTexto(m_campos[size_t(i)], m_textos.value(i));
    m_aoConfirmar = std::move(aoConfirmar);
}

QStringList TEditorCartao::Textos() const
{
    QStringList textos;
    for (const QLineEdit *campo : m_campos)
        textos << campo->text().left(LimiteCampo);
    return textos;
}

void TEditorCartao::done(int resultado)
{
    m_aoConfirmar = {};
    QDialog::done(resultado);
}

void TEditorCartao::HabilitaCampos(bool habilita)
{
    for (QLineEdit *campo : m_campos)
        campo->setEnabled(habilita);
}

void TEditorCartao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A window coming back from being minimized is no new opening.
    if (evento->spontaneous())
        return;
    // OK for remove and recover, so that Enter confirms them; the name box
    // for a new card or an alter, every time, so that what is typed at once
    // goes into the card and a space never presses OK.
    const bool marca = m_operacao == TOperacao::Elimina || m_operacao == TOperacao::Recupera;
    if (marca || !m_campos[0]->isEnabled())
        m_ok->setFocus(Qt::OtherFocusReason);
    else
        m_campos[0]->setFocus(Qt::OtherFocusReason);
}

void TEditorCartao::hideEvent(QHideEvent *evento)
{
    // A window minimized keeps its work.
    if (!evento->spontaneous())
        m_aoConfirmar = {};
    QDialog::hideEvent(evento);
}

void TEditorCartao::Confirma()
{
    const bool marca = m_operacao == TOperacao::Elimina || m_operacao == TOperacao::Recupera;
    if (!marca)
        VerificaCodigoPagina();
    if (m_aoConfirmar)
        m_aoConfirmar(*this);
}

// The boxes refuse such characters as they are typed or pasted; a text put
// there by the program is checked here, so nothing is stored as "?".
void TEditorCartao::VerificaCodigoPagina() const
{
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        if (Mudou(i) && !TCodigoPagina::Instancia().PodeGuardar(m_campos[size_t(i)]->text()))
            throw EErro(QStringLiteral("O campo %1 tem caracteres que o arquivo de cartões não pode guardar")
                            .arg(m_rotulos[size_t(i)]->text().remove(u'&').remove(u':')));
    }
}

// A box of an alter that still shows its field as read leaves the field's
// bytes as they are on disk, whatever they hold.
bool TEditorCartao::Mudou(int campo) const
{
    return m_operacao != TOperacao::Altera || m_campos[size_t(campo)]->text() != m_textos.value(campo);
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

bool TEditorCartao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_rotulos[TCartao::cObserv] && evento->type() == QEvent::Shortcut
        && !m_campos[TCartao::cObserv]->isEnabled()) {
        m_ok->click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
