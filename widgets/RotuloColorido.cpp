#include "widgets/RotuloColorido.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

QLabel *CriaRotuloColorido(QWidget *pai, const char *nome, const QString &texto, QRect lugar, const QColor &cor,
                           bool negrito)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    QFont fonte = label->font();
    fonte.setBold(negrito);
    label->setFont(fonte);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, cor);
    label->setPalette(paleta);
    // The fonts here are wider than those the sizes were chosen for; a
    // caption is never cut.
    if (!label->wordWrap()) {
        const QFontMetrics medida(fonte);
        lugar.setWidth(std::max(lugar.width(), medida.horizontalAdvance(texto) + 2));
        lugar.setHeight(std::max(lugar.height(), medida.height()));
    }
    label->setGeometry(lugar);
    return label;
}
