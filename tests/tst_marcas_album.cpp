// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TSessaoCartoes.h"
#include "support/Apoio.h"
#include "support/Contraste.h"
#include "support/TesteJanela.h"
#include "window/TLinhaEstado.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

bool NomeRiscado(QPlainTextEdit *memo)
{
    QTextCursor cursor(memo->document()->firstBlock());
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().fontStrikeOut();
}

QColor Canto(QWidget *memo)
{
    return memo->grab().toImage().pixelColor(0, 0);
}

} // namespace

// What tells cards apart besides colour, and a status line that shows all
// it says.
class TstMarcasAlbum : public QObject
{
    Q_OBJECT

private slots:
    void excluidoESelecao_data();
    void excluidoESelecao();
    void linhaDeEstadoInteira();
};

void TstMarcasAlbum::excluidoESelecao_data()
{
    QTest::addColumn<QString>("estilo");
    QTest::newRow("default") << QString();
    for (const QString &estilo : QStyleFactory::keys())
        if (estilo.compare(QStringLiteral("Adwaita-Dark"), Qt::CaseInsensitive) == 0)
            QTest::newRow("Adwaita-Dark") << estilo;
}

// A deleted card's name is struck through, an active one's is not; the
// selected slot's border stands out from a card's paper (3:1 at least), in
// the default style and in a dark one.
void TstMarcasAlbum::excluidoESelecao()
{
    QFETCH(QString, estilo);
    QStyle *antes = QApplication::style();
    const QString nomeAntes = antes->name();
    if (!estilo.isEmpty())
        QApplication::setStyle(estilo);
    const auto volta = qScopeGuard([&] { QApplication::setStyle(nomeAntes); });

    apoio_comum::JanelaComArquivo a;
    a.Abre({apoio_comum::CartaoSimples(0, QStringLiteral("Ana")),
            apoio_comum::CartaoSimples(1, QStringLiteral("Bia"), 1)});
    QVERIFY(!NomeRiscado(teste_janela::Slot(a.janela, 1)));
    QVERIFY(NomeRiscado(teste_janela::Slot(a.janela, 2)));

    QCOMPARE(teste_janela::SlotSelecionado(a.janela), 1);
    const QColor borda = Canto(teste_janela::Slot(a.janela, 1));
    const QColor papel = Canto(teste_janela::Slot(a.janela, 2));
    QVERIFY2(Contraste(borda, papel) >= 3.0, qPrintable(borda.name() + QStringLiteral(" / ") + papel.name()));
}

// The longest message the find command gives (a 30-character text found
// on a deleted card after going round) fits the status line whole.
void TstMarcasAlbum::linhaDeEstadoInteira()
{
    apoio_comum::JanelaComArquivo a;
    a.Abre({apoio_comum::CartaoSimples(0, QStringLiteral("Ana"))});
    auto *estado = teste_janela::Widget<TLinhaEstado>(a.janela, "Estado");
    QVERIFY(estado);
    const QString longa = QStringLiteral("\"%1\" encontrado num cartão excluído. A busca passou do início do arquivo "
                                         "e recomeçou do fim.")
                              .arg(QString(30, u'W'));
    estado->showMessage(longa);
    const QRect area = estado->AreaTexto();
    const QRect ocupado = estado->fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, longa);
    QVERIFY2(ocupado.height() <= area.height() && ocupado.width() <= area.width(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(ocupado.width())
                            .arg(ocupado.height())
                            .arg(area.width())
                            .arg(area.height())));
    QVERIFY(estado->geometry().bottom() <= a.janela.rect().bottom());
    QCOMPARE(estado->accessibleDescription(), longa);
}

QTEST_MAIN(TstMarcasAlbum)
#include "tst_marcas_album.moc"
