// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: renders the program's SVG icon to the PNG sizes of the
// hicolor icon theme with Qt's own SVG renderer, so the PNGs always match
// the SVG and the window's icon.
// Usage: cartoes_gera_icones <svg> <hicolor folder> <icon name> <size>...

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::fputs("uso: cartoes_gera_icones <svg> <pasta hicolor> <nome> <tamanho>...\n", stderr);
        return 2;
    }
    // Drawing into an image needs no application object, and so no display.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    QSvgRenderer svg(argumentos.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "SVG inválido: %s\n", qPrintable(argumentos.at(1)));
        return 1;
    }
    const QDir hicolor(argumentos.at(2));
    const QString nome = argumentos.at(3);
    for (const QString &texto : argumentos.mid(4)) {
        const int lado = texto.toInt();
        const QString pasta = QStringLiteral("%1x%1/apps").arg(lado);
        QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        {
            QPainter pintor(&imagem);
            pintor.setRenderHint(QPainter::Antialiasing);
            svg.render(&pintor);
        }
        if (lado <= 0 || !hicolor.mkpath(pasta) || !imagem.save(hicolor.filePath(pasta + u'/' + nome + ".png"))) {
            std::fprintf(stderr, "não foi possível gravar o ícone de %s pixels\n", qPrintable(texto));
            return 1;
        }
    }
    return 0;
}
