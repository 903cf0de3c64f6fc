// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TLeitorVCard.h"

#include "exchange/TValorVCard.h"

#include <utility>

namespace {
constexpr int MaxAvisos = 50;
using TTipo = TPropriedadeVCard::TTipo;
using P = TPropriedadeVCard;

bool EmBranco(const QByteArray &linha)
{
    for (const char c : linha)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

bool Dobra(const QByteArray &linha)
{
    return !linha.isEmpty() && (linha.at(0) == ' ' || linha.at(0) == '\t');
}

// A BEGIN:VCARD or END:VCARD line (`marca` is "BEGIN" or "END").
bool Marca(QByteArrayView linha, QByteArrayView marca)
{
    const qsizetype doisPontos = linha.indexOf(':');
    return doisPontos > 0 && P::Igual(P::NomeDaLinha(linha), marca)
           && P::Igual(linha.sliced(doisPontos + 1).trimmed(), "VCARD");
}
} // namespace

TLeitorVCard::TLeitorVCard(QIODevice *dispositivo) : m_linhas(dispositivo, TValorVCard::Limite) {}

void TLeitorVCard::Aviso(qint64 linha, const QString &texto)
{
    if (m_avisos.size() < MaxAvisos)
        m_avisos << QStringLiteral("linha %1: %2").arg(linha).arg(texto);
}

bool TLeitorVCard::LeFisica(QByteArray &linha)
{
    if (m_temPendente) {
        linha.swap(m_pendente); // the buffers go round, and keep their room
        m_temPendente = false;
        return true;
    }
    if (!m_linhas.Le(linha))
        return false;
    if (m_linhas.NumeroLinha() == 1 && linha.startsWith("\xEF\xBB\xBF"))
        linha.remove(0, 3); // the byte-order mark some Windows programs write
    return true;
}

bool TLeitorVCard::LePropriedade(TPropriedadeVCard &propriedade)
{
    QByteArray &linha = m_linha;
    QByteArray &proxima = m_proxima;
    for (;;) {
        if (!LeFisica(linha))
            return false;
        if (EmBranco(linha) || Dobra(linha))
            continue; // blank lines, and the folds of a property skipped before
        const qint64 numero = m_linhas.NumeroLinha();
        const TTipo tipo = P::TipoDoNome(P::NomeDaLinha(linha));
        // Folds cannot change a name that ends on the first line.
        const bool nomeInteiro = P::Tem(linha, ':') || P::Tem(linha, ';');
        const bool desejada = tipo != TTipo::Outra && tipo != TTipo::Agente;
        const bool agente = tipo == TTipo::Agente;
        const QByteArrayView cabeca = P::CabecaDaLinha(linha);
        const bool base64 = P::Base64(cabeca);
        bool cortada = m_linhas.Cortada();
        // A soft line break of quoted-printable is judged on the line's true
        // end, which a cut line no longer holds.
        bool continuaQp = P::QuotedPrintable(cabeca) && m_linhas.UltimoByte() == '=';
        if (continuaQp && !cortada)
            linha.chop(1);
        const auto acrescenta = [&](const char *dados, qsizetype tamanho) {
            const qsizetype cabe = TValorVCard::Limite - linha.size();
            cortada = cortada || tamanho > cabe || m_linhas.Cortada();
            if (cabe > 0)
                linha.append(dados, qMin(tamanho, cabe));
        };
        while (LeFisica(proxima)) {
            if (continuaQp) {
                continuaQp = m_linhas.UltimoByte() == '=';
                if (continuaQp && !m_linhas.Cortada())
                    proxima.chop(1);
                if (desejada)
                    acrescenta(proxima.constData(), proxima.size());
            } else if (Dobra(proxima)) {
                if (desejada)
                    acrescenta(proxima.constData() + 1, proxima.size() - 1);
            } else {
                m_pendente.swap(proxima);
                m_temPendente = true;
                break;
            }
        }
        if (!desejada) {
            if (agente)
                PulaAgente(linha);
            // 2.1 writes base64 lines without a fold and ends them with a
            // blank line; no property line lacks a ':'.
            else if (base64)
                while (LeFisica(proxima)) {
                    if (EmBranco(proxima))
                        break;
                    if (proxima.contains(':')) {
                        m_pendente.swap(proxima);
                        m_temPendente = true;
                        break;
                    }
                }
            continue;
        }
        if (!propriedade.Quebra(linha, nomeInteiro ? std::optional(tipo) : std::nullopt)) {
            Aviso(numero, QStringLiteral("linha sem \":\" ignorada"));
            continue;
        }
        propriedade.Linha = numero;
        propriedade.Cortada = cortada;
        return true;
    }
}

// A 2.1 AGENT holds a whole card, begun on its own line (after blank lines,
// at times) or on the AGENT line itself: that card is the property's value,
// skipped with whatever it nests, and the outer card goes on.
void TLeitorVCard::PulaAgente(QByteArrayView linha)
{
    const qsizetype doisPontos = linha.indexOf(':');
    if (doisPontos >= 0 && Marca(linha.sliced(doisPontos + 1), "BEGIN")) {
        PulaCartaoAninhado(1);
        return;
    }
    while (m_temPendente && EmBranco(m_pendente)) {
        m_temPendente = false;
        m_temPendente = LeFisica(m_pendente);
    }
    if (m_temPendente && Marca(m_pendente, "BEGIN"))
        PulaCartaoAninhado(0);
}

void TLeitorVCard::PulaCartaoAninhado(int profundidade)
{
    const qint64 inicio = m_linhas.NumeroLinha();
    QByteArray linha;
    while (LeFisica(linha)) {
        if (Marca(linha, "BEGIN"))
            ++profundidade;
        else if (Marca(linha, "END") && --profundidade == 0)
            return;
    }
    Aviso(inicio, QStringLiteral("cartão aninhado (AGENT) sem END:VCARD"));
}

bool TLeitorVCard::Proximo(TContato &contato)
{
    TPropriedadeVCard &p = m_propriedade;
    bool dentro = false;
    bool comPropriedade = false;
    qint64 linhaInicio = 0;
    const auto abre = [&](qint64 linha) {
        dentro = true;
        comPropriedade = false;
        linhaInicio = linha;
        contato = TContato();
        m_montagem.Inicia();
    };
    // A card with no property at all (VERSION aside) is no card; one whose
    // properties are empty is, as a blank card exported comes back. False
    // when it is skipped.
    const auto fecha = [&] {
        ++m_cartoes;
        dentro = false;
        if (comPropriedade || !contato.Vazio())
            return true;
        Aviso(linhaInicio, QStringLiteral("cartão vazio ignorado"));
        return false;
    };
    if (m_novoAberto > 0)
        abre(std::exchange(m_novoAberto, 0));
    while (LePropriedade(p)) {
        const bool begin = p.Tipo == TTipo::Begin && P::Igual(p.Valor.trimmed(), "VCARD");
        const bool end = p.Tipo == TTipo::End && P::Igual(p.Valor.trimmed(), "VCARD");
        if (begin) {
            if (dentro) {
                // A card left open: what it held is kept, and the new one starts here.
                Aviso(linhaInicio, QStringLiteral("cartão sem END:VCARD"));
                if (fecha()) {
                    m_novoAberto = p.Linha;
                    return true;
                }
            }
            abre(p.Linha);
        } else if (dentro && end) {
            if (fecha())
                return true;
        } else if (dentro) {
            comPropriedade = comPropriedade || p.Tipo != TTipo::Versao;
            m_montagem.Aplica(p, contato);
        } else if (m_linhaSolta == 0) {
            m_linhaSolta = p.Linha;
            m_nomeSolto = QString::fromLatin1(P::NomeDaLinha(m_linha)).toUpper();
        }
    }
    if (m_linhas.Interrompida())
        return false;
    if (m_linhas.ErroLeitura()) {
        m_erro = QStringLiteral("Não foi possível ler o arquivo vCard: a leitura parou na linha %1")
                     .arg(m_linhas.NumeroLinha() + 1);
        return false;
    }
    if (dentro) {
        Aviso(linhaInicio, QStringLiteral("cartão sem END:VCARD no fim do arquivo"));
        if (fecha())
            return true;
    }
    if (m_cartoes == 0 && m_linhaSolta > 0)
        m_erro = QStringLiteral("O arquivo é um vCard danificado: falta BEGIN:VCARD antes da linha %1 (%2); nenhum "
                                "cartão foi lido")
                     .arg(m_linhaSolta)
                     .arg(m_nomeSolto);
    else if (m_cartoes == 0)
        m_erro = QStringLiteral(
                     "O arquivo não contém nenhum cartão vCard: nenhum BEGIN:VCARD até a linha %1, o fim do arquivo")
                     .arg(m_linhas.NumeroLinha());
    return false;
}
