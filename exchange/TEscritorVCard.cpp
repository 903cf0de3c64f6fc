// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TEscritorVCard.h"

#include "exchange/TTextoUtf8.h"

#include <QIODevice>
#include <utility>

namespace {
constexpr qsizetype LarguraLinha = 75;

// Bytes [inicio, fim) of a card text as an escaped vCard text value in
// UTF-8: backslash, comma and semicolon escaped. RFC 6350 requires the
// semicolon escaped only in compound values (N, ADR, ORG) but allows it in
// any text, and some readers (EVCard) cut every value at a bare semicolon,
// so that "Ana; Lima" would come back as "Ana".
void AcrescentaTexto(QByteArray &linha, const char *inicio, const char *fim)
{
    for (const char *p = inicio; p < fim; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b == '\\')
            linha += "\\\\";
        else if (b == ',')
            linha += "\\,";
        else if (b == ';')
            linha += "\\;";
        else if (b < 0x80)
            linha += char(b);
        else
            linha += TTextoUtf8::Sequencia(b);
    }
}

void AcrescentaTexto(QByteArray &linha, const TShortString30 &texto)
{
    const TShortString30 visivel = TTextoUtf8::Visivel(texto);
    AcrescentaTexto(linha, visivel.Bytes.data(), visivel.Bytes.data() + visivel.TamanhoEfetivo());
}
} // namespace

TEscritorVCard::TEscritorVCard(QIODevice *dispositivo) : m_saida(dispositivo)
{
    m_linha.reserve(1024);
}

void TEscritorVCard::Dobra()
{
    // Folded at 75 octets; a fold never falls inside a UTF-8 sequence.
    QByteArray &bloco = m_saida.Bloco();
    const char *dados = m_linha.constData();
    const qsizetype tamanho = m_linha.size();
    qsizetype inicio = 0;
    qsizetype largura = LarguraLinha;
    while (tamanho - inicio > largura) {
        qsizetype corte = inicio + largura;
        while (corte > inicio + 1 && (static_cast<unsigned char>(dados[corte]) & 0xC0) == 0x80)
            --corte;
        bloco.append(dados + inicio, corte - inicio);
        bloco += "\r\n ";
        inicio = corte;
        largura = LarguraLinha - 1;
    }
    bloco.append(dados + inicio, tamanho - inicio);
    bloco += "\r\n";
    m_linha.resize(0); // keeps the capacity for the next line
}

void TEscritorVCard::Propriedade(const char *nome, const TShortString30 &texto)
{
    if (texto.TamanhoEfetivo() == 0)
        return;
    m_linha += nome;
    AcrescentaTexto(m_linha, texto);
    Dobra();
}

bool TEscritorVCard::Escreve(const TCartao &cartao)
{
    m_saida.Bloco() += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    m_linha += "FN:";
    AcrescentaTexto(m_linha, cartao.Nome);
    Dobra();

    // N: the last word is the family name, the words before it the given names.
    const TShortString30 nome = TTextoUtf8::Visivel(cartao.Nome);
    const char *inicio = nome.Bytes.data();
    const char *fim = inicio + nome.TamanhoEfetivo();
    while (fim > inicio && fim[-1] == ' ')
        --fim;
    const char *ultima = fim;
    while (ultima > inicio && ultima[-1] != ' ')
        --ultima;
    m_linha += "N:";
    AcrescentaTexto(m_linha, ultima, fim);
    m_linha += ';';
    bool primeira = true;
    for (const char *p = inicio; p < ultima;) {
        while (p < ultima && *p == ' ')
            ++p;
        const char *palavra = p;
        while (p < ultima && *p != ' ')
            ++p;
        if (p > palavra) {
            if (!std::exchange(primeira, false))
                m_linha += ' ';
            AcrescentaTexto(m_linha, palavra, p);
        }
    }
    m_linha += ";;;";
    Dobra();

    const bool linha1 = cartao.Ender1.TamanhoEfetivo() > 0;
    const bool linha2 = cartao.Ender2.TamanhoEfetivo() > 0;
    if (linha1 || linha2 || cartao.Ender3.TamanhoEfetivo()) {
        // One street value; its lines apart by an escaped line break, as
        // readers show a street of several lines.
        // Cards are business cards: address books file a WORK address and
        // telephone as such, an untyped one as "other".
        m_linha += linha2 && !linha1 ? "ADR;TYPE=WORK;X-CARTOES-LINHA=2:;;" : "ADR;TYPE=WORK:;;";
        AcrescentaTexto(m_linha, cartao.Ender1);
        if (linha1 && linha2)
            m_linha += "\\n";
        AcrescentaTexto(m_linha, cartao.Ender2);
        m_linha += ';';
        AcrescentaTexto(m_linha, cartao.Ender3);
        m_linha += ";;;";
        Dobra();
    }
    Propriedade("ORG:", cartao.Empres);
    // A number that reads as a URI is marked as text, so that it comes back as written.
    const bool pareceUri = QByteArrayView(cartao.Telef.Bytes.data(), qMin(cartao.Telef.TamanhoEfetivo(), 4))
                               .compare("tel:", Qt::CaseInsensitive)
                           == 0;
    Propriedade(pareceUri ? "TEL;TYPE=WORK;VALUE=text:" : "TEL;TYPE=WORK:", cartao.Telef);
    Propriedade("NOTE:", cartao.Observ);
    m_saida.Bloco() += "END:VCARD\r\n";
    return m_saida.Descarrega();
}

bool TEscritorVCard::Conclui()
{
    return m_saida.Descarrega(true);
}
