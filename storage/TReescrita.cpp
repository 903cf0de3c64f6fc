#include "storage/TReescrita.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TCodigoPagina.h"
#include "storage/TListaChaves.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr int R = TCartao::TamanhoRegistro;
// Cards gathered in memory per pass of the key-order copy: bounds the memory
// of a large organize at the cost of one more sequential read per pass.
constexpr qsizetype CartoesPorJanela = (112 << 20) / R;

constexpr int OffsetCampo(int campo) { return 4 + 31 * campo; }

qint32 Numero(const char *registro)
{
    const auto u = [registro](int i) { return quint32(static_cast<unsigned char>(registro[i])); };
    return qint32(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24);
}

QString Texto(const char *registro, int campo)
{
    const char *s = registro + OffsetCampo(campo);
    const int tamanho = std::min(static_cast<unsigned char>(s[0]) + 0, TShortString30::Capacidade);
    return TCodigoPagina::Instancia().Decodifica(s + 1, tamanho);
}
} // namespace

TReescrita::TReescrita(TArquivoRegistros &arqCartoes, TArquivoRegistros &arqTemp, TCartao &regAtual,
                       TCartao::Bytes &regNovo, const QString &nomeArquivo)
    : ArqCartoes(arqCartoes), ArqTemp(arqTemp), RegAtual(regAtual), RegNovo(regNovo), NomeArquivo(nomeArquivo)
{
}

void TReescrita::Organiza(int campo)
{
    TCartao::Bytes lido;
    TListaChaves lista;
    for (qint64 n = 0;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(lido.data());
        // The key orders by the stored number, but leads back to the record
        // scanned: a file whose numbers repeat still keeps every card once.
        lista.Adiciona(TListaChaves::Chave(Texto(lido.data(), campo), Numero(lido.data())), qint32(n));
    }
    lista.Ordena();

    CriaTrabalho();
    // Key order, a window of cards at a time: the window's cards are read in
    // file order into their places, then appended in key order.
    std::vector<std::pair<qint32, qint32>> pedidos; // record, place in the window
    std::unique_ptr<char[]> janela; // every byte is read into before it is used
    for (qsizetype base = 0; base < lista.Quantidade(); base += CartoesPorJanela) {
        const qsizetype n = std::min(CartoesPorJanela, lista.Quantidade() - base);
        pedidos.clear();
        for (qsizetype i = 0; i < n; ++i)
            pedidos.emplace_back(lista.Registro(base + i), qint32(i));
        std::sort(pedidos.begin(), pedidos.end());
        if (!janela)
            janela = std::make_unique_for_overwrite<char[]>(size_t(std::min(CartoesPorJanela, lista.Quantidade())) * R);
        for (const auto &[registro, lugar] : pedidos) {
            ArqCartoes.Posiciona(registro);
            ArqCartoes.Le(janela.get() + size_t(lugar) * R);
        }
        for (qsizetype i = 0; i < n; ++i)
            Acrescenta(janela.get() + size_t(i) * R, qint32(base + i));
        lido = {};
        std::memcpy(lido.data(), janela.get() + size_t(pedidos.back().second) * R, R);
    }
    if (lista.Quantidade() > 0)
        RegAtual = TCartao::DeBytes(lido.data());
    Conclui();
}

void TReescrita::EliminaExcluidos()
{
    CriaTrabalho();
    TCartao::Bytes lido;
    qint32 escritos = 0;
    qint64 n = 0;
    for (;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(lido.data());
        if (lido[TCartao::OffsetExcluido] == 0)
            Acrescenta(lido.data(), escritos++);
    }
    if (n > 0)
        RegAtual = TCartao::DeBytes(lido.data());
    Conclui();
}

void TReescrita::CriaTrabalho()
{
    const QString caminho = NomeTrabalho(NomeArquivo, QStringLiteral(".TMP"));
    // A card file named like its own work file would be emptied by the
    // create; refuse before anything is touched.
    if (MesmoArquivo(NomeArquivo, caminho))
        throw EInOutError::doErrno(EBUSY, caminho);
    ArqTemp.Vincula(caminho);
    ArqTemp.Cria();
}

void TReescrita::Acrescenta(const char *lido, qint32 numero)
{
    // The card goes over byte for byte with its new number, each text cut to
    // 30 like any stored text, and its mark as read.
    std::memcpy(RegNovo.data(), lido, R);
    for (int i = 0; i < 4; ++i)
        RegNovo[size_t(i)] = char((quint32(numero) >> (8 * i)) & 0xFF);
    for (int c = 0; c < TCartao::NumeroCampos; ++c) {
        char &tamanho = RegNovo[size_t(OffsetCampo(c))];
        tamanho = char(std::min(static_cast<unsigned char>(tamanho) + 0, TShortString30::Capacidade));
    }
    ArqTemp.Posiciona(ArqTemp.Tamanho());
    ArqTemp.Escreve(RegNovo.data());
}

void TReescrita::Conclui()
{
    ArqTemp.Fecha(); // flushed to the device before it can replace anything
    // The old card file stays open, and locked against other writers, until
    // the new one has taken its name.
    ArqTemp.Substitui(NomeArquivo);
    ArqCartoes.Fecha();
}
