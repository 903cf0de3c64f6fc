#include "window/TJanelaAlbum.h"

#include "widgets/Cores.h"

#include "widgets/Protege.h"
#include "widgets/TCursor.h"
#include "widgets/TDialogos.h"
#include "window/MenusComplementares.h"
#include "window/TComandosImpressao.h"
#include "window/TComandosLocalizacao.h"
#include "window/TComandosTroca.h"
#include "dialogs/TEditorCartao.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoOrganiza.h"
#include "window/TGuardaAbertura.h"
#include "window/THabilitacaoComandos.h"
#include "window/TTeclasPagina.h"
#include "window/TTextoSlot.h"
#include "storage/EErro.h"
#include "storage/TExameCartoes.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <memory>

TJanelaAlbum *F_Cartao = nullptr;

namespace {
const QString TituloFechado = QStringLiteral("Cartões de Visita");
const QString DicaPagina = QStringLiteral("Utilize os botões ao lado para mudar a página");

constexpr int LarguraCliente = 482;
constexpr int AlturaCliente = 399;
constexpr int AlturaFerramentas = 31;
// Slot places on the album's pockets, in client-area pixels.
constexpr int SlotX[6] = {16, 16, 16, 283, 283, 283};
constexpr int SlotY[6] = {55, 166, 278, 54, 166, 278};
constexpr int SlotLargura = 182;
constexpr int SlotAltura = 97;
// The widest page label: files hold at most 2^31 - 1 cards, 357913942 pages.
const QString RotuloMaisLargo = QStringLiteral("Pág: 888888888 / 888888888");
} // namespace

TJanelaAlbum::TJanelaAlbum(QWidget *pai)
    : QMainWindow(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    F_Cartao = this;
    setObjectName(QStringLiteral("F_Cartao"));
    CriaControles();
    m_habilitacao = std::make_unique<THabilitacaoComandos>(
        Cartao, Imprimir, THabilitacaoComandos::Comando{Novo, ButInsere},
        THabilitacaoComandos::Comando{Atualizar, ButAltera}, THabilitacaoComandos::Comando{Remover, ButExclui},
        THabilitacaoComandos::Comando{Recuperar, ButRecuperar}, THabilitacaoComandos::Comando{nullptr, ButRetPag},
        THabilitacaoComandos::Comando{nullptr, ButAvanPag});
    new TTeclasPagina( // owned by the window
        this, ButRetPag, ButAvanPag, [this] { Protege(this, [this] { PrimeiraPaginaClick(); }); },
        [this] { Protege(this, [this] { UltimaPaginaClick(); }); });
    ConectaComandos();
    AcrescentaMenusComplementares(*this);
    new TComandosLocalizacao(*this); // owned by the window
    new TComandosTroca(this); // vCard and CSV export and import, owned by the window
    new TComandosImpressao( // owned by the window
        this, Imprimir, ConfigurarImpressora,
        {ArqCartoes, RegAtual, [this] { return NomeArquivo; }, [this] { AbreCartoes(); }});
    Protege(this, [this] { FormCreate(); });
}

TJanelaAlbum::~TJanelaAlbum()
{
    ArqCartoes.FechaSemErro();
    if (F_Cartao == this)
        F_Cartao = nullptr;
}

void TJanelaAlbum::CriaControles()
{
    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    cliente->setFixedSize(LarguraCliente, AlturaCliente);
    cliente->setAutoFillBackground(true);
    QPalette branco = cliente->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cliente->setPalette(branco);
    setCentralWidget(cliente);

    CriaMenus();
    CriaFerramentas();
    CriaAlbum();
    FundoClaro(this);

    setWindowTitle(TituloFechado);
    setFixedSize(LarguraCliente, AlturaCliente + menuBar()->sizeHint().height());
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    PainelFerramentas->setFocus();
}

void TJanelaAlbum::CriaMenus()
{
    const auto item = [this](QMenu *menu, QAction *&acao, const char *nome, const QString &texto,
                             const QKeySequence &atalho = {}) {
        acao = menu->addAction(texto);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(atalho);
    };
    menuBar()->setAccessibleName(QStringLiteral("Menu principal"));
    Arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    Arquivo->setObjectName(QStringLiteral("Arquivo"));
    item(Arquivo, CriarArquivo, "CriarArquivo", QStringLiteral("&Criar arquivo"));
    item(Arquivo, AbrirArquivo, "AbrirArquivo", QStringLiteral("&Abrir Arquivo"));
    item(Arquivo, FechaArquivo, "FechaArquivo", QStringLiteral("&Fecha Arquivo"), QKeySequence(QStringLiteral("Ctrl+F")));
    Arquivo->addSeparator();
    item(Arquivo, Imprimir, "Imprimir", QStringLiteral("&Imprimir"));
    item(Arquivo, ConfigurarImpressora, "ConfigurarImpressora", QStringLiteral("Co&nfigurar Impressora"));
    Arquivo->addSeparator();
    item(Arquivo, Sair, "Sair", QStringLiteral("&Sair"), QKeySequence(QStringLiteral("Ctrl+W")));

    Cartao = menuBar()->addMenu(QStringLiteral("&Cartão"));
    Cartao->setObjectName(QStringLiteral("Cartao"));
    item(Cartao, Novo, "Novo", QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+N")));
    item(Cartao, Atualizar, "Atualizar", QStringLiteral("&Atualizar"), QKeySequence(QStringLiteral("Ctrl+A")));
    item(Cartao, Remover, "Remover", QStringLiteral("&Remover"), QKeySequence(QStringLiteral("Ctrl+R")));
    Cartao->addSeparator();
    item(Cartao, Recuperar, "Recuperar", QStringLiteral("Re&cuperar"));

    Manutencao = menuBar()->addMenu(QStringLiteral("&Manutenção"));
    Manutencao->setObjectName(QStringLiteral("Manutencao"));
    item(Manutencao, Organiza, "Organiza", QStringLiteral("&Organiza"));
    item(Manutencao, EliminaExcluidos, "EliminaExcluidos", QStringLiteral("&Elimina Excluídos"));

    for (QMenu *menu : {Arquivo, Cartao, Manutencao}) {
        menu->setAccessibleName(menu->title().remove(u'&'));
        for (QAction *acao : menu->actions())
            if (!acao->isSeparator())
                acao->setToolTip(acao->text().remove(u'&'));
    }
}

void TJanelaAlbum::CriaFerramentas()
{
    PainelFerramentas = new QFrame(centralWidget());
    PainelFerramentas->setObjectName(QStringLiteral("PainelFerramentas"));
    PainelFerramentas->setGeometry(0, 0, LarguraCliente, AlturaFerramentas);
    PainelFerramentas->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel holds the focus at start only: a click on a tool button must
    // leave the focus, and so the selection, in the slot that has it.
    PainelFerramentas->setFocusPolicy(Qt::NoFocus);
    PainelFerramentas->setAccessibleName(QStringLiteral("Barra de ferramentas"));
    PainelFerramentas->setAutoFillBackground(true);

    auto *linha = new QHBoxLayout(PainelFerramentas);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(1);
    const auto botao = [this, linha](QToolButton *&b, const char *nome, const char *imagem, const QString &dica) {
        b = new QToolButton(PainelFerramentas);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(QIcon(QStringLiteral(":/imagens/%1.svg").arg(QString::fromLatin1(imagem))));
        b->setIconSize(QSize(19, 19));
        b->setFixedSize(25, 25);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        linha->addWidget(b);
    };
    botao(ButInsere, "ButInsere", "insere", QStringLiteral("Insere um novo Cartão"));
    botao(ButAltera, "ButAltera", "altera", QStringLiteral("Altera o cartão corrente"));
    botao(ButExclui, "ButExclui", "exclui", QStringLiteral("Exclui o cartão corrente"));
    botao(ButRecuperar, "ButRecuperar", "recupera", QStringLiteral("Recupera o cartão excluído."));
    linha->addSpacing(12);
    botao(ButRetPag, "ButRetPag", "retorna", QStringLiteral("Retorna Página"));
    botao(ButAvanPag, "ButAvanPag", "avanca", QStringLiteral("Avança Página"));
    linha->addSpacing(12);

    Bevel1 = new QFrame(PainelFerramentas);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Bevel1->setToolTip(DicaPagina);
    Bevel1->setAccessibleName(QStringLiteral("Página"));
    auto *dentro = new QHBoxLayout(Bevel1);
    dentro->setContentsMargins(2, 2, 2, 2);
    LabPag = new QLabel(Bevel1);
    LabPag->setObjectName(QStringLiteral("LabPag"));
    LabPag->setAlignment(Qt::AlignCenter);
    LabPag->setToolTip(DicaPagina);
    QPalette vinho = LabPag->palette();
    vinho.setColor(QPalette::WindowText, clMaroon);
    LabPag->setPalette(vinho);
    QFont negrito = LabPag->font();
    negrito.setBold(true);
    LabPag->setFont(negrito);
    // Wide enough for every page number a card file can reach.
    Bevel1->setFixedSize(LabPag->fontMetrics().horizontalAdvance(RotuloMaisLargo) + 14, 25);
    dentro->addWidget(LabPag);
    linha->addWidget(Bevel1);
    linha->addStretch(1);
    botao(ButSaida, "ButSaida", "saida", QStringLiteral("Saída do Sistema"));
}

void TJanelaAlbum::CriaAlbum()
{
    Fundo = new QLabel(centralWidget());
    Fundo->setObjectName(QStringLiteral("Fundo"));
    Fundo->setGeometry((LarguraCliente - 478) / 2, AlturaFerramentas, 478, 368);
    Fundo->setPixmap(QIcon(QStringLiteral(":/imagens/album.svg")).pixmap(478, 368));
    Fundo->setAccessibleName(QStringLiteral("Álbum de cartões"));

    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    for (int k = 0; k < 6; ++k) {
        auto *memo = new QPlainTextEdit(centralWidget());
        memo->setObjectName(QStringLiteral("Cartao%1").arg(k + 1));
        memo->setGeometry(SlotX[k], SlotY[k], SlotLargura, SlotAltura);
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        memo->setFocusPolicy(Qt::StrongFocus);
        memo->setTabChangesFocus(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(2);
        memo->setFont(fonte);
        memo->setFrameStyle(QFrame::NoFrame);
        memo->setAccessibleName(QStringLiteral("Cartão %1").arg(k + 1));
        QPalette cores = memo->palette();
        cores.setColor(QPalette::Text, clNavy);
        cores.setColor(QPalette::Base, QColor(255, 255, 250));
        memo->setPalette(cores);
        memo->installEventFilter(this);
        Cartoes[k] = memo;

        auto *pos = new QLabel(QStringLiteral("-1"), centralWidget());
        pos->setObjectName(QStringLiteral("Pos%1").arg(k + 1));
        pos->hide();
        Pos[k] = pos;
    }
    Lista = new QListWidget(centralWidget());
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->hide();

    CaixaSobre = new TTextosSobre(this);
    CaixaSobre->setObjectName(QStringLiteral("CaixaSobre"));
    CaixaSobre->FProductName = QStringLiteral("Brivala");
    CaixaSobre->FVersion = QStringLiteral("Versão 1.0");
    CaixaSobre->FCopyright = QStringLiteral("Copyright © 2026 Equipe Cartões");
    CaixaSobre->FComments1 = QStringLiteral("Realiza o cadastro de cartões de visita");
    CaixaSobre->FComments2 = QStringLiteral("Feito em C++ com Qt 6 para Linux");
}

void TJanelaAlbum::ConectaComandos()
{
    const auto liga = [this](QAction *acao, void (TJanelaAlbum::*manipulador)(), bool doMenuCartao = false) {
        connect(acao, &QAction::triggered, this, [this, manipulador, doMenuCartao] {
            // A shortcut must not reach a command of the disabled "Cartão" menu.
            if (doMenuCartao && !Cartao->isEnabled())
                return;
            Protege(this, [this, manipulador] { (this->*manipulador)(); });
        });
    };
    const auto ligaBotao = [this](QToolButton *botao, void (TJanelaAlbum::*manipulador)()) {
        connect(botao, &QToolButton::clicked, this,
                [this, manipulador] { Protege(this, [this, manipulador] { (this->*manipulador)(); }); });
    };
    liga(CriarArquivo, &TJanelaAlbum::CriarArquivoClick);
    liga(AbrirArquivo, &TJanelaAlbum::AbrirArquivoClick);
    liga(FechaArquivo, &TJanelaAlbum::FechaArquivoClick);
    liga(Sair, &TJanelaAlbum::ButSaidaClick);
    liga(Novo, &TJanelaAlbum::NovoClick, true);
    liga(Atualizar, &TJanelaAlbum::AtualizarClick, true);
    liga(Remover, &TJanelaAlbum::RemoverClick, true);
    liga(Recuperar, &TJanelaAlbum::RecuperarClick, true);
    liga(Organiza, &TJanelaAlbum::OrganizaClick);
    liga(EliminaExcluidos, &TJanelaAlbum::EliminaExcluidosClick);

    ligaBotao(ButInsere, &TJanelaAlbum::NovoClick);
    ligaBotao(ButAltera, &TJanelaAlbum::AtualizarClick);
    ligaBotao(ButExclui, &TJanelaAlbum::RemoverClick);
    ligaBotao(ButRecuperar, &TJanelaAlbum::RecuperarClick);
    ligaBotao(ButRetPag, &TJanelaAlbum::ButRetPagClick);
    ligaBotao(ButAvanPag, &TJanelaAlbum::ButAvanPagClick);
    ligaBotao(ButSaida, &TJanelaAlbum::ButSaidaClick);
}

// ---------------------------------------------------------------- files

QString TJanelaAlbum::NomeSemPasta(const QString &caminho)
{
    return caminho.mid(caminho.lastIndexOf(u'/') + 1);
}

QString TJanelaAlbum::TituloComArquivo(const QString &caminho)
{
    return TituloFechado + QStringLiteral(" - ") + NomeSemPasta(caminho);
}

bool TJanelaAlbum::ExigeArquivoEscolhido() const
{
    if (NomeArquivo.isEmpty())
        throw EErro(QStringLiteral("Nenhum arquivo de cartões foi escolhido. Crie ou abra um arquivo primeiro"));
    return true;
}

bool TJanelaAlbum::AbreCartoes(bool podeCriar)
{
    ExigeArquivoEscolhido();
    ArqCartoes.Vincula(NomeArquivo);
    bool criado = false;
    if (podeCriar)
        criado = ArqCartoes.AbreOuCria();
    else
        ArqCartoes.AbreExistente();
    try {
        TExameCartoes::VerificaQuantidade(ArqCartoes.Tamanho());
    } catch (...) {
        ArqCartoes.FechaSemErro();
        throw;
    }
    return criado;
}

// Reports stray bytes and asks before going on with what looks like no
// card file; false, with the window closed, when the user says no.
bool TJanelaAlbum::ConfereArquivoAberto()
{
    const TExameCartoes exame(ArqCartoes);
    const TCursor::Normal cursor; // the boxes below wait for the user
    if (!exame.Suspeita().isEmpty() && !TDialogos::Atual().Confirmacao(this, exame.Suspeita())) {
        ArqCartoes.Fecha();
        FechaArquivoClick();
        return false;
    }
    if (exame.BytesSobrando() > 0)
        TDialogos::Atual().Erro(this, exame.AvisoSobra());
    return true;
}

void TJanelaAlbum::ConcluiAbertura()
{
    CartaoAtual = 1;
    AtualizaSelecao();
    MostraPagina(1);
    ArqCartoes.Fecha();
    TCursor::Padrao();
}

void TJanelaAlbum::FormCreate()
{
    FechaArquivoClick();
    CaixaSobre->Execute();
}

void TJanelaAlbum::HabilitaArquivoAberto()
{
    m_arquivoAberto = true;
    m_habilitacao->Aberto();
    AtualizaSelecao();
    emit ArquivoAbertoMudou(true);
}

void TJanelaAlbum::FechaArquivoClick()
{
    EntraEstadoFechado();
}

void TJanelaAlbum::EntraEstadoFechado()
{
    TCursor::Ampulheta();
    LimpaCartoes();
    m_arquivoAberto = false;
    m_habilitacao->Fechado();
    PosAtual = 0;
    CartaoAtual = 1;
    PagAtual = 1;
    DestacaCartao(1, -1);
    LabPag->setText(QStringLiteral("Pág: 000 / 000"));
    LabPag->setAccessibleName(LabPag->text());
    TCursor::Padrao();
    setWindowTitle(TituloFechado);
    emit ArquivoAbertoMudou(false);
}

void TJanelaAlbum::AbrirArquivoClick()
{
    const QString caminho = TDialogos::Atual().AbreArquivo(this);
    if (caminho.isEmpty())
        return;
    AbreArquivo(caminho, true);
}

void TJanelaAlbum::AbreArquivo(const QString &caminho, bool podeCriar)
{
    TGuardaAbertura guarda(*this);
    const QString anterior = NomeArquivo;
    TCursor::Ampulheta();
    NomeArquivo = caminho;
    if (!AbreCartoes(podeCriar) && !ConfereArquivoAberto()) {
        NomeArquivo = anterior; // declined: later commands keep the last file
        return;
    }
    PosAtual = 0;
    CartaoAtual = 1;
    PagAtual = 1;
    CarregaPagina();
    HabilitaArquivoAberto();
    // The box waits for the user: no busy cursor over it.
    TCursor::Padrao();
    TDialogos::Atual().Informacao(this, QStringLiteral("Arquivo de Cartão Aberto"));
    setWindowTitle(TituloComArquivo(NomeArquivo));
    ConcluiAbertura();
    emit ArquivoAbertoOuCriado(NomeArquivo);
}

void TJanelaAlbum::CriarArquivoClick()
{
    const QString caminho = TDialogos::Atual().SalvaArquivo(this);
    if (caminho.isEmpty())
        return;
    // Create never empties a file: one that exists is opened as it is.
    if (QFileInfo::exists(caminho)) {
        AbreArquivo(caminho, true);
        return;
    }
    TGuardaAbertura guarda(*this);
    TCursor::Ampulheta();
    LimpaCartoes();
    NomeArquivo = caminho;
    const bool criado = AbreCartoes(true);
    // Made by someone else since the dialog closed: opened as it is.
    if (!criado && !ConfereArquivoAberto())
        return;
    PosAtual = 0;
    CartaoAtual = 1;
    PagAtual = 1;
    if (!criado)
        CarregaPagina();
    HabilitaArquivoAberto();
    TCursor::Padrao();
    TDialogos::Atual().Informacao(this, criado ? QStringLiteral("Arquivo de Cartão Criado")
                                               : QStringLiteral("Arquivo de Cartão Aberto"));
    setWindowTitle(TituloComArquivo(NomeArquivo));
    ConcluiAbertura();
    emit ArquivoAbertoOuCriado(NomeArquivo);
}

void TJanelaAlbum::ButSaidaClick()
{
    close();
}

// ---------------------------------------------------------------- page view

void TJanelaAlbum::LimpaCartoes()
{
    for (int k = 0; k < 6; ++k) {
        TTextoSlot::Limpa(Cartoes[k]);
        Pos[k]->setText(QStringLiteral("-1"));
    }
}

bool TJanelaAlbum::CarregaCartao(int slot, qint64 registro)
{
    ArqCartoes.Posiciona(registro);
    if (ArqCartoes.NoFim())
        return false;
    ArqCartoes.Le(RegAtual);
    const QColor cor = RegAtual.EstaExcluido() ? clMaroon : clNavy;
    Lista->clear();
    Lista->addItems(RegAtual.Linhas());
    QStringList linhas;
    for (int i = 0; i < Lista->count(); ++i)
        linhas << Lista->item(i)->text();
    QPlainTextEdit *memo = Cartoes[slot - 1];
    TTextoSlot::Mostra(memo, linhas, RegAtual.EstaExcluido());
    Pos[slot - 1]->setText(QString::number(registro));
    QPalette cores = memo->palette();
    cores.setColor(QPalette::Text, cor);
    memo->setPalette(cores);
    DaFoco(slot);
    return true;
}

void TJanelaAlbum::CarregaPagina()
{
    // A file shortened by another program since the last page was shown:
    // its last page stands in for a page that no longer exists.
    PagAtual = qint32(std::min<qint64>(PagAtual, PaginasExtra(ArqCartoes.Tamanho()) + 1));
    LimpaCartoes();
    int k = 1;
    qint64 n = qint64(PagAtual) * 6 - 6;
    do {
        if (CarregaCartao(k, n))
            ++k;
        ++n;
        if (ArqCartoes.NoFim())
            break;
    } while (k <= 6);
    MostraPagina(PagAtual);
    AtualizaSelecao();
}

qint64 TJanelaAlbum::PaginasExtra(qint64 cartoes)
{
    // cartoes / 6 to the nearest integer, an exact half to the even neighbour.
    const qint64 q = cartoes / 6;
    const qint64 r = cartoes % 6;
    if (r < 3)
        return q;
    if (r > 3)
        return q + 1;
    return q % 2 == 0 ? q : q + 1;
}

QString TJanelaAlbum::ZerosAEsquerda(const QString &texto)
{
    return QStringLiteral("000").left(std::max<qsizetype>(0, 3 - texto.size())) + texto;
}

void TJanelaAlbum::MostraPagina(int pagina)
{
    const qint64 x = PaginasExtra(ArqCartoes.Tamanho());
    LabPag->setText(QStringLiteral("Pág: ") + ZerosAEsquerda(QString::number(pagina)) + QStringLiteral(" / ")
                    + ZerosAEsquerda(QString::number(x + 1)));
    LabPag->setAccessibleName(LabPag->text());
    PagAtual = pagina;
    m_habilitacao->Paginas(x != 0);
}

void TJanelaAlbum::MostraCartao(qint64 registro)
{
    AbreCartoes();
    PagAtual = qint32(registro / 6 + 1);
    CarregaPagina();
    CartaoAtual = int(registro % 6) + 1;
    AtualizaSelecao();
    ArqCartoes.Fecha();
}

void TJanelaAlbum::DestacaCartao(int slot, qint64 registro)
{
    for (int k = 0; k < 6; ++k) {
        if (k == slot - 1) {
            Cartoes[k]->setFrameStyle(QFrame::Panel | QFrame::Raised);
            Cartoes[k]->setLineWidth(2);
        } else {
            Cartoes[k]->setFrameStyle(QFrame::NoFrame);
        }
    }
    m_habilitacao->AlteraRemove(registro >= 0);
}

void TJanelaAlbum::SelecionaCartao(bool excluido, int slot, qint64 registro)
{
    m_habilitacao->Recupera(excluido);
    DestacaCartao(slot, excluido ? -1 : registro);
    CartaoAtual = slot;
}

void TJanelaAlbum::CartaoEnter(int slot)
{
    const qint64 r = Pos[slot - 1]->text().toLongLong();
    const bool excluido = r >= 0 && Cartoes[slot - 1]->palette().color(QPalette::Text) == clMaroon;
    SelecionaCartao(excluido, slot, r);
}

void TJanelaAlbum::AtualizaSelecao()
{
    // The slot may already hold the focus, when entering it runs no selection.
    DaFoco(CartaoAtual);
    CartaoEnter(CartaoAtual);
}

void TJanelaAlbum::DaFoco(int slot)
{
    if (m_slotComFoco == slot)
        return;
    Cartoes[slot - 1]->setFocus(Qt::OtherFocusReason);
    EntraNoCartao(slot);
}

void TJanelaAlbum::EntraNoCartao(int slot)
{
    // The slot that holds the focus is tracked here rather than read from Qt:
    // an inactive window moves its focus without focus events, and selection
    // must not depend on whether the window is active.
    if (m_slotComFoco == slot)
        return;
    m_slotComFoco = slot;
    CartaoEnter(slot);
}

bool TJanelaAlbum::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto slot = [this, objeto] {
        for (int k = 0; k < 6; ++k)
            if (objeto == Cartoes[k])
                return k + 1;
        return 0;
    };
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus that merely leaves or comes back with the window or a menu is no change.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason
            || motivo == Qt::MenuBarFocusReason)
            break;
        if (const int k = slot()) {
            if (evento->type() == QEvent::FocusIn)
                Protege(this, [this, k] { EntraNoCartao(k); });
            else if (m_slotComFoco == k)
                m_slotComFoco = 0;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Qt has already moved the focus; in an inactive window no focus event follows.
        if (const int k = slot())
            Protege(this, [this, k] { EntraNoCartao(k); });
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TJanelaAlbum::ButRetPagClick()
{
    AbreCartoes();
    const qint64 x = PaginasExtra(ArqCartoes.Tamanho());
    if (PagAtual != 1) {
        --PagAtual;
        CarregaPagina();
    } else if (TDialogos::Atual().Confirmacao(this, QStringLiteral("Primeira página. Retorna ?"))) {
        PagAtual = qint32(x + 1);
        CarregaPagina();
    }
    ArqCartoes.Fecha();
}

void TJanelaAlbum::ButAvanPagClick()
{
    AbreCartoes();
    const qint64 x = PaginasExtra(ArqCartoes.Tamanho());
    if (PagAtual != x + 1) {
        ++PagAtual;
        CarregaPagina();
    } else if (TDialogos::Atual().Confirmacao(this, QStringLiteral("Última página. Retorna ?"))) {
        PagAtual = 1;
        CarregaPagina();
    }
    ArqCartoes.Fecha();
}

void TJanelaAlbum::PrimeiraPaginaClick()
{
    AbreCartoes();
    PagAtual = 1;
    CarregaPagina();
    ArqCartoes.Fecha();
}

void TJanelaAlbum::UltimaPaginaClick()
{
    AbreCartoes();
    const qint64 cartoes = ArqCartoes.Tamanho();
    PagAtual = qint32(cartoes > 0 ? (cartoes - 1) / 6 + 1 : 1);
    CarregaPagina();
    ArqCartoes.Fecha();
}

// ---------------------------------------------------------------- card commands

void TJanelaAlbum::HabilitaCampos(bool habilita)
{
    for (QWidget *campo : F_Cadast->Campos())
        campo->setEnabled(habilita);
}

void TJanelaAlbum::PreparaCadastro(int operacao, const QString &titulo)
{
    AbreCartoes();
    if (CartaoAtual >= 1 && CartaoAtual <= 6)
        PosAtual = Pos[CartaoAtual - 1]->text().toInt();
    if (PosAtual < 0) {
        // An empty slot holds no card to work on: stop before the editor.
        ArqCartoes.Fecha();
        throw EErro(QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
    }
    F_Cadast->Operacao = operacao;
    F_Cadast->setWindowTitle(titulo);
}

void TJanelaAlbum::NovoClick()
{
    AbreCartoes();
    F_Cadast->Operacao = opInclui;
    F_Cadast->setWindowTitle(QStringLiteral("Inclui Cartão"));
    PosAtual = qint32(ArqCartoes.Tamanho());
    if (TDialogos::Atual().Executa(*F_Cadast) == QDialog::Accepted) {
        for (int k = 0; k < 6; ++k) {
            if (Pos[k]->text().toInt() == -1) {
                CarregaCartao(k + 1, PosAtual);
                break;
            }
        }
        // The new card may open a page: the label and buttons must offer it.
        MostraPagina(PagAtual);
        AtualizaSelecao();
    }
    ArqCartoes.Fecha();
}

void TJanelaAlbum::AtualizarClick()
{
    PreparaCadastro(opAltera, QStringLiteral("Altera Cartão"));
    if (TDialogos::Atual().Executa(*F_Cadast) == QDialog::Accepted) {
        CarregaCartao(CartaoAtual, PosAtual);
        AtualizaSelecao();
    }
    ArqCartoes.Fecha();
}

void TJanelaAlbum::RemoverClick()
{
    MarcaCartao(opElimina, QStringLiteral("Elimina Cartão"));
}

void TJanelaAlbum::RecuperarClick()
{
    MarcaCartao(opRecupera, QStringLiteral("Recupera Cartão"));
}

void TJanelaAlbum::MarcaCartao(int operacao, const QString &titulo)
{
    PreparaCadastro(operacao, titulo);
    HabilitaCampos(false);
    {
        // The boxes come back enabled whatever happens in here.
        struct Reabilita
        {
            TJanelaAlbum *janela;
            ~Reabilita() { janela->HabilitaCampos(true); }
        } reabilita{this};
        if (TDialogos::Atual().Executa(*F_Cadast) == QDialog::Accepted) {
            CarregaCartao(CartaoAtual, PosAtual);
            AtualizaSelecao();
        }
    }
    ArqCartoes.Fecha();
}

// ---------------------------------------------------------------- maintenance and printing

void TJanelaAlbum::OrganizaClick()
{
    AbreCartoes();
    TDialogoOrganiza dialogo(this);
    ExecutaManutencao(dialogo, dialogo.Falhou());
}

void TJanelaAlbum::EliminaExcluidosClick()
{
    AbreCartoes();
    TDialogoElimina dialogo(this);
    ExecutaManutencao(dialogo, dialogo.Falhou());
}

void TJanelaAlbum::ExecutaManutencao(QDialog &dialogo, const bool &trabalhoFalhou)
{
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted)
        MostraArquivoReescrito(trabalhoFalhou);
    ArqCartoes.FechaSemErro();
}

// The dialog's OK rewrote the file, or reported why it could not: the window
// shows page 1 of what the file now holds, as an open file. A file that
// cannot be shown leaves the window closed, with one error box in all.
void TJanelaAlbum::MostraArquivoReescrito(bool trabalhoFalhou)
{
    try {
        TGuardaAbertura guarda(*this);
        ArqCartoes.FechaSemErro();
        AbreCartoes();
        PosAtual = 0;
        CartaoAtual = 1;
        PagAtual = 1;
        CarregaPagina();
        HabilitaArquivoAberto();
        setWindowTitle(TituloComArquivo(NomeArquivo));
        ArqCartoes.Fecha();
    } catch (const EErro &) {
        if (!trabalhoFalhou)
            throw;
    }
}
