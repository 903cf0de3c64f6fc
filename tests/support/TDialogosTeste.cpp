// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDialogosTeste.h"

#include "widgets/TCursor.h"

#include <QDialog>

TDialogosTeste::TDialogosTeste()
{
    // By default the About box is answered as Accepted without showing. A test can replace this
    // entry in `executores`.
    executores.insert(QStringLiteral("TCaixaSobre"), [](QDialog &) { return int(QDialog::Accepted); });
}

void TDialogosTeste::Erro(QWidget *, const QString &mensagem)
{
    // Each message records whether the hourglass cursor was up when it came, so tests can check
    // the busy state around it.
    mensagens.append({QStringLiteral("erro"), mensagem, TCursor::EmAmpulheta()});
}

void TDialogosTeste::Informacao(QWidget *, const QString &mensagem)
{
    mensagens.append({QStringLiteral("informacao"), mensagem, TCursor::EmAmpulheta()});
}

bool TDialogosTeste::Confirmacao(QWidget *, const QString &mensagem)
{
    mensagens.append({QStringLiteral("confirmacao"), mensagem, TCursor::EmAmpulheta()});
    // An empty answer queue declines, so a test that queues nothing gets false.
    return respostasConfirmacao.isEmpty() ? false : respostasConfirmacao.dequeue();
}

bool TDialogosTeste::ConfirmacaoPadraoNao(QWidget *, const QString &mensagem)
{
    // The trailing true marks the default-no variant. Its type stays "confirmacao", so
    // textos("confirmacao") lists both kinds.
    mensagens.append({QStringLiteral("confirmacao"), mensagem, TCursor::EmAmpulheta(), true});
    return respostasConfirmacao.isEmpty() ? false : respostasConfirmacao.dequeue();
}

QString TDialogosTeste::AbreArquivo(QWidget *, const QString &pasta)
{
    pastasIniciais << pasta;
    // Every file chooser shares the `arquivosEscolhidos` queue and takes names in call order. An
    // empty queue gives an empty name.
    return arquivosEscolhidos.isEmpty() ? QString() : arquivosEscolhidos.dequeue();
}

QString TDialogosTeste::SalvaArquivo(QWidget *, const QString &pasta)
{
    pastasIniciais << pasta;
    return arquivosEscolhidos.isEmpty() ? QString() : arquivosEscolhidos.dequeue();
}

QString TDialogosTeste::AbreImportacao(QWidget *)
{
    return arquivosEscolhidos.isEmpty() ? QString() : arquivosEscolhidos.dequeue();
}

QString TDialogosTeste::SalvaExportacao(QWidget *, const QString &filtro, const QString &, const QString &proposto)
{
    // The filter and proposed name are recorded even when no name is queued.
    filtrosExportacao << filtro;
    nomesPropostos << proposto;
    return arquivosEscolhidos.isEmpty() ? QString() : arquivosEscolhidos.dequeue();
}

void TDialogosTeste::ConfiguraImpressora(QWidget *, QPrinter &)
{
    // Only the number of calls is counted; the printer is left as it came.
    ++configuracoesImpressora;
}

int TDialogosTeste::Executa(QDialog &dialogo)
{
    // The name is recorded before any choice is made, so scripted and real runs both appear in
    // `dialogosExecutados`.
    dialogosExecutados.append(dialogo.objectName());
    // A dialog with a scripted executor never runs its own modal loop here; any other dialog does,
    // through exec().
    if (const auto it = executores.constFind(dialogo.objectName()); it != executores.constEnd())
        return it.value()(dialogo);
    return dialogo.exec();
}

void TDialogosTeste::Beep()
{
    ++beeps;
}

QStringList TDialogosTeste::textos(const QString &tipo) const
{
    // Texts of the requested type are kept in the order they arrived.
    QStringList lista;
    for (const Mensagem &m : mensagens)
        if (m.tipo == tipo)
            lista << m.texto;
    return lista;
}

TDialogosTeste::Guarda TDialogosTeste::Instala(TDialogosTeste *&saida)
{
    auto novo = std::make_unique<TDialogosTeste>();
    // The raw pointer is handed out before ownership moves to TDialogos::Define, whose return
    // value the Guarda keeps.
    saida = novo.get();
    return Guarda(TDialogos::Define(std::move(novo)));
}
