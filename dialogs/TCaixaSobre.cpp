// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TCaixaSobre.h"

#include "widgets/TBotoesDialogo.h"
#include "widgets/NomesObjetos.h"
#include "widgets/TDialogos.h"
#include "widgets/TEstilo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The machine section: captions end at this edge, values start at x = 130.
constexpr int BordaRotulos = 116;
// Captions are moved so that they end at x = 116, which leaves a 14-pixel gap before the values.
constexpr int InicioValores = 130;
// Right edge of the text inside the raised frame.
constexpr int BordaDireita = 377;

} // namespace

// Every child is placed at a fixed pixel position. This works only because setFixedSize keeps the
// dialog at 393 × 327.
TCaixaSobre::TCaixaSobre(const TTextos &textos, const TSistema::TMaquina &maquina, QWidget *pai)
    : QDialog(pai, TEstilo::MolduraDialogo)
{
    setObjectName(QLatin1String(objeto::CaixaSobre));
    setWindowTitle(QStringLiteral("Sobre ") + textos.Produto);
    setFixedSize(393, 327);
    setFont(TEstilo::Fonte(10));

    const TSistema::TVersao &versao = maquina.Versao;
    // The disk text is worked out once and gives two lines, DiskFree and DiskFree1, at y 234 and
    // 254.
    const TSistema::TTextoDiscos discos = TSistema::TextoDiscos(maquina.Volumes);

    // Created in reading order, top to bottom, which is the order in which
    // a screen reader walks them.
    QFrame *moldura = CriaMoldura(objeto::Moldura, QFrame::Panel, QRect(8, 8, 377, 265));
    // CriaMoldura always makes a frame sunken, so the outer frame's shadow is set to raised after
    // it is created.
    moldura->setFrameShadow(QFrame::Raised);

    auto *icone = new QLabel(this);
    icone->setObjectName(QLatin1String(objeto::IconePrograma));
    icone->setGeometry(20, 20, 69, 61);
    icone->setAlignment(Qt::AlignCenter);
    icone->setAccessibleName(QStringLiteral("Ícone do programa"));
    QIcon figura = QGuiApplication::windowIcon();
    if (figura.isNull())
        figura = TEstilo::IconeAplicacao();
    // The pixmap is asked for at the label's own 69 × 61 size, so the icon is scaled to fit.
    icone->setPixmap(figura.pixmap(icone->size()));

    QLabel *produto = CriaRotulo(objeto::NomeProduto, textos.Produto, TEstilo::Vinho, 104, 20);
    // The font is copied after CriaRotulo has set the standard font, and then made bold.
    // MostraTexto runs again because bold text is wider, so the text must be shortened and the
    // label resized once more.
    QFont negrito = produto->font();
    negrito.setBold(true);
    produto->setFont(negrito);
    MostraTexto(produto, textos.Produto);
    // The version label starts at x = 272, which leaves it only 105 pixels before the right edge.
    // A long version is cut short, and its full text goes into the tooltip.
    QLabel *versaoProduto = CriaRotulo(objeto::VersaoProduto, textos.Versao, TEstilo::Vinho, 272, 44);
    QFont italico = versaoProduto->font();
    italico.setItalic(true);
    versaoProduto->setFont(italico);
    MostraTexto(versaoProduto, textos.Versao);
    CriaMoldura(objeto::SeparadorProduto, QFrame::HLine, QRect(104, 60, 273, 2));
    CriaRotulo(objeto::DireitosAutorais, textos.Copyright, TEstilo::Vinho, 104, 68);
    CriaRotulo(objeto::Comentario1, textos.Comentario1, TEstilo::Vinho, 16, 93);
    CriaRotulo(objeto::Comentario2, textos.Comentario2, TEstilo::Vinho, 16, 119);
    CriaMoldura(objeto::SeparadorMaquina, QFrame::HLine, QRect(15, 143, 362, 2));

    // A value the machine does not tell leaves the field's own name.
    CriaRotuloFixo(objeto::RotuloSistema, QStringLiteral("Sistema:"), 156);
    CriaRotulo(objeto::NomeSistema, TSistema::NomeSistema(versao).value_or(QStringLiteral("OSName")), TEstilo::Marinho,
               InicioValores, 156);
    CriaRotuloFixo(objeto::RotuloVersao, QStringLiteral("Versão:"), 176);
    CriaRotulo(objeto::VersaoSistema, TSistema::TextoVersao(versao), TEstilo::Marinho, InicioValores, 176);
    CriaRotuloFixo(objeto::RotuloProcessador, QStringLiteral("Processador"), 195);
    CriaRotulo(objeto::NomeProcessador,
               TSistema::NomeProcessador(maquina.Processador).value_or(QStringLiteral("CPUName")), TEstilo::Marinho,
               InicioValores, 195);
    CriaRotuloFixo(objeto::RotuloMemoria, QStringLiteral("Memória:"), 215);
    CriaRotulo(objeto::Memoria, TSistema::TextoMemoria(maquina.Memoria), TEstilo::Marinho, InicioValores, 215);
    CriaRotuloFixo(objeto::RotuloDisco, QStringLiteral("Espaço em Disco:"), 234);
    CriaRotulo(objeto::EspacoDisco, discos.DiskFree, TEstilo::Marinho, InicioValores, 234);
    CriaRotulo(objeto::EspacoDisco1, discos.DiskFree1, TEstilo::Marinho, InicioValores, 254);

    // Focus goes to OK as the last step, after the background is set and every child exists.
    QPushButton *ok = TBotoesDialogo::CriaOk(this);
    ok->setGeometry(156, 286, 80, 27);
    TEstilo::FundoClaro(this);
    ok->setFocus();
}

void TCaixaSobre::Mostra(const TTextos &textos, const TSistema::TMaquina &maquina)
{
    // Parentless, so the box is centred on the screen, not on a main
    // window that is not shown yet.
    TCaixaSobre caixa(textos, maquina);
    // The box is a local object, so it is destroyed as soon as Executa returns.
    TDialogos::Atual().Executa(caixa);
}

// Font and position are set before MostraTexto, because the width that MostraTexto allows for the
// text depends on the label's x and on its font.
QLabel *TCaixaSobre::CriaRotulo(const char *nome, const QString &texto, const QColor &cor, int x, int y)
{
    auto *rotulo = new QLabel(this);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setFont(TEstilo::Fonte());
    TEstilo::Colore(rotulo, cor);
    rotulo->move(x, y);
    MostraTexto(rotulo, texto);
    return rotulo;
}

// The caption is first laid out at x = 0 so that adjustSize gives its width, and then moved so it
// ends at 116. For example, a width of 50 places it at x = 66.
QLabel *TCaixaSobre::CriaRotuloFixo(const char *nome, const QString &texto, int y)
{
    QLabel *rotulo = CriaRotulo(nome, texto, TEstilo::Vinho, 0, y);
    rotulo->move(BordaRotulos - rotulo->width(), y);
    return rotulo;
}

QFrame *TCaixaSobre::CriaMoldura(const char *nome, QFrame::Shape forma, const QRect &area)
{
    auto *moldura = new QFrame(this);
    moldura->setObjectName(QString::fromLatin1(nome));
    moldura->setFrameShape(forma);
    moldura->setFrameShadow(QFrame::Sunken);
    moldura->setGeometry(area);
    return moldura;
}

// The room for the text runs from the label's x to 377; at x = 130 that is 247 pixels. The tooltip
// holds the full text only when it was cut. The accessible name always holds the full text, and
// adjustSize fits the label to the text that is shown.
void TCaixaSobre::MostraTexto(QLabel *rotulo, const QString &texto)
{
    const int largura = BordaDireita - rotulo->x();
    const QString cabe = QFontMetrics(rotulo->font()).elidedText(texto, Qt::ElideRight, largura);
    rotulo->setText(cabe);
    rotulo->setToolTip(cabe == texto ? QString() : texto);
    rotulo->setAccessibleName(texto);
    rotulo->adjustSize();
}
