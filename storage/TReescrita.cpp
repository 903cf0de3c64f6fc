#include "storage/TReescrita.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/PaginasGrandes.h"
#include "storage/TCodigoPagina.h"
#include "storage/TListaChaves.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int R = TCartao::TamanhoRegistro;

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
                       const QString &nomeArquivo, qint32 cartoesPorJanela)
    : ArqCartoes(arqCartoes), ArqTemp(arqTemp), RegAtual(regAtual), NomeArquivo(nomeArquivo),
      CartoesPorJanela(std::max<qint32>(cartoesPorJanela, 1))
{
}

void TReescrita::Organiza(int campo)
{
    TCartao::Bytes lido;
    // The new place of each record; the key list goes once it is known.
    std::vector<qint32> lugar;
    {
        TListaChaves lista;
        lista.Reserva(ArqCartoes.Tamanho());
        for (qint64 n = 0;; ++n) {
            ArqCartoes.Posiciona(n);
            if (ArqCartoes.NoFim())
                break;
            ArqCartoes.Le(lido.data());
            // The key orders by the stored number, but leads back to the
            // record scanned: a file whose numbers repeat keeps every card once.
            lista.Adiciona(TListaChaves::Chave(Texto(lido.data(), campo), Numero(lido.data())), qint32(n));
        }
        lista.Ordena();
        lugar.resize(size_t(lista.Quantidade()));
        for (qsizetype i = 0; i < lista.Quantidade(); ++i)
            lugar[size_t(lista.Registro(i))] = qint32(i);
    }

    CriaTrabalho();
    // Key order, a window of places at a time: the window's cards are read
    // in file order into their places, then appended in key order.
    const auto total = qint32(lugar.size());
    std::unique_ptr<char[]> janela; // every byte is read into before it is used
    for (qint32 base = 0; base < total; base += CartoesPorJanela) {
        const qint32 n = qint32(std::min<qsizetype>(CartoesPorJanela, total - base));
        if (!janela) {
            janela = std::make_unique_for_overwrite<char[]>(size_t(n) * R);
            AconselhaPaginasGrandes(janela.get(), size_t(n) * R);
        }
        qint32 ultimo = -1;
        for (qint32 registro = 0; registro < total; ++registro) {
            const qint32 l = lugar[size_t(registro)] - base;
            if (l < 0 || l >= n)
                continue;
            ArqCartoes.Posiciona(registro);
            ArqCartoes.Le(janela.get() + size_t(l) * R);
            ultimo = l;
        }
        // The last card read, before it is renumbered.
        std::memcpy(lido.data(), janela.get() + size_t(ultimo) * R, R);
        for (qint32 i = 0; i < n; ++i)
            Acrescenta(janela.get() + size_t(i) * R, base + i);
    }
    if (total > 0)
        RegAtual = TCartao::DeBytes(lido.data());
    Conclui();
}

void TReescrita::EliminaExcluidos()
{
    CriaTrabalho();
    TCartao::Bytes lido;
    char numeroLido[4];
    qint32 escritos = 0;
    qint64 n = 0;
    for (;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(lido.data());
        std::memcpy(numeroLido, lido.data(), sizeof numeroLido);
        if (lido[TCartao::OffsetExcluido] == 0)
            Acrescenta(lido.data(), escritos++);
    }
    if (n > 0) {
        std::memcpy(lido.data(), numeroLido, sizeof numeroLido);
        RegAtual = TCartao::DeBytes(lido.data());
    }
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

void TReescrita::Acrescenta(char *lido, qint32 numero)
{
    // The card goes over byte for byte with its new number, each text cut to
    // 30 like any stored text, and its mark as read.
    for (int i = 0; i < 4; ++i)
        lido[i] = char((quint32(numero) >> (8 * i)) & 0xFF);
    for (int c = 0; c < TCartao::NumeroCampos; ++c) {
        char &tamanho = lido[OffsetCampo(c)];
        tamanho = char(std::min(static_cast<unsigned char>(tamanho) + 0, TShortString30::Capacidade));
    }
    ArqTemp.Posiciona(ArqTemp.Tamanho());
    ArqTemp.Escreve(lido);
}

void TReescrita::Conclui()
{
    ArqTemp.Fecha(); // flushed to the device before it can replace anything
    // The old card file stays open, and locked against other writers, until
    // the new one has taken its name.
    ArqTemp.Substitui(NomeArquivo);
    ArqCartoes.Fecha();
}
