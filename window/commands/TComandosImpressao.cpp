// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/commands/TComandosImpressao.h"

#include "base/TNumeroTexto.h"
#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TEscolhaCartoes.h"
#include "print/TArquivoTrabalhoImpressao.h"
#include "print/TDispositivoLimitado.h"
#include "print/TDispositivoQt.h"
#include "print/TEstadoImpressora.h"
#include "print/TExigenciaPapel.h"
#include "print/TImpressora.h"
#include "print/TRelatorioCartoes.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "widgets/NomesObjetos.h"
#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/commands/LigaComando.h"
#include "window/commands/TListagemCartoes.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Set only by DefineSaida. When it is null, ContaPaginas and DesenhaPrevia draw on a direct Qt
// device built on the printer they are given.
TDispositivoImpressao *DispositivoDefinido = nullptr;
// Passed unchanged to every TRelatorioCartoes made here; set only by DefineSaida.
std::function<QDateTime()> RelogioDefinido;

// The preview records every page it shows as a picture, some 40 KB each:
// 500 pages keep it near 20 MB and a second or two however many cards
// are chosen.
constexpr std::int32_t LimitePadrao = 500;
// Changed only by DefineLimitePrevia, which puts LimitePadrao back for zero or a negative count.
std::int32_t LimitePrevia = LimitePadrao;

// The preview's print button prints as "Imprimir" does, through its
// confirmation and its spooler: Qt's own print is taken off it. Its page
// setup goes; the printer setup is the menu's.
void LigaBotoesPrevia(QPrintPreviewDialog &previa, const std::function<void()> &imprime)
{
    // The texts are looked up in Qt's own translation context, so the match follows the language
    // the preview's tool bar is shown in. The '&' is removed before comparing, so a mnemonic in
    // the translated text does not stop the match.
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString pagina = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (QAction *acao : previa.findChildren<QAction *>()) {
        const QString texto = acao->text().remove(u'&');
        if (texto == pagina) {
            acao->setVisible(false);
        } else if (texto == imprimir) {
            // Drops every connection from this action to the preview, so the preview's own print
            // no longer runs alongside the one connected next.
            QObject::disconnect(acao, nullptr, &previa, nullptr);
            acao->setObjectName(QStringLiteral("ImprimePrevia"));
            // The callback is copied into the lambda and the preview is captured by reference.
            // This holds because the action is the preview's child and goes with it.
            QObject::connect(acao, &QAction::triggered, &previa, [&previa, imprime] { Protege(&previa, imprime); });
        }
    }
}

// "Relatório de 12 cartões enviado para a impressora Escritório."
QString TextoImpresso(const TConfirmacaoRelatorio::TResumo &resumo)
{
    // Counts only the cards that will print: those chosen minus those the copy found deleted. For
    // example, 14 chosen with 2 deleted gives "12 cartões".
    return QStringLiteral("Relatório de %1 enviado para %2.")
        .arg(TNumeroTexto::Quantidade(resumo.Escolhidos - resumo.Excluidos, QStringLiteral("cartão"),
                                      QStringLiteral("cartões")),
             resumo.Destino);
}
} // namespace

TComandosImpressao::TComandosImpressao(TSessaoCartoes &sessao, QWidget *janela, QAction *imprimir,
                                       QAction *configurarImpressora)
    : QObject(janela), m_sessao(sessao), m_janela(janela)
{
    // Starts with imprimir's enabled state and follows every later change through enabledChanged,
    // so the two are never enabled apart.
    auto *visualizar = new QAction(QStringLiteral("&Visualizar Impressão"), janela);
    visualizar->setObjectName(QLatin1String(objeto::VisualizarImpressao));
    visualizar->setToolTip(QStringLiteral("Visualizar Impressão"));
    visualizar->setEnabled(imprimir->isEnabled());
    connect(imprimir, &QAction::enabledChanged, visualizar, &QAction::setEnabled);
    // Inserted right after imprimir in every menu that holds it. When imprimir is the menu's last
    // entry, insertAction gets null and appends.
    for (QObject *lugar : imprimir->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(lugar)) {
            const QList<QAction *> acoes = menu->actions();
            const qsizetype i = acoes.indexOf(imprimir);
            menu->insertAction(i + 1 < acoes.size() ? acoes[i + 1] : nullptr, visualizar);
        }
    }
    // Both menu items go through Escolhe and differ only by the TFim passed on to
    // ImprimeEscolhidos.
    LigaComando(imprimir, janela, [this] { Escolhe(TFim::Imprime); });
    LigaComando(visualizar, janela, [this] { Escolhe(TFim::Visualiza); });
    LigaComando(configurarImpressora, janela, [this] { ConfiguraImpressora(); });
}

void TComandosImpressao::DefineSaida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio)
{
    DispositivoDefinido = dispositivo;
    RelogioDefinido = std::move(relogio);
}

// "Mostrando as páginas 1 a 500 de 83.334; imprima para ter todas."; the
// total is left out when its count was stopped.
QString TComandosImpressao::AvisoPaginas(std::int32_t mostradas, std::optional<qint64> total)
{
    // Brazilian grouping whatever the system locale, so 83334 is written "83.334".
    const QLocale idioma(QLocale::Portuguese, QLocale::Brazil);
    QString texto = QStringLiteral("Mostrando as páginas 1 a %1").arg(idioma.toString(mostradas));
    // An empty total leaves out the " de N" part. For example, AvisoPaginas(500, std::nullopt)
    // gives "Mostrando as páginas 1 a 500; imprima para ter todas."
    if (total)
        texto += QStringLiteral(" de %1").arg(idioma.toString(*total));
    return texto + QStringLiteral("; imprima para ter todas.");
}

void TComandosImpressao::DefineLimitePrevia(std::int32_t paginas)
{
    LimitePrevia = paginas > 0 ? paginas : LimitePadrao;
}

void TComandosImpressao::Escolhe(TFim fim)
{
    // The shared printer's paper is checked first, before the card file is listed.
    TExigenciaPapel::Exige(TImpressora::Instancia().Printer().pageLayout());
    const QString titulo = fim == TFim::Imprime ? QStringLiteral("Imprime Cartões")
                                                : QStringLiteral("Visualizar Impressão");
    // Listed before the chooser is shown: a failure while listing ends the
    // command. The file is closed while the chooser waits for the user.
    auto itens = TListagemCartoes::Lista(m_sessao, m_janela);
    // An empty result ends the command with no chooser shown.
    if (!itens)
        return;
    // Taken before the list is moved into the chooser, because it reads the list texts.
    const std::vector<qint64> anteriores = EscolhaAnterior(*itens);
    TEscolhaCartoes escolha(
        {titulo, QStringLiteral("Cartões para Imprimir:")}, std::move(*itens),
        [this, fim](TEscolhaCartoes &e) { ImprimeEscolhidos(e, fim); }, m_janela);
    // Preselects the records kept from the last choice in the same file.
    escolha.Escolhe(anteriores);
    // ImprimeEscolhidos runs from the chooser's OK callback, inside this modal run.
    TDialogos::Atual().Executa(escolha);
}

void TComandosImpressao::ConfiguraImpressora()
{
    QPrinter &impressora = TImpressora::Instancia().Printer();
    TDialogos::Atual().ConfiguraImpressora(m_janela, impressora);
    TEstadoImpressora::Captura(impressora).Lembra();
}

std::vector<qint64> TComandosImpressao::EscolhaAnterior(const TListaCartoes::TItens &itens) const
{
    // A remembered record is kept only if it still exists in the list and the hash of its current
    // text equals the stored one. For example, record 7 stored with the hash of "Ana" is dropped
    // when the list now shows "Bia" at 7.
    std::vector<qint64> registros;
    // Records remembered for another path are never reused, so nothing is preselected.
    if (m_arquivoEscolhido != m_sessao.Caminho())
        return registros;
    // Listed in record order, one item per record.
    for (const auto &[registro, texto] : m_escolhidos)
        if (registro < qint64(itens.size()) && qHash(itens[size_t(registro)].Texto) == texto)
            registros.push_back(registro);
    return registros;
}

void TComandosImpressao::LembraEscolha(const TEscolhaCartoes &escolha)
{
    // The i-th text is taken as the list text of the i-th record, so Registros and Textos must
    // come in the same order and count.
    const std::vector<qint64> registros = escolha.Registros();
    const QStringList textos = escolha.Textos();
    m_arquivoEscolhido = m_sessao.Caminho();
    // Only the latest choice is kept; the previous one is replaced whole.
    m_escolhidos.clear();
    m_escolhidos.reserve(registros.size());
    for (size_t i = 0; i < registros.size(); ++i)
        m_escolhidos.emplace_back(registros[i], qHash(textos[qsizetype(i)]));
}

void TComandosImpressao::ImprimeEscolhidos(TEscolhaCartoes &escolha, TFim fim)
{
    // Remembered before the copy, so the choice survives a copy that is stopped or fails.
    LembraEscolha(escolha);
    TArquivoTrabalhoImpressao trabalho(m_sessao.Caminho());
    const std::vector<qint64> registros = escolha.Registros();
    {
        // The card file only while the chosen cards are copied: what follows
        // reads the copy.
        TTrabalhoArquivo cartoes(m_sessao, TSessaoCartoes::TAcesso::Leitura);
        TProgresso progresso(&escolha, QStringLiteral("Copiando os cartões escolhidos..."), true);
        // The copy reads each chosen record through the read access opened above. A stopped or
        // failed copy ends the command here, before any report.
        if (!trabalho.Copia([&cartoes](qint64 registro) { return cartoes.Le(registro); }, registros,
                            progresso.Relato()))
            return;
        cartoes.Conclui();
    }
    // The number chosen, the deleted cards the copy found, and the printer's destination that the
    // status line names.
    const TConfirmacaoRelatorio::TResumo resumo{qint64(registros.size()), trabalho.Excluidos(),
                                                TImpressora::Instancia().Destino()};
    // Both paths get the same summary, so the confirmation reached from the preview shows the same
    // counts as the one from "Imprimir".
    if (fim == TFim::Visualiza)
        Visualiza(escolha, trabalho, resumo);
    else
        Confirma(&escolha, trabalho, resumo);
    // Reached once the preview or confirmation closes, whatever the user did in them.
    trabalho.Remove();
}

bool TComandosImpressao::Confirma(QWidget *pai, TArquivoTrabalhoImpressao &trabalho,
                                  const TConfirmacaoRelatorio::TResumo &resumo)
{
    TConfirmacaoRelatorio confirmacao(
        resumo,
        [this, &trabalho, &resumo](TConfirmacaoRelatorio &dialogo) { ImprimeRelatorio(dialogo, trabalho, resumo); },
        pai);
    // ImprimeRelatorio runs inside this modal run. The result tells only whether the dialog was
    // accepted, not whether the print finished.
    return TDialogos::Atual().Executa(confirmacao) == QDialog::Accepted;
}

void TComandosImpressao::ImprimeRelatorio(TConfirmacaoRelatorio &confirmacao, TArquivoTrabalhoImpressao &trabalho,
                                          const TConfirmacaoRelatorio::TResumo &resumo)
{
    TImpressora::Instancia().Dispositivo().DefineArquivoCartoes(m_sessao.Caminho());
    // Reads the work-file copy, not the card file, and takes the test device and clock when
    // DefineSaida set them.
    TRelatorioCartoes relatorio(trabalho.Arquivo(), m_sessao.NomeArquivo(), DispositivoDefinido, RelogioDefinido);
    // Nothing reaches the printer or the file before the report ends, so
    // stopping midway leaves everything as it was.
    TProgresso progresso(&confirmacao, QStringLiteral("Imprimindo os cartões..."), true);
    // The status line changes only when the report finished; a stopped report leaves it as it was.
    if (relatorio.Imprime(progresso.Relato()))
        MostraEstado(m_janela, TextoImpresso(resumo));
}

void TComandosImpressao::Visualiza(TEscolhaCartoes &escolha, TArquivoTrabalhoImpressao &trabalho,
                                   const TConfirmacaoRelatorio::TResumo &resumo)
{
    QPrinter &impressora = TImpressora::Instancia().Printer();
    // Counted before the preview opens: stopping the count opens nothing.
    TContagem contagem = ContaPaginas(&escolha, impressora, trabalho);
    if (!contagem.Paginas)
        return;
    // Built on the shared printer itself, so orientation changes made in the preview land on it;
    // DesenhaPrevia checks for them.
    QPrintPreviewDialog previa(&impressora, &escolha);
    previa.setObjectName(QStringLiteral("VisualizacaoImpressao"));
    previa.setWindowTitle(QStringLiteral("Visualizar Impressão - %1").arg(m_sessao.NomeArquivo()));
    // Printed from the preview, the report is done: the preview closes.
    LigaBotoesPrevia(previa, [this, &previa, &trabalho, &resumo] {
        if (Confirma(&previa, trabalho, resumo))
            previa.accept();
    });
    // Owned by the preview and hidden until a drawing is cut short. It is placed above the pages
    // only when the layout is a QBoxLayout.
    auto *aviso = new QLabel(&previa);
    aviso->setObjectName(QStringLiteral("AvisoPaginas"));
    aviso->setContentsMargins(8, 4, 8, 4);
    aviso->hide();
    if (auto *caixa = qobject_cast<QBoxLayout *>(previa.layout()))
        caixa->insertWidget(0, aviso);
    // The count is captured by reference, so a recount made in one repaint is seen by the later
    // ones.
    connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
            [this, &previa, &trabalho, &contagem, aviso](QPrinter *folhas) {
                Protege(&previa, [&] { DesenhaPrevia(*folhas, trabalho, contagem, *aviso); });
            });
    // The preview emits paintRequested while it runs, so every drawing happens inside this call.
    TDialogos::Atual().Executa(previa);
}

TComandosImpressao::TContagem TComandosImpressao::ContaPaginas(QWidget *pai, QPrinter &impressora,
                                                               TArquivoTrabalhoImpressao &trabalho)
{
    // Always built, even when a test device takes its place, so the reference passed below has an
    // object to bind to.
    TDispositivoQt direto(impressora, TDispositivoQt::TModo::Direto);
    TDispositivoLimitado contador(DispositivoDefinido ? *DispositivoDefinido : direto, 0);
    TRelatorioCartoes relatorio(trabalho.Arquivo(), m_sessao.NomeArquivo(), &contador, RelogioDefinido);
    TProgresso progresso(pai, QStringLiteral("Paginando o relatório..."), true);
    // The paper is stored with the count, so DesenhaPrevia can tell when the preview has changed
    // it.
    TContagem contagem{impressora.pageLayout(), std::nullopt};
    // A stopped count returns with Paginas empty but Papel kept.
    if (relatorio.Imprime(progresso.Relato()))
        contagem.Paginas = contador.Paginas();
    return contagem;
}

void TComandosImpressao::DesenhaPrevia(QPrinter &impressora, TArquivoTrabalhoImpressao &trabalho, TContagem &contagem,
                                       QLabel &aviso)
{
    // The preview's own buttons may have turned the paper since the count.
    if (!(impressora.pageLayout() == contagem.Papel))
        contagem = ContaPaginas(aviso.window(), impressora, trabalho);
    // The same report and engine as printing, on the preview's pages.
    TDispositivoQt direto(impressora, TDispositivoQt::TModo::Direto);
    // The same device choice as in ContaPaginas, but capped at LimitePrevia pages.
    TDispositivoLimitado limitado(DispositivoDefinido ? *DispositivoDefinido : direto, LimitePrevia);
    // Becomes true only when the report ended within the cap, that is, with every page in the
    // preview.
    bool inteiro = false;
    {
        // Kept in its own block, so the report is destroyed before the capped device's pages are
        // read below.
        TRelatorioCartoes relatorio(trabalho.Arquivo(), m_sessao.NomeArquivo(), &limitado, RelogioDefinido);
        // Stopped once past the last page shown; the pages drawn stay.
        inteiro = relatorio.Imprime([&limitado](qint64, qint64) { return limitado.PageNumber() <= LimitePrevia; });
    }
    // A report that fits sets the total from the pages drawn. This also fills a total lost to a
    // stopped recount.
    if (inteiro)
        contagem.Paginas = limitado.Paginas();
    // With the limit at 500 on an 83,334-page report, the check fails once page 501 begins. The
    // min then gives 500, and the total comes from the count.
    aviso.setText(AvisoPaginas(std::min(limitado.Paginas(), LimitePrevia), contagem.Paginas));
    // The notice shows only when the report was cut short.
    aviso.setVisible(!inteiro);
}
