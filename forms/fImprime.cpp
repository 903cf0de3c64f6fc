/*
 * Lets the user pick cards from two lists and print them through a report. FormShow fills the
 * source list with one "name {number}" item for each record of the main window's card file. The
 * move buttons shift the selected items, or all of them, between the two list models, and each
 * list keeps its selection on the items it had. On OK the cards named in the destination list are
 * read again by their number and appended to a work file beside the card file. TF_PrnCart is then
 * run through TDialogos, and the work file is removed afterwards, also when the report throws;
 * F_Cartao's RegAtual is the read buffer throughout, so its content is overwritten.
 */
#include "forms/fImprime.h"

#include "forms/Cores.h"

#include "app/BotaoOk.h"
#include "app/TCursor.h"
#include "app/TDialogos.h"
#include "forms/Fprncart.h"
#include "forms/fCartao.h"
#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TCodigoPagina.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>

TF_Imprime *F_Imprime = nullptr;

namespace {

// Makes a bold maroon caption label at a fixed position on the dialog.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, QRect lugar)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    label->setGeometry(lugar);
    QFont fonte = label->font();
    fonte.setBold(true);
    label->setFont(fonte);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, clMaroon);
    label->setPalette(paleta);
    return label;
}

// Move buttons take no focus, so a click leaves the keyboard focus, and with it the visible
// selection, on the list that had it.
QToolButton *botaoMover(QWidget *pai, const char *nome, const QString &texto, QRect lugar)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QLatin1String(nome));
    botao->setText(texto);
    botao->setGeometry(lugar);
    botao->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = botao->palette();
    paleta.setColor(QPalette::ButtonText, clNavy);
    botao->setPalette(paleta);
    return botao;
}

// Extended selection allows ranges with Shift and single rows with Ctrl; the items are read-only.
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
    return vista;
}
} // namespace

TF_Imprime::TF_Imprime(QWidget *pai) : QDialog(pai)
{
    // The global pointer is set here and cleared by the destructor only while it still points at
    // this dialog.
    F_Imprime = this;
    setObjectName(QStringLiteral("TF_Imprime"));
    setWindowTitle(QStringLiteral("Imprime Cartões"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(345, 255);
    CriaControles();
    AtualizaBotoes();
}

TF_Imprime::~TF_Imprime()
{
    ArqImpressao.FechaSemErro();
    if (F_Imprime == this)
        F_Imprime = nullptr;
}

void TF_Imprime::CriaControles()
{
    // The flag given to each model is the only difference between the source and destination
    // lists.
    m_src = new TListaCartoes(true, this);
    m_dst = new TListaCartoes(false, this);
    SrcList = lista(this, "SrcList", m_src, QRect(8, 24, 144, 185));
    DstList = lista(this, "DstList", m_dst, QRect(192, 24, 144, 185));
    SrcLabel = rotulo(this, "SrcLabel", QStringLiteral("Cartões Disponíveis:"), QRect(8, 8, 145, 16));
    DstLabel = rotulo(this, "DstLabel", QStringLiteral("Cartões para Imprimir:"), QRect(192, 8, 145, 16));
    ButInclui = botaoMover(this, "ButInclui", QStringLiteral(">"), QRect(160, 32, 24, 24));
    ButIncluiTudo = botaoMover(this, "ButIncluiTudo", QStringLiteral(">>"), QRect(160, 64, 24, 24));
    ButExclui = botaoMover(this, "ButExclui", QStringLiteral("<"), QRect(160, 96, 24, 24));
    ButExcluiTudo = botaoMover(this, "ButExcluiTudo", QStringLiteral("<<"), QRect(160, 128, 24, 24));

    ButCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(264, 224, 75, 25);
    // Without auto-default, Enter in the dialog reaches OK, the default button, rather than
    // Cancel.
    ButCancela->setAutoDefault(false);
    ButOk = new QPushButton(QStringLiteral("&OK"), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(184, 224, 75, 25);
    ButOk->setDefault(true);

    // The tab chain runs source list, destination list, Cancel, OK; the move buttons stay out of
    // it because they take no focus.
    setTabOrder(SrcList, DstList);
    setTabOrder(DstList, ButCancela);
    setTabOrder(ButCancela, ButOk);

    // Each move handler runs through Protege, so what it throws is handled there instead of
    // escaping the Qt signal.
    const auto liga = [this](QToolButton *botao, void (TF_Imprime::*manipulador)()) {
        connect(botao, &QToolButton::clicked, this,
                [this, manipulador] { Protege(this, [this, manipulador] { (this->*manipulador)(); }); });
    };
    liga(ButInclui, &TF_Imprime::ButIncluiClick);
    liga(ButIncluiTudo, &TF_Imprime::ButIncluiTudoClick);
    liga(ButExclui, &TF_Imprime::ButExcluiClick);
    liga(ButExcluiTudo, &TF_Imprime::ExcAllBtnClick);
    LigaBotaoOk(this, ButOk, [this] { ButOkClick(); });
    LigaBotaoCancela(this, ButCancela);
}

// ---------------------------------------------------------------- items

QString TF_Imprime::TextoItem(const TCartao &cartao)
{
    // Put together in the card file's code page and decoded once: one
    // allocation per item matters when a million cards are listed.
    std::array<char, TShortString30::Capacidade + 16> bytes{};
    // Only the name's effective length is copied, so its unused tail never reaches the item text.
    const int nome = cartao.Nome.TamanhoEfetivo();
    char *fim = std::copy_n(cartao.Nome.Bytes.data(), nome, bytes.data());
    *fim++ = ' ';
    *fim++ = '{';
    // The bound leaves one byte for the closing brace; the buffer has 16 bytes past the name for
    // the space, the braces and the digits.
    fim = std::to_chars(fim, bytes.data() + bytes.size() - 1, cartao.Numero).ptr;
    *fim++ = '}';
    return TCodigoPagina::Instancia().Decodifica(bytes.data(), int(fim - bytes.data()));
}

qint32 TF_Imprime::NumeroDoItem(const QString &texto)
{
    // The last brace is searched, so a name that contains '{' still yields the number, e.g. "A{b
    // {12}" gives abre 4, fecha 7 and text "12", giving 12. Text that does not convert gives 0.
    const qsizetype abre = texto.lastIndexOf(u'{');
    const qsizetype fecha = texto.indexOf(u'}', abre + 1);
    const qsizetype fim = fecha < 0 ? texto.size() : fecha;
    return texto.mid(abre + 1, fim - abre - 1).toInt();
}

TListaCartoes &TF_Imprime::Modelo(QListView *lista) const
{
    // Any list other than SrcList maps to the destination model.
    return lista == SrcList ? *m_src : *m_dst;
}

// ---------------------------------------------------------------- listing

void TF_Imprime::FormShow()
{
    // The hourglass stays up while every record is read, which can take long for large card files.
    TCursor::Ampulheta();
    m_src->Limpa();
    TArquivoRegistros &cartoes = F_Cartao->ArqCartoes;
    TListaCartoes::TItens itens;
    // Reserving the file's record count avoids regrowth of the item vector while reading.
    itens.reserve(size_t(cartoes.Tamanho()));
    // Records are read by position from 0 until the file reports its end, so an empty file gives
    // an empty source list.
    for (qint64 n = 0;; ++n) {
        cartoes.Posiciona(n);
        if (cartoes.NoFim())
            break;
        cartoes.Le(F_Cartao->RegAtual);
        itens.push_back(TListaCartoes::CriaItem(TextoItem(F_Cartao->RegAtual)));
    }
    // The whole list is handed over in one call, so the view is refreshed once instead of once per
    // card.
    m_src->Carrega(std::move(itens));
    AtualizaBotoes();
    TCursor::Padrao();
}

// ---------------------------------------------------------------- moving items

TListaCartoes::TFaixas TF_Imprime::FaixasSelecionadas(QListView *lista) const
{
    TListaCartoes::TFaixas faixas;
    // Qt selections may hold overlapping or adjacent ranges in any order; they are sorted and
    // merged here.
    for (const QItemSelectionRange &faixa : lista->selectionModel()->selection())
        if (faixa.isValid())
            faixas.emplace_back(faixa.top(), faixa.bottom());
    std::sort(faixas.begin(), faixas.end());
    TListaCartoes::TFaixas unidas;
    for (const auto &faixa : faixas) {
        // Ranges that touch or overlap are joined, e.g. (2,4),(5,7),(9,9) become (2,7),(9,9).
        if (!unidas.empty() && faixa.first <= unidas.back().second + 1)
            unidas.back().second = std::max(unidas.back().second, faixa.second);
        else
            unidas.push_back(faixa);
    }
    return unidas;
}

int TF_Imprime::PrimeiroSelecionado(QListView *lista) const
{
    const auto faixas = FaixasSelecionadas(lista);
    return faixas.empty() ? -1 : faixas.front().first;
}

void TF_Imprime::Recebe(QListView *lista, TListaCartoes::TItens itens)
{
    TListaCartoes &modelo = Modelo(lista);
    // The selection and current row are taken before the add, as old row numbers for the map
    // Adiciona returns.
    const auto selecionadas = FaixasSelecionadas(lista);
    const int atual = lista->currentIndex().row();
    const std::vector<int> novaLinha = modelo.Adiciona(std::move(itens));
    // An empty row map leaves the selection and current row as they were.
    if (novaLinha.empty())
        return;
    // The list was rebuilt: its selection and current row move with their items.
    QItemSelection selecao;
    // Each old range is split where its items no longer stand on consecutive rows, e.g. old rows
    // 3..5 mapped to 3,4,7 select 3-4 and 7-7.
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

void TF_Imprime::MoveSelecionados(QListView *origem, QListView *destino)
{
    // Merged, sorted ranges give RetiraDeBaixoParaCima ranges that never overlap.
    const auto faixas = FaixasSelecionadas(origem);
    if (faixas.empty())
        return;
    Recebe(destino, Modelo(origem).RetiraDeBaixoParaCima(faixas));
}

void TF_Imprime::SelecionaItem(QListView *lista, int indice)
{
    lista->setFocus();
    const int total = Modelo(lista).Count();
    // -1 (nothing was selected) becomes row 0, and a row past the end becomes the last one; e.g. 8
    // rows left and index 9 gives row 7.
    if (indice == -1)
        indice = 0;
    else if (indice > total - 1)
        indice = total - 1;
    // On an empty list nothing is selected, but focus and buttons are still updated.
    if (total > 0)
        lista->selectionModel()->setCurrentIndex(Modelo(lista).index(indice), QItemSelectionModel::ClearAndSelect);
    AtualizaBotoes();
}

void TF_Imprime::AtualizaBotoes()
{
    // Moving right needs items in the source, moving left needs items in the destination.
    const bool temOrigem = m_src->Count() > 0;
    const bool temDestino = m_dst->Count() > 0;
    ButInclui->setEnabled(temOrigem);
    ButIncluiTudo->setEnabled(temOrigem);
    ButExclui->setEnabled(temDestino);
    ButExcluiTudo->setEnabled(temDestino);
}

void TF_Imprime::ButIncluiClick()
{
    // The first selected row is read before the move, which takes the selected items out; the item
    // that then stands at that row is selected next.
    const int a = PrimeiroSelecionado(SrcList);
    MoveSelecionados(SrcList, DstList);
    SelecionaItem(SrcList, a);
}

void TF_Imprime::ButExcluiClick()
{
    const int a = PrimeiroSelecionado(DstList);
    MoveSelecionados(DstList, SrcList);
    SelecionaItem(DstList, a);
}

void TF_Imprime::ButIncluiTudoClick()
{
    // The source is left empty, so SelecionaItem only focuses it and updates the buttons.
    Recebe(DstList, m_src->RetiraTodos());
    SelecionaItem(SrcList, 0);
}

void TF_Imprime::ExcAllBtnClick()
{
    Recebe(SrcList, m_dst->RetiraTodos());
    SelecionaItem(DstList, 0);
}

// ---------------------------------------------------------------- OK

void TF_Imprime::ButOkClick()
{
    TCursor::Ampulheta();
    // The work file is the card file's name with ".BAK".
    const QString nomeTrabalho = NomeTrabalho(F_Cartao->NomeArquivo, QStringLiteral(".BAK"));
    // A card file named like its own work file would be emptied by the create.
    if (MesmoArquivo(nomeTrabalho, F_Cartao->NomeArquivo))
        throw EInOutError::doErrno(EEXIST, nomeTrabalho);
    ArqImpressao.Vincula(nomeTrabalho);
    ArqImpressao.Cria();
    TArquivoRegistros &cartoes = F_Cartao->ArqCartoes;
    for (int i = 0; i < m_dst->Count(); ++i) {
        // The number inside the braces is used as the record position in the card file.
        cartoes.Posiciona(NumeroDoItem(m_dst->Texto(i)));
        cartoes.Le(F_Cartao->RegAtual);
        RegImpressao = F_Cartao->RegAtual;
        // Each card is written at the current end of the work file, so the file keeps the
        // destination list's order.
        ArqImpressao.Posiciona(ArqImpressao.Tamanho());
        ArqImpressao.Escreve(RegImpressao);
    }
    TCursor::Padrao();

    // The cursor is reset before the report runs, so the report dialog shows the normal cursor.
    try {
        TF_PrnCart relatorio(this);
        TDialogos::Atual().Executa(relatorio);
    } catch (...) {
        // The report has its own error handling; whatever else escapes must
        // not leave the chosen cards behind.
        ArqImpressao.FechaSemErro();
        QFile::remove(nomeTrabalho);
        // The original exception is rethrown after the work file is closed and removed.
        throw;
    }
    // Fecha reports a failing close, unlike FechaSemErro in the error path and the destructor.
    ArqImpressao.Fecha();
    ArqImpressao.Apaga();
}
