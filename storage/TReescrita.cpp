// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TReescrita.h"

#include "storage/EInOutError.h"
#include "storage/PaginasGrandes.h"
#include "base/TCodigoPagina.h"
#include "storage/TListaChaves.h"
#include "storage/TSubstituicaoSegura.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

namespace {
constexpr int R = TCartao::TamanhoRegistro;

QString Texto(const char *registro, int campo)
{
    const char *s = registro + TCartao::OffsetCampo(campo);
    const int tamanho = std::min(static_cast<unsigned char>(s[0]) + 0, TShortString30::Capacidade);
    return TCodigoPagina::Instancia().Decodifica(s + 1, tamanho);
}

// Heard every 64 cards and at the end, so that a report costs nothing per card.
bool Continua(const TRelatoProgresso &relato, qint64 feito, qint64 total)
{
    return !relato || (feito % 64 != 0 && feito != total) || relato(feito, total);
}
} // namespace

TReescrita::TReescrita(TArquivoRegistros &arqCartoes, TArquivoRegistros &arqTemp, const QString &nomeArquivo,
                       qint32 cartoesPorJanela)
    : ArqCartoes(arqCartoes), ArqTemp(arqTemp), NomeArquivo(nomeArquivo),
      CartoesPorJanela(std::max<qint32>(cartoesPorJanela, 1))
{}

bool TReescrita::Organiza(int campo, const TRelatoProgresso &relato)
{
    return TraduzFaltaDeMemoria(QStringLiteral("organizar o arquivo"), [&] { return OrganizaEm(campo, relato); });
}

bool TReescrita::OrganizaEm(int campo, const TRelatoProgresso &relato)
{
    const auto troca = CriaTrabalho();
    // The work file's descriptor goes on any way out; the work file itself
    // goes with its TSubstituicaoSegura.
    const auto fecha = qScopeGuard([this] { ArqTemp.FechaSemErro(); });
    std::vector<qint32> lugar;
    if (!Ordena(campo, lugar, relato))
        return false;

    // Key order, a window of places at a time: the window's cards are read
    // in file order into their places, then appended in key order.
    const auto total = qint32(lugar.size());
    std::vector<qint32> &origem = m_feito.Origem;
    origem.assign(static_cast<size_t>(total), 0);
    for (qint32 registro = 0; registro < total; ++registro)
        origem[size_t(lugar[size_t(registro)])] = registro;
    m_feito.CabecalhosAntes.reserve(size_t(total));
    std::unique_ptr<char[]> janela; // every byte is read into before it is used
    for (qint32 base = 0; base < total; base += CartoesPorJanela) {
        const qint32 n = qint32(std::min<qsizetype>(CartoesPorJanela, total - base));
        if (!janela) {
            janela = std::make_unique_for_overwrite<char[]>(size_t(n) * R);
            AconselhaPaginasGrandes(janela.get(), size_t(n) * R);
        }
        for (qint32 registro = 0; registro < total; ++registro) {
            const qint32 l = lugar[size_t(registro)] - base;
            if (l < 0 || l >= n)
                continue;
            ArqCartoes.Posiciona(registro);
            ArqCartoes.Le(janela.get() + size_t(l) * R);
        }
        for (qint32 i = 0; i < n; ++i) {
            Acrescenta(janela.get() + size_t(i) * R, base + i);
            if (!Continua(relato, qint64(total) + base + i + 1, 2 * qint64(total)))
                return false;
        }
    }
    Conclui(*troca);
    return true;
}

bool TReescrita::Ordena(int campo, std::vector<qint32> &lugar, const TRelatoProgresso &relato)
{
    TListaChaves lista;
    const qint64 total = ArqCartoes.Tamanho();
    lista.Reserva(total);
    TCartao::Bytes lido;
    for (qint64 n = 0;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(lido.data());
        // Equal texts keep the order of the records scanned; a file whose
        // numbers repeat keeps every card once.
        lista.Adiciona(Texto(lido.data(), campo), qint32(n));
        if (!Continua(relato, n + 1, 2 * total))
            return false;
    }
    lista.Ordena();
    // The new place of each record; the key list goes once it is known.
    lugar.resize(size_t(lista.Quantidade()));
    for (qsizetype i = 0; i < lista.Quantidade(); ++i)
        lugar[size_t(lista.Registro(i))] = qint32(i);
    return true;
}

bool TReescrita::EliminaExcluidos(const TRelatoProgresso &relato)
{
    return TraduzFaltaDeMemoria(QStringLiteral("eliminar os excluídos"), [&] { return EliminaEm(relato); });
}

bool TReescrita::TraduzFaltaDeMemoria(const QString &tarefa, const std::function<bool()> &reescrita)
{
    // std::bad_alloc's own text means nothing to the user.
    m_substituido = false;
    m_feito = {};
    const auto estado = [this] {
        return m_substituido ? QStringLiteral("o arquivo de cartões já tinha sido reescrito")
                             : QStringLiteral("o arquivo de cartões não foi alterado");
    };
    try {
        return reescrita();
    } catch (const std::bad_alloc &) {
        throw EErro(QStringLiteral("Memória insuficiente para %1; %2").arg(tarefa, estado()));
    } catch (const std::length_error &) {
        throw EErro(QStringLiteral("O arquivo tem cartões demais para %1 de uma vez; %2").arg(tarefa, estado()));
    }
}

bool TReescrita::EliminaEm(const TRelatoProgresso &relato)
{
    const auto troca = CriaTrabalho();
    // The work file's descriptor goes on any way out; the work file itself
    // goes with its TSubstituicaoSegura.
    const auto fecha = qScopeGuard([this] { ArqTemp.FechaSemErro(); });
    const qint64 total = ArqCartoes.Tamanho();
    // Room for every card at once: only the pages a card is copied into are
    // ever touched, and nothing is copied again as the lists grow.
    m_feito.Origem.reserve(size_t(total));
    m_feito.CabecalhosAntes.reserve(size_t(total));
    m_feito.Retirados.reserve(size_t(total));
    AconselhaPaginasGrandes(m_feito.Retirados.data(), m_feito.Retirados.capacity() * sizeof m_feito.Retirados[0]);
    AconselhaPaginasGrandes(m_feito.CabecalhosAntes.data(),
                            m_feito.CabecalhosAntes.capacity() * sizeof m_feito.CabecalhosAntes[0]);
    TCartao::Bytes lido;
    qint32 escritos = 0;
    qint64 n = 0;
    for (;; ++n) {
        ArqCartoes.Posiciona(n);
        if (ArqCartoes.NoFim())
            break;
        ArqCartoes.Le(lido.data());
        if (lido[TCartao::OffsetExcluido] == 0) {
            m_feito.Origem.push_back(qint32(n));
            Acrescenta(lido.data(), escritos++);
        } else
            m_feito.Retirados.emplace_back(n, lido);
        if (!Continua(relato, n + 1, total))
            return false;
    }
    ArqTemp.Descarrega();
    Conclui(*troca);
    return true;
}

std::unique_ptr<TSubstituicaoSegura> TReescrita::CriaTrabalho()
{
    // Stray bytes after the last whole card would not survive the rewrite:
    // stop before anything is made.
    if (ArqCartoes.TamanhoEmBytes() % R != 0)
        throw EInOutError::leituraAlemDoFim();
    // A card file named like its own work file is refused first, so that the
    // removal of a left-over ".TMP" can never take the card file's only name.
    auto troca = std::make_unique<TSubstituicaoSegura>(NomeArquivo,
                                                       TSubstituicaoSegura::Opcoes{QStringLiteral(".TMP"), true});
    ArqTemp.AdotaDescritor(troca->Descritor(), troca->CaminhoTrabalho());
    ArqTemp.AgrupaEscritas(true);
    return troca;
}

void TReescrita::Acrescenta(char *lido, qint32 numero)
{
    // The card goes over byte for byte with its new number, each text cut to
    // 30 like any stored text, and its mark as read.
    TCabecalho antes;
    std::memcpy(antes.Numero.data(), lido + TCartao::OffsetNumero, TCartao::TamanhoNumero);
    for (int i = 0; i < TCartao::TamanhoNumero; ++i)
        lido[TCartao::OffsetNumero + i] = char((quint32(numero) >> (8 * i)) & 0xFF);
    for (int c = 0; c < TCartao::NumeroCampos; ++c) {
        char &tamanho = lido[TCartao::OffsetCampo(c)];
        antes.Tamanhos[size_t(c)] = tamanho;
        tamanho = char(std::min(static_cast<unsigned char>(tamanho) + 0, TShortString30::Capacidade));
    }
    m_feito.CabecalhosAntes.push_back(antes);
    ArqTemp.Posiciona(ArqTemp.Tamanho());
    ArqTemp.Escreve(lido);
}

void TReescrita::Conclui(TSubstituicaoSegura &troca)
{
    ArqTemp.Fecha(); // every write reported, and on the device, before it can replace anything
    // The old card file stays open, and locked against other writers, until
    // the new one has taken its name.
    try {
        troca.Conclui();
    } catch (...) {
        m_substituido = troca.Concluida();
        throw;
    }
    m_substituido = true;
    ArqCartoes.Fecha();
}
