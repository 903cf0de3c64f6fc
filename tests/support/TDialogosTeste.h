// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/TDialogos.h"

#include <QHash>
#include <QQueue>
#include <QStringList>
#include <functional>

// Answers the program's dialogs from a script and records what they said.
// Install with TDialogosTeste::Instala(); the previous seam comes back when
// the returned guard is destroyed.
class TDialogosTeste : public TDialogos
{
public:
    struct Mensagem
    {
        QString tipo; // "erro", "informacao", "confirmacao"
        QString texto;
        bool ampulheta = false; // the busy cursor was up while the box was shown
        bool padraoNao = false; // a confirmation whose default answer is "&Não"
    };

    QList<Mensagem> mensagens;
    QQueue<bool> respostasConfirmacao;  // empty: the test did not expect one (answers "&Não")
    QQueue<QString> arquivosEscolhidos; // empty: the dialog is cancelled
    QStringList pastasIniciais;         // the folder each card file dialog was asked to start in
    int beeps = 0;
    int configuracoesImpressora = 0;
    QStringList filtrosExportacao; // the filter each export save dialog was shown with
    QStringList nomesPropostos;    // the file name each export save dialog proposed
    // Handlers for modal dialogs by object name; without one the dialog runs for real.
    QHash<QString, std::function<int(QDialog &)>> executores;
    QStringList dialogosExecutados;

    void Erro(QWidget *pai, const QString &mensagem) override;
    void Informacao(QWidget *pai, const QString &mensagem) override;
    bool Confirmacao(QWidget *pai, const QString &mensagem) override;
    bool ConfirmacaoPadraoNao(QWidget *pai, const QString &mensagem) override;
    QString AbreArquivo(QWidget *pai, const QString &pasta) override;
    QString SalvaArquivo(QWidget *pai, const QString &pasta) override;
    QString AbreImportacao(QWidget *pai) override;
    QString SalvaExportacao(QWidget *pai, const QString &filtro, const QString &sufixo,
                            const QString &proposto) override;
    void ConfiguraImpressora(QWidget *pai, QPrinter &impressora) override;
    int Executa(QDialog &dialogo) override;
    void Beep() override;

    // The about box that every main window shows on creation is closed at once.
    TDialogosTeste();

    QStringList Erros() const { return textos(QStringLiteral("erro")); }
    QStringList Informacoes() const { return textos(QStringLiteral("informacao")); }
    QStringList Confirmacoes() const { return textos(QStringLiteral("confirmacao")); }

    class Guarda
    {
    public:
        explicit Guarda(std::unique_ptr<TDialogos> anterior) : m_anterior(std::move(anterior)) {}
        ~Guarda()
        {
            if (m_anterior) // a moved-from guard restores nothing
                TDialogos::Define(std::move(m_anterior));
        }
        Guarda(Guarda &&) = default;

    private:
        std::unique_ptr<TDialogos> m_anterior;
    };
    // Installs a fresh instance; `saida` receives it.
    static Guarda Instala(TDialogosTeste *&saida);

private:
    QStringList textos(const QString &tipo) const;
};
