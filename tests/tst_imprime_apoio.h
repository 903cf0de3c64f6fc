// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the print selection and report tests: a card file in a
// temporary folder, the main window opened on it, and helpers that drive
// the print dialogs through their real widgets.

#include "print/TDispositivoImpressao.h"
#include "window/commands/TComandosImpressao.h"
#include "window/TJanelaAlbum.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace apoio {

// A card with every field filled: "<nome> e1" ... "<nome> obs".
inline TCartao Cartao(int numero, const QString &nome, uint8_t excluido = 0)
{
    static const char *sufixos[] = {"", " e1", " e2", " e3", " emp", " tel", " obs"};
    TCartao c;
    c.Numero = numero;
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        c.CampoTexto(i).DefineTexto(i == 0 ? nome : nome + QLatin1String(sufixos[i]));
    c.Excluido = excluido;
    return c;
}

// Cards numbered from 0 with the given names.
inline QList<TCartao> Cartoes(const QStringList &nomes)
{
    QList<TCartao> lista;
    for (const QString &nome : nomes)
        lista << Cartao(int(lista.size()), nome);
    return lista;
}

inline QByteArray Conteudo(const QString &caminho)
{
    return apoio_comum::Conteudo(caminho);
}

inline void Grava(const QString &caminho, const QList<TCartao> &cartoes)
{
    if (!apoio_comum::GravaCartoes(caminho, cartoes))
        qFatal("cannot write %s", qPrintable(caminho));
}

// The texts a list shows, top to bottom.
inline QStringList Itens(QListView *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->model()->rowCount(); ++i)
        textos << lista->model()->index(i, 0).data().toString();
    return textos;
}

inline QString Texto(QListView *lista, int linha)
{
    return lista->model()->index(linha, 0).data().toString();
}

// Finds `nome` among the children of `pai`; a failed check when missing.
template<class T>
void Acha(QObject &pai, const char *nome, T *&filho)
{
    filho = pai.findChild<T *>(QLatin1String(nome));
    QVERIFY2(filho, qPrintable(pai.objectName() + QStringLiteral(" has no ") + QLatin1String(nome)));
}

// The card chooser's widgets, found by name.
struct Escolha
{
    QDialog &Dialogo;
    QLabel *RotuloDisponiveis = nullptr;
    QLabel *RotuloEscolhidos = nullptr;
    QListView *Disponiveis = nullptr;
    QListView *Escolhidos = nullptr;
    QToolButton *Inclui = nullptr;
    QToolButton *IncluiTodos = nullptr;
    QToolButton *Retira = nullptr;
    QToolButton *RetiraTodos = nullptr;
    QPushButton *Cancela = nullptr;
    QPushButton *Ok = nullptr;

    explicit Escolha(QDialog &dialogo) : Dialogo(dialogo)
    {
        Acha(dialogo, "RotuloDisponiveis", RotuloDisponiveis);
        Acha(dialogo, "RotuloEscolhidos", RotuloEscolhidos);
        Acha(dialogo, "ListaDisponiveis", Disponiveis);
        Acha(dialogo, "ListaEscolhidos", Escolhidos);
        Acha(dialogo, "BotaoInclui", Inclui);
        Acha(dialogo, "BotaoIncluiTodos", IncluiTodos);
        Acha(dialogo, "BotaoRetira", Retira);
        Acha(dialogo, "BotaoRetiraTodos", RetiraTodos);
        Acha(dialogo, "BotaoCancela", Cancela);
        Acha(dialogo, "BotaoOk", Ok);
    }
};

// The report confirmation's widgets, found by name.
struct Confirmacao
{
    QDialog &Dialogo;
    QLabel *Total = nullptr;
    QLabel *Excluidos = nullptr;
    QLabel *Destino = nullptr;
    QPushButton *Cancela = nullptr;
    QPushButton *Ok = nullptr;

    explicit Confirmacao(QDialog &dialogo) : Dialogo(dialogo)
    {
        Acha(dialogo, "Total", Total);
        Acha(dialogo, "Excluidos", Excluidos);
        Acha(dialogo, "Destino", Destino);
        Acha(dialogo, "BotaoCancela", Cancela);
        Acha(dialogo, "BotaoOk", Ok);
    }
};

// Runs `acoes` on the dialog's widgets once they are all found; otherwise
// the dialog is cancelled.
template<class Widgets>
int DirigeDialogo(QDialog &dlg, const std::function<void(Widgets &)> &acoes)
{
    Widgets widgets(dlg);
    if (QTest::currentTestFailed())
        dlg.reject();
    else
        acoes(widgets);
    return dlg.result();
}

inline QList<int> LinhasSelecionadas(QListView *lista)
{
    QList<int> linhas;
    for (const QModelIndex &i : lista->selectionModel()->selectedIndexes())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Ctrl+click on a row, as a user adds it to the selection.
inline void ClicaLinha(QListView *lista, int linha, Qt::KeyboardModifiers teclas = Qt::ControlModifier)
{
    const QModelIndex indice = lista->model()->index(linha, 0);
    lista->scrollTo(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, teclas, lista->visualRect(indice).center());
}

// The main window over a card file in a temporary folder, opened as the
// user opens it.
struct Ambiente : apoio_comum::JanelaComEditor
{
    // The report output is process-wide: back to the printer and the clock.
    ~Ambiente() { TComandosImpressao::DefineSaida(nullptr, {}); }

    QString Trabalho() const { return NomeTrabalhoDe(Caminho()); }
    static QString NomeTrabalhoDe(const QString &caminho) { return caminho.left(caminho.size() - 4) + ".BAK"; }

    // Leaves the window hidden and stops the run if the file does not open.
    void Abre(const QList<TCartao> &cartoes)
    {
        Grava(Caminho(), cartoes);
        d->arquivosEscolhidos.enqueue(Caminho());
        if (!teste_janela::Aciona(janela, "AbrirArquivo"))
            qFatal("no enabled AbrirArquivo action");
        if (!d->Erros().isEmpty())
            qFatal("open failed: %s", qPrintable(d->Erros().join(' ')));
    }

    // The chooser, shown, is handed to `acoes`, which must close it.
    void AoSelecionar(std::function<void(Escolha &)> acoes)
    {
        d->executores[QStringLiteral("TEscolhaCartoes")] = [acoes](QDialog &dlg) {
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                qWarning("selection dialog not exposed");
            return DirigeDialogo(dlg, acoes);
        };
    }

    void AoConfirmar(std::function<void(Confirmacao &)> acoes)
    {
        d->executores[QStringLiteral("TConfirmacaoRelatorio")] = [acoes](QDialog &dlg) {
            dlg.show();
            return DirigeDialogo(dlg, acoes);
        };
    }

    // Sends the reports to `dispositivo` (none: the process's printer),
    // dated `relogio()`.
    void Saida(TDispositivoImpressao *dispositivo, std::function<QDateTime()> relogio)
    {
        TComandosImpressao::DefineSaida(dispositivo, std::move(relogio));
    }

    // Runs the print command as the menu does.
    void Imprime() { QVERIFY(teste_janela::Aciona(janela, "Imprimir")); }
};

} // namespace apoio
