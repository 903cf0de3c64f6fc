// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TTextoSlot.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {
// The raised border of the selected slot, the document margin on both sides
// and room for the text cursor.
int LarguraUtil(const QPlainTextEdit *memo)
{
    // Example: a slot 182 pixels wide, with Borda 2 and a document margin of 2, leaves 182 - 4 - 4
    // - 2 = 172 pixels for a line. The border is taken off for every slot, selected or not, so
    // moving the selection never changes where a line is cut.
    return memo->width() - 2 * TTextoSlot::Borda - 2 * int(memo->document()->documentMargin()) - 2;
}
} // namespace

QString TTextoSlot::LinhaVisivel(const QString &campo)
{
    QString linha = campo;
    // Only Other_Control characters, which include tab and line feed, become spaces, one for one,
    // so each field stays exactly one shown line.
    for (QChar &c : linha)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return linha;
}

void TTextoSlot::Mostra(QPlainTextEdit *memo, const QStringList &campos, bool excluido)
{
    const QFontMetrics metrica(memo->font());
    const int largura = LarguraUtil(memo);
    QStringList inteiras, visiveis;
    bool cortado = false;
    for (const QString &campo : campos) {
        const QString linha = LinhaVisivel(campo);
        // elidedText gives the line back unchanged when it fits, so comparing the two tells
        // whether this field was cut.
        const QString visivel = metrica.elidedText(linha, Qt::ElideRight, largura);
        cortado = cortado || visivel != linha;
        inteiras << linha;
        visiveis << visivel;
    }
    memo->setPlainText(visiveis.join(u'\n'));
    if (excluido) {
        // A cursor made on the document starts at position 0, so moving to the end of the block
        // with the anchor kept selects the whole first field.
        QTextCursor nome(memo->document());
        nome.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat riscado;
        riscado.setFontStrikeOut(true);
        nome.mergeCharFormat(riscado);
    }
    // The tip is cleared when nothing is cut, so a card that now fits loses the tip left by a
    // narrower layout.
    memo->setToolTip(cortado ? inteiras.join(u'\n') : QString());
    QStringList descricao;
    // Colour alone does not reach a screen reader.
    if (excluido)
        descricao << QStringLiteral("Cartão excluído");
    if (cortado)
        descricao << inteiras.join(QStringLiteral(", "));
    // Example: a deleted, cut card reads "Cartão excluído: field1, field2"; a deleted card that
    // fits reads only "Cartão excluído".
    memo->setAccessibleDescription(descricao.join(QStringLiteral(": ")));
}

void TTextoSlot::Limpa(QPlainTextEdit *memo)
{
    memo->clear();
    memo->setToolTip(QString());
    memo->setAccessibleDescription(QString());
}
