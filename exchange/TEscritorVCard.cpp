#include "exchange/TEscritorVCard.h"

#include "exchange/TTextoUtf8.h"

#include <QIODevice>

namespace {
constexpr qsizetype LarguraLinha = 75;

QByteArray Utf8(const TShortString30 &texto)
{
    QByteArray s;
    TTextoUtf8::Acrescenta(s, texto);
    return s;
}

// A text value: backslash, comma, semicolon and line break escaped.
QByteArray Escapa(const QByteArray &texto)
{
    QByteArray s;
    s.reserve(texto.size() + 4);
    for (const char c : texto) {
        switch (c) {
        case '\\': s += "\\\\"; break;
        case ',': s += "\\,"; break;
        case ';': s += "\\;"; break;
        case '\n': s += "\\n"; break;
        case '\r': break;
        default: s += c;
        }
    }
    return s;
}

// A quoted parameter value cannot hold a double quote; RFC 6868 writes it
// as ^' (and a caret as ^^). Lines are parted by "\n", as RFC 6350 shows.
QByteArray ParametroCitado(const QByteArrayList &linhas)
{
    QByteArray s = "\"";
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i > 0)
            s += "\\n";
        for (const char c : linhas.at(i)) {
            if (c == '"')
                s += "^'";
            else if (c == '^')
                s += "^^";
            else
                s += c;
        }
    }
    return s + '"';
}
} // namespace

TEscritorVCard::TEscritorVCard(QIODevice *dispositivo) : m_saida(dispositivo)
{
}

void TEscritorVCard::Propriedade(const QByteArray &nome, const QByteArray &valor)
{
    // Folded at 75 octets; a fold never falls inside a UTF-8 sequence.
    const QByteArray linha = nome + ':' + valor;
    qsizetype inicio = 0;
    qsizetype largura = LarguraLinha;
    while (linha.size() - inicio > largura) {
        qsizetype corte = inicio + largura;
        while (corte > inicio + 1 && (static_cast<unsigned char>(linha.at(corte)) & 0xC0) == 0x80)
            --corte;
        m_saida.Bloco().append(linha.constData() + inicio, corte - inicio);
        m_saida.Bloco() += "\r\n ";
        inicio = corte;
        largura = LarguraLinha - 1;
    }
    m_saida.Bloco().append(linha.constData() + inicio, linha.size() - inicio);
    m_saida.Bloco() += "\r\n";
}

bool TEscritorVCard::Escreve(const TCartao &cartao)
{
    const QByteArray nome = Utf8(cartao.Nome);
    m_saida.Bloco() += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    Propriedade("FN", Escapa(nome));
    QByteArrayList palavras = nome.split(' ');
    palavras.removeAll(QByteArray());
    const QByteArray familia = palavras.isEmpty() ? QByteArray() : palavras.takeLast();
    Propriedade("N", Escapa(familia) + ';' + Escapa(palavras.join(' ')) + ";;;");

    const QByteArray e1 = Utf8(cartao.Ender1), e2 = Utf8(cartao.Ender2), e3 = Utf8(cartao.Ender3);
    if (!e1.isEmpty() || !e2.isEmpty() || !e3.isEmpty()) {
        QByteArrayList linhas;
        for (const QByteArray &l : {e1, e2, e3})
            if (!l.isEmpty())
                linhas << l;
        QByteArray rua = Escapa(e1);
        if (!e2.isEmpty())
            rua += ',' + Escapa(e2);
        Propriedade("ADR;LABEL=" + ParametroCitado(linhas), ";;" + rua + ';' + Escapa(e3) + ";;;");
    }
    if (cartao.Empres.TamanhoEfetivo() > 0)
        Propriedade("ORG", Escapa(Utf8(cartao.Empres)));
    if (cartao.Telef.TamanhoEfetivo() > 0)
        Propriedade("TEL", Escapa(Utf8(cartao.Telef)));
    if (cartao.Observ.TamanhoEfetivo() > 0)
        Propriedade("NOTE", Escapa(Utf8(cartao.Observ)));
    m_saida.Bloco() += "END:VCARD\r\n";
    return m_saida.Descarrega();
}

bool TEscritorVCard::Conclui()
{
    return m_saida.Descarrega(true);
}
