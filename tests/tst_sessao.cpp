// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TConferenciaCartoes.h"
#include "session/TEdicaoCartao.h"
#include "session/TInterlocutorAbertura.h"
#include "session/TPaginacao.h"
#include "session/TSessaoCartoes.h"
#include "session/TTrabalhoArquivo.h"
#include "session/TUsoArquivo.h"
#include "session/TVigiaArquivo.h"
#include "storage/TExameCartoes.h"
#include "support/ApoioCartoes.h"
#include "support/TEsperaManual.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <optional>

namespace {
// Answers an opening as a script says, and keeps what it was told.
struct TRoteiroAbertura : TInterlocutorAbertura
{
    bool confirma = true;
    QStringList ouvido;

    bool ConfirmaSuspeita(const QString &pergunta) override
    {
        ouvido << QStringLiteral("pergunta: ") + pergunta;
        return confirma;
    }
    void AvisaSobra(const QString &aviso) override { ouvido << QStringLiteral("sobra: ") + aviso; }
    void AvisaAberto(bool criado) override { ouvido << (criado ? QStringLiteral("criado") : QStringLiteral("aberto")); }
};
} // namespace

// The open card file without a window: what opening, a page load, the
// selection and the operations do, seen through the session's signals,
// accessors and the values the operations give back.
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

    static void Abre(TSessaoCartoes &sessao, const QString &caminho)
    {
        TRoteiroAbertura roteiro;
        QCOMPARE(sessao.Abre(caminho, TSessaoCartoes::TModoAbertura::Existente, roteiro),
                 TSessaoCartoes::TResultadoAbertura::Aberto);
    }

private slots:
    void paginacao_data()
    {
        QTest::addColumn<qint64>("cartoes");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("paginaDoUltimo");
        // The pages the cards need: the last page is the last card's.
        QTest::newRow("vazio") << qint64(0) << qint64(1) << qint64(1);
        QTest::newRow("3") << qint64(3) << qint64(1) << qint64(1);
        QTest::newRow("4") << qint64(4) << qint64(1) << qint64(1);
        QTest::newRow("6") << qint64(6) << qint64(1) << qint64(1);
        QTest::newRow("8") << qint64(8) << qint64(2) << qint64(2);
        QTest::newRow("9") << qint64(9) << qint64(2) << qint64(2);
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
        // While the box says the file is open, the page is loaded and its
        // last slot selected; the opening then selects slot 1.
        struct : TRoteiroAbertura
        {
            TSessaoCartoes *sessao = nullptr;
            int carregadosAoAvisar = -1, selecionadoAoAvisar = -1;
            QSignalSpy *carregados = nullptr;
            void AvisaAberto(bool criado) override
            {
                TRoteiroAbertura::AvisaAberto(criado);
                carregadosAoAvisar = int(carregados->count());
                selecionadoAoAvisar = sessao->SlotSelecionado();
            }
        } roteiro;
        roteiro.sessao = &sessao;
        roteiro.carregados = &carregados;
        QCOMPARE(sessao.Abre(caminho, TSessaoCartoes::TModoAbertura::Existente, roteiro),
                 TSessaoCartoes::TResultadoAbertura::Aberto);
        QCOMPARE(roteiro.carregadosAoAvisar, 6);
        QCOMPARE(roteiro.selecionadoAoAvisar, 6);
        QCOMPARE(roteiro.ouvido, QStringList{QStringLiteral("aberto")});
        QCOMPARE(sessao.SlotSelecionado(), 1);
        QVERIFY(!sessao.ArquivoAberto());
        QCOMPARE(paginas.last(), (QList<QVariant>{qint64(1), qint64(2)}));

        carregados.clear();
        selecoes.clear();
        sessao.CarregaPagina(2);
        QVERIFY(!sessao.ArquivoAberto());
        QCOMPARE(carregados.count(), 2);
        QCOMPARE(selecoes.first().at(0).toInt(), 1);
        QCOMPARE(sessao.SlotSelecionado(), 2);
        QCOMPARE(sessao.RegistroDoSlot(2), qint64(7));
        QVERIFY(sessao.SlotExcluido(2));
        QCOMPARE(sessao.RegistroDoSlot(3), qint64(-1));
        QVERIFY(!sessao.SlotExcluido(3));
    }

    // A page gone since it was shown: the last page stands in for it.
    void paginaAlemDoFim()
    {
        TSessaoCartoes sessao;
        Abre(sessao, Arquivo(Cartoes(3)));
        TUsoArquivo uso(sessao, TSessaoCartoes::TAcesso::Leitura);
        sessao.CarregaPagina(9);
        QCOMPARE(sessao.Pagina(), qint64(1));
        QCOMPARE(sessao.RegistroSelecionado(), qint64(2));
    }

    // Each edit gives back what it wrote, with the bytes before and after;
    // the card written carries nothing of the card read before.
    void edicaoDevolveAlteracao()
    {
        TSessaoCartoes sessao;
        const QList<TCartao> cartoes = Cartoes(2);
        const QString caminho = Arquivo(cartoes);
        Abre(sessao, caminho);

        TEdicaoCartao novo(sessao, TEdicaoCartao::TAlvo::Novo);
        QCOMPARE(novo.Registro(), qint64(2));
        const QStringList textos{"Novo", "", "", "", "", "", ""};
        const auto gravado = novo.GravaTextos(textos);
        QVERIFY(gravado.Gravado());
        novo.MostraResultado();
        novo.Conclui();
        TCartao esperado;
        esperado.Numero = 2;
        esperado.Nome.DefineTexto(QStringLiteral("Novo"));
        QCOMPARE(sessao.SlotSelecionado(), 3);
        QCOMPARE(apoio_comum::LeCartoes(caminho).at(2).ParaBytes(), esperado.ParaBytes());
        const TAlteracaoArquivo &inclusao = gravado.Alteracao;
        QCOMPARE(inclusao.Tipo, TAlteracaoArquivo::TTipo::Inclusao);
        QCOMPARE(inclusao.CartoesAntes, qint64(2));
        QCOMPARE(inclusao.CartoesDepois, qint64(3));
        QCOMPARE(inclusao.Gravados.size(), size_t(1));
        QCOMPARE(inclusao.Gravados[0].Registro, qint64(2));
        QVERIFY(!inclusao.Gravados[0].Antes);
        QCOMPARE(inclusao.Gravados[0].Depois, esperado.ParaBytes());

        sessao.Seleciona(1);
        TEdicaoCartao marca(sessao, TEdicaoCartao::TAlvo::Selecionado);
        QCOMPARE(marca.Lido().ParaBytes(), cartoes.at(0).ParaBytes());
        const auto removido = marca.Marca(true);
        marca.Conclui();
        QVERIFY(removido.Gravado());
        QCOMPARE(removido.Alteracao.Tipo, TAlteracaoArquivo::TTipo::Exclusao);
        QCOMPARE(*removido.Alteracao.Gravados[0].Antes, cartoes.at(0).ParaBytes());
        QCOMPARE(removido.Alteracao.Gravados[0].Depois, apoio_comum::LeCartoes(caminho).at(0).ParaBytes());
        QVERIFY(apoio_comum::LeCartoes(caminho).at(0).EstaExcluido());
    }

    // A write after another program changed the card is refused and said so,
    // with the page shown again; nothing is written.
    void edicaoRecusadaQuandoMudouFora()
    {
        TSessaoCartoes sessao;
        const QString caminho = Arquivo(Cartoes(3));
        Abre(sessao, caminho);
        sessao.Seleciona(2);
        TEdicaoCartao edicao(sessao, TEdicaoCartao::TAlvo::Selecionado);
        QList<TCartao> mudados = Cartoes(3);
        mudados[1].Nome.DefineTexto(QStringLiteral("Mudado fora"));
        apoio_comum::Grava(caminho, mudados);
        const QByteArray antes = apoio_comum::Conteudo(caminho);
        const auto resultado = edicao.GravaTextos({"Meu", "", "", "", "", "", ""});
        QCOMPARE(resultado.Estado, TEdicaoCartao::TEstado::AlteradoFora);
        QCOMPARE(resultado.Mensagem, TSessaoCartoes::MensagemAlteradoFora());
        QCOMPARE(apoio_comum::Conteudo(caminho), antes);
    }

    // Organize and purge give back how the new file was made from the old:
    // enough to make the old file again byte for byte.
    void reescritaDevolveOrigem()
    {
        TSessaoCartoes sessao;
        QList<TCartao> cartoes;
        for (const char *nome : {"Caio", "Ana", "Bia"})
            cartoes << apoio_comum::Cartao(int(cartoes.size()) + 7, QString::fromLatin1(nome), cartoes.size() == 1);
        const QString caminho = Arquivo(cartoes);
        Abre(sessao, caminho);
        const QByteArray antes = apoio_comum::Conteudo(caminho);
        std::optional<TAlteracaoArquivo> organizado;
        {
            TTrabalhoArquivo trabalho(sessao, TSessaoCartoes::TAcesso::Escrita);
            organizado = trabalho.Organiza(TCartao::cNome);
            trabalho.MostraReescrito();
        }
        QVERIFY(organizado);
        QCOMPARE(organizado->Reescrita.Origem, (std::vector<qint32>{1, 2, 0}));
        QCOMPARE(organizado->CartoesAntes, qint64(3));
        QCOMPARE(organizado->CartoesDepois, qint64(3));
        // The old file, from the new one and the value alone.
        const QByteArray depois = apoio_comum::Conteudo(caminho);
        const int r = TCartao::TamanhoRegistro;
        QByteArray refeito(antes.size(), '\0');
        for (size_t i = 0; i < organizado->Reescrita.Origem.size(); ++i) {
            QByteArray cartao = depois.mid(qsizetype(i) * r, r);
            const TReescrita::TCabecalho &cabecalho = organizado->Reescrita.CabecalhosAntes[i];
            cartao.replace(TCartao::OffsetNumero, TCartao::TamanhoNumero, cabecalho.Numero.data(),
                           TCartao::TamanhoNumero);
            for (int c = 0; c < TCartao::NumeroCampos; ++c)
                cartao[TCartao::OffsetCampo(c)] = cabecalho.Tamanhos[size_t(c)];
            refeito.replace(organizado->Reescrita.Origem[i] * r, r, cartao);
        }
        QCOMPARE(refeito, antes);

        std::optional<TAlteracaoArquivo> eliminado;
        {
            TTrabalhoArquivo trabalho(sessao, TSessaoCartoes::TAcesso::Escrita);
            eliminado = trabalho.EliminaExcluidos();
        }
        QVERIFY(eliminado);
        QCOMPARE(eliminado->CartoesDepois, qint64(2));
        QCOMPARE(eliminado->Reescrita.Retirados.size(), size_t(1));
        QCOMPARE(eliminado->Reescrita.Retirados[0].first, qint64(0)); // Ana came first once organized
        QCOMPARE(QByteArray(eliminado->Reescrita.Retirados[0].second.data(), r), depois.left(r));
    }

    void editarSlotVazioRecusa()
    {
        TSessaoCartoes sessao;
        Abre(sessao, Arquivo({}));
        QCOMPARE(apoio_comum::Mensagem([&] { TEdicaoCartao edicao(sessao, TEdicaoCartao::TAlvo::Selecionado); }),
                 QStringLiteral("Nenhum cartão selecionado. Escolha um cartão da página"));
        QVERIFY(!sessao.ArquivoAberto());
    }

    // Declined or failed, an opening leaves the session closed on the file
    // that was open before.
    void aberturaRecusadaOuFalha()
    {
        TSessaoCartoes sessao;
        const QString primeiro = Arquivo(Cartoes(2));
        Abre(sessao, primeiro);
        QSignalSpy abertura(&sessao, &TSessaoCartoes::AberturaMudou);
        TRoteiroAbertura nao;
        nao.confirma = false;
        // Text where cards would be: the opening asks, and is declined.
        const QString outro = m_pasta.filePath(QStringLiteral("NOTA.TXT"));
        QFile nota(outro);
        QVERIFY(nota.open(QIODevice::WriteOnly));
        nota.write(QByteArray("Lembretes da semana\nComprar papel\n").repeated(8));
        nota.close();
        QCOMPARE(sessao.Abre(outro, TSessaoCartoes::TModoAbertura::Existente, nao),
                 TSessaoCartoes::TResultadoAbertura::Recusado);
        QCOMPARE(nao.ouvido.size(), 1);
        QVERIFY(nao.ouvido.at(0).startsWith(QStringLiteral("pergunta: Este arquivo não parece")));
        QVERIFY(!sessao.EstaAberta());
        QCOMPARE(abertura.last().at(0).toBool(), false);
        QCOMPARE(sessao.RegistroDoSlot(1), qint64(-1));
        QCOMPARE(sessao.Caminho(), primeiro);

        Abre(sessao, primeiro);

        const QString ausente = m_pasta.filePath(QStringLiteral("AUSENTE.TXT"));
        TRoteiroAbertura sim;
        QCOMPARE(apoio_comum::Mensagem([&] {
                     sessao.Abre(ausente, TSessaoCartoes::TModoAbertura::Existente, sim);
                 }).isEmpty(),
                 false);
        QVERIFY(sim.ouvido.isEmpty());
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

    // Another program puts a text document where the card file was: the
    // reload and a new card's write close the album, forget the path and
    // write nothing. A file the user opened as it is stays open.
    void substituidoPorTexto_data()
    {
        QTest::addColumn<bool>("pelaEdicao");
        QTest::addColumn<bool>("textoAoAbrir");
        QTest::newRow("reload") << false << false;
        QTest::newRow("new card written") << true << false;
        QTest::newRow("opened as text on purpose") << false << true;
    }

    void substituidoPorTexto()
    {
        QFETCH(bool, pelaEdicao);
        QFETCH(bool, textoAoAbrir);
        QByteArray texto;
        for (int i = 0; i < 20; ++i)
            texto += "Linha " + QByteArray::number(i) + " de um documento de texto comum\n";
        TSessaoCartoes sessao;
        const QString caminho = Arquivo(Cartoes(3));
        if (textoAoAbrir) {
            apoio_comum::Grava(caminho, {}, texto);
            TRoteiroAbertura roteiro;
            QCOMPARE(sessao.Abre(caminho, TSessaoCartoes::TModoAbertura::Existente, roteiro),
                     TSessaoCartoes::TResultadoAbertura::Aberto);
        } else {
            Abre(sessao, caminho);
        }
        std::optional<TEdicaoCartao> edicao;
        if (pelaEdicao)
            edicao.emplace(sessao, TEdicaoCartao::TAlvo::Novo);
        const QString documento = caminho + QStringLiteral(".doc");
        texto.replace("Linha", "linha");
        apoio_comum::Grava(documento, {}, texto);
        QVERIFY(QFile::remove(caminho) && QFile::rename(documento, caminho));

        QString erro;
        if (pelaEdicao) {
            const auto resultado = edicao->GravaTextos({"Novo", "", "", "", "", "", ""});
            QCOMPARE(resultado.Estado, TEdicaoCartao::TEstado::Falhou);
            erro = resultado.Mensagem;
            edicao->MostraResultado();
            edicao->Conclui();
        } else {
            erro = apoio_comum::Mensagem([&] { sessao.RecarregaPagina(); });
        }
        QCOMPARE(apoio_comum::Conteudo(caminho), texto);
        QVERIFY(!sessao.ArquivoAberto());
        if (textoAoAbrir) {
            QCOMPARE(erro, QString());
            QVERIFY(sessao.EstaAberta());
            return;
        }
        QVERIFY2(erro.startsWith(QStringLiteral("O arquivo CARTOES"))
                     && erro.contains(
                         QStringLiteral("não parece mais um arquivo de cartões: o início dele é texto comum")),
                 qPrintable(erro));
        QVERIFY(!sessao.EstaAberta());
        QCOMPARE(sessao.Caminho(), QString());
    }

    // A card sought after a change is sought near its old place only: a
    // huge file put in place of the card file (sparse, 20 GB) is not read
    // whole, and a card found only far away shows page 1.
    void recargaBuscaPerto_data()
    {
        QTest::addColumn<qint64>("registros");
        QTest::addColumn<qint64>("cartaoEm"); // where the selected card now is
        QTest::addColumn<qint64>("pagina");
        const qint64 alcance = TConferenciaCartoes::AlcancePadrao;
        QTest::newRow("moved nearby") << 3 * alcance << 13 + alcance << TPaginacao::PaginaDoRegistro(13 + alcance);
        QTest::newRow("moved far") << 3 * alcance << 14 + alcance << qint64(1);
        QTest::newRow("sparse 20 GB, card at the end")
            << qint64(20) * 1024 * 1024 * 1024 / TCartao::TamanhoRegistro << qint64(-1) << qint64(1);
    }

    void recargaBuscaPerto()
    {
        QFETCH(qint64, registros);
        QFETCH(qint64, cartaoEm);
        QFETCH(qint64, pagina);
        TSessaoCartoes sessao;
        const QList<TCartao> cartoes = Cartoes(20);
        const QString caminho = Arquivo(cartoes);
        Abre(sessao, caminho);
        sessao.MostraCartao(13);
        QCOMPARE(sessao.RegistroSelecionado(), qint64(13));

        const QString novo = caminho + QStringLiteral(".novo");
        {
            QFile arquivo(novo);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            QVERIFY(arquivo.resize(registros * TCartao::TamanhoRegistro));
            const qint64 em = cartaoEm >= 0 ? cartaoEm : registros - 1;
            QVERIFY(arquivo.seek(em * TCartao::TamanhoRegistro));
            QCOMPARE(arquivo.write(cartoes.at(13).ParaBytes().data(), TCartao::TamanhoRegistro),
                     qint64(TCartao::TamanhoRegistro));
        }
        QVERIFY(::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()) == 0);

        QElapsedTimer relogio;
        relogio.start();
        sessao.RecarregaPagina();
        const qint64 ms = relogio.elapsed();
        QCOMPARE(sessao.Pagina(), pagina);
        QCOMPARE(sessao.SlotSelecionado(),
                 pagina == 1 ? 1 : TPaginacao::SlotDoRegistro(13 + TConferenciaCartoes::AlcancePadrao));
        QCOMPARE(sessao.Cartoes(), registros);
        QVERIFY2(ms < 5000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QFile::remove(caminho);
    }

    // An edit already over writes nothing and never says that another
    // program changed the file.
    void edicaoConcluidaNaoGrava()
    {
        TSessaoCartoes sessao;
        const QString caminho = Arquivo(Cartoes(2));
        Abre(sessao, caminho);
        const QByteArray antes = apoio_comum::Conteudo(caminho);
        for (const auto alvo : {TEdicaoCartao::TAlvo::Novo, TEdicaoCartao::TAlvo::Selecionado}) {
            TEdicaoCartao edicao(sessao, alvo);
            edicao.Conclui();
            const auto resultado = edicao.GravaTextos({"Outro", "", "", "", "", "", ""});
            QCOMPARE(resultado.Estado, TEdicaoCartao::TEstado::Falhou);
            QVERIFY(resultado.Mensagem != TSessaoCartoes::MensagemAlteradoFora());
            QVERIFY(!sessao.ArquivoAberto());
            QCOMPARE(apoio_comum::Conteudo(caminho), antes);
        }
    }

    void semArquivoEscolhido()
    {
        TSessaoCartoes sessao;
        QCOMPARE(apoio_comum::Mensagem([&] { TUsoArquivo uso(sessao, TSessaoCartoes::TAcesso::Leitura); }),
                 QStringLiteral("Nenhum arquivo de cartões foi escolhido. Crie ou abra um arquivo primeiro"));
    }
};

QTEST_GUILESS_MAIN(TstSessao)
#include "tst_sessao.moc"
