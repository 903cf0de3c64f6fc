// SPDX-License-Identifier: GPL-3.0-or-later
// The print engine on the recording printer: 600 pixels per inch, Letter
// paper, a quarter-inch border (offsets 150), font lines of 11 x size pixels.

#include "support/TDispositivoGravador.h"
#include "print/TPrintObject.h"
#include "base/EErro.h"
#include "support/Apoio.h"

#include <QImage>
#include <QtTest>

using TTipo = TDispositivoGravador::TTipo;
using TChamada = TDispositivoGravador::TChamada;

namespace {

// Checks the print engine TPrintObject against the recording printer TDispositivoGravador, whose
// Chamadas list holds each call made to it with its type, position, page, font and colours. TMotor
// builds the pair, starts a document in 11-point Times and clears the recorded calls, so each test
// sees only what it caused itself. Positions are given in inches and checked in device pixels.
// Recorded X and Y count from the printable corner, which is why tests add the 150-pixel border to
// get paper pixels. The slots cover unit conversion and rounding, margins, paging of the body
// area, placement of text, headers and footers, boxes and rules, page numbers, and the error and
// abort paths.
const QString Times = QStringLiteral("Times New Roman");

// An engine on a recording printer, with a document started.
struct TMotor
{
    // Start comes first, then the body font; clearing Chamadas afterwards drops these set-up
    // calls, so Textos() and DoTipo() begin at the test's first call.
    explicit TMotor(const TDispositivoGravador::TGeometria &g = {}) : dispositivo(g)
    {
        motor.Start();
        motor.SetFont(Times, 11, {});
        dispositivo.Chamadas.clear();
    }
    QList<TChamada> Textos() const { return dispositivo.Textos(); }
    // Y of each recorded text, in canvas pixels, in call order.
    QList<int> TopoDosTextos() const
    {
        QList<int> ys;
        for (const TChamada &c : dispositivo.Textos())
            ys << c.Y;
        return ys;
    }
    // The first page has no NewPage call, hence the + 1.
    int Paginas() const { return dispositivo.DoTipo(TTipo::NewPage).size() + 1; }

    // Declared before motor, so it is constructed first and destroyed last; motor is built from it
    // in its initializer.
    TDispositivoGravador dispositivo;
    TPrintObject motor{dispositivo};
};

using apoio_comum::Mensagem;

} // namespace

class TstPrint : public QObject
{
    Q_OBJECT

private slots:
    void conversoes_data();
    void conversoes();
    void metricasDoDispositivo();
    void margens_data();
    void margens();
    void quebraExataEmBodyBottom();
    void quebraDoRelatorio();
    void primeiraLinha_data();
    void primeiraLinha();
    void mesmaLinhaNuncaPagina();
    void alturaDaFonteAtual();
    void textoVazioAvanca();
    void posicaoHorizontal_data();
    void posicaoHorizontal();
    void yAbsoluto_data();
    void yAbsoluto();
    void centroEDireita();
    void linhasDeCabecalho();
    void alinhamentoInvalidoTrocaFonte();
    void textosCortados();
    void documentoVazio();
    void decoracaoEmTodasAsPaginas();
    void caixas_data();
    void caixas();
    void regras_data();
    void regras();
    void textoSobreCinza();
    void cantosDaCaixaPresos();
    void numeroDePagina();
    void decoracaoNuncaPagina();
    void erros();
    void destrutorDescarta();
};

void TstPrint::conversoes_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<float>("polegadas");
    QTest::addColumn<int>("pixels");
    // 0.01 × 600 = 6 and 1.3 × 600 = 780 pixels.
    QTest::newRow("0.01 at 600") << 600 << 0.01F << 6;
    QTest::newRow("1.3 at 600") << 600 << 1.3F << 780;
    // The product is rounded as a 32-bit real: 1.5 and 2.5 exactly, to even.
    QTest::newRow("float product 1.5 to even") << 600 << 0.0025F << 2;
    QTest::newRow("float product 2.5 to even") << 100 << 0.025F << 2;
    // 4.5 goes to 4, its even neighbour, not up to 5.
    QTest::newRow("4.5 to even") << 600 << 0.0075F << 4;
    // -1.5 goes to -2, its even neighbour.
    QTest::newRow("negative half") << 600 << -0.0025F << -2;
    QTest::newRow("negative") << 600 << -0.5F << -300;
}

void TstPrint::conversoes()
{
    QFETCH(int, ppi);
    QFETCH(float, polegadas);
    QFETCH(int, pixels);
    TDispositivoGravador::TGeometria g;
    g.PixelsPerInchX = g.PixelsPerInchY = ppi;
    TMotor m(g);
    // X and Y are checked alike, because each row sets the same resolution on both axes.
    QCOMPARE(m.motor.InchesToPixelsX(polegadas), pixels);
    QCOMPARE(m.motor.InchesToPixelsY(polegadas), pixels);
    // The reverse conversion is a plain division with no rounding: 1560 / 600 = 2.6 inches for the
    // 1.3-inch row.
    QCOMPARE(m.motor.PixelsToInchesX(pixels * 2), float(pixels * 2) / float(ppi));
}

void TstPrint::metricasDoDispositivo()
{
    // Unequal resolutions and borders, so that X from Y and each side from the others can be told
    // apart.
    TDispositivoGravador::TGeometria g;
    g.PixelsPerInchX = 300;
    g.PixelsPerInchY = 600;
    g.PaperWidth = 2550;
    g.PaperHeight = 6600;
    g.LeftOffset = 50;
    g.TopOffset = 120;
    g.PageWidth = 2400;  // right border 100
    g.PageHeight = 6300; // bottom border 180
    TMotor m(g);
    TPrintObject &p = m.motor;
    // Start leaves the margins on the unprintable border.
    const TPrintObject::TMargens margens = p.Margens();
    // The bottom and right borders are derived: 6600 - 120 - 6300 = 180 and 2550 - 50 - 2400 =
    // 100.
    QCOMPARE((QList<int>{margens.Topo, margens.Base, margens.Esquerda, margens.Direita}),
             (QList<int>{120, 180, 50, 100}));
    // An inch is 300 pixels across and 600 down, from the printable corner
    // at (50, 120); a text at the left margin starts on the border.
    p.WriteText(QStringLiteral("x"), 1.0F, 1.0F);
    p.WriteText(QStringLiteral("x"), -1.0F, 2.0F);
    // Lines of 110 + 11 pixels.
    p.SetBodyArea(3.0F, 10.0F);
    // Y -1 writes on the next line. The first lands at the body top, 3 in = 1800, recorded as
    // 1680; the second lands 121 lower, at 1801.
    p.WriteText(QStringLiteral("x"), 1.0F, -1);
    p.WriteText(QStringLiteral("x"), 1.0F, -1);
    // "ABCD" is 4 * 11 * 300 / 144 = 91 pixels wide; at the right it starts
    // at the paper's width less both borders and its own width.
    p.WriteRight(QStringLiteral("ABCD"), 4.0F);
    QList<QList<int>> posicoes;
    for (const TChamada &c : m.Textos())
        posicoes << QList<int>{c.X, c.Y};
    // The trailing - 50 turns the paper X into the recorded one.
    QCOMPARE(posicoes,
             (QList<QList<int>>{{250, 480}, {0, 1080}, {250, 1680}, {250, 1801}, {2550 - 50 - 100 - 91 - 50, 2280}}));
    // A box over the whole paper is cut to the printable 2400 x 6300 pixels.
    p.DrawBox(1, 0.0F, 0.0F, 8.5F, 11.0F);
    const TChamada caixa = m.dispositivo.DoTipo(TTipo::Rectangle).at(0);
    QCOMPARE((QList<int>{caixa.X, caixa.Y, caixa.X2, caixa.Y2}), (QList<int>{0, 0, 2400, 6300}));
    // Margins that reach the paper's 8.5 x 11 inches fall back to the border.
    p.SetMargins(5.5F, 5.5F, 4.25F, 4.25F);
    const TPrintObject::TMargens caidas = p.Margens();
    QCOMPARE((QList<int>{caidas.Topo, caidas.Base, caidas.Esquerda, caidas.Direita}), (QList<int>{120, 180, 50, 100}));
}

void TstPrint::margens_data()
{
    QTest::addColumn<QList<float>>("polegadas"); // top, bottom, left, right
    QTest::addColumn<QList<int>>("pixels");
    // 0.01 in is 6 pixels, less than the 150-pixel border, so every side becomes 150.
    QTest::newRow("within the border") << QList<float>{0.01F, 0.01F, 0.01F, 0.01F} << QList<int>{150, 150, 150, 150};
    QTest::newRow("wider than the border") << QList<float>{1, 0.5F, 0.75F, 2} << QList<int>{600, 300, 450, 1200};
    // Zero and negative sides take the border, while the positive 1 in stays at 600.
    QTest::newRow("zero and negative") << QList<float>{0, -1, 1, 0} << QList<int>{150, 150, 600, 150};
    // Left plus right, 4 + 4.5, covers the 8.5-inch width, so both fall back together while top
    // and bottom keep their 600.
    QTest::newRow("left and right reach the width") << QList<float>{1, 1, 4, 4.5F} << QList<int>{600, 600, 150, 150};
    // 6 + 5.5 passes the 11-inch height: top and bottom fall back, while left and right are kept.
    QTest::newRow("top and bottom beyond the height") << QList<float>{6, 5.5F, 1, 1} << QList<int>{150, 150, 600, 600};
}

void TstPrint::margens()
{
    QFETCH(QList<float>, polegadas);
    QFETCH(QList<int>, pixels);
    TMotor m;
    m.motor.SetMargins(polegadas[0], polegadas[1], polegadas[2], polegadas[3]);
    const TPrintObject::TMargens margens = m.motor.Margens();
    QCOMPARE((QList<int>{margens.Topo, margens.Base, margens.Esquerda, margens.Direita}), pixels);
    // The left margin is where a text with no X starts.
    m.motor.WriteText(QStringLiteral("x"), -1.0F, 2.0F);
    // X is recorded from the printable corner, so adding 150 gives the paper pixel.
    QCOMPARE(m.Textos().last().X + 150, pixels[2]);
}

void TstPrint::quebraExataEmBodyBottom()
{
    // 75 points: lines of 825 pixels, 1.375 in, so the sums are exact.
    TMotor m;
    m.motor.SetFont(Times, 75, {});
    m.motor.SetBodyArea(1.0F, 6.5F);
    // From 600 paper pixels, 1.0 in, each line adds 825: 600, 1425, 2250, 3075, 3900. The next
    // would be 4725, past 3900, so that write pages.
    for (int i = 0; i < 6; ++i)
        m.motor.WriteText(QString::number(i), 1, -1);
    // Tops 1.0 .. 6.5 stay (6.5 is BodyBottom itself); the sixth goes on at 1.0.
    QCOMPARE(m.TopoDosTextos(), (QList<int>{450, 1275, 2100, 2925, 3750, 450}));
    const QList<TChamada> textos = m.Textos();
    QCOMPARE(textos[4].Pagina, 1);
    QCOMPARE(textos[5].Pagina, 2);
    // The line goes on from the sixth text, at 1.0 in.
    m.motor.WriteText(QStringLiteral("mesma"), 4, -2);
    QCOMPARE(m.TopoDosTextos().last(), 450);
}

void TstPrint::quebraDoRelatorio()
{
    // The report's body, 0.8 to 10.3 in, with 121-pixel lines.
    TMotor m;
    // The body runs from 480 to 6180 paper pixels. Tops at 480 + 121k fit while k ≤ 47, which
    // gives 48 lines, and the loop's 49th write is the one that opens page 2.
    m.motor.SetBodyArea(0.8F, 10.3F);
    int linhas = 0;
    while (m.Paginas() == 1) {
        m.motor.WriteText(QStringLiteral("linha"), 1, -1);
        ++linhas;
    }
    const QList<TChamada> textos = m.Textos();
    // The second-to-last text is the last one left on page 1, at 480 + 121 × 47 = 6167.
    const TChamada ultima = textos[textos.size() - 2];
    QCOMPARE(ultima.Pagina, 1);
    QVERIFY(ultima.Y + 150 <= 6180);      // its top is not below 10.3 in
    QVERIFY(ultima.Y + 150 + 121 > 6180); // and one more line would be
    QCOMPARE(linhas - 1, 48);
    QCOMPARE(textos.last().Pagina, 2);
    QCOMPARE(textos.last().Y, 480 - 150); // exactly at 0.8 in
}

void TstPrint::primeiraLinha_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<int>("topo"); // paper pixels of the first next-line write
    // The body top is 2.0 in = 1200; right after SetBodyArea, the first next-line write goes on
    // the top line itself.
    QTest::newRow("SetBodyArea") << "area" << 1200;
    // GoToTop leaves the current line on the top, so the next-line write goes one 121-pixel line
    // lower.
    QTest::newRow("GoToTop") << "topo" << 1200 + 121;
    // A new page always starts the body again at its top, whether GoToTop ran or not.
    QTest::newRow("after NextPage") << "pagina" << 1200;
    QTest::newRow("after GoToTop and NextPage") << "topo+pagina" << 1200;
}

void TstPrint::primeiraLinha()
{
    QFETCH(QString, caminho);
    QFETCH(int, topo);
    TMotor m;
    m.motor.SetBodyArea(2.0F, 9.0F);
    if (caminho.startsWith(QLatin1String("topo")))
        m.motor.GoToTop();
    if (caminho.endsWith(QLatin1String("pagina")))
        m.motor.NextPage();
    m.motor.WriteText(QStringLiteral("x"), 1, -1);
    QCOMPARE(m.Textos().last().Y + 150, topo);
}

void TstPrint::mesmaLinhaNuncaPagina()
{
    TMotor m;
    m.motor.SetBodyArea(1.0F, 1.5F);
    // SkipLines(0) moves nothing: the current line is still one line above the body top, 600 - 121
    // = 479, as the -2 write shows.
    m.motor.SkipLines(0);
    // The line is still the one before the body's first.
    m.motor.WriteText(QStringLiteral("antes"), 1, -2);
    QCOMPARE(m.Textos().takeLast().Y + 150, 600 - 121);
    // Cleared so the writes below are Textos()[0] and [1].
    m.dispositivo.Chamadas.clear();
    // Five more lines plus NextLine put the line past 1.5 in = 900. The -2 writes stay there
    // without paging, and only the next -1 write opens page 2, at the body top, 600.
    m.motor.SkipLines(5);
    m.motor.NextLine();
    m.motor.WriteText(QStringLiteral("mesma"), 1, -2);
    m.motor.WriteText(QStringLiteral("mesma"), 4, -2);
    QCOMPARE(m.Paginas(), 1);
    QCOMPARE(m.Textos()[0].Y, m.Textos()[1].Y);
    QVERIFY(m.Textos()[0].Y + 150 > 900); // past the body's end, 1.5 in
    m.motor.WriteText(QStringLiteral("próxima"), 1, -1);
    QCOMPARE(m.Paginas(), 2);
    QCOMPARE(m.Textos().last().Y, 600 - 150);
}

void TstPrint::alturaDaFonteAtual()
{
    TMotor m;
    m.motor.SetBodyArea(1.0F, 10.0F);
    m.motor.WriteText(QStringLiteral("onze"), 1, -1);
    // 22 points gives lines of 11 × 22 = 242 pixels.
    m.motor.SetFont(Times, 22, TFontStyle::Bold);
    m.motor.WriteText(QStringLiteral("vinte e dois"), 1, -1);
    m.motor.SetFont(Times, 11, {});
    m.motor.WriteText(QStringLiteral("onze"), 1, -1);
    // Each line is moved down by the height of the font of its own write.
    QCOMPARE(m.TopoDosTextos(), (QList<int>{450, 450 + 242, 450 + 242 + 121}));
}

void TstPrint::textoVazioAvanca()
{
    TMotor m;
    m.motor.SetBodyArea(1.0F, 10.0F);
    // An empty text records no call, but the -1 write still takes a line and the -2 write takes
    // none, so the next text lands on the second line, 450 + 121.
    m.motor.WriteText(QString(), 1, -1);
    m.motor.WriteText(QString(), 1, -2);
    QVERIFY(m.Textos().isEmpty());
    m.motor.WriteText(QStringLiteral("segunda"), 1, -1);
    QCOMPARE(m.TopoDosTextos(), QList<int>{450 + 121});
}

void TstPrint::posicaoHorizontal_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("recuo");
    QTest::addColumn<int>("esquerda"); // paper pixels
    // The left margin is set to 1 in = 600. X 0 is clamped to the 150-pixel printable edge, not to
    // the margin.
    QTest::newRow("X 0 at the printable edge, not the margin") << 0.0F << 0.0F << 150;
    QTest::newRow("negative X at the left margin") << -1.0F << 0.0F << 600;
    // 0.1 in = 60 lies in the border and is moved to 150.
    QTest::newRow("inside the unprintable border") << 0.1F << 0.0F << 150;
    QTest::newRow("absolute") << 1.3F << 0.0F << 780;
    // An indent of 0.5 in = 300 adds to an explicit X, 600 + 300, and to the margin in the same
    // way.
    QTest::newRow("indent added") << 1.0F << 0.5F << 900;
    QTest::newRow("indent added to the margin") << -1.0F << 0.5F << 900;
    // A negative indent adds nothing, so X stays at 600.
    QTest::newRow("negative indent ignored") << 1.0F << -0.5F << 600;
}

void TstPrint::posicaoHorizontal()
{
    QFETCH(float, x);
    QFETCH(float, recuo);
    QFETCH(int, esquerda);
    TMotor m;
    m.motor.SetMargins(0.01F, 0.01F, 1.0F, 0.01F);
    m.motor.SetIndent(recuo);
    m.motor.WriteText(QStringLiteral("x"), x, 2.0F);
    QCOMPARE(m.Textos().last().X + 150, esquerda);
}

void TstPrint::yAbsoluto_data()
{
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("topo"); // paper pixels
    // 0.1 in = 60 is raised to the 150-pixel top edge.
    QTest::newRow("in the top border") << 0.1F << 150;
    QTest::newRow("inside") << 2.5F << 1500;
    // 10.9 in = 6540 is past the printable bottom at 6450 and is still written there. 12 in =
    // 7200, beyond the paper, is pulled back to 6450.
    QTest::newRow("in the bottom border, not clamped") << 10.9F << 6540;
    QTest::newRow("beyond the paper") << 12.0F << 6600 - 150;
}

void TstPrint::yAbsoluto()
{
    QFETCH(float, y);
    QFETCH(int, topo);
    TMotor m;
    // The body runs from 1 to 2 in, and absolute Y writes below it never open a page.
    m.motor.SetBodyArea(1.0F, 2.0F);
    m.motor.WriteText(QStringLiteral("x"), 1, y);
    QCOMPARE(m.Textos().last().Y + 150, topo);
    QCOMPARE(m.Paginas(), 1);
    // The line is now the one at y, whatever the clamping.
    m.motor.WriteText(QStringLiteral("y"), 1, -2);
    // The follow-up same-line write is compared with the plain conversion of y, not with the
    // clamped top above.
    QCOMPARE(m.Textos().last().Y + 150, m.motor.InchesToPixelsY(y));
}

void TstPrint::centroEDireita()
{
    TMotor m;
    // An indent of 1 in, which WriteCenter and WriteRight leave out.
    m.motor.SetIndent(1.0F);
    // "ABCD" at 11 points is 4 * 11 * 600 / 144 = 183 pixels wide.
    m.motor.WriteCenter(QStringLiteral("ABCD"), 2.0F);
    m.motor.WriteRight(QStringLiteral("ABCD"), 2.0F);
    const QString largo(200, QLatin1Char('W')); // 9166 pixels: wider than the paper
    m.motor.WriteCenter(largo, 3.0F);
    m.motor.WriteRight(largo, 3.0F);
    const QList<TChamada> t = m.Textos();
    // Centred on the 5100-pixel paper: 2550 - 183 / 2 in integers is 2550 - 91.
    QCOMPARE(t[0].X + 150, 2550 - 91);
    QCOMPARE(t[1].X + 150, 5100 - 150 - 150 - 183); // ends a border short of the printable edge
    QCOMPARE(t[2].X + 150, 150);                    // too wide: at the left margin
    QCOMPARE(t[3].X + 150, 150);
    // The indent is back for the next write.
    m.motor.WriteText(QStringLiteral("x"), 1.0F, 4.0F);
    // The indent is back: 600 + 600.
    QCOMPARE(m.Textos().last().X + 150, 1200);
}

void TstPrint::linhasDeCabecalho()
{
    TMotor m;
    const QImage grafico(10, 10, QImage::Format_RGB32);
    m.motor.SetHeaderLine(5, {.Texto = QStringLiteral("cinco"),
                              .X = 2.0F,
                              .Y = 0.3F,
                              .Alinhamento = TAlinhamento::Esquerda,
                              .Fonte = Times,
                              .Tamanho = 12,
                              .Grafico = &grafico});
    m.motor.SetHeaderLine(3, {.Texto = QString(),
                              .X = 2.0F,
                              .Y = 0.2F,
                              .Alinhamento = TAlinhamento::Esquerda,
                              .Fonte = Times,
                              .Tamanho = 12,
                              .Grafico = &grafico});
    m.motor.SetHeaderLine(4, {.Texto = QStringLiteral("quatro"),
                              .X = 1.0F,
                              .Y = 0.2F,
                              .Alinhamento = TAlinhamento::Esquerda,
                              .Fonte = Times,
                              .Tamanho = 14,
                              .Estilo = TFontStyle::Italic});
    m.motor.SetFooterLine(2, {.Texto = QStringLiteral("rodapé"),
                              .Y = 10.5F,
                              .Alinhamento = TAlinhamento::Centro,
                              .Fonte = Times,
                              .Tamanho = 9});
    m.motor.NextPage();

    // Lines come out by index, headers before the footer; header 3, with no text, writes nothing.
    const QList<TChamada> t = m.Textos();
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].Texto, QStringLiteral("quatro")); // index order
    QCOMPARE(t[0].Tamanho, 14);
    QCOMPARE(t[0].Estilo, TFontStyles(TFontStyle::Italic));
    // 1 in = 600.
    QCOMPARE(t[0].X + 150, 600);
    QCOMPARE(t[1].Texto, QStringLiteral("cinco"));
    // 0.3 in = 180.
    QCOMPARE(t[1].Y + 150, 180);
    QCOMPARE(t[2].Texto, QStringLiteral("rodapé"));
    QCOMPARE(t[2].Tamanho, 9);
    // Only the line with a text draws its graphic, at the printable corner.
    const QList<TChamada> graficos = m.dispositivo.DoTipo(TTipo::Draw);
    QCOMPARE(graficos.size(), 1);
    QCOMPARE(graficos[0].X, 0);
    QCOMPARE(graficos[0].Y, 0);

    QCOMPARE(m.dispositivo.FontSize(), 11); // the body font is back
    // Index 100 for a header line and index 0 for a footer line both produce a message.
    QVERIFY(!Mensagem([&] {
                 m.motor.SetHeaderLine(100, {.Texto = QStringLiteral("x"),
                                             .Y = 0,
                                             .Alinhamento = TAlinhamento::Esquerda,
                                             .Fonte = Times,
                                             .Tamanho = 9});
             }).isEmpty());
    QVERIFY(!Mensagem([&] {
                 m.motor.SetFooterLine(0, {.Texto = QStringLiteral("x"),
                                           .Y = 0,
                                           .Alinhamento = TAlinhamento::Esquerda,
                                           .Fonte = Times,
                                           .Tamanho = 9});
             }).isEmpty());
}

void TstPrint::alinhamentoInvalidoTrocaFonte()
{
    TMotor m;
    // TAlinhamento(3) is none of the alignments used elsewhere here. The line writes no text, yet
    // its font is still selected, and the body font is set again last.
    m.motor.SetHeaderLine(1, {.Texto = QStringLiteral("nada"),
                              .Y = 0.2F,
                              .Alinhamento = TAlinhamento(3),
                              .Fonte = QStringLiteral("Arial"),
                              .Tamanho = 20,
                              .Estilo = TFontStyle::Bold});
    m.motor.NextPage();
    QVERIFY(m.Textos().isEmpty());
    QStringList fontes;
    for (const TChamada &c : m.dispositivo.DoTipo(TTipo::SetFont))
        fontes << QStringLiteral("%1 %2").arg(c.Fonte).arg(c.Tamanho);
    QVERIFY2(fontes.contains(QStringLiteral("Arial 20")), qPrintable(fontes.join(QLatin1Char(','))));
    QCOMPARE(fontes.last(), QStringLiteral("Times New Roman 11"));
}

void TstPrint::textosCortados()
{
    TMotor m;
    // 300 characters, cut to 240 when drawn.
    const QString longo(300, QLatin1Char('a'));
    m.motor.SetHeaderLine(
        1, {.Texto = longo, .Y = 0.2F, .Alinhamento = TAlinhamento::Esquerda, .Fonte = Times, .Tamanho = 10});
    m.motor.SetFooterLine(
        1, {.Texto = longo, .Y = 10.5F, .Alinhamento = TAlinhamento::Esquerda, .Fonte = Times, .Tamanho = 10});
    const QString nomeLongo = QStringLiteral("Uma Fonte Com Um Nome Muito Comprido Demais");
    // A font name longer than 30 characters.
    m.motor.SetFont(nomeLongo, 11, {});
    m.motor.NextPage();
    QCOMPARE(m.Textos()[0].Texto.size(), 240);
    QCOMPARE(m.Textos()[1].Texto.size(), 240);
    // The body font comes back from the saved copy, cut to 30 characters.
    QCOMPARE(m.dispositivo.FontName(), nomeLongo.left(30));
}

void TstPrint::documentoVazio()
{
    TDispositivoGravador d;
    {
        // Scoped so that p is destroyed after Finish and before the checks; the last call is still
        // EndDoc, with no Abort.
        TPrintObject p(d);
        p.Start();
        // A header box 0.01 in high, drawn as a single filled band; it is the one FillRectangle
        // counted below.
        p.SetHeaderBox(true, 3, 0.25F, 0.5F, 8.0F, 0.51F, 0);
        p.SetHeaderLine(1, {.Texto = QStringLiteral("Título"),
                            .Y = 0.1F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = Times,
                            .Tamanho = 14});
        p.SetFooterLine(1, {.Texto = QStringLiteral("data"),
                            .Y = 10.7F,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = Times,
                            .Tamanho = 10});
        p.Finish();
    }
    // Finish with nothing written still emits one page, with its header and footer texts.
    QCOMPARE(d.PaginasEmitidas(), 1);
    QCOMPARE(d.DoTipo(TTipo::NewPage).size(), 0);
    QCOMPARE(d.DoTipo(TTipo::Abort).size(), 0);
    QCOMPARE(d.DoTipo(TTipo::FillRectangle).size(), 1); // the rule
    QCOMPARE(d.Textos().size(), 2);
    QCOMPARE(d.Chamadas.last().Tipo, TTipo::EndDoc);
}

void TstPrint::decoracaoEmTodasAsPaginas()
{
    TMotor m;
    // Report body of 48 lines a page, so 120 lines take three pages: 48, 48 and 24.
    m.motor.SetBodyArea(0.8F, 10.3F);
    m.motor.SetHeaderLine(1, {.Texto = QStringLiteral("Título"),
                              .Y = 0.1F,
                              .Alinhamento = TAlinhamento::Centro,
                              .Fonte = Times,
                              .Tamanho = 14});
    // The bold body font has to survive the title's 14-point font on every page.
    m.motor.SetFont(Times, 11, TFontStyle::Bold);
    for (int i = 0; i < 120; ++i)
        m.motor.WriteText(QStringLiteral("corpo"), 1, -1);
    m.motor.Finish();
    QList<int> titulos;
    for (const TChamada &c : m.Textos()) {
        if (c.Texto == QStringLiteral("Título"))
            titulos << c.Pagina;
        else
            QCOMPARE(c.Estilo, TFontStyles(TFontStyle::Bold)); // body font survives the decorations
    }
    QCOMPARE(titulos, (QList<int>{1, 2, 3}));
    QCOMPARE(m.dispositivo.PaginasEmitidas(), 3);
}

void TstPrint::caixas_data()
{
    QTest::addColumn<int>("sombra");
    QTest::addColumn<int>("cinza");
    // Shade 0 prints white, not black.
    QTest::newRow("0 white") << 0 << 255;
    QTest::newRow("128 mid grey") << 128 << 128;
    QTest::newRow("255 white") << 255 << 255;
    // 0x180 keeps only its low byte, 0x80 = 128.
    QTest::newRow("only the low 8 bits") << 0x180 << 128;
}

void TstPrint::caixas()
{
    QFETCH(int, sombra);
    QFETCH(int, cinza);
    TMotor m;
    // A box this tall is drawn as an outlined Rectangle, unlike the thin ones in regras.
    m.motor.SetFooterBox(true, 3, 0.25F, 10.0F, 8.0F, 10.61F, std::uint16_t(sombra));
    m.motor.NextPage();
    const QList<TChamada> r = m.dispositivo.DoTipo(TTipo::Rectangle);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].Fundo, QColor(cinza, cinza, cinza));
    QCOMPARE(r[0].Caneta, 3);
    // 0.25 in = 150 sits on the border and becomes 0. 10, 8.0 and 10.61 in are 6000, 4800 and 6366
    // paper pixels, each less the 150-pixel border.
    QCOMPARE((QList<int>{r[0].X, r[0].Y, r[0].X2, r[0].Y2}), (QList<int>{0, 6000 - 150, 4800 - 150, 6366 - 150}));
}

void TstPrint::regras_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<float>("topo");
    QTest::addColumn<float>("base");
    QTest::addColumn<float>("esquerda");
    QTest::addColumn<float>("direita");
    QTest::addColumn<QList<int>>("faixa"); // canvas pixels: x1, y1, x2, y2
    // At 600 dpi, 10.6 and 10.61 in are 6360 and 6366, so the band is 6 pixels high.
    QTest::newRow("horizontal, 600 dpi") << 600 << 10.6F << 10.61F << 0.25F << 8.0F
                                         << QList<int>{0, 6360 - 150, 4800 - 150, 6366 - 150};
    // At 1200 dpi, the same hundredth of an inch is 12 pixels, 600 to 612, and is still one band.
    QTest::newRow("horizontal, 1200 dpi")
        << 1200 << 0.5F << 0.51F << 0.25F << 8.0F << QList<int>{0, 600 - 300, 9600 - 300, 612 - 300};
    // A vertical band 6 pixels wide, 600 to 606, running from 1 to 2 in down.
    QTest::newRow("vertical") << 600 << 1.0F << 2.0F << 1.0F << 1.01F << QList<int>{600 - 150, 450, 606 - 150, 1050};
    // At 100 dpi, 1.0 and 1.001 in both give 100, yet the band is kept one pixel high, 75 to 76.
    QTest::newRow("thinner than a pixel is one pixel")
        << 100 << 1.0F << 1.001F << 1.0F << 2.0F << QList<int>{100 - 25, 75, 200 - 25, 76};
}

// A box a hundredth of an inch thick is one solid band over the box at any
// resolution, not an outline whose two strokes part at a high resolution;
// the pen and brush are set all the same.
void TstPrint::regras()
{
    QFETCH(int, dpi);
    QFETCH(float, topo);
    QFETCH(float, base);
    QFETCH(float, esquerda);
    QFETCH(float, direita);
    QFETCH(QList<int>, faixa);
    TDispositivoGravador::TGeometria g;
    g.PixelsPerInchX = g.PixelsPerInchY = dpi;
    // Letter paper at this resolution, with a quarter-inch border on each side.
    g.PaperWidth = dpi * 17 / 2;
    g.PaperHeight = dpi * 11;
    g.LeftOffset = g.TopOffset = dpi / 4;
    g.PageWidth = g.PaperWidth - dpi / 2;
    g.PageHeight = g.PaperHeight - dpi / 2;
    TMotor m(g);
    // Shade 128 sets the brush, but the band itself is filled black.
    m.motor.DrawShadedBox(3, 128, esquerda, topo, direita, base);
    QCOMPARE(m.dispositivo.DoTipo(TTipo::Rectangle).size(), 0);
    const QList<TChamada> f = m.dispositivo.DoTipo(TTipo::FillRectangle);
    QCOMPARE(f.size(), 1);
    QCOMPARE((QList<int>{f[0].X, f[0].Y, f[0].X2, f[0].Y2}), faixa);
    QCOMPARE(f[0].Valor, 0); // black
    QCOMPARE(m.dispositivo.Fundo(), QColor(128, 128, 128));
    QCOMPARE(int(m.dispositivo.Caneta()), 3);
}

void TstPrint::textoSobreCinza()
{
    TMotor m;
    // Shaded box with grey 128; the text written inside it records that grey as its background.
    m.motor.DrawShadedBox(2, 128, 1, 1, 3, 2);
    m.motor.WriteText(QStringLiteral("sobre cinza"), 1, 1.5F);
    QCOMPARE(m.Textos()[0].Fundo, QColor(128, 128, 128));
    // After a plain DrawBox, the next text records white.
    m.motor.DrawBox(1, 1, 3, 3, 4);
    m.motor.WriteText(QStringLiteral("sobre branco"), 1, 3.5F);
    QCOMPARE(m.Textos()[1].Fundo, QColor(Qt::white));
}

void TstPrint::cantosDaCaixaPresos()
{
    TMotor m;
    // X 0 and Y 0.1 in sit in the border and go to 0. 9 and 12 in pass the paper and stop at the
    // printable 8 × 10.5 in, 4800 × 6300.
    m.motor.DrawBox(1, 0.0F, 0.1F, 9.0F, 12.0F);
    const TChamada r = m.dispositivo.DoTipo(TTipo::Rectangle)[0];
    QCOMPARE((QList<int>{r.X, r.Y, r.X2, r.Y2}), (QList<int>{0, 0, 4800, 6300}));
}

void TstPrint::numeroDePagina()
{
    TMotor m;
    // %d becomes the page number on each page. Finish prints the last one, so two NextPage calls
    // give three numbers.
    m.motor.SetPageNumberLine(10.8F, QStringLiteral("Página %d"), TAlinhamento::Direita, Times, 9, {});
    m.motor.NextPage();
    m.motor.NextPage();
    m.motor.Finish();
    QStringList textos;
    for (const TChamada &c : m.Textos())
        textos << QStringLiteral("%1@%2").arg(c.Texto).arg(c.Pagina);
    QCOMPARE(textos, (QStringList{"Página 1@1", "Página 2@2", "Página 3@3"}));
    // Start empties the format: a new document carries no number.
    TDispositivoGravador d;
    TPrintObject p(d);
    p.SetPageNumberLine(10.8F, QStringLiteral("Página %d"), TAlinhamento::Direita, Times, 9, {});
    p.Start();
    p.Finish();
    QVERIFY(d.Textos().isEmpty());
}

void TstPrint::decoracaoNuncaPagina()
{
    // Relative header and footer lines on a page already past its body.
    TMotor m;
    // The body runs from 1.0 to 1.2 in, 600 to 720 paper pixels, and ten skipped lines leave the
    // line far past it.
    m.motor.SetBodyArea(1.0F, 1.2F);
    m.motor.SetHeaderLine(1, {.Texto = QStringLiteral("cabeçalho"),
                              .X = 1,
                              .Y = -1,
                              .Alinhamento = TAlinhamento::Esquerda,
                              .Fonte = Times,
                              .Tamanho = 11});
    m.motor.SetFooterLine(1, {.Texto = QStringLiteral("rodapé"),
                              .X = 1,
                              .Y = -1,
                              .Alinhamento = TAlinhamento::Esquerda,
                              .Fonte = Times,
                              .Tamanho = 11});
    m.motor.SkipLines(10);
    // NextPage writes the relative header and footer lines without opening further pages.
    m.motor.NextPage();
    QCOMPARE(m.Paginas(), 2);
    QCOMPARE(m.Textos().size(), 2);
    // Paging is on again: the body's second line goes to a new page.
    m.motor.WriteText(QStringLiteral("um"), 1, -1);
    // The first line goes at the body top, 600; the second, at 721, passes 720 and pages.
    m.motor.WriteText(QStringLiteral("dois"), 1, -1);
    QCOMPARE(m.Paginas(), 3);
}

void TstPrint::erros()
{
    TDispositivoGravador d;
    // Two engines on one device: only one may hold a document at a time.
    TPrintObject primeiro(d);
    TPrintObject segundo(d);
    // Before Start, NextPage and Finish both refuse.
    QCOMPARE(Mensagem([&] { primeiro.NextPage(); }), QStringLiteral("Printer is not currently printing"));
    QCOMPARE(Mensagem([&] { primeiro.Finish(); }), QStringLiteral("Printer is not currently printing"));
    primeiro.Start();
    QCOMPARE(Mensagem([&] { segundo.Start(); }), QStringLiteral("Impressão em processo"));
    // The failed engine leaves the other's document alone, also when freed.
    segundo.Abort();
    QVERIFY(d.Printing());
    primeiro.Finish();
    // A document already finished cannot be finished again.
    QCOMPARE(Mensagem([&] { primeiro.Finish(); }), QStringLiteral("Printer is not currently printing"));

    TDispositivoGravador semImpressora;
    // A device with no printer fails at Start.
    semImpressora.SemImpressora = true;
    TPrintObject p(semImpressora);
    QCOMPARE(Mensagem([&] { p.Start(); }), QStringLiteral("Não existe padrão para a impressora corrente"));
}

void TstPrint::destrutorDescarta()
{
    TDispositivoGravador d;
    try {
        // The exception leaves the scope before Finish, and the destructor aborts the open
        // document instead of ending it.
        TPrintObject p(d);
        p.Start();
        p.WriteText(QStringLiteral("meio"), 1, 1);
        throw EErro(QStringLiteral("falha no meio do relatório"));
    } catch (const EErro &) {
    }
    QVERIFY(!d.Printing());
    QCOMPARE(d.Chamadas.last().Tipo, TTipo::Abort);
    QCOMPARE(d.DoTipo(TTipo::EndDoc).size(), 0);
}

QTEST_MAIN(TstPrint)
#include "tst_print.moc"
