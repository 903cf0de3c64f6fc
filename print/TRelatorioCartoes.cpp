// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TRelatorioCartoes.h"

#include "print/TPrintObject.h"
#include "storage/TArquivoRegistros.h"
#include "storage/TCartao.h"

#include <QLocale>
#include <utility>

namespace {
const QString Times = QStringLiteral("Times New Roman");
const QString Wingdings = QStringLiteral("Wingdings");
constexpr TFontStyles Normal{};
constexpr TFontStyles Negrito{TFontStyle::Bold};

// Pads to two digits: 9 gives "09" and 15 gives "15".
QString DoisDigitos(int valor)
{
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}
} // namespace

// An empty `relogio` becomes one that reads the current time. With no device, the engine is built
// with TPrintObject's default constructor.
TRelatorioCartoes::TRelatorioCartoes(TArquivoRegistros &cartoes, QString nomeArquivo,
                                     TDispositivoImpressao *dispositivo, TRelogio relogio)
    : m_cartoes(cartoes), m_nomeArquivo(std::move(nomeArquivo)),
      m_relogio(relogio ? std::move(relogio) : TRelogio([] { return QDateTime::currentDateTime(); })),
      m_motor(dispositivo ? std::make_unique<TPrintObject>(*dispositivo) : std::make_unique<TPrintObject>())
{}

TRelatorioCartoes::~TRelatorioCartoes() = default;

QLocale TRelatorioCartoes::Idioma()
{
    // The interface is Portuguese whatever the environment; a date line in
    // another language would mix two in one sentence.
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString TRelatorioCartoes::LinhaData(const QDateTime &momento, const QLocale &idioma)
{
    // As a date is written here: "quinta-feira, 17 de dezembro de 2026, às
    // 09:05", on the 24-hour clock.
    const QDate data = momento.date();
    const QTime hora = momento.time();
    // Each arg fills the lowest remaining marker, and the final two-argument call fills %5 and %6
    // together. At 9:05 this gives "às 09:05".
    return QStringLiteral("%1, %2 de %3 de %4, às %5:%6")
        .arg(idioma.dayName(data.dayOfWeek(), QLocale::LongFormat))
        .arg(data.day())
        .arg(idioma.monthName(data.month(), QLocale::LongFormat))
        .arg(data.year())
        .arg(DoisDigitos(hora.hour()), DoisDigitos(hora.minute()));
}

void TRelatorioCartoes::ImprimeBloco(TPrintObject &motor, const TTextos &esquerda, const TTextos *direita)
{
    // One write in a card block, shared by the left and right columns.
    struct Passo
    {
        const QString *fonte; // null: the font stays as it is
        TFontStyles estilo;
        int campo; // -1: the telephone symbol
        float xEsquerda;
        float xDireita;
        float y; // of the left write; the right one is always on the same line
    };
    // Each column is 3 in wide: a text never runs under its neighbour or
    // off the sheet.
    constexpr float FimEsquerda = 4.0f, FimDireita = 7.0f;
    // The font a step sets stays in force until a later step sets another. Fields 2 to 4 keep
    // field 1's Times normal, and field 5 must set Times again to leave the Wingdings of the
    // telephone symbol.
    static const Passo passos[] = {
        {&Times, Negrito, 0, 1.0f, 4.0f, -1}, {&Times, Normal, 1, 1.0f, 4.0f, -1},
        {nullptr, Normal, 2, 1.0f, 4.0f, -1}, {nullptr, Normal, 3, 1.0f, 4.0f, -1},
        {nullptr, Normal, 4, 1.0f, 4.0f, -1}, {&Wingdings, Normal, -1, 1.0f, 4.0f, -1},
        {&Times, Normal, 5, 1.3f, 4.3f, -2},  {nullptr, Normal, 6, 1.0f, 4.0f, -1},
    };
    // Wingdings' "(" is its telephone.
    const QString telefone = QStringLiteral("(");
    // Field -1 yields the symbol; any other value indexes the card's texts.
    const auto texto = [&telefone](const TTextos &cartao, int campo) {
        return campo < 0 ? telefone : cartao[size_t(campo)];
    };
    for (const Passo &p : passos) {
        if (p.fonte)
            motor.SetFont(*p.fonte, 11, p.estilo);
        motor.WriteTextClipped(texto(esquerda, p.campo), p.xEsquerda, p.y, FimEsquerda);
        // With no right card, as for the last card of an odd count, only the left column is
        // written.
        if (direita)
            motor.WriteTextClipped(texto(*direita, p.campo), p.xDireita, -2, FimDireita);
    }
}

void TRelatorioCartoes::Prepara()
{
    TPrintObject &motor = *m_motor;
    // Start comes first; the margins, body area, header and footer are set on the document it
    // opens.
    motor.Start();
    motor.SetMargins(0.01f, 0.01f, 0.01f, 0.01f);
    motor.SetBodyArea(0.8f, 10.3f);
    motor.SetFont(Times, 11, Normal);
    motor.SetHeaderBox(true, 3, 0.25f, 0.5f, 8.0f, 0.51f, 0);
    motor.SetHeaderLine(1, {.Texto = QStringLiteral("Cartões de Visita - ") + m_nomeArquivo,
                            .Y = 0.1f,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = Times,
                            .Tamanho = 14,
                            .Estilo = Normal});
    motor.SetFooterBox(true, 3, 0.25f, 10.6f, 8.0f, 10.61f, 0);
    // The clock is read once per report, so every page's footer shows the same moment.
    motor.SetFooterLine(1, {.Texto = LinhaData(m_relogio(), Idioma()),
                            .Y = 10.7f,
                            .Alinhamento = TAlinhamento::Centro,
                            .Fonte = Times,
                            .Tamanho = 10,
                            .Estilo = Normal});
    // Leaves the engine at the body's top before Imprime writes the cards.
    motor.GoToTop();
}

bool TRelatorioCartoes::Imprime(const TRelatoProgresso &progresso)
{
    // Prepara runs on each call, so each Imprime begins a new document.
    Prepara();
    TPrintObject &motor = *m_motor;
    // Cards go in pairs: a live card waits in `cartaoPendente` until the next live card arrives to
    // fill the right column.
    bool pendente = false;
    TTextos cartaoPendente;
    qint64 n = 0;
    // Resets the font after Prepara, so the body starts in Times 11 normal.
    motor.SetFont(Times, 11, Normal);

    const qint64 total = m_cartoes.Tamanho();
    TCartao lido;
    // Reading always starts at record 0, whatever the file's position was.
    m_cartoes.Posiciona(0);
    while (!m_cartoes.NoFim()) {
        // The callback gets the number of records read so far and the total before each record.
        // Returning false leaves without calling Finish.
        if (progresso && !progresso(n, total))
            return false;
        m_cartoes.Le(lido);
        // Deleted records still advance `n` and the progress count, but they are never printed.
        if (!lido.EstaExcluido()) {
            TTextos textos;
            for (int campo = 0; campo < TCartao::NumeroCampos; ++campo)
                textos[size_t(campo)] = lido.CampoTexto(campo).Texto();
            if (pendente) {
                ImprimeBloco(motor, cartaoPendente, &textos);
                // Leaves two blank lines between one pair's block and the next.
                motor.SkipLines(2);
                pendente = false;
            } else {
                cartaoPendente = std::move(textos);
                pendente = true;
            }
        }
        ++n;
        // The position is set explicitly to the next record index after every read.
        m_cartoes.Posiciona(n);
    }
    // An odd number of live cards leaves one card pending, and it is printed alone.
    if (pendente)
        ImprimeBloco(motor, cartaoPendente, nullptr);
    motor.Finish();
    return true;
}
