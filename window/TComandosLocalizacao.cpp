/*
 * Adds the find and go-to-page commands to the album window: four "Cartão" menu items, a tool bar
 * button that triggers Localizar, and a status line. Every item runs through Liga, which skips
 * disabled items and wraps the handler in Protege. The window's ArquivoAbertoMudou signal enables
 * or disables them. A search keeps its text in m_texto, starts next to the selected card, runs
 * under a cancellable TProgresso, and then either shows the card with a status message or reports
 * that nothing matched. Go to page opens the card file only for the length of the dialog.
 */
#include "window/TComandosLocalizacao.h"

#include "widgets/Protege.h"
#include "widgets/TDialogos.h"
#include "widgets/TProgresso.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TDialogoIrPagina.h"
#include "dialogs/TDialogoLocaliza.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>
#include <exception>

namespace {
// Used as both the button's tool tip and its accessible name.
const QString DicaLocalizar = QStringLiteral("Localiza um cartão por qualquer campo (Ctrl+L; F3 próximo, Shift+F3 anterior)");

// A magnifying glass in the colours of the other tool bar glyphs.
const char LupaSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="19" height="19" viewBox="0 0 19 19">
  <circle cx="7.5" cy="7.5" r="5" fill="#dce8fb" stroke="#173a78" stroke-width="1.6"/>
  <path d="M5 6 A3 3 0 0 1 8 4" fill="none" stroke="#ffffff" stroke-width="1"/>
  <path d="M11.2 11.2 L17 17" stroke="#2f5fb3" stroke-width="3" stroke-linecap="round"/>
</svg>)";

// Has internal linkage: it renders the SVG above at 19 and 38 pixels into one icon.
QIcon IconeLupa()
{
    QSvgRenderer desenho(QByteArray::fromRawData(LupaSvg, sizeof LupaSvg - 1));
    QIcon icone;
    for (const int lado : {19, 38}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        desenho.render(&pintor);
        pintor.end();
        icone.addPixmap(imagem);
    }
    return icone;
}
} // namespace

// Menu, button and status line are created first, because HabilitaArquivoAberto touches all of
// them.
TComandosLocalizacao::TComandosLocalizacao(TJanelaAlbum &janela) : QObject(&janela), m_janela(janela)
{
    setObjectName(QStringLiteral("ComandosLocalizacao"));
    CriaMenu();
    CriaBotao();
    CriaLinhaDeEstado();
    HabilitaArquivoAberto(false);
    connect(&janela, &TJanelaAlbum::ArquivoAbertoMudou, this, &TComandosLocalizacao::HabilitaArquivoAberto);
    // The fold table takes ICU some milliseconds: made once the window is
    // up, not in the first search. Should ICU fail, the search reports it.
    QTimer::singleShot(0, this, [] {
        try {
            TDobraPrimaria::Instancia();
        } catch (const std::exception &) {
        }
    });
}

void TComandosLocalizacao::CriaMenu()
{
    QMenu *menu = m_janela.Cartao;
    const auto item = [menu](const char *nome, const QString &texto, const QKeySequence &atalho) {
        QAction *acao = menu->addAction(texto);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(atalho);
        // The tool tip is the item text without its accelerator mark: "&Localizar..." becomes
        // "Localizar...".
        acao->setToolTip(acao->text().remove(u'&'));
        return acao;
    };
    menu->addSeparator();
    Localizar = item("Localizar", QStringLiteral("&Localizar..."), QKeySequence(QStringLiteral("Ctrl+L")));
    LocalizarProximo = item("LocalizarProximo", QStringLiteral("Localizar &Próximo"), QKeySequence(Qt::Key_F3));
    LocalizarAnterior = item("LocalizarAnterior", QStringLiteral("Localizar An&terior"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F3));
    IrParaPagina = item("IrParaPagina", QStringLiteral("&Ir para Página..."), QKeySequence(QStringLiteral("Ctrl+G")));
    Liga(Localizar, &TComandosLocalizacao::LocalizarClick);
    Liga(LocalizarProximo, &TComandosLocalizacao::LocalizarProximoClick);
    Liga(LocalizarAnterior, &TComandosLocalizacao::LocalizarAnteriorClick);
    Liga(IrParaPagina, &TComandosLocalizacao::IrParaPaginaClick);
}

void TComandosLocalizacao::CriaBotao()
{
    ButLocalizar = new QToolButton(m_janela.PainelFerramentas);
    ButLocalizar->setObjectName(QStringLiteral("ButLocalizar"));
    ButLocalizar->setIcon(IconeLupa());
    ButLocalizar->setIconSize(QSize(19, 19));
    ButLocalizar->setFixedSize(25, 25);
    ButLocalizar->setAutoRaise(true);
    ButLocalizar->setFocusPolicy(Qt::NoFocus);
    ButLocalizar->setToolTip(DicaLocalizar);
    ButLocalizar->setAccessibleName(DicaLocalizar);
    // Right of the page label, clear of the album's own buttons.
    if (auto *linha = qobject_cast<QHBoxLayout *>(m_janela.PainelFerramentas->layout())) {
        // If Bevel1 is not in the layout, indexOf gives -1. The spacing then goes to index 0 and
        // the button to index 1.
        const int depoisDaPagina = linha->indexOf(m_janela.Bevel1) + 1;
        linha->insertSpacing(depoisDaPagina, 12);
        linha->insertWidget(depoisDaPagina + 1, ButLocalizar);
    }
    // Triggering the action, rather than calling the handler, keeps the enabled check and Protege
    // from Liga.
    connect(ButLocalizar, &QToolButton::clicked, this, [this] { Localizar->trigger(); });
}

void TComandosLocalizacao::CriaLinhaDeEstado()
{
    // Below the album, which keeps its size: the window grows by the line.
    Estado = m_janela.statusBar();
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setSizeGripEnabled(false);
    Estado->setAccessibleName(QStringLiteral("Linha de estado"));
    // Fixes the size with the height grown by the status bar's hint: 400 plus a 20 pixel line
    // gives 420.
    m_janela.setFixedSize(m_janela.width(), m_janela.height() + Estado->sizeHint().height());
}

void TComandosLocalizacao::Liga(QAction *acao, void (TComandosLocalizacao::*manipulador)())
{
    connect(acao, &QAction::triggered, this, [this, acao, manipulador] {
        // A disabled item does nothing. Any exception from the handler goes to Protege with the
        // window as parent.
        if (!acao->isEnabled())
            return;
        Protege(&m_janela, [this, manipulador] { (this->*manipulador)(); });
    });
}

void TComandosLocalizacao::HabilitaArquivoAberto(bool aberto)
{
    for (QAction *acao : {Localizar, LocalizarProximo, LocalizarAnterior, IrParaPagina})
        acao->setEnabled(aberto);
    ButLocalizar->setEnabled(aberto);
    // Clears the last search report when a file opens or closes.
    Estado->clearMessage();
}

void TComandosLocalizacao::LocalizarClick()
{
    TDialogoLocaliza dialogo(&m_janela, m_texto);
    // Cancelling, or accepting an empty text, leaves the previous m_texto and skips the search.
    if (TDialogos::Atual().Executa(dialogo) != QDialog::Accepted || dialogo.Texto().isEmpty())
        return;
    m_texto = dialogo.Texto();
    Procura(Sentido::Adiante);
}

void TComandosLocalizacao::LocalizarProximoClick()
{
    // With no text yet, F3 and Shift+F3 ask for one first. That search always runs forward.
    if (m_texto.isEmpty())
        LocalizarClick();
    else
        Procura(Sentido::Adiante);
}

void TComandosLocalizacao::LocalizarAnteriorClick()
{
    if (m_texto.isEmpty())
        LocalizarClick();
    else
        Procura(Sentido::Atras);
}

qint64 TComandosLocalizacao::Inicio(Sentido sentido) const
{
    const int slot = m_janela.CartaoAtual;
    // A selection outside slots 1 to 6 gives -1, meaning no selected card. Otherwise the record
    // number is read from that slot's label.
    const qint64 registro = slot >= 1 && slot <= 6 ? m_janela.Pos[size_t(slot - 1)]->text().toLongLong() : -1;
    // Six cards per page, and page 1 starts at record 0. On page 3 with no selection, forward
    // starts at 12 and backward at 17. With record 14 selected, forward starts at 15 and backward
    // at 13.
    const qint64 primeiroDaPagina = (qint64(m_janela.PagAtual) - 1) * 6;
    if (sentido == Sentido::Adiante)
        return registro >= 0 ? registro + 1 : primeiroDaPagina;
    return registro >= 0 ? registro - 1 : primeiroDaPagina + 5;
}

void TComandosLocalizacao::Procura(Sentido sentido)
{
    // The previous report goes before the new search starts.
    Estado->clearMessage();
    const TLocalizadorCartoes localizador(m_texto);
    TResultadoLocalizacao resultado;
    {
        TProgresso progresso(&m_janela, QStringLiteral("Localizando \"%1\"...").arg(m_texto), true);
        resultado = localizador.Localiza(m_janela.NomeArquivo, Inicio(sentido), sentido, progresso.Relato());
    }
    // A stop is checked first, so an interrupted search never shows the "not found" box.
    if (resultado.cancelado) {
        Estado->showMessage(QStringLiteral("Localização interrompida."));
        return;
    }
    if (!resultado.Achou()) {
        TDialogos::Atual().Informacao(&m_janela, QStringLiteral("Nenhum cartão contém \"%1\".").arg(m_texto));
        return;
    }
    m_janela.MostraCartao(resultado.registro);
    Estado->showMessage(Relato(m_texto, resultado, sentido));
}

QString TComandosLocalizacao::Relato(const QString &texto, const TResultadoLocalizacao &resultado, Sentido sentido)
{
    // A match found forward after wrapping reads: the found message, then the sentence about
    // passing the end of the file and restarting from the start.
    QString relato = resultado.excluido ? QStringLiteral("\"%1\" encontrado num cartão excluído.").arg(texto)
                                        : QStringLiteral("\"%1\" encontrado.").arg(texto);
    if (resultado.deuVolta)
        relato += sentido == Sentido::Adiante
                      ? QStringLiteral(" A busca passou do fim do arquivo e recomeçou do início.")
                      : QStringLiteral(" A busca passou do início do arquivo e recomeçou do fim.");
    return relato;
}

void TComandosLocalizacao::IrParaPaginaClick()
{
    // The file is opened to read its size, and closed again below after the dialog, whether it was
    // accepted or not.
    m_janela.AbreCartoes();
    // Page count is the extra pages plus the first one. The cast to int is made for the dialog.
    const qint64 total = TJanelaAlbum::PaginasExtra(m_janela.ArqCartoes.Tamanho()) + 1;
    TDialogoIrPagina dialogo(&m_janela, int(total), m_janela.PagAtual);
    if (TDialogos::Atual().Executa(dialogo) == QDialog::Accepted) {
        m_janela.PagAtual = dialogo.Pagina();
        m_janela.CarregaPagina();
    }
    m_janela.ArqCartoes.Fecha();
}
