#include "dialogs/TEscolhaCartoes.h"

#include "widgets/Cores.h"

#include "widgets/BotaoOk.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "dialogs/TConfirmacaoRelatorio.h"
#include "widgets/RotuloColorido.h"
#include "window/TJanelaAlbum.h"
#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TCodigoPagina.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <unistd.h>

TEscolhaCartoes *F_Imprime = nullptr;

namespace {

QToolButton *botaoMover(QWidget *pai, const char *nome, const QString &texto, QRect lugar)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setText(texto);
    botao->setGeometry(lugar);
    // Reached with Tab and pressed with Space, as every other button.
    botao->setFocusPolicy(Qt::TabFocus);
    // Navy only while enabled: a disabled button keeps the style's grey.
    QPalette paleta = botao->palette();
    paleta.setColor(QPalette::Active, QPalette::ButtonText, clNavy);
    paleta.setColor(QPalette::Inactive, QPalette::ButtonText, clNavy);
    botao->setPalette(paleta);
    return botao;
}

QListView *lista(QWidget *pai, const char *nome, TListaCartoes *modelo, QRect lugar)
{
    auto *vista = new QListView(pai);
    vista->setObjectName(QLatin1String(nome));
    vista->setGeometry(lugar);
    // Every row has the same height, so a list of a million cards is laid
    // out without asking each row for its size.
    vista->setUniformItemSizes(true);
    vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setModel(modelo);
    // A long name loses its middle, never the record number at its end;
    // the whole text is the item's tool tip.
    vista->setTextElideMode(Qt::ElideMiddle);
    return vista;
}
} // namespace

TEscolhaCartoes::TEscolhaCartoes(QWidget *pai) : QDialog(pai)
{
    F_Imprime = this;
    setObjectName(QStringLiteral("TEscolhaCartoes"));
    setWindowTitle(QStringLiteral("Imprime Cartões"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CriaControles();
    AtualizaBotoes();
}

TEscolhaCartoes::~TEscolhaCartoes()
{
    ArqImpressao.FechaSemErro();
    if (F_Imprime == this)
        F_Imprime = nullptr;
}

void TEscolhaCartoes::CriaControles()
{
    m_src = new TListaCartoes(true, this);
    m_dst = new TListaCartoes(false, this);
    SrcLabel = CriaRotuloColorido(this, "SrcLabel", QStringLiteral("Cartões Disponíveis:"), QRect(8, 8, 145, 16),
                                  clMaroon, true);
    DstLabel = CriaRotuloColorido(this, "DstLabel", QStringLiteral("Cartões para Imprimir:"), QRect(192, 8, 145, 16),
                                  clMaroon, true);
    // Each list is at least as wide as its caption; the buttons and the
    // right-hand column move along when a caption needs more room.
    const int coluna = std::max({144, SrcLabel->width(), DstLabel->width()});
    const int xBotoes = 8 + coluna + 8;
    const int xDestino = xBotoes + 32;
    SrcLabel->move(8, 8);
    DstLabel->move(xDestino, 8);
    const int topoListas = std::max(24, 8 + std::max(SrcLabel->height(), DstLabel->height()));
    SrcList = lista(this, "SrcList", m_src, QRect(8, topoListas, coluna, 209 - topoListas));
    DstList = lista(this, "DstList", m_dst, QRect(xDestino, topoListas, coluna, 209 - topoListas));
    ButInclui = botaoMover(this, "ButInclui", QStringLiteral(">"), QRect(xBotoes, 32, 24, 24));
    ButIncluiTudo = botaoMover(this, "ButIncluiTudo", QStringLiteral(">>"), QRect(xBotoes, 64, 24, 24));
    ButExclui = botaoMover(this, "ButExclui", QStringLiteral("<"), QRect(xBotoes, 96, 24, 24));
    ButExcluiTudo = botaoMover(this, "ButExcluiTudo", QStringLiteral("<<"), QRect(xBotoes, 128, 24, 24));
    const int largura = xDestino + coluna + 9;
    setFixedSize(largura, 255);

    ButCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(largura - 81, 224, 75, 25);
    ButCancela->setAutoDefault(false);
    ButOk = new QPushButton(QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(largura - 161, 224, 75, 25);
    ButOk->setDefault(true);

    setTabOrder(SrcList, ButInclui);
    setTabOrder(ButInclui, ButIncluiTudo);
    setTabOrder(ButIncluiTudo, ButExclui);
    setTabOrder(ButExclui, ButExcluiTudo);
    setTabOrder(ButExcluiTudo, DstList);
    setTabOrder(DstList, ButCancela);
    setTabOrder(ButCancela, ButOk);

    const auto liga = [this](QToolButton *botao, void (TEscolhaCartoes::*manipulador)()) {
        connect(botao, &QToolButton::clicked, this,
                [this, manipulador] { Protege(this, [this, manipulador] { (this->*manipulador)(); }); });
    };
    liga(ButInclui, &TEscolhaCartoes::ButIncluiClick);
    liga(ButIncluiTudo, &TEscolhaCartoes::ButIncluiTudoClick);
    liga(ButExclui, &TEscolhaCartoes::ButExcluiClick);
    liga(ButExcluiTudo, &TEscolhaCartoes::ExcAllBtnClick);
    // A double-click moves the card clicked (the first click selected it).
    connect(SrcList, &QListView::doubleClicked, this, [this] { Protege(this, [this] { ButIncluiClick(); }); });
    connect(DstList, &QListView::doubleClicked, this, [this] { Protege(this, [this] { ButExcluiClick(); }); });
    SrcList->installEventFilter(this);
    DstList->installEventFilter(this);
    LigaBotaoOk(this, ButOk, [this] { ButOkClick(); });
    LigaBotaoCancela(this, ButCancela);
}

bool TEscolhaCartoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == SrcList || objeto == DstList)) {
        const auto *teclado = static_cast<QKeyEvent *>(evento);
        const int tecla = teclado->key();
        const bool origem = objeto == SrcList;
        const bool move = (teclado->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                          && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter
                              || tecla == (origem ? Qt::Key_Insert : Qt::Key_Delete));
        if (move) {
            // Enter moves the cards here; it must not reach the OK button.
            Protege(this, [this, origem] { origem ? ButIncluiClick() : ButExcluiClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- items

QString TEscolhaCartoes::TextoItem(const TCartao &cartao)
{
    // Put together in the card file's code page and decoded once: one
    // allocation per item matters when a million cards are listed.
    std::array<char, TShortString30::Capacidade + 16> bytes{};
    const int nome = cartao.Nome.TamanhoEfetivo();
    char *fim = std::copy_n(cartao.Nome.Bytes.data(), nome, bytes.data());
    *fim++ = ' ';
    *fim++ = '{';
    fim = std::to_chars(fim, bytes.data() + bytes.size() - 1, cartao.Numero).ptr;
    *fim++ = '}';
    return TCodigoPagina::Instancia().Decodifica(bytes.data(), int(fim - bytes.data()));
}

TListaCartoes &TEscolhaCartoes::Modelo(QListView *lista) const
{
    return lista == SrcList ? *m_src : *m_dst;
}

// ---------------------------------------------------------------- listing

bool TEscolhaCartoes::FormShow()
{
    TProgresso progresso(parentWidget(), QStringLiteral("Listando os cartões..."), true);
    m_src->Limpa();
    TArquivoRegistros &cartoes = F_Cartao->ArqCartoes;
    const qint64 total = cartoes.Tamanho();
    TListaCartoes::TItens itens;
    itens.reserve(size_t(total));
    for (qint64 n = 0;; ++n) {
        if (!progresso.Avanca(n, total))
            return false;
        cartoes.Posiciona(n);
        if (cartoes.NoFim())
            break;
        cartoes.Le(F_Cartao->RegAtual);
        itens.push_back(TListaCartoes::CriaItem(TextoItem(F_Cartao->RegAtual), n));
    }
    m_src->Carrega(std::move(itens));
    AtualizaBotoes();
    return true;
}

// ---------------------------------------------------------------- moving items

TListaCartoes::TFaixas TEscolhaCartoes::FaixasSelecionadas(QListView *lista) const
{
    TListaCartoes::TFaixas faixas;
    for (const QItemSelectionRange &faixa : lista->selectionModel()->selection())
        if (faixa.isValid())
            faixas.emplace_back(faixa.top(), faixa.bottom());
    std::sort(faixas.begin(), faixas.end());
    TListaCartoes::TFaixas unidas;
    for (const auto &faixa : faixas) {
        if (!unidas.empty() && faixa.first <= unidas.back().second + 1)
            unidas.back().second = std::max(unidas.back().second, faixa.second);
        else
            unidas.push_back(faixa);
    }
    return unidas;
}

int TEscolhaCartoes::PrimeiroSelecionado(QListView *lista) const
{
    const auto faixas = FaixasSelecionadas(lista);
    return faixas.empty() ? -1 : faixas.front().first;
}

void TEscolhaCartoes::Recebe(QListView *lista, TListaCartoes::TItens itens)
{
    TListaCartoes &modelo = Modelo(lista);
    const auto selecionadas = FaixasSelecionadas(lista);
    const int atual = lista->currentIndex().row();
    const std::vector<int> novaLinha = modelo.Adiciona(std::move(itens));
    if (novaLinha.empty())
        return;
    // The list was rebuilt: its selection and current row move with their items.
    QItemSelection selecao;
    for (const auto &[primeira, ultima] : selecionadas) {
        int inicio = novaLinha[size_t(primeira)];
        int fim = inicio;
        for (int linha = primeira + 1; linha <= ultima; ++linha) {
            const int nova = novaLinha[size_t(linha)];
            if (nova != fim + 1) {
                selecao.select(modelo.index(inicio), modelo.index(fim));
                inicio = nova;
            }
            fim = nova;
        }
        selecao.select(modelo.index(inicio), modelo.index(fim));
    }
    if (atual >= 0)
        lista->selectionModel()->setCurrentIndex(modelo.index(novaLinha[size_t(atual)]), QItemSelectionModel::NoUpdate);
    lista->selectionModel()->select(selecao, QItemSelectionModel::Select);
}

void TEscolhaCartoes::MoveSelecionados(QListView *origem, QListView *destino)
{
    const auto faixas = FaixasSelecionadas(origem);
    if (faixas.empty())
        return;
    Recebe(destino, Modelo(origem).RetiraDeBaixoParaCima(faixas));
}

void TEscolhaCartoes::SelecionaItem(QListView *lista, int indice)
{
    lista->setFocus();
    const int total = Modelo(lista).Count();
    if (indice == -1)
        indice = 0;
    else if (indice > total - 1)
        indice = total - 1;
    if (total > 0)
        lista->selectionModel()->setCurrentIndex(Modelo(lista).index(indice), QItemSelectionModel::ClearAndSelect);
    AtualizaBotoes();
}

void TEscolhaCartoes::AtualizaBotoes()
{
    const bool temOrigem = m_src->Count() > 0;
    const bool temDestino = m_dst->Count() > 0;
    ButInclui->setEnabled(temOrigem);
    ButIncluiTudo->setEnabled(temOrigem);
    ButExclui->setEnabled(temDestino);
    ButExcluiTudo->setEnabled(temDestino);
}

void TEscolhaCartoes::ButIncluiClick()
{
    const int a = PrimeiroSelecionado(SrcList);
    MoveSelecionados(SrcList, DstList);
    SelecionaItem(SrcList, a);
}

void TEscolhaCartoes::ButExcluiClick()
{
    const int a = PrimeiroSelecionado(DstList);
    MoveSelecionados(DstList, SrcList);
    SelecionaItem(DstList, a);
}

void TEscolhaCartoes::ButIncluiTudoClick()
{
    Recebe(DstList, m_src->RetiraTodos());
    SelecionaItem(SrcList, 0);
}

void TEscolhaCartoes::ExcAllBtnClick()
{
    Recebe(SrcList, m_dst->RetiraTodos());
    SelecionaItem(DstList, 0);
}

// ---------------------------------------------------------------- OK

void TEscolhaCartoes::ButOkClick()
{
    const QString nomeTrabalho = NomeTrabalho(F_Cartao->NomeArquivo, QStringLiteral(".BAK"));
    ArqImpressao.Vincula(nomeTrabalho);
    // ".BAK" is the usual name of a backup: a file or link of that name,
    // even the card file itself, is never opened, let alone emptied.
    try {
        ArqImpressao.CriaExclusivo();
    } catch (const EInOutError &e) {
        if (e.codigo() != EEXIST)
            throw;
        throw EErro(QStringLiteral("Já existe um arquivo chamado %1, que a impressão usaria como arquivo de "
                                   "trabalho. Remova-o ou renomeie-o e imprima de novo")
                        .arg(QDir::toNativeSeparators(nomeTrabalho)));
    }
    // The work file is ours from here on, and goes on every path.
    auto apaga = qScopeGuard([this, nomeTrabalho] {
        ArqImpressao.FechaSemErro();
        ::unlink(QFile::encodeName(nomeTrabalho).constData());
    });
    if (!GravaTrabalho())
        return;
    MostraRelatorio();
    ArqImpressao.Fecha();
    ArqImpressao.Apaga();
    apaga.dismiss();
}

bool TEscolhaCartoes::GravaTrabalho()
{
    TProgresso progresso(this, QStringLiteral("Copiando os cartões escolhidos..."), true);
    TArquivoRegistros &cartoes = F_Cartao->ArqCartoes;
    const int total = m_dst->Count();
    for (int i = 0; i < total; ++i) {
        if (!progresso.Avanca(i, total))
            return false;
        cartoes.Posiciona(m_dst->Registro(i));
        cartoes.Le(F_Cartao->RegAtual);
        RegImpressao = F_Cartao->RegAtual;
        ArqImpressao.Posiciona(ArqImpressao.Tamanho());
        ArqImpressao.Escreve(RegImpressao);
    }
    // On disk before the report dialog shows the count: a full disk is
    // reported now, not after the report.
    ArqImpressao.Descarrega();
    return true;
}

void TEscolhaCartoes::MostraRelatorio()
{
    TConfirmacaoRelatorio relatorio(this);
    TDialogos::Atual().Executa(relatorio);
}
