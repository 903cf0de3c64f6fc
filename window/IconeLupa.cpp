// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/IconeLupa.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
// Drawn in a 19 by 19 unit box.
const char LupaSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="19" height="19" viewBox="0 0 19 19">
  <circle cx="7.5" cy="7.5" r="5" fill="#dce8fb" stroke="#173a78" stroke-width="1.6"/>
  <path d="M5 6 A3 3 0 0 1 8 4" fill="none" stroke="#ffffff" stroke-width="1"/>
  <path d="M11.2 11.2 L17 17" stroke="#2f5fb3" stroke-width="3" stroke-linecap="round"/>
</svg>)";
} // namespace

QIcon IconeLupa()
{
    // fromRawData does not copy: it points at the static array, which outlives the renderer. The
    // minus one drops the terminating NUL.
    QSvgRenderer desenho(QByteArray::fromRawData(LupaSvg, sizeof LupaSvg - 1));
    QIcon icone;
    // Rendered at 19 and 38 pixels into one icon. With no target rectangle, render scales the
    // drawing to fill each pixmap.
    for (const int lado : {19, 38}) {
        QPixmap imagem(lado, lado);
        // A new QPixmap has undefined contents, so it is cleared to transparent before painting.
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        desenho.render(&pintor);
        pintor.end();
        icone.addPixmap(imagem);
    }
    return icone;
}
