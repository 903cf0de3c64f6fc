// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TEstilo.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr double ContrasteMinimo = 4.5;

double Luminancia(const QColor &cor)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(cor.redF()) + 0.7152 * linear(cor.greenF()) + 0.0722 * linear(cor.blueF());
}

double Contraste(const QColor &a, const QColor &b)
{
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Keeps the colours TEstilo::Colore gave a control readable whenever its
// palette changes (a parent's palette set later, a style with a dark one).
class TCoresLegiveis : public QObject
{
public:
    explicit TCoresLegiveis(QWidget *controle) : QObject(controle), m_controle(controle)
    {
        controle->installEventFilter(this);
    }

    static TCoresLegiveis &De(QWidget *controle)
    {
        for (QObject *filho : controle->children())
            if (auto *cores = dynamic_cast<TCoresLegiveis *>(filho))
                return *cores;
        return *new TCoresLegiveis(controle); // owned by the control
    }

    void Define(QPalette::ColorRole papel, const QColor &cor, bool desativado)
    {
        m_cores[papel] = {cor, desativado};
        Aplica();
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_controle && evento->type() == QEvent::PaletteChange && !m_aplicando)
            Aplica();
        return false;
    }

private:
    void Aplica()
    {
        QPalette paleta = m_controle->palette();
        bool mudou = false;
        for (const auto &[papel, escolha] : m_cores) {
            const auto &[cor, desativado] = escolha;
            for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                if (grupo == QPalette::Disabled && !desativado)
                    continue;
                const QColor legivel = TEstilo::Legivel(cor, paleta.color(grupo, TEstilo::FundoDe(papel)));
                if (paleta.color(grupo, papel) != legivel || !(paleta.resolveMask() & (quint64(1) << papel))) {
                    paleta.setColor(grupo, papel, legivel);
                    mudou = true;
                }
            }
        }
        if (!mudou)
            return;
        m_aplicando = true;
        m_controle->setPalette(paleta);
        m_aplicando = false;
    }

    QWidget *m_controle;
    std::map<QPalette::ColorRole, std::pair<QColor, bool>> m_cores;
    bool m_aplicando = false;
};

} // namespace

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
    const QPalette::ColorRole papeis[] = {QPalette::Window,   QPalette::WindowText,    QPalette::Base,
                                          QPalette::Text,     QPalette::AlternateBase, QPalette::Light,
                                          QPalette::Midlight, QPalette::Mid,           QPalette::Dark,
                                          QPalette::Shadow,   QPalette::BrightText};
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

void TEstilo::Colore(QWidget *controle, const QColor &cor, QPalette::ColorRole papel, bool desativado)
{
    TCoresLegiveis::De(controle).Define(papel, cor, desativado);
}

QPalette::ColorRole TEstilo::FundoDe(QPalette::ColorRole papel)
{
    switch (papel) {
    case QPalette::Text:
        return QPalette::Base;
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::HighlightedText:
        return QPalette::Highlight;
    case QPalette::ToolTipText:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

QColor TEstilo::Legivel(const QColor &cor, const QColor &fundo)
{
    if (Contraste(cor, fundo) >= ContrasteMinimo)
        return cor;
    // Same hue and saturation, lightness moved away from the ground's in
    // small steps; the first that reads is the nearest to the colour asked.
    const bool clarear = Luminancia(fundo) < 0.18;
    float h = 0, sat = 0, luz = 0, alfa = 0;
    cor.getHslF(&h, &sat, &luz, &alfa);
    for (int passo = 1; passo <= 100; ++passo) {
        const float l = clarear ? luz + (1.0F - luz) * float(passo) / 100.0F : luz * (1.0F - float(passo) / 100.0F);
        const QColor tentativa = QColor::fromHslF(h, sat, l, alfa);
        if (Contraste(tentativa, fundo) >= ContrasteMinimo)
            return tentativa;
    }
    // A middle grey ground: black or white, whichever reads better.
    return Contraste(Qt::black, fundo) >= Contraste(Qt::white, fundo) ? QColor(Qt::black) : QColor(Qt::white);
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

QIcon TEstilo::IconeAplicacao()
{
    // The resources live in a static library: naming them here keeps the
    // linker from dropping them.
    Q_INIT_RESOURCE(cartoes);
    return QIcon(QStringLiteral(":/imagens/cartoes.svg"));
}
