// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TSessaoCartoes.h"
#include "storage/TArquivoRegistros.h"
#include "support/Apoio.h"
#include "support/ApoioCartoes.h"
#include "support/InjetorGuarda.h"
#include "support/TDialogosTeste.h"
#include "support/TesteJanela.h"
#include "widgets/NomesObjetos.h"
#include "window/TJanelaAlbum.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// A window over a session of its own, as a second run of the program would
// have, on a file of the test's folder.
struct Janela
{
    TSessaoCartoes sessao;
    TJanelaAlbum janela{sessao};

    void Abre(TDialogosTeste &d, const QString &caminho)
    {
        d.arquivosEscolhidos.enqueue(caminho);
        QVERIFY(teste_janela::Aciona(janela, objeto::AbrirArquivo));
    }
};

// `quantos` cards "Nome 0", "Nome 1", ...
void GravaCartoes(const QString &caminho, int quantos)
{
    QList<TCartao> cartoes;
    for (int i = 0; i < quantos; ++i)
        cartoes << apoio_comum::CartaoSimples(i, QStringLiteral("Nome %1").arg(i));
    apoio_comum::Grava(caminho, cartoes);
}

// Types `nome` as the card's name in the editor and presses OK.
int GravaNome(QDialog &editor, const QString &nome)
{
    auto *campo = editor.findChild<QLineEdit *>(QLatin1String(objeto::CampoNome));
    if (!campo)
        return QDialog::Rejected;
    campo->setText(nome);
    apoio_comum::Clica(editor, objeto::BotaoOk);
    return editor.result();
}

QString Nome(const QString &caminho, int registro)
{
    const QList<TCartao> cartoes = apoio_comum::LeCartoes(caminho);
    return registro < cartoes.size() ? cartoes.at(registro).Nome.Texto() : QString();
}
} // namespace

class TstUsoPartilhado : public QObject
{
    Q_OBJECT

    TDialogosTeste *d = nullptr;
    std::optional<TDialogosTeste::Guarda> guarda;
    std::unique_ptr<QTemporaryDir> pasta;

    QString caminho(const QString &nome) const { return pasta->filePath(nome); }

private slots:
    void init()
    {
        guarda.emplace(TDialogosTeste::Instala(d));
        pasta = std::make_unique<QTemporaryDir>();
        TArquivoRegistros::DefineEsperaTrava(100ms);
    }

    void cleanup()
    {
        TArquivoRegistros::DefineEsperaTrava(1500ms);
        TArquivoRegistros::DefineInjetor({});
        guarda.reset();
    }

    // While window B's editor waits for the user, window A turns pages,
    // finds and adds a card, and the command line exports; then B's OK
    // still writes its card, beside A's.
    void editorAbertoNaoPrendeOutros()
    {
        const QString arquivo = caminho(QStringLiteral("CARTOES.TXT"));
        GravaCartoes(arquivo, 8);
        Janela a, b;
        a.Abre(*d, arquivo);
        b.Abre(*d, arquivo);
        QCOMPARE(d->Erros(), QStringList());

        int editores = 0;
        QString rotuloApos, achado;
        int saidaExporta = -1;
        d->executores[QStringLiteral("TDialogoLocaliza")] = [](QDialog &dlg) {
            dlg.findChild<QLineEdit *>(QStringLiteral("Texto"))->setText(QStringLiteral("Nome 7"));
            return int(QDialog::Accepted);
        };
        d->executores[QString::fromLatin1(objeto::EditorCartao)] = [&](QDialog &editor) {
            if (++editores == 2) // A's New, inside B's editor
                return GravaNome(editor, QStringLiteral("Novo de A"));
            // B's editor waits: A and the command line work meanwhile.
            apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
            rotuloApos = teste_janela::RotuloPagina(a.janela);
            teste_janela::Aciona(a.janela, objeto::Localizar);
            achado = teste_janela::PrimeiraLinha(a.janela, a.sessao.SlotSelecionado());
            QProcess cli;
            cli.start(qEnvironmentVariable("CARTOES_BUILD_DIR") + QStringLiteral("/cartoes"),
                      {QStringLiteral("--exportar"), arquivo, caminho(QStringLiteral("SAIDA.csv"))});
            if (cli.waitForFinished(30000))
                saidaExporta = cli.exitCode();
            teste_janela::Aciona(a.janela, objeto::Novo);
            return GravaNome(editor, QStringLiteral("Alterado por B"));
        };
        QVERIFY(teste_janela::Aciona(b.janela, objeto::Atualizar));

        QCOMPARE(d->Erros(), QStringList());
        QCOMPARE(rotuloApos, QStringLiteral("Pág: 002 / 002"));
        QCOMPARE(achado, QStringLiteral("Nome 7"));
        QCOMPARE(saidaExporta, 0);
        QVERIFY(QFileInfo(caminho(QStringLiteral("SAIDA.csv"))).size() > 0);
        QCOMPARE(editores, 2);
        QCOMPARE(Nome(arquivo, 8), QStringLiteral("Novo de A"));
        QCOMPARE(Nome(arquivo, 0), QStringLiteral("Alterado por B"));
    }

    // A lock held elsewhere is waited for: let go within the wait, the
    // command goes on; held past it, the command says in Portuguese who
    // holds the file, and nothing is written.
    void travaAlheiaEsperaEAvisa()
    {
        const QString arquivo = caminho(QStringLiteral("CARTOES.TXT"));
        GravaCartoes(arquivo, 8);
        Janela a;
        a.Abre(*d, arquivo);
        const QByteArray antes = apoio_comum::Conteudo(arquivo);

        TArquivoRegistros::DefineEsperaTrava(5000ms);
        {
            TArquivoRegistros outro;
            outro.Vincula(arquivo);
            outro.AbreExistente();
            std::thread solta([&outro] {
                std::this_thread::sleep_for(100ms);
                outro.FechaSemErro();
            });
            apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
            solta.join();
        }
        QCOMPARE(d->Erros(), QStringList());
        QCOMPARE(teste_janela::RotuloPagina(a.janela), QStringLiteral("Pág: 002 / 002"));

        TArquivoRegistros::DefineEsperaTrava(200ms);
        const struct
        {
            bool escrita;
            const char *palavra;
        } casos[] = {{true, "gravado"}, {false, "lido"}};
        for (const auto &caso : casos) {
            d->mensagens.clear();
            TArquivoRegistros outro;
            outro.Vincula(arquivo);
            caso.escrita ? outro.AbreExistente() : outro.AbreLeitura();
            d->executores[QString::fromLatin1(objeto::EditorCartao)] = [](QDialog &editor) {
                return GravaNome(editor, QStringLiteral("Não gravado"));
            };
            QElapsedTimer relogio;
            relogio.start();
            // A writer keeps out even the read before the editor; a reader
            // only the write at its OK.
            QVERIFY(teste_janela::Aciona(a.janela, objeto::Novo));
            const qint64 esperou = relogio.elapsed();
            QCOMPARE(d->Erros(), QStringList{QStringLiteral("O arquivo CARTOES.TXT está sendo %1 por outra janela ou "
                                                            "outro programa. Espere que termine e tente de novo")
                                                 .arg(QLatin1String(caso.palavra))});
            QVERIFY2(esperou >= 200, qPrintable(QString::number(esperou)));
            outro.Fecha();
            QCOMPARE(apoio_comum::Conteudo(arquivo), antes);
        }
    }

    // A file this run may not write opens read-only: it is browsed, found
    // in and exported; every command that writes is off, and the title says
    // so. The next file opened is writable again.
    void arquivoSomenteLeitura_data()
    {
        QTest::addColumn<int>("erro"); // 0: the file's real mode, 0444
        QTest::newRow("mode 444") << 0;
        QTest::newRow("refused: access") << EACCES;
        QTest::newRow("refused: read-only mount") << EROFS;
        QTest::newRow("refused: immutable") << EPERM;
    }
    void arquivoSomenteLeitura()
    {
        QFETCH(int, erro);
        if (erro == 0 && ::geteuid() == 0)
            QSKIP("root writes a file whatever its mode; the refused rows stand in for it");
        const QString protegido = caminho(QStringLiteral("ALHEIO.TXT"));
        GravaCartoes(protegido, 8);
        if (erro == 0)
            QVERIFY(QFile::setPermissions(protegido, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray antes = apoio_comum::Conteudo(protegido);
        // The refusals root cannot meet are injected.
        InjetorGuarda injetor([&](TArquivoRegistros::Passo passo, const QString &onde) {
            return passo == TArquivoRegistros::Passo::AbreEscrita && onde == protegido ? erro : 0;
        });
        Janela a;
        a.Abre(*d, protegido);
        QCOMPARE(d->Erros(), QStringList());
        QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - ALHEIO.TXT (somente leitura)"));
        for (const char *nome :
             {objeto::Novo, objeto::BotaoInsere, objeto::Atualizar, objeto::BotaoAltera, objeto::Remover,
              objeto::Recuperar, objeto::Importar, objeto::Organiza, objeto::EliminaExcluidos})
            QVERIFY2(!teste_janela::Habilitado(a.janela, nome), nome);
        for (const char *nome : {objeto::Exportar, objeto::Imprimir, objeto::Localizar, objeto::BotaoAvancaPagina})
            QVERIFY2(teste_janela::Habilitado(a.janela, nome), nome);

        apoio_comum::Clica(a.janela, objeto::BotaoAvancaPagina);
        QCOMPARE(teste_janela::RotuloPagina(a.janela), QStringLiteral("Pág: 002 / 002"));
        d->executores[QStringLiteral("TDialogoExporta")] = [](QDialog &) { return int(QDialog::Accepted); };
        d->arquivosEscolhidos.enqueue(caminho(QStringLiteral("SAIDA.vcf")));
        QVERIFY(teste_janela::Aciona(a.janela, objeto::Exportar));
        QCOMPARE(d->Erros(), QStringList());
        QCOMPARE(d->Informacoes().last(), QStringLiteral("8 cartões exportados"));
        QCOMPARE(apoio_comum::Conteudo(protegido), antes);

        const QString livre = caminho(QStringLiteral("PROPRIO.TXT"));
        GravaCartoes(livre, 2);
        a.Abre(*d, livre);
        QCOMPARE(a.janela.windowTitle(), QStringLiteral("Cartões de Visita - PROPRIO.TXT"));
        for (const char *nome : {objeto::Novo, objeto::Atualizar, objeto::Importar, objeto::Organiza})
            QVERIFY2(teste_janela::Habilitado(a.janela, nome), nome);
    }
};

QTEST_MAIN(TstUsoPartilhado)
#include "tst_uso_partilhado.moc"
