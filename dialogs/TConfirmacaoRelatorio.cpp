#include "dialogs/TConfirmacaoRelatorio.h"

#include "widgets/Cores.h"

#include "widgets/BotaoOk.h"
#include "widgets/TProgresso.h"
#include "widgets/RotuloColorido.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TEscolhaCartoes.h"
#include "print/TPrintObject.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <memory>

TConfirmacaoRelatorio *F_PrnCart = nullptr;

namespace {
const QString Times = QStringLiteral("Times New Roman");
const QString Wingdings = QStringLiteral("Wingdings");
constexpr TFontStyles Normal{};
constexpr TFontStyles Negrito{TFontStyle::Bold};

QString DoisDigitos(int valor)
{
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}
} // namespace

TConfirmacaoRelatorio::TConfirmacaoRelatorio(QWidget *pai) : QDialog(pai)
{
    F_PrnCart = this;
    setObjectName(QStringLiteral("TConfirmacaoRelatorio"));
    setWindowTitle(QStringLiteral("Confirmação do Relatório"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(330, 136);

    Label4 = CriaRotuloColorido(this, "Label4",
                                QStringLiteral("Confirma a emissão do relatório dos cartões selecionados"),
                                QRect(16, 24, 289, 25), clMaroon, true);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    Label4->setGeometry(16, 16, 298, 40);
    Label5 = CriaRotuloColorido(this, "Label5", QStringLiteral("Total de Cartões:"), QRect(22, 64, 139, 13),
                                clMaroon, true);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    ButCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    ButCancela->setObjectName(QStringLiteral("ButCancela"));
    ButCancela->setGeometry(232, 104, 89, 25);
    ButCancela->setAutoDefault(false);
    ButOK = new QPushButton(QStringLiteral("&OK"), this);
    ButOK->setObjectName(QStringLiteral("ButOK"));
    ButOK->setGeometry(16, 104, 89, 25);
    ButOK->setDefault(true);
    setTabOrder(ButCancela, ButOK);

    LabTotal = CriaRotuloColorido(this, "LabTotal", QStringLiteral("LabTotal"), QRect(168, 64, 89, 13), clNavy,
                                  false);

    LigaBotaoOk(this, ButOK, [this] { ButOKClick(); });
    LigaBotaoCancela(this, ButCancela);
}

TConfirmacaoRelatorio::~TConfirmacaoRelatorio()
{
    if (F_PrnCart == this)
        F_PrnCart = nullptr;
}

void TConfirmacaoRelatorio::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    Protege(this, [this] { FormShow(); });
}

void TConfirmacaoRelatorio::FormShow()
{
    LabTotal->setText(QString::number(F_Imprime->ItensDst().Count()));
}

QLocale TConfirmacaoRelatorio::Idioma()
{
    // The interface is Portuguese whatever the environment; a date line in
    // another language would mix two in one sentence.
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString TConfirmacaoRelatorio::LinhaData(const QDateTime &momento, const QLocale &idioma)
{
    const QDate data = momento.date();
    const QTime hora = momento.time();
    const int hora12 = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
    return idioma.dayName(data.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ")
           + idioma.monthName(data.month(), QLocale::LongFormat) + u' ' + QString::number(data.day())
           + QStringLiteral(", ") + QString::number(data.year()) + QStringLiteral(",  às  ") + DoisDigitos(hora12)
           + u':' + DoisDigitos(hora.minute()) + u' '
           + (hora.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

void TConfirmacaoRelatorio::ImprimeBloco(TPrintObject &motor, const TTextos &esquerda, const TTextos *direita)
{
    struct Passo
    {
        const QString *fonte; // null: the font stays as it is
        TFontStyles estilo;
        int campo;            // -1: the telephone symbol
        float xEsquerda;
        float xDireita;
        float y;              // of the left write; the right one is always on the same line
    };
    // Each column is 3 in wide: a text never runs under its neighbour or
    // off the sheet.
    constexpr float FimEsquerda = 4.0f, FimDireita = 7.0f;
    static const Passo passos[] = {
        {&Times, Negrito, 0, 1.0f, 4.0f, -1},      {&Times, Normal, 1, 1.0f, 4.0f, -1},
        {nullptr, Normal, 2, 1.0f, 4.0f, -1},      {nullptr, Normal, 3, 1.0f, 4.0f, -1},
        {nullptr, Normal, 4, 1.0f, 4.0f, -1},      {&Wingdings, Normal, -1, 1.0f, 4.0f, -1},
        {&Times, Normal, 5, 1.3f, 4.3f, -2},       {nullptr, Normal, 6, 1.0f, 4.0f, -1},
    };
    // Wingdings' "(" is its telephone.
    const QString telefone = QStringLiteral("(");
    const auto texto = [&telefone](const TTextos &cartao, int campo) {
        return campo < 0 ? telefone : cartao[size_t(campo)];
    };
    for (const Passo &p : passos) {
        if (p.fonte)
            motor.SetFont(*p.fonte, 11, p.estilo);
        motor.WriteTextClipped(texto(esquerda, p.campo), p.xEsquerda, p.y, FimEsquerda);
        if (direita)
            motor.WriteTextClipped(texto(*direita, p.campo), p.xDireita, -2, FimDireita);
    }
}

void TConfirmacaoRelatorio::ButOKClick()
{
    // Freed on every path; an engine freed before Finish aborts its document.
    const std::unique_ptr<TPrintObject> motor =
        Dispositivo ? std::make_unique<TPrintObject>(*Dispositivo) : std::make_unique<TPrintObject>();
    // Nothing reaches the printer or the file before Finish, so stopping
    // midway leaves everything as it was.
    TProgresso progresso(this, QStringLiteral("Imprimindo os cartões..."), true);
    motor->Start();
    motor->SetMargins(0.01f, 0.01f, 0.01f, 0.01f);
    motor->SetBodyArea(0.8f, 10.3f);
    motor->SetFont(Times, 11, Normal);
    motor->SetHeaderBox(true, 3, 0.25f, 0.5f, 8.0f, 0.51f, 0);
    motor->SetHeaderLine(1, QStringLiteral("Cartões de Visita - ") + TJanelaAlbum::NomeSemPasta(F_Cartao->NomeArquivo),
                         0.1f, 1, Times, 14, Normal, false, nullptr, 0);
    motor->SetFooterBox(true, 3, 0.25f, 10.6f, 8.0f, 10.61f, 0);
    motor->SetFooterLine(1, LinhaData(Relogio(), Idioma()), 10.7f, 1, Times, 10, Normal, 0);
    motor->GoToTop();
    bool pendente = false;
    TTextos cartaoPendente;
    qint64 n = 0;
    motor->SetFont(Times, 11, Normal);

    TArquivoRegistros &arquivo = F_Imprime->ArqImpressao;
    TCartao &registro = F_Imprime->RegImpressao;
    const qint64 total = arquivo.Tamanho();
    arquivo.Posiciona(0);
    while (!arquivo.NoFim()) {
        if (!progresso.Avanca(n, total))
            return;
        arquivo.Le(registro);
        if (!registro.EstaExcluido()) {
            TTextos textos;
            for (int campo = 0; campo < TCartao::NumeroCampos; ++campo)
                textos[size_t(campo)] = registro.CampoTexto(campo).Texto();
            if (pendente) {
                ImprimeBloco(*motor, cartaoPendente, &textos);
                motor->SkipLines(2);
                pendente = false;
            } else {
                cartaoPendente = std::move(textos);
                pendente = true;
            }
        }
        ++n;
        arquivo.Posiciona(n);
    }
    if (pendente)
        ImprimeBloco(*motor, cartaoPendente, nullptr);
    motor->Finish();
}
