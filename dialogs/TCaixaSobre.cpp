#include "dialogs/TCaixaSobre.h"

#include "widgets/Cores.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TCaixaSobre *AboutBox = nullptr;

namespace {

// The machine section: captions end at this edge, values start at x = 130.
constexpr int BordaRotulos = 116;
constexpr int InicioValores = 130;
// Right edge of the text inside the raised frame.
constexpr int BordaDireita = 377;

QFont FonteRotulo()
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(11);
    return fonte;
}

} // namespace

TCaixaSobre::TCaixaSobre(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint)
{
    AboutBox = this;
    setObjectName(QStringLiteral("TCaixaSobre"));
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    setFixedSize(393, 327);
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPixelSize(10);
    setFont(base);

    // Created in reading order, top to bottom, which is the order in which
    // a screen reader walks them.
    Bevel3 = CriaBevel("Bevel3", QFrame::Panel, QRect(8, 8, 377, 265));
    Bevel3->setFrameShadow(QFrame::Raised);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(20, 20, 69, 61);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setAccessibleName(QStringLiteral("Ícone do programa"));

    ProductName = CriaRotulo("ProductName", QStringLiteral("Product"), clMaroon, 104, 20);
    QFont negrito = ProductName->font();
    negrito.setBold(true);
    ProductName->setFont(negrito);
    Version = CriaRotulo("Version", QStringLiteral("Version"), clMaroon, 272, 44);
    QFont italico = Version->font();
    italico.setItalic(true);
    Version->setFont(italico);
    Bevel2 = CriaBevel("Bevel2", QFrame::HLine, QRect(104, 60, 273, 2));
    Copyright = CriaRotulo("Copyright", QStringLiteral("Copyright"), clMaroon, 104, 68);
    Comments1 = CriaRotulo("Comments1", QStringLiteral("Comments1"), clMaroon, 16, 93);
    Comments2 = CriaRotulo("Comments2", QStringLiteral("Comments2"), clMaroon, 16, 119);
    Bevel1 = CriaBevel("Bevel1", QFrame::HLine, QRect(15, 143, 362, 2));

    Label1 = CriaRotuloFixo("Label1", QStringLiteral("Sistema:"), 156);
    OSName = CriaRotulo("OSName", QStringLiteral("OSName"), clNavy, InicioValores, 156);
    Label2 = CriaRotuloFixo("Label2", QStringLiteral("Versão:"), 176);
    OSVersion = CriaRotulo("OSVersion", QStringLiteral("OSVersion"), clNavy, InicioValores, 176);
    Label3 = CriaRotuloFixo("Label3", QStringLiteral("Processador"), 195);
    CPUName = CriaRotulo("CPUName", QStringLiteral("CPUName"), clNavy, InicioValores, 195);
    Label4 = CriaRotuloFixo("Label4", QStringLiteral("Memória:"), 215);
    Memory = CriaRotulo("Memory", QStringLiteral("Memory"), clNavy, InicioValores, 215);
    Label6 = CriaRotuloFixo("Label6", QStringLiteral("Espaço em Disco:"), 234);
    DiskFree = CriaRotulo("DiskFree", QStringLiteral("DiskFree"), clNavy, InicioValores, 234);
    DiskFree1 = CriaRotulo("DiskFree1", QStringLiteral("DiskFree1"), clNavy, InicioValores, 254);

    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(156, 286, 80, 27);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(BitBtn1, &QPushButton::clicked, this, &TCaixaSobre::BitBtn1Click);
    FundoClaro(this);
    BitBtn1->setFocus();
}

TCaixaSobre::~TCaixaSobre()
{
    if (AboutBox == this)
        AboutBox = nullptr;
}

QLabel *TCaixaSobre::CriaRotulo(const char *nome, const QString &texto, const QColor &cor, int x, int y)
{
    auto *rotulo = new QLabel(this);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setFont(FonteRotulo());
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
    rotulo->move(x, y);
    MostraTexto(rotulo, texto);
    return rotulo;
}

QLabel *TCaixaSobre::CriaRotuloFixo(const char *nome, const QString &texto, int y)
{
    QLabel *rotulo = CriaRotulo(nome, texto, clMaroon, 0, y);
    rotulo->move(BordaRotulos - rotulo->width(), y);
    return rotulo;
}

QFrame *TCaixaSobre::CriaBevel(const char *nome, QFrame::Shape forma, const QRect &area)
{
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QString::fromLatin1(nome));
    bevel->setFrameShape(forma);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(area);
    return bevel;
}

void TCaixaSobre::MostraTexto(QLabel *rotulo, const QString &texto)
{
    const int largura = BordaDireita - rotulo->x();
    const QString cabe = QFontMetrics(rotulo->font()).elidedText(texto, Qt::ElideRight, largura);
    rotulo->setText(cabe);
    rotulo->setToolTip(cabe == texto ? QString() : texto);
    rotulo->setAccessibleName(texto);
    rotulo->adjustSize();
}

void TCaixaSobre::BitBtn1Click()
{
    accept();
}
