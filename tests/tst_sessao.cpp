#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TUsoArquivo.h"
#include "session/TVigiaArquivo.h"
#include "storage/TExameCartoes.h"
#include "support/ApoioCartoes.h"
#include "support/TEsperaManual.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The open card file without a window: what a page load, the selection and
// the record buffer do, seen through the session's signals and accessors.
class TstSessao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    int m_arquivos = 0;

    QString Arquivo(const QList<TCartao> &cartoes)
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("CARTOES%1.TXT").arg(m_arquivos++));
        apoio_comum::Grava(caminho, cartoes);
        return caminho;
    }

    static QList<TCartao> Cartoes(int n, int excluidoEm = -1)
    {
        QList<TCartao> cartoes;
        for (int i = 0; i < n; ++i)
            cartoes << apoio_comum::Cartao(i, QStringLiteral("Cartão %1").arg(i), i == excluidoEm);
        return cartoes;
    }

    static const auto &Aceita()
    {
        static const std::function<bool(const TExameCartoes &)> sim = [](const TExameCartoes &) { return true; };
        return sim;
    }

    static void Abre(TSessaoCartoes &sessao, const QString &caminho)
    {
        QCOMPARE(sessao.Abre(caminho, false, Aceita()), TSessaoCartoes::TResultadoAbertura::Aberto);
        sessao.MostraInicio(true);
        sessao.ConcluiAbertura();
    }

private slots:
    void paginacao_data()
    {
        QTest::addColumn<qint64>("cartoes");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("paginaDoUltimo");
        // Half a page rounds to the even neighbour; a full page is followed by an empty one.
        QTest::newRow("vazio") << qint64(0) << qint64(1) << qint64(1);
        QTest::newRow("3") << qint64(3) << qint64(1) << qint64(1);
        QTest::newRow("4") << qint64(4) << qint64(2) << qint64(1);
        QTest::newRow("6") << qint64(6) << qint64(2) << qint64(1);
        QTest::newRow("8") << qint64(8) << qint64(2) << qint64(2);
        QTest::newRow("9") << qint64(9) << qint64(3) << qint64(2);
        QTest::newRow("15") << qint64(15) << qint64(3) << qint64(3);
        QTest::newRow("maximo") << qint64(TExameCartoes::MaximoCartoes) << qint64(357913942) << qint64(357913942);
    }

    void paginacao()
    {
        QFETCH(qint64, cartoes);
        QFETCH(qint64, total);
        QFETCH(qint64, paginaDoUltimo);
        QCOMPARE(TPaginacao::TotalPaginas(cartoes), total);
        QCOMPARE(TPaginacao::PaginaDoUltimo(cartoes), paginaDoUltimo);
        QCOMPARE(TPaginacao::Rotulo(2, 5), QStringLiteral("Pág: 002 / 005"));
        QCOMPARE(TPaginacao::Rotulo(1234, 357913942), QStringLiteral("Pág: 1234 / 357913942"));
        QCOMPARE(TPaginacao::SlotDoRegistro(13), 2);
        QCOMPARE(TPaginacao::PaginaDoRegistro(13), qint64(3));
    }

    // Each slot that loads is selected in turn, so the last one loaded ends
    // up selected; opening then selects slot 1.
    void paginaCarregaEmOrdem()
    {
        TSessaoCartoes sessao;
        QSignalSpy carregados(&sessao, &TSessaoCartoes::SlotCarregado);
        QSignalSpy selecoes(&sessao, &TSessaoCartoes::SelecaoMudou);
        QSignalSpy paginas(&sessao, &TSessaoCartoes::PaginaMostrada);
        const QString caminho = Arquivo(Cartoes(8, 7));
        QCOMPARE(sessao.Abre(caminho, false, Aceita()), TSessaoCartoes::TResultadoAbertura::Aberto);
        sessao.MostraInicio(true);
        QCOMPARE(carregados.count(), 6);
        QCOMPARE(sessao.SlotSelecionado(), 6);
        sessao.ConcluiAbertura();
        QCOMPARE(sessao.SlotSelecionado(), 1);
        QCOMPARE(paginas.last(), (QList<QVariant>{qint64(1), qint64(2)}));

        carregados.clear();
        selecoes.clear();
        TUsoArquivo uso(sessao);
        sessao.CarregaPagina(2);
        uso.Conclui();
        QCOMPARE(carregados.count(), 2);
        QCOMPARE(selecoes.first().at(0).toInt(), 1);
        QCOMPARE(sessao.SlotSelecionado(), 2);
        QCOMPARE(sessao.RegistroDoSlot(2), qint64(7));
        QVERIFY(sessao.SlotExcluido(2));
        QCOMPARE(sessao.RegistroDoSlot(3), qint64(-1));
        QVERIFY(!sessao.SlotExcluido(3));
        // The buffer holds the record last loaded.
        QCOMPARE(sessao.Registro().ParaBytes(), Cartoes(8, 7).at(7).ParaBytes());
    }

    // A page gone since it was shown: the last page stands in for it.
    void paginaAlemDoFim()
    {
        TSessaoCartoes sessao;
        Abre(sessao, Arquivo(Cartoes(3)));
        TUsoArquivo uso(sessao);
        sessao.CarregaPagina(9);
        QCOMPARE(sessao.Pagina(), qint64(1));
        QCOMPARE(sessao.RegistroSelecionado(), qint64(2));
    }

    // A new card takes the buffer as it was last read: the residue behind
    // each text and the alignment bytes go with it.
    void novoLevaResiduoDoBuffer()
    {
        TSessaoCartoes sessao;
        const QList<TCartao> cartoes = Cartoes(2);
        const QString caminho = Arquivo(cartoes);
        Abre(sessao, caminho);
        TUsoArquivo uso(sessao);
        sessao.EditaNovo();
        QCOMPARE(sessao.RegistroEmEdicao(), qint64(2));
        sessao.LeEmEdicao(false);
        // What the card editor does on OK.
        sessao.Registro().Numero = 2;
        sessao.Registro().Nome.DefineTexto(QStringLiteral("Novo"));
        sessao.GravaEmEdicao();
        TCartao esperado = cartoes.at(1);
        esperado.Numero = 2;
        esperado.Nome.DefineTexto(QStringLiteral("Novo"));
        sessao.MostraNovo();
        uso.Conclui();
        QCOMPARE(sessao.SlotSelecionado(), 3);
        QCOMPARE(apoio_comum::LeCartoes(caminho).at(2).ParaBytes(), esperado.ParaBytes());
    }

    void editarSlotVazioRecusa()
    {
        TSessaoCartoes sessao;
        Abre(sessao, Arquivo({}));
        TUsoArquivo uso(sessao);
        QCOMPARE(apoio_comum::Mensagem([&] { sessao.EditaSelecionado(); }),
                 QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
    }

    // Declined or failed, an opening leaves the session closed on the file
    // that was open before.
    void aberturaRecusadaOuFalha()
    {
        TSessaoCartoes sessao;
        const QString primeiro = Arquivo(Cartoes(2));
        Abre(sessao, primeiro);
        QSignalSpy abertura(&sessao, &TSessaoCartoes::AberturaMudou);
        const auto nao = [](const TExameCartoes &) { return false; };
        const QString outro = Arquivo(Cartoes(1));
        QCOMPARE(sessao.Abre(outro, false, nao), TSessaoCartoes::TResultadoAbertura::Recusado);
        QVERIFY(!sessao.EstaAberta());
        QCOMPARE(abertura.last().at(0).toBool(), false);
        QCOMPARE(sessao.RegistroDoSlot(1), qint64(-1));
        QCOMPARE(sessao.Caminho(), primeiro);

        Abre(sessao, primeiro);

        const QString ausente = m_pasta.filePath(QStringLiteral("AUSENTE.TXT"));
        QCOMPARE(apoio_comum::Mensagem([&] { sessao.Abre(ausente, false, Aceita()); }).isEmpty(), false);
        QCOMPARE(sessao.Caminho(), primeiro);
        QVERIFY(!QFile::exists(ausente));
    }

    // Changes only arm the delay, and its end gives one signal; none while
    // a command works on the file; the watch follows the name through a
    // removal and a file renamed over it, and stops.
    void vigiaArquivo()
    {
        const QString caminho = Arquivo(Cartoes(2));
        bool ocupado = false;
        TVigiaArquivo vigia([&ocupado] { return ocupado; });
        auto novaEspera = std::make_unique<TEsperaManual>();
        TEsperaManual &espera = *novaEspera;
        vigia.DefineEspera(std::move(novaEspera));
        vigia.Vigia(caminho);
        QSignalSpy mudou(&vigia, &TVigiaArquivo::Mudou);

        apoio_comum::Grava(caminho, Cartoes(3));
        apoio_comum::Grava(caminho, Cartoes(4));
        QTRY_VERIFY(espera.Armada());
        QCOMPARE(mudou.count(), 0);
        QVERIFY(espera.Dispara());
        QCOMPARE(mudou.count(), 1);

        ocupado = true;
        espera.Desarma();
        apoio_comum::Grava(caminho, Cartoes(1));
        QTRY_VERIFY(espera.Armada());
        QVERIFY(espera.Dispara());
        QCOMPARE(mudou.count(), 1);
        QVERIFY(espera.Armada()); // waits for the command to end
        ocupado = false;
        QVERIFY(espera.Dispara());
        QCOMPARE(mudou.count(), 2);

        // The removal is seen through the folder, and the file renamed over
        // the name is watched as the old one was.
        const QString novo = Arquivo(Cartoes(5));
        const std::function<void()> passos[] = {
            [&] { QVERIFY(QFile::remove(caminho)); },
            [&] { QVERIFY(QFile::rename(novo, caminho)); },
            [&] { apoio_comum::Grava(caminho, Cartoes(6)); },
        };
        for (const auto &passo : passos) {
            espera.Desarma();
            passo();
            QTRY_VERIFY(espera.Armada());
            const qsizetype antes = mudou.count();
            QVERIFY(espera.Dispara());
            QCOMPARE(mudou.count(), antes + 1);
        }

        // A change still waiting is called off with the watch.
        espera.Desarma();
        apoio_comum::Grava(caminho, Cartoes(2));
        QTRY_VERIFY(espera.Armada());
        vigia.Para();
        QVERIFY(!espera.Armada());
        QVERIFY(!vigia.Vigiando());
        const qsizetype antes = mudou.count();
        QVERIFY(!espera.Dispara());
        QCOMPARE(mudou.count(), antes);
    }

    void semArquivoEscolhido()
    {
        TSessaoCartoes sessao;
        QCOMPARE(apoio_comum::Mensagem([&] { TUsoArquivo uso(sessao); }),
                 QStringLiteral("Nenhum arquivo de cartões foi escolhido. Crie ou abra um arquivo primeiro"));
    }
};

QTEST_GUILESS_MAIN(TstSessao)
#include "tst_sessao.moc"
