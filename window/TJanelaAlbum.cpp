// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TJanelaAlbum.h"

#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "settings/TItemConfiguracao.h"
#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"
#include "widgets/TEstilo.h"
#include "window/IconeLupa.h"
#include "window/commands/TComandoSobre.h"
#include "window/commands/TComandosArquivo.h"
#include "window/commands/TComandosCartao.h"
#include "window/commands/TComandosImpressao.h"
#include "window/commands/TComandosLocalizacao.h"
#include "window/commands/TComandosManutencao.h"
#include "window/commands/TComandosPagina.h"
#include "window/commands/TComandosTroca.h"
#include "window/THabilitacaoComandos.h"
#include "window/TLinhaEstado.h"
#include "window/commands/TMenuRecentes.h"
#include "window/TMouseAlbum.h"
#include "window/TRecargaArquivo.h"
#include "window/TTeclasAlbum.h"
#include "window/TVistaAlbum.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

namespace {
// Shown while no file is open, and the prefix of the title while one is.
const QString TituloFechado = QStringLiteral("Cartões de Visita");
const QString DicaPagina = QStringLiteral("Utilize os botões ao lado para mudar a página");
const QString DicaLocalizar = QStringLiteral(
    "Localiza um cartão por qualquer campo (Ctrl+L; F3 próximo, Shift+F3 anterior)");

// The size of the client area the album is laid out for, in pixels.
constexpr int LarguraCliente = 482;
constexpr int AlturaCliente = 399;
// Height of the tool panel, which also tells the album view how much space the panel takes at the
// top.
constexpr int AlturaFerramentas = 31;
// Read in DefineTamanho to size the window at start, and written in closeEvent.
const TItemConfiguracao<QSize> TamanhoSalvo(QStringLiteral("JanelaAlbum/Tamanho"));
// The widest page label: files hold at most 2^31 - 1 cards, 357913942 pages.
const QString RotuloMaisLargo = QStringLiteral("Pág: 888888888 / 888888888");
} // namespace

// Every action and button the window builds, until the commands take them.
struct TJanelaAlbum::TMenus
{
    QMenu *arquivo, *recentes, *cartao, *manutencao, *ajuda;
    QAction *criar, *abrir, *fechar, *imprimir, *configurar, *exportar, *importar, *sair;
    QAction *novo, *atualizar, *remover, *recuperar, *localizar, *proximo, *anterior, *irParaPagina;
    QAction *organiza, *elimina, *sobre;
    // Filled by CriaFerramentas; lupa is made outside the layout and inserted afterwards.
    QToolButton *insere, *altera, *exclui, *recupera, *paginaAnterior, *proximaPagina, *saida, *lupa;
    // Set only after the status line exists, so it is null while the menus and tool bar are built.
    QStatusBar *estado;
};

// The order matters: the tool panel needs the central widget, the minimum size needs the menu bar
// before the status line adds its height, DefineTamanho needs the finished minimum, and the
// commands need the view's slots and the status line.
TJanelaAlbum::TJanelaAlbum(TSessaoCartoes &sessao, QWidget *pai)
    : QMainWindow(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_sessao(sessao)
{
    setObjectName(QLatin1String(objeto::JanelaAlbum));
    // A white client area at the album's drawn size; the tool panel and the view are its children.
    auto *cliente = new QWidget(this);
    cliente->setObjectName(QLatin1String(objeto::Cliente));
    cliente->resize(LarguraCliente, AlturaCliente);
    cliente->setAutoFillBackground(true);
    QPalette branco = cliente->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cliente->setPalette(branco);
    setCentralWidget(cliente);

    // Value-initialised, so every pointer starts null until the builders fill it.
    TMenus menus{};
    CriaMenus(menus);
    CriaFerramentas(menus);
    m_vista = new TVistaAlbum(sessao, cliente, AlturaFerramentas); // owned by the client area
    TEstilo::FundoClaro(this);
    setWindowTitle(TituloFechado);
    // Client area plus the menu bar's height. Example: a 21-pixel menu bar gives 482 x 420, and
    // the status line adds its own height later.
    m_tamanhoMinimo = QSize(LarguraCliente, AlturaCliente + menuBar()->sizeHint().height());
    m_ferramentas->setFocus();
    CriaLinhaDeEstado();
    DefineTamanho();
    TEstilo::CentraNaTela(this);
    // statusBar() now returns the TLinhaEstado installed by CriaLinhaDeEstado.
    menus.estado = statusBar();
    CriaComandos(menus);

    connect(&sessao, &TSessaoCartoes::PaginaMostrada, this, &TJanelaAlbum::MostraPagina);
    connect(&sessao, &TSessaoCartoes::ArquivoApresentado, this, &TJanelaAlbum::MostraTitulo);
    // Only closing resets the title here; an open file's title comes from ArquivoApresentado.
    connect(&sessao, &TSessaoCartoes::AberturaMudou, this, [this](bool aberta) {
        if (!aberta)
            setWindowTitle(TituloFechado);
    });
    // Closing first leaves every command in the closed state before the about box appears.
    Protege(this, [this] {
        m_arquivo->Fecha();
        m_sobre->Mostra();
    });
}

void TJanelaAlbum::AbreArquivo(const QString &caminho)
{
    // The path is made absolute, so the file it names does not depend on the working directory
    // later.
    Protege(this, [this, &caminho] { m_arquivo->AbreArquivo(QFileInfo(caminho).absoluteFilePath()); });
}

void TJanelaAlbum::CriaMenus(TMenus &m)
{
    // Builds a menu item whose tool tip is its text without the mnemonic markers: "&Criar arquivo"
    // gives "Criar arquivo". The empty default shortcut means none.
    const auto item = [](QMenu *menu, const char *nome, const QString &texto, const QKeySequence &atalho = {}) {
        QAction *acao = menu->addAction(texto);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(atalho);
        acao->setToolTip(QString(texto).remove(u'&'));
        return acao;
    };
    // Adds a top-level menu whose accessible name drops the '&', as the item tool tips do.
    const auto menu = [this](const char *nome, const QString &titulo) {
        QMenu *novo = menuBar()->addMenu(titulo);
        novo->setObjectName(QString::fromLatin1(nome));
        novo->setAccessibleName(QString(titulo).remove(u'&'));
        return novo;
    };
    menuBar()->setAccessibleName(QStringLiteral("Menu principal"));
    m.arquivo = menu(objeto::MenuArquivo, QStringLiteral("&Arquivo"));
    m.criar = item(m.arquivo, objeto::CriarArquivo, QStringLiteral("&Criar arquivo"));
    m.abrir = item(m.arquivo, objeto::AbrirArquivo, QStringLiteral("&Abrir Arquivo"));
    // Made on its own and inserted as a submenu, so it appears inside "&Arquivo" rather than in
    // the menu bar.
    m.recentes = new QMenu(QStringLiteral("Arquivos &Recentes"), this);
    m.recentes->setObjectName(QLatin1String(objeto::ArquivosRecentes));
    m.recentes->setAccessibleName(QStringLiteral("Arquivos Recentes"));
    m.arquivo->addMenu(m.recentes);
    m.fechar = item(m.arquivo, objeto::FechaArquivo, QStringLiteral("&Fecha Arquivo"),
                    QKeySequence(QStringLiteral("Ctrl+F")));
    m.arquivo->addSeparator();
    m.imprimir = item(m.arquivo, objeto::Imprimir, QStringLiteral("&Imprimir"));
    m.configurar = item(m.arquivo, objeto::ConfigurarImpressora, QStringLiteral("Co&nfigurar Impressora"));
    m.arquivo->addSeparator();
    m.exportar = item(m.arquivo, objeto::Exportar, QStringLiteral("&Exportar..."));
    m.importar = item(m.arquivo, objeto::Importar, QStringLiteral("I&mportar..."));
    m.arquivo->addSeparator();
    m.sair = item(m.arquivo, objeto::Sair, QStringLiteral("&Sair"), QKeySequence(QStringLiteral("Ctrl+W")));

    m.cartao = menu(objeto::MenuCartao, QStringLiteral("&Cartão"));
    m.novo = item(m.cartao, objeto::Novo, QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+N")));
    m.atualizar = item(m.cartao, objeto::Atualizar, QStringLiteral("&Atualizar"),
                       QKeySequence(QStringLiteral("Ctrl+A")));
    m.remover = item(m.cartao, objeto::Remover, QStringLiteral("&Remover"), QKeySequence(QStringLiteral("Ctrl+R")));
    m.cartao->addSeparator();
    m.recuperar = item(m.cartao, objeto::Recuperar, QStringLiteral("Re&cuperar"));
    m.cartao->addSeparator();
    m.localizar = item(m.cartao, objeto::Localizar, QStringLiteral("&Localizar..."),
                       QKeySequence(QStringLiteral("Ctrl+L")));
    m.proximo = item(m.cartao, objeto::LocalizarProximo, QStringLiteral("Localizar &Próximo"),
                     QKeySequence(Qt::Key_F3));
    m.anterior = item(m.cartao, objeto::LocalizarAnterior, QStringLiteral("Localizar An&terior"),
                      QKeySequence(Qt::SHIFT | Qt::Key_F3));
    m.irParaPagina = item(m.cartao, objeto::IrParaPagina, QStringLiteral("&Ir para Página..."),
                          QKeySequence(QStringLiteral("Ctrl+G")));

    m.manutencao = menu(objeto::MenuManutencao, QStringLiteral("&Manutenção"));
    m.organiza = item(m.manutencao, objeto::Organiza, QStringLiteral("&Organiza"));
    m.elimina = item(m.manutencao, objeto::EliminaExcluidos, QStringLiteral("&Elimina Excluídos"));

    m.ajuda = menu(objeto::MenuAjuda, QStringLiteral("A&juda"));
    m.sobre = item(m.ajuda, objeto::Sobre, QStringLiteral("&Sobre o Cartões..."));
    // Replaces the tool tip the item builder made, dropping the ellipsis.
    m.sobre->setToolTip(QStringLiteral("Sobre o Cartões"));
}

// A 25-pixel square button with a 19-pixel icon that never takes focus, so clicking it leaves the
// focus in the card slot. A null layout leaves placing the button to the caller.
QToolButton *TJanelaAlbum::CriaBotao(QHBoxLayout *linha, const char *nome, const QIcon &icone, const QString &dica)
{
    auto *botao = new QToolButton(m_ferramentas);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setIcon(icone);
    botao->setIconSize(QSize(19, 19));
    botao->setFixedSize(25, 25);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setToolTip(dica);
    botao->setAccessibleName(dica);
    if (linha)
        linha->addWidget(botao);
    return botao;
}

void TJanelaAlbum::CriaFerramentas(TMenus &m)
{
    m_ferramentas = new QFrame(centralWidget());
    m_ferramentas->setObjectName(QLatin1String(objeto::PainelFerramentas));
    // Spans the top of the client area; resizeEvent keeps its width equal to the window's.
    m_ferramentas->setGeometry(0, 0, LarguraCliente, AlturaFerramentas);
    m_ferramentas->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel holds the focus at start only: a click on a tool button must
    // leave the focus, and so the selection, in the slot that has it.
    m_ferramentas->setFocusPolicy(Qt::NoFocus);
    m_ferramentas->setAccessibleName(QStringLiteral("Barra de ferramentas"));
    m_ferramentas->setAutoFillBackground(true);

    auto *linha = new QHBoxLayout(m_ferramentas);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(1);
    // Maps a name to a resource icon: "insere" gives ":/imagens/insere.svg".
    const auto imagem = [](const char *nome) {
        return QIcon(QStringLiteral(":/imagens/%1.svg").arg(QString::fromLatin1(nome)));
    };
    m.insere = CriaBotao(linha, objeto::BotaoInsere, imagem("insere"), QStringLiteral("Insere um novo Cartão"));
    m.altera = CriaBotao(linha, objeto::BotaoAltera, imagem("altera"), QStringLiteral("Altera o cartão corrente"));
    m.exclui = CriaBotao(linha, objeto::BotaoExclui, imagem("exclui"), QStringLiteral("Exclui o cartão corrente"));
    m.recupera = CriaBotao(linha, objeto::BotaoRecupera, imagem("recupera"),
                           QStringLiteral("Recupera o cartão excluído."));
    linha->addSpacing(12);
    m.paginaAnterior = CriaBotao(linha, objeto::BotaoRetornaPagina, imagem("retorna"),
                                 QStringLiteral("Retorna Página"));
    m.proximaPagina = CriaBotao(linha, objeto::BotaoAvancaPagina, imagem("avanca"), QStringLiteral("Avança Página"));
    linha->addSpacing(12);
    linha->addWidget(CriaRotuloPagina());
    linha->addSpacing(12);
    // The index is taken before the stretch, so the magnifier lands just after the page label's
    // spacing, and the stretch still pushes Saída to the right edge.
    const int lugarDaLupa = linha->count();
    linha->addStretch(1);
    m.saida = CriaBotao(linha, objeto::BotaoSaida, imagem("saida"), QStringLiteral("Saída do Sistema"));
    // Right of the page label, clear of the album's own buttons.
    m.lupa = CriaBotao(nullptr, objeto::BotaoLocalizar, IconeLupa(), DicaLocalizar);
    // Had it been added to the layout in order, it would sit after Saída at the far right.
    linha->insertWidget(lugarDaLupa, m.lupa);
}

QFrame *TJanelaAlbum::CriaRotuloPagina()
{
    auto *moldura = new QFrame(m_ferramentas);
    moldura->setObjectName(QLatin1String(objeto::MolduraPagina));
    moldura->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    moldura->setToolTip(DicaPagina);
    moldura->setAccessibleName(QStringLiteral("Página"));
    auto *dentro = new QHBoxLayout(moldura);
    dentro->setContentsMargins(2, 2, 2, 2);
    m_rotuloPagina = new QLabel(moldura);
    m_rotuloPagina->setObjectName(QLatin1String(objeto::RotuloPaginaAtual));
    m_rotuloPagina->setAlignment(Qt::AlignCenter);
    m_rotuloPagina->setToolTip(DicaPagina);
    TEstilo::Colore(m_rotuloPagina, TEstilo::Vinho);
    QFont negrito = m_rotuloPagina->font();
    negrito.setBold(true);
    m_rotuloPagina->setFont(negrito);
    // Wide enough for every page number a card file can reach.
    moldura->setFixedSize(m_rotuloPagina->fontMetrics().horizontalAdvance(RotuloMaisLargo) + 14, 25);
    dentro->addWidget(m_rotuloPagina);
    return moldura;
}

void TJanelaAlbum::CriaLinhaDeEstado()
{
    // Below the album, which keeps its size: the window grows by the line.
    auto *estado = new TLinhaEstado(this);
    setStatusBar(estado);
    // The status line has a fixed height, and that height is added to the minimum so the album
    // area keeps its size.
    m_tamanhoMinimo.rheight() += estado->minimumHeight();
}

// Example: a minimum of 482 x 460 on a 1366 x 400 screen becomes 482 x 400, and a saved 600 x 500
// stays 600 x 500 after growing to the minimum, then is cut to 600 x 400.
void TJanelaAlbum::DefineTamanho()
{
    // A screen too small for the album (a large scale factor) gets a window
    // it can show whole, status line included; the album shrinks to fit.
    const QSize tela = screen() ? screen()->availableGeometry().size() : m_tamanhoMinimo;
    setMinimumSize(m_tamanhoMinimo.boundedTo(tela));
    resize(TamanhoSalvo.Le(m_tamanhoMinimo).expandedTo(minimumSize()).boundedTo(tela));
}

// Saves the size only when the close goes ahead. A maximized or full-screen window saves its
// normal size, so the next start does not open at the full screen size.
void TJanelaAlbum::closeEvent(QCloseEvent *evento)
{
    QMainWindow::closeEvent(evento);
    if (evento->isAccepted())
        TamanhoSalvo.Grava(isMaximized() || isFullScreen() ? normalGeometry().size() : size());
}

void TJanelaAlbum::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    // After the base class has laid out the central widget, the panel takes its new width; its
    // height stays fixed.
    m_ferramentas->resize(centralWidget()->width(), AlturaFerramentas);
}

void TJanelaAlbum::CriaComandos(TMenus &m)
{
    // The page commands have no menu item, hence nullptr for that half.
    new THabilitacaoComandos( // owned by the "Cartão" menu
        m_sessao, m.cartao, m.imprimir, {m.novo, m.insere}, {m.atualizar, m.altera}, {m.remover, m.exclui},
        {m.recuperar, m.recupera}, {nullptr, m.paginaAnterior}, {nullptr, m.proximaPagina});
    // Each command group is owned by the window.
    m_arquivo = new TComandosArquivo(m_sessao, this, {m.criar, m.abrir, m.fechar, m.sair, m.saida});
    new TMenuRecentes(*m_arquivo, m.recentes, this);
    new TComandosPagina(m_sessao, this, m.paginaAnterior, m.proximaPagina);
    new TComandosCartao(m_sessao, this,
                        {m.cartao,
                         {m.novo, m.insere},
                         {m.atualizar, m.altera},
                         {m.remover, m.exclui},
                         {m.recuperar, m.recupera},
                         m.estado});
    new TRecargaArquivo(m_sessao, this, m.estado);
    // The mouse and the keys drive the same actions and buttons as the menus, so they follow the
    // same enabled state.
    new TMouseAlbum(m_sessao, centralWidget(), m_vista->Slots(),
                    {m.novo, m.atualizar, m.remover, m.recuperar, m.paginaAnterior, m.proximaPagina});
    new TTeclasAlbum(m_sessao, m_vista->Slots(), // owned by the client area
                     {m.atualizar, m.remover, m.recuperar, m.paginaAnterior, m.proximaPagina});
    new TComandosLocalizacao(m_sessao, this, {m.localizar, m.proximo, m.anterior, m.irParaPagina, m.lupa, m.estado});
    new TComandosManutencao(m_sessao, this, m.organiza, m.elimina);
    new TComandosImpressao(m_sessao, this, m.imprimir, m.configurar);
    new TComandosTroca(m_sessao, this, m.exportar, m.importar);
    m_sobre = new TComandoSobre(m_sessao, this, m.sobre);
}

void TJanelaAlbum::MostraPagina(qint64 pagina, qint64 total)
{
    // TPaginacao::Rotulo builds the text from the page and the total.
    m_rotuloPagina->setText(TPaginacao::Rotulo(pagina, total));
    // The accessible name follows the text, so a screen reader reads the current page.
    m_rotuloPagina->setAccessibleName(m_rotuloPagina->text());
}

void TJanelaAlbum::MostraTitulo()
{
    // Example: "Cartões de Visita - nome (somente leitura)" for a file opened read-only; a
    // writable file has no suffix.
    setWindowTitle(TituloFechado + QStringLiteral(" - ") + m_sessao.NomeArquivo()
                   + (m_sessao.SomenteLeitura() ? QStringLiteral(" (somente leitura)") : QString()));
}
