#include "exchange/TEscritorVCard.h"

#include "exchange/TTextoUtf8.h"

#include <QIODevice>
#include <utility>

namespace {
constexpr qsizetype LarguraLinha = 75;

// Bytes [inicio, fim) of a card text as an escaped vCard text value in
// UTF-8: backslash, comma, semicolon and line break escaped.
void AcrescentaTexto(QByteArray &linha, const char *inicio, const char *fim)
{
    for (const char *p = inicio; p < fim; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        switch (b) {
        case '\\': linha += "\\\\"; break;
        case ',': linha += "\\,"; break;
        case ';': linha += "\\;"; break;
        case '\n': linha += "\\n"; break;
        case '\r': break;
        default:
            if (b < 0x80)
                linha += char(b);
            else
                linha += TTextoUtf8::Sequencia(b);
        }
    }
}

void AcrescentaTexto(QByteArray &linha, const TShortString30 &texto)
{
    AcrescentaTexto(linha, texto.Bytes.data(), texto.Bytes.data() + texto.TamanhoEfetivo());
}

// A line of a quoted parameter value. It cannot hold a double quote: RFC
// 6868 writes it as ^' (and a caret as ^^).
void AcrescentaParametro(QByteArray &linha, const TShortString30 &texto)
{
    for (int i = 0; i < texto.TamanhoEfetivo(); ++i) {
        const auto b = static_cast<unsigned char>(texto.Bytes[size_t(i)]);
        if (b == '"')
            linha += "^'";
        else if (b == '^')
            linha += "^^";
        else if (b < 0x80)
            linha += char(b);
        else
            linha += TTextoUtf8::Sequencia(b);
    }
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
    const char *nome = cartao.Nome.Bytes.data();
    const char *fim = nome + cartao.Nome.TamanhoEfetivo();
    while (fim > nome && fim[-1] == ' ')
        --fim;
    const char *ultima = fim;
    while (ultima > nome && ultima[-1] != ' ')
        --ultima;
    m_linha += "N:";
    AcrescentaTexto(m_linha, ultima, fim);
    m_linha += ';';
    bool primeira = true;
    for (const char *p = nome; p < ultima;) {
        while (p < ultima && *p == ' ')
            ++p;
        const char *palavra = p;
        while (p < ultima && *p != ' ')
            ++p;
        if (p > palavra) {
            if (!primeira)
                m_linha += ' ';
            AcrescentaTexto(m_linha, palavra, p);
            primeira = false;
        }
    }
    m_linha += ";;;";
    Dobra();

    const TShortString30 *linhas[] = {&cartao.Ender1, &cartao.Ender2, &cartao.Ender3};
    if (cartao.Ender1.TamanhoEfetivo() || cartao.Ender2.TamanhoEfetivo() || cartao.Ender3.TamanhoEfetivo()) {
        m_linha += "ADR;LABEL=\"";
        bool algum = false;
        for (const TShortString30 *l : linhas) {
            if (l->TamanhoEfetivo() == 0)
                continue;
            if (std::exchange(algum, true))
                m_linha += "\\n"; // the label's lines, as RFC 6350 writes them
            AcrescentaParametro(m_linha, *l);
        }
        m_linha += "\":;;";
        AcrescentaTexto(m_linha, cartao.Ender1);
        if (cartao.Ender2.TamanhoEfetivo()) {
            m_linha += ',';
            AcrescentaTexto(m_linha, cartao.Ender2);
        }
        m_linha += ';';
        AcrescentaTexto(m_linha, cartao.Ender3);
        m_linha += ";;;";
        Dobra();
    }
    Propriedade("ORG:", cartao.Empres);
    Propriedade("TEL:", cartao.Telef);
    Propriedade("NOTE:", cartao.Observ);
    m_saida.Bloco() += "END:VCARD\r\n";
    return m_saida.Descarrega();
}

bool TEscritorVCard::Conclui()
{
    return m_saida.Descarrega(true);
}
