// SPDX-License-Identifier: GPL-3.0-or-later
// Every text that the program shows in colour can be read: each dialog of
// the program and the main window, under the default style and under a
// dark one (Adwaita-Dark), have every label, option, button, field and list
// item at a contrast of at least 4.5:1 with the ground it is painted on.

#include "dialogs/TCaixaSobre.h"
#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TDialogoElimina.h"
#include "dialogs/TDialogoExporta.h"
#include "dialogs/TDialogoIrPagina.h"
#include "dialogs/TDialogoLocaliza.h"
#include "dialogs/TDialogoOrganiza.h"
#include "dialogs/TDialogoResumoImportacao.h"
#include "dialogs/TEditorCartao.h"
#include "dialogs/TEscolhaCartoes.h"
#include "exchange/TResumoImportacao.h"
#include "session/TSessaoCartoes.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"
#include "support/ApoioCartoes.h"
#include "support/Contraste.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "window/TJanelaAlbum.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

constexpr double Minimo = 4.5;

// The colour a widget's ground shows: its own when it paints it, else that
// of the nearest parent that does.
QColor Fundo(const QWidget *w)
{
    // A window always ends the walk, so a label inside a group box without its own fill is
    // measured against the dialog's background.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Active, p->backgroundRole());
    return w->palette().color(QPalette::Active, QPalette::Window);
}

QString Nome(const QWidget *w)
{
    // Forms and widgets without an object name are reported by class name in the failure text.
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// Every text of `raiz` below the minimum, as "where: text colour on ground
// (ratio)"; `conferidos` counts the texts looked at.
QStringList Ilegiveis(QWidget &raiz, int &conferidos)
{
    QStringList falhas;
    const auto confere = [&](const QWidget *w, const QString &texto, const QColor &cor, const QColor &fundo) {
        // Blank texts are neither measured nor counted.
        if (texto.trimmed().isEmpty())
            return;
        ++conferidos;
        const double razao = Contraste(cor, fundo);
        // Each failure names the form and widget, the first 30 characters of the text, both
        // colours and the ratio to two decimals.
        if (razao < Minimo)
            falhas << QStringLiteral("%1/%2 \"%3\": %4 on %5 (%6:1)")
                          .arg(Nome(&raiz), Nome(w), texto.left(30), cor.name(), fundo.name())
                          .arg(razao, 0, 'f', 2);
    };
    QList<QWidget *> widgets = raiz.findChildren<QWidget *>();
    // The form itself is checked too, alongside its descendants.
    widgets.prepend(&raiz);
    for (const QWidget *w : std::as_const(widgets)) {
        // Hidden widgets are skipped, and so are disabled ones, since only the Active colour group
        // is read.
        if (!w->isVisibleTo(&raiz) || !w->isEnabled())
            continue;
        const QPalette &p = w->palette();
        if (const auto *rotulo = qobject_cast<const QLabel *>(w)) {
            confere(w, rotulo->text(), p.color(QPalette::Active, rotulo->foregroundRole()), Fundo(w));
        } else if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w)) {
            const auto *opcao = static_cast<const QAbstractButton *>(w);
            confere(w, opcao->text(), p.color(QPalette::Active, QPalette::WindowText), Fundo(w));
        } else if (const auto *botao = qobject_cast<const QAbstractButton *>(w)) {
            // Other buttons draw their text on their own Button colour.
            confere(w, botao->text(), p.color(QPalette::Active, QPalette::ButtonText),
                    p.color(QPalette::Active, QPalette::Button));
        } else if (const auto *campo = qobject_cast<const QLineEdit *>(w)) {
            confere(w, campo->text().isEmpty() ? QStringLiteral("x") : campo->text(),
                    p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base));
        } else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w)) {
            confere(w, memo->toPlainText(), p.color(QPalette::Active, QPalette::Text),
                    p.color(QPalette::Active, QPalette::Base));
        } else if (const auto *lista = qobject_cast<const QListView *>(w)) {
            const QAbstractItemModel *modelo = lista->model();
            for (int i = 0; modelo && i < modelo->rowCount(); ++i) {
                const QModelIndex indice = modelo->index(i, 0);
                // A row's own foreground colour, when the model sets one, overrides the palette's
                // Text, as for items marked by the program.
                const QVariant cor = indice.data(Qt::ForegroundRole);
                confere(w, indice.data().toString(),
                        cor.isValid() ? cor.value<QColor>() : p.color(QPalette::Active, QPalette::Text),
                        p.color(QPalette::Active, QPalette::Base));
            }
        }
    }
    return falhas;
}

} // namespace

class TstContrasteCores : public QObject
{
    Q_OBJECT

private slots:
    // Puts Fusion back after the last row, so that the dark style does not remain set.
    void cleanupTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void todosOsDialogos_data();
    void todosOsDialogos();
};

void TstContrasteCores::todosOsDialogos_data()
{
    QTest::addColumn<QString>("estilo");
    QTest::newRow("padrão") << "Fusion";
    QTest::newRow("escuro") << "Adwaita-Dark";
}

void TstContrasteCores::todosOsDialogos()
{
    QFETCH(QString, estilo);
    // QStyleFactory::create returns null for a style it does not know, which the next check
    // reports.
    QStyle *novo = QStyleFactory::create(estilo);
    QVERIFY2(novo,
             qPrintable(estilo + QStringLiteral(" is missing: install adwaita-qt6 (scripts/instala-dependencias.sh)")));
    QApplication::setStyle(novo);
    // The style's own palette, as a desktop in that theme gives it.
    QApplication::setPalette(novo->standardPalette());
    if (estilo == QLatin1String("Adwaita-Dark"))
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);

    TDialogosTeste *d = nullptr;
    // d receives the test double, and guarda is held for the rest of the function.
    const auto guarda = TDialogosTeste::Instala(d);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CARTOES.TXT"));
    // Three cards give the window's slots and the choice list texts to measure.
    QVERIFY(apoio_comum::GravaCartoes(caminho, {apoio_comum::CartaoSimples(0, QStringLiteral("Ana Lima")),
                                                apoio_comum::CartaoSimples(1, QStringLiteral("Rui Prado"), 1),
                                                apoio_comum::CartaoSimples(2, QString())}));
    TSessaoCartoes sessao;

    TResumoImportacao resumo;
    // Gives the import summary dialog non-zero counts and names to show.
    resumo.Cartoes = 3;
    resumo.Cortados.Conta(QStringLiteral("Um nome longo demais para caber no cartão"));
    resumo.Duplicatas.Conta(QStringLiteral("Ana Lima"));

    // Each form is built by a factory, which runs inside the loop after the style has been set.
    // Each one therefore starts fresh and takes the current palette.
    const std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> formularios{
        {"janela",
         [&] {
             // Over the card file, so that its slots and page label show.
             auto janela = std::make_unique<TJanelaAlbum>(sessao);
             janela->show();
             // The queued path answers the file dialog that the open action asks the double for.
             d->arquivosEscolhidos.enqueue(caminho);
             teste_janela::Aciona(*janela, "AbrirArquivo");
             return janela;
         }},
        {"editor", [&] { return std::make_unique<TEditorCartao>(nullptr); }},
        {"localiza", [] { return std::make_unique<TDialogoLocaliza>(nullptr, QStringLiteral("Ana")); }},
        {"ir para página", [] { return std::make_unique<TDialogoIrPagina>(nullptr, 5, 2); }},
        {"organiza", [&] { return std::make_unique<TDialogoOrganiza>(); }},
        {"elimina", [&] { return std::make_unique<TDialogoElimina>(4); }},
        {"exporta", [] { return std::make_unique<TDialogoExporta>(); }},
        {"resumo da importação",
         [&] { return std::make_unique<TDialogoResumoImportacao>(resumo, QStringLiteral("contatos.vcf")); }},
        {"escolha",
         [&] {
             TListaCartoes::TItens itens;
             const QList<TCartao> cartoes = apoio_comum::LeCartoes(caminho);
             // Items carry the removed flag from the file, so removed cards appear in the list as
             // the program shows them.
             for (qsizetype n = 0; n < cartoes.size(); ++n)
                 itens.push_back(TListaCartoes::CriaItem(TEscolhaCartoes::TextoItem(cartoes.at(n)), n,
                                                         cartoes.at(n).EstaExcluido()));
             return std::make_unique<TEscolhaCartoes>(
                 TEscolhaCartoes::TTextos{QStringLiteral("Imprime Cartões"), QStringLiteral("Cartões para Imprimir:")},
                 std::move(itens));
         }},
        {"confirmação",
         [] {
             return std::make_unique<TConfirmacaoRelatorio>(
                 TConfirmacaoRelatorio::TResumo{3, 1, QStringLiteral("a impressora Fila")},
                 TConfirmacaoRelatorio::TAcaoOk{});
         }},
        {"sobre",
         [] {
             return std::make_unique<TCaixaSobre>(TCaixaSobre::TTextos{QStringLiteral("Cartões"), QStringLiteral("1.0"),
                                                                       QLatin1String(objeto::DireitosAutorais),
                                                                       QStringLiteral("Comentário 1"),
                                                                       QStringLiteral("Comentário 2")},
                                                  TSistema::Maquina({QDir::homePath()}));
         }},
    };
    QStringList falhas;
    for (const auto &[nome, cria] : formularios) {
        std::unique_ptr<QWidget> formulario = cria();
        formulario->show();
        // Lets the show and style polish take effect before the palettes are read.
        QCoreApplication::processEvents();
        int conferidos = 0;
        falhas << Ilegiveis(*formulario, conferidos);
        // Requires at least two texts, so a form whose widgets were not found fails instead of
        // passing with nothing measured.
        QVERIFY2(conferidos >= 2, nome); // the form's texts were found
        // The window must have opened its file; the editor, shown with no
        // command running, finds none to read, which is no concern here.
        if (formulario->inherits("TJanelaAlbum"))
            QVERIFY2(d->Erros().isEmpty(), qPrintable(d->Erros().join(u' ')));
        // Clears the recorded messages, so one form's messages do not reach the next form's check.
        d->mensagens.clear();
        formulario->close();
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
}

QTEST_MAIN(TstContrasteCores)
#include "tst_contraste_cores.moc"
