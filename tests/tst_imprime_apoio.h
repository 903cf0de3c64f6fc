#pragma once

// Shared by the print selection and report tests: a card file in a
// temporary folder, the main window opened on it, and helpers that drive
// the print dialogs through their real widgets.

#include "dialogs/TConfirmacaoRelatorio.h"
#include "dialogs/TEditorCartao.h"
#include "window/TJanelaAlbum.h"
#include "dialogs/TEscolhaCartoes.h"
#include "storage/TCartao.h"
#include "support/Apoio.h"
#include "support/TDialogosTeste.h"

#include <QAction>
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

inline QStringList Itens(const TListaCartoes &lista)
{
    QStringList textos;
    for (int i = 0; i < lista.Count(); ++i)
        textos << lista.Texto(i);
    return textos;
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
    QString Trabalho() const { return NomeTrabalhoDe(Caminho()); }
    static QString NomeTrabalhoDe(const QString &caminho) { return caminho.left(caminho.size() - 4) + ".BAK"; }

    // Leaves the window hidden and stops the run if the file does not open.
    void Abre(const QList<TCartao> &cartoes)
    {
        Grava(Caminho(), cartoes);
        d->arquivosEscolhidos.enqueue(Caminho());
        janela.AbrirArquivo->trigger();
        if (!d->Erros().isEmpty())
            qFatal("open failed: %s", qPrintable(d->Erros().join(' ')));
    }

    // The selection dialog, shown, is handed to `acoes`, which must close it.
    void AoSelecionar(std::function<void(TEscolhaCartoes &)> acoes)
    {
        d->executores[QStringLiteral("TEscolhaCartoes")] = [acoes](QDialog &dlg) {
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg))
                qWarning("selection dialog not exposed");
            acoes(static_cast<TEscolhaCartoes &>(dlg));
            return dlg.result();
        };
    }

    void AoConfirmar(std::function<void(TConfirmacaoRelatorio &)> acoes)
    {
        d->executores[QStringLiteral("TConfirmacaoRelatorio")] = [acoes](QDialog &dlg) {
            dlg.show();
            acoes(static_cast<TConfirmacaoRelatorio &>(dlg));
            return dlg.result();
        };
    }

    // Runs the print command as the menu does.
    void Imprime() { janela.Imprimir->trigger(); }
};

} // namespace apoio
