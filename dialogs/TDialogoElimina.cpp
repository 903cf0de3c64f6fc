#include "dialogs/TDialogoElimina.h"

#include "storage/TReescrita.h"
#include "widgets/TBotoesDialogo.h"
#include "widgets/TEstilo.h"
#include "widgets/TProgresso.h"

#include <QLabel>
#include <QPushButton>

TDialogoElimina::TDialogoElimina(TArquivoRegistros &cartoes, TCartao &registro, const QString &caminho, QWidget *pai)
    : QDialog(pai, TEstilo::MolduraDialogo), m_cartoes(cartoes), m_registro(registro), m_caminho(caminho)
{
    setObjectName(QStringLiteral("TDialogoElimina"));
    setWindowTitle(QStringLiteral("Eliminação dos Excluídos"));
    setFixedSize(250, 191);
    setFont(TEstilo::Fonte());

    auto *explicacao = new QLabel(QStringLiteral("O processo de eliminação removerá do arquivo os cartões excluídos. "
                                                 "A modificação será um processo permanente."),
                                  this);
    explicacao->setObjectName(QStringLiteral("Explicacao"));
    explicacao->setGeometry(13, 72, 225, 65);
    explicacao->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explicacao->setWordWrap(true);
    explicacao->setFont(TEstilo::Fonte(13));
    TEstilo::Colore(explicacao, TEstilo::Marinho);

    auto *atencao = new QLabel(QStringLiteral("Atenção"), this);
    atencao->setObjectName(QStringLiteral("Atencao"));
    atencao->setGeometry(32, 16, 185, 41);
    atencao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    atencao->setLineWidth(2);
    atencao->setAlignment(Qt::AlignCenter);
    atencao->setFont(TEstilo::Fonte(19));
    TEstilo::Colore(atencao, TEstilo::Vinho);

    QPushButton *ok = TBotoesDialogo::CriaOk(this, [this] { Elimina(); });
    ok->setGeometry(8, 159, 75, 24);
    QPushButton *cancela = TBotoesDialogo::CriaCancela(this);
    cancela->setGeometry(164, 159, 75, 24);
    QWidget::setTabOrder(ok, cancela);
    ok->setFocus();

    TEstilo::FundoClaro(this);
}

TDialogoElimina::~TDialogoElimina()
{
    // A failed purge may leave its work file open; let it go with us.
    m_trabalho.FechaSemErro();
}

void TDialogoElimina::showEvent(QShowEvent *evento)
{
    TEstilo::CentraNaTela(this);
    QDialog::showEvent(evento);
}

void TDialogoElimina::Elimina()
{
    m_falhou = true;
    // Stopping leaves the card file exactly as it was: the work file is
    // removed and nothing has replaced the card file yet.
    TProgresso progresso(this, QStringLiteral("Eliminando os cartões excluídos..."), true);
    TReescrita(m_cartoes, m_trabalho, m_registro, m_caminho).EliminaExcluidos(progresso.Relato());
    m_falhou = false;
}
