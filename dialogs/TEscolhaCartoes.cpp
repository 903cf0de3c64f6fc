// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TEscolhaCartoes.h"

#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"
#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"
#include "storage/TCartao.h"
#include "base/TCodigoPagina.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

QToolButton *botaoMover(QWidget *pai, const char *nome, const QString &texto, const QString &acessivel, QRect lugar)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setText(texto);
    // A screen reader would read ">" and "<<" as bare signs.
    botao->setAccessibleName(acessivel);
    botao->setGeometry(lugar);
    // Reached with Tab and pressed with Space, as every other button.
    botao->setFocusPolicy(Qt::TabFocus);
    // Navy only while enabled: a disabled button keeps the style's grey.
    TEstilo::Colore(botao, TEstilo::Marinho, QPalette::ButtonText, false);
    return botao;
}

QListView *lista(QWidget *pai, const char *nome, const QString &acessivel, TListaCartoes *modelo, QRect lugar)
{
    auto *vista = new QListView(pai);
    vista->setObjectName(QLatin1String(nome));
    vista->setAccessibleName(acessivel);
    vista->setGeometry(lugar);
    // Every row has the same height, so a list of a million cards is laid
    // out without asking each row for its size.
    vista->setUniformItemSizes(true);
    vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setModel(modelo);
    // A name too wide for the list keeps its start, which is what the list
    // is sorted by; the whole text is the item's tool tip.
    vista->setTextElideMode(Qt::ElideRight);
    return vista;
}

// A list's accessible name from its caption: "Cartões para Imprimir:" is
// read "Cartões para imprimir".
QString NomeDaLista(const QString &rotulo)
{
    QString nome = rotulo.endsWith(u':') ? rotulo.chopped(1) : rotulo;
    return nome.left(1) + nome.mid(1).toLower();
}

// The width a list needs to show `itens` whole. Measuring a million texts
// would hold up the dialog: only those within a few characters of the
// longest are measured, and at most a few hundred of them.
int LarguraItens(const TListaCartoes::TItens &itens, const QFontMetrics &metrica)
{
    constexpr qsizetype Folga = 4;
    constexpr int MaximoMedidos = 256;
    qsizetype maisLongo = 0;
    for (const auto &item : itens)
        maisLongo = std::max(maisLongo, TListaCartoes::TextoVisivel(item).size());
    int largura = 0, medidos = 0;
    for (auto item = itens.begin(); item != itens.end() && medidos < MaximoMedidos; ++item) {
        const QString texto = TListaCartoes::TextoVisivel(*item);
        if (texto.size() + Folga < maisLongo)
            continue;
        largura = std::max(largura, metrica.horizontalAdvance(texto));
        ++medidos;
    }
    return largura;
}
} // namespace

TEscolhaCartoes::TEscolhaCartoes(const TTextos &textos, TListaCartoes::TItens disponiveis, TAcaoOk aoConfirmar,
                                 QWidget *pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TEscolhaCartoes"));
    setWindowTitle(textos.Titulo);
    // Resizable: the lists take the room the user gives them.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CriaControles(textos, disponiveis);
    LigaControles(std::move(aoConfirmar));
    m_disponiveis->Carrega(std::move(disponiveis));
    AtualizaBotoes();
}

void TEscolhaCartoes::CriaControles(const TTextos &textos, const TListaCartoes::TItens &itens)
{
    m_disponiveis = new TListaCartoes(true, this);
    m_escolhidos = new TListaCartoes(false, this);
    m_rotuloDisponiveis = TEstilo::RotuloColorido(this, "RotuloDisponiveis", QStringLiteral("Cartões Disponíveis:"),
                                                  QRect(8, 8, 145, 16), TEstilo::Vinho, true);
    m_rotuloEscolhidos = TEstilo::RotuloColorido(this, "RotuloEscolhidos", textos.Escolhidos, QRect(192, 8, 145, 16),
                                                 TEstilo::Vinho, true);
    // Each list is at least as wide as its caption and, as far as the screen
    // allows, as its longest card; both share whatever width the user gives
    // the dialog.
    const int coluna = std::max({144, m_rotuloDisponiveis->width(), m_rotuloEscolhidos->width(),
                                 std::min(LarguraNecessaria(itens), ColunaMaxima())});
    m_listaDisponiveis = lista(this, "ListaDisponiveis", NomeDaLista(m_rotuloDisponiveis->text()), m_disponiveis,
                               QRect(8, 24, coluna, 185));
    m_listaEscolhidos = lista(this, "ListaEscolhidos", NomeDaLista(textos.Escolhidos), m_escolhidos,
                              QRect(192, 24, coluna, 185));
    for (QListView *vista : {m_listaDisponiveis, m_listaEscolhidos})
        vista->setMinimumSize(coluna, 120);
    for (TListaCartoes *modelo : {m_disponiveis, m_escolhidos})
        modelo->DefineCorExcluido(
            TEstilo::Legivel(TEstilo::Vinho, m_listaDisponiveis->palette().color(QPalette::Base)));
    m_inclui = botaoMover(this, "BotaoInclui", QStringLiteral(">"), QStringLiteral("Passar o cartão escolhido"),
                          QRect(0, 0, 24, 24));
    m_incluiTodos = botaoMover(this, "BotaoIncluiTodos", QStringLiteral(">>"), QStringLiteral("Passar todos"),
                               QRect(0, 0, 24, 24));
    m_retira = botaoMover(this, "BotaoRetira", QStringLiteral("<"), QStringLiteral("Devolver o cartão escolhido"),
                          QRect(0, 0, 24, 24));
    m_retiraTodos = botaoMover(this, "BotaoRetiraTodos", QStringLiteral("<<"), QStringLiteral("Devolver todos"),
                               QRect(0, 0, 24, 24));

    m_cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancela->setObjectName(QLatin1String(objeto::BotaoCancela));
    m_cancela->setMinimumSize(75, 25);
    m_cancela->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QLatin1String(objeto::BotaoOk));
    m_ok->setMinimumSize(75, 25);
    m_ok->setDefault(true);

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(8, 8, 6, 6);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(2);
    grade->addWidget(m_rotuloDisponiveis, 0, 0);
    grade->addWidget(m_rotuloEscolhidos, 0, 2);
    grade->addWidget(m_listaDisponiveis, 1, 0);
    grade->addWidget(m_listaEscolhidos, 1, 2);
    auto *botoes = new QVBoxLayout;
    botoes->setSpacing(8);
    botoes->addSpacing(6);
    for (QToolButton *botao : {m_inclui, m_incluiTodos, m_retira, m_retiraTodos}) {
        botao->setFixedSize(24, 24);
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    grade->addLayout(botoes, 1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_ok);
    rodape->addWidget(m_cancela);
    grade->addItem(new QSpacerItem(0, 8), 2, 0);
    grade->addLayout(rodape, 3, 0, 1, 3);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(1, 1);
    // Opens at 342 x 255 pixels, two lists 144 pixels wide with the move
    // buttons between them (wider when the captions or the names need it,
    // never wider than the screen); it can be made larger, never smaller.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(8 + coluna + 8 + 24 + 8 + coluna + 6, 255)));
    resize(minimumSize());

    setTabOrder(m_listaDisponiveis, m_inclui);
    setTabOrder(m_inclui, m_incluiTodos);
    setTabOrder(m_incluiTodos, m_retira);
    setTabOrder(m_retira, m_retiraTodos);
    setTabOrder(m_retiraTodos, m_listaEscolhidos);
    setTabOrder(m_listaEscolhidos, m_cancela);
    setTabOrder(m_cancela, m_ok);
}

int TEscolhaCartoes::LarguraNecessaria(const TListaCartoes::TItens &itens) const
{
    // The text, the item's margins, the list's frame and a vertical scroll bar.
    const QStyle *estilo = style();
    const int margemItem = 2 * (estilo->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int moldura = 2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return LarguraItens(itens, fontMetrics()) + margemItem + moldura + estilo->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int TEscolhaCartoes::ColunaMaxima() const
{
    // Two lists, the move buttons and the margins on the available screen.
    const QScreen *tela = screen();
    const int disponivel = tela ? tela->availableGeometry().width() : 800;
    return (disponivel - (8 + 8 + 24 + 8 + 6) - 40) / 2;
}

void TEscolhaCartoes::LigaControles(TAcaoOk aoConfirmar)
{
    const auto liga = [this](QToolButton *botao, void (TEscolhaCartoes::*manipulador)()) {
        connect(botao, &QToolButton::clicked, this,
                [this, manipulador] { Protege(this, [this, manipulador] { (this->*manipulador)(); }); });
    };
    liga(m_inclui, &TEscolhaCartoes::IncluiSelecionados);
    liga(m_incluiTodos, &TEscolhaCartoes::IncluiTodos);
    liga(m_retira, &TEscolhaCartoes::RetiraSelecionados);
    liga(m_retiraTodos, &TEscolhaCartoes::RetiraTodos);
    // A double-click moves the card clicked (the first click selected it).
    connect(m_listaDisponiveis, &QListView::doubleClicked, this,
            [this] { Protege(this, [this] { IncluiSelecionados(); }); });
    connect(m_listaEscolhidos, &QListView::doubleClicked, this,
            [this] { Protege(this, [this] { RetiraSelecionados(); }); });
    m_listaDisponiveis->installEventFilter(this);
    m_listaEscolhidos->installEventFilter(this);
    TBotoesDialogo::LigaOk(this, m_ok,
                           aoConfirmar ? std::function<void()>([this, acao = std::move(aoConfirmar)] { acao(*this); })
                                       : std::function<void()>());
    TBotoesDialogo::LigaCancela(this, m_cancela);
}

bool TEscolhaCartoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == m_listaDisponiveis || objeto == m_listaEscolhidos)) {
        const auto *teclado = static_cast<QKeyEvent *>(evento);
        const int tecla = teclado->key();
        const bool origem = objeto == m_listaDisponiveis;
        const bool move = (teclado->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
                          && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter
                              || tecla == (origem ? Qt::Key_Insert : Qt::Key_Delete));
        if (move) {
            // Enter moves the cards here; it must not reach the OK button.
            Protege(this, [this, origem] { origem ? IncluiSelecionados() : RetiraSelecionados(); });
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
    const char *inicio = cartao.Nome.Bytes.data();
    // A name of blanks or none at all would leave only " {17}" to read.
    static constexpr std::string_view SemNome = "(sem nome)";
    char *fim = std::all_of(inicio, inicio + nome, [](char c) { return c == ' '; })
                    ? std::copy(SemNome.begin(), SemNome.end(), bytes.data())
                    : std::copy_n(inicio, nome, bytes.data());
    *fim++ = ' ';
    *fim++ = '{';
    fim = std::to_chars(fim, bytes.data() + bytes.size() - 1, cartao.Numero).ptr;
    *fim++ = '}';
    return TCodigoPagina::Instancia().Decodifica(bytes.data(), int(fim - bytes.data()));
}

TListaCartoes &TEscolhaCartoes::Modelo(QListView *lista) const
{
    return lista == m_listaDisponiveis ? *m_disponiveis : *m_escolhidos;
}

std::vector<qint64> TEscolhaCartoes::Registros() const
{
    std::vector<qint64> registros;
    registros.reserve(size_t(m_escolhidos->Count()));
    for (int i = 0; i < m_escolhidos->Count(); ++i)
        registros.push_back(m_escolhidos->Registro(i));
    return registros;
}

QStringList TEscolhaCartoes::Textos() const
{
    QStringList textos;
    textos.reserve(m_escolhidos->Count());
    for (int i = 0; i < m_escolhidos->Count(); ++i)
        textos << m_escolhidos->Texto(i);
    return textos;
}

void TEscolhaCartoes::Escolhe(const std::vector<qint64> &registros)
{
    std::unordered_map<qint64, size_t> ordem;
    for (size_t i = 0; i < registros.size(); ++i)
        ordem.emplace(registros[i], i);
    TListaCartoes::TFaixas faixas;
    for (int linha = 0; linha < m_disponiveis->Count(); ++linha) {
        if (!ordem.count(m_disponiveis->Registro(linha)))
            continue;
        if (!faixas.empty() && faixas.back().second == linha - 1)
            faixas.back().second = linha;
        else
            faixas.emplace_back(linha, linha);
    }
    TListaCartoes::TItens itens = m_disponiveis->Retira(faixas);
    std::sort(itens.begin(), itens.end(), [&ordem](const TListaCartoes::TItem &a, const TListaCartoes::TItem &b) {
        return ordem.at(a.Registro) < ordem.at(b.Registro);
    });
    m_escolhidos->Adiciona(std::move(itens));
    AtualizaBotoes();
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
    Recebe(destino, Modelo(origem).Retira(faixas));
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
    const bool temOrigem = m_disponiveis->Count() > 0;
    const bool temDestino = m_escolhidos->Count() > 0;
    m_inclui->setEnabled(temOrigem);
    m_incluiTodos->setEnabled(temOrigem);
    m_retira->setEnabled(temDestino);
    m_retiraTodos->setEnabled(temDestino);
}

void TEscolhaCartoes::IncluiSelecionados()
{
    const int a = PrimeiroSelecionado(m_listaDisponiveis);
    MoveSelecionados(m_listaDisponiveis, m_listaEscolhidos);
    SelecionaItem(m_listaDisponiveis, a);
}

void TEscolhaCartoes::RetiraSelecionados()
{
    const int a = PrimeiroSelecionado(m_listaEscolhidos);
    MoveSelecionados(m_listaEscolhidos, m_listaDisponiveis);
    SelecionaItem(m_listaEscolhidos, a);
}

void TEscolhaCartoes::IncluiTodos()
{
    Recebe(m_listaEscolhidos, m_disponiveis->RetiraTodos());
    SelecionaItem(m_listaDisponiveis, 0);
}

void TEscolhaCartoes::RetiraTodos()
{
    Recebe(m_listaDisponiveis, m_escolhidos->RetiraTodos());
    SelecionaItem(m_listaEscolhidos, 0);
}
