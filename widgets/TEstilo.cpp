#include "widgets/TEstilo.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QFont TEstilo::Fonte(int pixels)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(pixels);
    return fonte;
}

void TEstilo::FundoClaro(QWidget *formulario)
{
    // The light roles of Qt's own light palette over what the form has: its
    // navy and maroon stay, and so do the buttons, which the desktop's style
    // paints with its own colours and text.
    const QPalette clara(QColor(239, 239, 239), QColor(239, 239, 239));
    QPalette paleta = formulario->palette();
    const QPalette::ColorRole papeis[] = {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                          QPalette::Text, QPalette::AlternateBase, QPalette::Light,
                                          QPalette::Midlight, QPalette::Mid, QPalette::Dark,
                                          QPalette::Shadow, QPalette::BrightText};
    const quint64 proprios = paleta.resolveMask();
    for (const QPalette::ColorRole papel : papeis) {
        if (proprios & (quint64(1) << papel))
            continue; // set by the form itself
        for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            paleta.setBrush(grupo, papel, clara.brush(grupo, papel));
    }
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    paleta.setColor(QPalette::ToolTipText, Qt::black);
    paleta.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    formulario->setPalette(paleta);
    formulario->setAutoFillBackground(true);
}

void TEstilo::Colore(QWidget *controle, const QColor &cor, QPalette::ColorRole papel)
{
    QPalette paleta = controle->palette();
    paleta.setColor(papel, cor);
    controle->setPalette(paleta);
}

void TEstilo::CentraNaTela(QWidget *formulario)
{
    if (const QScreen *tela = formulario->screen())
        formulario->move(tela->availableGeometry().center() - formulario->rect().center());
}

QLabel *TEstilo::RotuloColorido(QWidget *pai, const char *nome, const QString &texto, QRect lugar, const QColor &cor,
                                bool negrito)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(QLatin1String(nome));
    QFont fonte = label->font();
    fonte.setBold(negrito);
    label->setFont(fonte);
    Colore(label, cor);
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
