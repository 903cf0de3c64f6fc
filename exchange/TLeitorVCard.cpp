#include "exchange/TLeitorVCard.h"

#include "exchange/TDecodificadorUtf8.h"
#include "storage/TCodigoPagina.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// A card field holds 30 characters: even written as quoted-printable UTF-8
// they take under 400 bytes. What lies beyond this cannot reach a card, so
// it is read past and not kept, and memory does not grow with the input.
constexpr qsizetype LimiteValor = 8 << 10;
constexpr int MaxAvisos = 50;
// Marks an address whose street is the card's second address line.
const QByteArray ParametroLinhaRua = "X-CARTOES-LINHA";

char Maiuscula(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
}

// Equal when ASCII letters are folded, as names and parameters compare.
bool Igual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (Maiuscula(a[i]) != Maiuscula(b[i]))
            return false;
    return true;
}

// `procura` is upper case.
bool ContemSemCaixa(QByteArrayView texto, QByteArrayView procura)
{
    for (qsizetype i = 0; i + procura.size() <= texto.size(); ++i)
        if (Maiuscula(texto[i]) == procura[0] && Igual(texto.sliced(i, procura.size()), procura))
            return true;
    return false;
}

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

bool Branco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The property name of a raw line: up to the first ';' or ':', without the
// group and the blanks around it, in its own case.
QByteArrayView NomeDaLinha(QByteArrayView linha)
{
    const char *dados = linha.data();
    qsizetype inicio = 0, fim = 0;
    for (; fim < linha.size() && dados[fim] != ';' && dados[fim] != ':'; ++fim)
        if (dados[fim] == '.')
            inicio = fim + 1;
    while (fim > 0 && Branco(dados[fim - 1]))
        --fim;
    if (inicio == 0) // no group: blanks may lead the name
        while (inicio < fim && Branco(dados[inicio]))
            ++inicio;
    return linha.sliced(inicio, std::max<qsizetype>(fim - inicio, 0));
}

// A BEGIN:VCARD or END:VCARD line (`marca` is "BEGIN" or "END").
bool Marca(QByteArrayView linha, QByteArrayView marca)
{
    const qsizetype doisPontos = linha.indexOf(':');
    return doisPontos > 0 && Igual(NomeDaLinha(linha), marca) && Igual(linha.sliced(doisPontos + 1).trimmed(), "VCARD");
}

// Without a UTF-8 sequence cut short at the end of a value that was cut.
QByteArrayView SemSequenciaIncompleta(QByteArrayView bytes)
{
    qsizetype i = bytes.size();
    int continuacao = 0;
    while (i > 0 && continuacao < 3 && (static_cast<unsigned char>(bytes.at(i - 1)) & 0xC0) == 0x80) {
        --i;
        ++continuacao;
    }
    if (i == 0)
        return bytes;
    const auto inicio = static_cast<unsigned char>(bytes.at(i - 1));
    const int tamanho = inicio >= 0xF0 ? 4 : inicio >= 0xE0 ? 3 : inicio >= 0xC0 ? 2 : 1;
    if (tamanho > 1 && continuacao + 1 < tamanho)
        return bytes.first(i - 1);
    return bytes;
}


// The part before the value, to look for encodings before the line is parsed.
bool Tem(QByteArrayView texto, char c)
{
    return !texto.isEmpty() && std::memchr(texto.data(), c, size_t(texto.size()));
}

QByteArrayView Cabeca(QByteArrayView linha)
{
    if (linha.isEmpty())
        return {};
    const auto *doisPontos = static_cast<const char *>(std::memchr(linha.data(), ':', size_t(linha.size())));
    const QByteArrayView cabeca = doisPontos ? linha.first(doisPontos - linha.data()) : linha;
    if (!Tem(cabeca, ';'))
        return {}; // no parameters, so no encoding
    return cabeca;
}

bool QuotedPrintable(QByteArrayView cabeca)
{
    return ContemSemCaixa(cabeca, "QUOTED-PRINTABLE");
}

bool Base64(QByteArrayView cabeca)
{
    return ContemSemCaixa(cabeca, "BASE64") || ContemSemCaixa(cabeca, "ENCODING=B");
}

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray DecodificaQP(QByteArrayView valor)
{
    QByteArray saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char c = valor.at(i);
        if (c == '=' && i + 2 < valor.size() && Hex(valor.at(i + 1)) >= 0 && Hex(valor.at(i + 2)) >= 0) {
            saida += char(Hex(valor.at(i + 1)) * 16 + Hex(valor.at(i + 2)));
            i += 2;
        } else { // not an escape: kept as written
            saida += c;
        }
    }
    return saida;
}

// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodificaAuto(QByteArrayView bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    QString texto;
    if (TDecodificadorUtf8::Decodifica(bytes, texto))
        return texto;
    return TCodigoPagina::Instancia().Decodifica(bytes.constData(), int(bytes.size()));
}

// Pieces of a value, without a copy; a structured value has a few.
using TPartes = QVarLengthArray<QStringView, 8>;

// Splits on `separador` where it is not escaped; the escapes stay.
TPartes Divide(QStringView valor, QChar separador)
{
    TPartes partes;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c == u'\\')
            ++i;
        else if (c == separador) {
            partes.append(valor.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    partes.append(valor.sliced(inicio));
    return partes;
}

QString DesescapaTrecho(QStringView valor)
{
    if (!valor.contains(u'\\'))
        return valor.toString();
    QString saida(valor.size(), Qt::Uninitialized); // never longer than the value
    QChar *d = saida.data();
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c != u'\\' || i + 1 == valor.size()) {
            *d++ = c;
            continue;
        }
        const QChar s = valor.at(++i);
        if (s == u'n' || s == u'N')
            *d++ = u'\n';
        else if (s == u',' || s == u';' || s == u'\\' || s == u':' || s == u'"')
            *d++ = s;
        else {
            *d++ = c; // not an escape: kept as written
            *d++ = s;
        }
    }
    saida.truncate(d - saida.constData());
    return saida;
}

QString Desescapa(const QString &valor)
{
    return valor.contains(u'\\') ? DesescapaTrecho(valor) : valor;
}

// The values of one component of a structured value; 2.1 has no lists.
QStringList Valores(QStringView componente, int versao)
{
    QStringList valores;
    if (versao == 21) {
        valores << DesescapaTrecho(componente);
        return valores;
    }
    for (const QStringView v : Divide(componente, u','))
        valores << DesescapaTrecho(v);
    return valores;
}

// The values of a component joined by a space; a plain one, the common
// case, without the list.
QString Juntos(QStringView componente, int versao)
{
    const bool simples = std::none_of(componente.begin(), componente.end(), [versao](QChar c) {
        return c == u'\\' || (c == u',' && versao != 21);
    });
    if (simples)
        return componente.toString();
    return Valores(componente, versao).join(u' ');
}

QString Componente(const TPartes &componentes, int i, int versao)
{
    if (i >= componentes.size())
        return {};
    return Juntos(componentes.at(i), versao).trimmed();
}

QString JuntaNome(std::initializer_list<QString> partes)
{
    QString nome;
    for (const QString &p : partes) {
        if (p.isEmpty())
            continue;
        if (nome.isEmpty())
            nome = p;
        else {
            nome += u' ';
            nome += p;
        }
    }
    return nome;
}

// Keeps the telephone the card would take (the preferred one, the first of
// equal rank) and one other, so that the summary can tell there were more;
// a card with thousands of TEL lines keeps two.
void AcrescentaTelefone(std::vector<TContato::TTelefone> &telefones, const TContato::TTelefone &t)
{
    if (telefones.size() < 2) {
        telefones.push_back(t);
        return;
    }
    const auto escolhido = std::min_element(telefones.begin(), telefones.end(),
                                            [](const auto &a, const auto &b) { return a.Preferencia < b.Preferencia; });
    if (t.Preferencia < escolhido->Preferencia)
        telefones[escolhido == telefones.begin() ? 1 : 0] = t;
}

// "tel:+55-41-3333-4444;ext=12" as a person writes it; another URI as it is.
QString TelefoneDeUri(QString uri)
{
    uri = uri.trimmed();
    if (!uri.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
        return uri;
    uri.remove(0, 4);
    const qsizetype ponto = uri.indexOf(u';');
    QString ramal;
    if (ponto >= 0) {
        for (const QString &p : uri.mid(ponto + 1).split(u';'))
            if (p.startsWith(QStringLiteral("ext="), Qt::CaseInsensitive))
                ramal = p.mid(4);
        uri.truncate(ponto);
    }
    uri = QUrl::fromPercentEncoding(uri.toUtf8());
    return ramal.isEmpty() ? uri : uri + QStringLiteral(" r. ") + ramal;
}
} // namespace

TLeitorVCard::TLeitorVCard(QIODevice *dispositivo) : m_linhas(dispositivo, LimiteValor)
{
}

// A name of up to 7 bytes, upper case, packed in one number behind a 1 that
// keeps its length: one comparison per known name.
constexpr quint64 Codigo(const char *nome)
{
    quint64 codigo = 1;
    for (; *nome; ++nome)
        codigo = codigo << 8 | quint8(*nome);
    return codigo;
}

TLeitorVCard::TTipo TLeitorVCard::Tipo(QByteArrayView nome)
{
    if (nome.size() > 7)
        return TTipo::Outra;
    quint64 codigo = 1;
    for (const char c : nome)
        codigo = codigo << 8 | quint8(Maiuscula(c));
    switch (codigo) {
    case Codigo("N"):
        return TTipo::N;
    case Codigo("FN"):
        return TTipo::Fn;
    case Codigo("TEL"):
        return TTipo::Tel;
    case Codigo("ADR"):
        return TTipo::Adr;
    case Codigo("ORG"):
        return TTipo::Org;
    case Codigo("END"):
        return TTipo::End;
    case Codigo("NOTE"):
        return TTipo::Nota;
    case Codigo("BEGIN"):
        return TTipo::Begin;
    case Codigo("EMAIL"):
        return TTipo::Email;
    case Codigo("AGENT"):
        return TTipo::Agente;
    case Codigo("VERSION"):
        return TTipo::Versao;
    default:
        return TTipo::Outra;
    }
}

bool TLeitorVCard::TPropriedade::TemTipo(QByteArrayView tipo) const
{
    for (const auto &[nome, valor] : Parametros) {
        if (!nome.isEmpty() && !Igual(nome, "TYPE"))
            continue;
        for (qsizetype inicio = 0; inicio <= valor.size();) {
            qsizetype fim = valor.indexOf(',', inicio);
            if (fim < 0)
                fim = valor.size();
            if (valor.sliced(inicio, fim - inicio).trimmed().compare(tipo, Qt::CaseInsensitive) == 0)
                return true;
            inicio = fim + 1;
        }
    }
    return false;
}

QByteArrayView TLeitorVCard::TPropriedade::Parametro(QByteArrayView nome) const
{
    for (const auto &[n, valor] : Parametros)
        if (Igual(n, nome))
            return valor;
    return {};
}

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

bool TLeitorVCard::LePropriedade(TPropriedade &propriedade)
{
    QByteArray &linha = m_linha;
    QByteArray &proxima = m_proxima;
    for (;;) {
        if (!LeFisica(linha))
            return false;
        if (EmBranco(linha) || Dobra(linha))
            continue; // blank lines, and the folds of a property skipped before
        const qint64 numero = m_linhas.NumeroLinha();
        const TTipo tipo = Tipo(NomeDaLinha(linha));
        // Folds cannot change a name that ends on the first line.
        const bool nomeInteiro = Tem(linha, ':') || Tem(linha, ';');
        const bool desejada = tipo != TTipo::Outra && tipo != TTipo::Agente;
        const bool agente = tipo == TTipo::Agente;
        const QByteArrayView cabeca = Cabeca(linha);
        const bool base64 = Base64(cabeca);
        bool cortada = m_linhas.Cortada();
        // A soft line break of quoted-printable is judged on the line's true
        // end, which a cut line no longer holds.
        bool continuaQp = QuotedPrintable(cabeca) && m_linhas.UltimoByte() == '=';
        if (continuaQp && !cortada)
            linha.chop(1);
        const auto acrescenta = [&](const char *dados, qsizetype tamanho) {
            const qsizetype cabe = LimiteValor - linha.size();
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
            if (agente && m_temPendente && Marca(m_pendente, "BEGIN"))
                PulaCartaoAninhado();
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
        if (!Quebra(linha, propriedade, nomeInteiro ? std::optional(tipo) : std::nullopt)) {
            Aviso(numero, QStringLiteral("linha sem \":\" ignorada"));
            continue;
        }
        propriedade.Linha = numero;
        propriedade.Cortada = cortada;
        return true;
    }
}

// A 2.1 AGENT holds a whole card on the lines after it: that card is the
// property's value, skipped with whatever it nests, and the outer card goes on.
void TLeitorVCard::PulaCartaoAninhado()
{
    const qint64 inicio = m_linhas.NumeroLinha();
    int profundidade = 0;
    QByteArray linha;
    while (LeFisica(linha)) {
        if (Marca(linha, "BEGIN"))
            ++profundidade;
        else if (Marca(linha, "END") && --profundidade == 0)
            return;
    }
    Aviso(inicio, QStringLiteral("cartão aninhado (AGENT) sem END:VCARD"));
}

bool TLeitorVCard::Quebra(QByteArrayView linha, TPropriedade &p, std::optional<TTipo> tipo)
{
    // Parameters end at the first ':' outside quotes: the first ':' when no
    // quote comes before it.
    const auto *primeiro =
        linha.isEmpty() ? nullptr : static_cast<const char *>(std::memchr(linha.data(), ':', size_t(linha.size())));
    if (!primeiro)
        return false;
    qsizetype doisPontos = primeiro - linha.data();
    bool aspas = false;
    if (Tem(linha.first(doisPontos), '"')) {
        doisPontos = -1;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            const char c = linha.at(i);
            if (c == '"')
                aspas = !aspas;
            else if (c == ':' && !aspas) {
                doisPontos = i;
                break;
            }
        }
        if (doisPontos < 0)
            return false;
    }
    p.Valor = linha.sliced(doisPontos + 1);
    p.Parametros.clear();
    // Quotes are dropped from a copy of the head; room for all of it, so
    // that the views into it stay put.
    const bool comAspas = Tem(linha.first(doisPontos), '"');
    if (comAspas) {
        p.Cabeca.resize(0);
        p.Cabeca.reserve(doisPontos + 1);
    }
    // The name and each parameter, split at the ';' outside quotes.
    aspas = false;
    qsizetype inicio = 0;
    bool nome = true;
    for (qsizetype i = 0; i <= doisPontos; ++i) {
        const char c = linha.at(i);
        if (c == '"')
            aspas = !aspas;
        if ((c != ';' || aspas) && i < doisPontos)
            continue;
        QByteArrayView parte = linha.sliced(inicio, i - inicio);
        inicio = i + 1;
        if (comAspas) {
            const qsizetype comeco = p.Cabeca.size();
            for (const char b : parte)
                if (b != '"')
                    p.Cabeca.append(b);
            parte = QByteArrayView(p.Cabeca).sliced(comeco);
        }
        if (std::exchange(nome, false)) {
            p.Tipo = tipo && !comAspas ? *tipo : Tipo(NomeDaLinha(parte));
            continue;
        }
        const qsizetype igual = parte.indexOf('=');
        if (igual < 0)
            p.Parametros.append({QByteArrayView(), parte.trimmed()});
        else
            p.Parametros.append({parte.first(igual).trimmed(), parte.sliced(igual + 1).trimmed()});
    }
    return true;
}

QString TLeitorVCard::Texto(const TPropriedade &p) const
{
    QByteArrayView bytes = p.Valor;
    if (p.Parametros.isEmpty() && !p.Cortada) // the common case: the value as it is
        return DecodificaAuto(bytes);
    QByteArray decodificado;
    if (Igual(p.Parametro("ENCODING"), "QUOTED-PRINTABLE") || p.TemTipo("QUOTED-PRINTABLE")) {
        if (p.Cortada) // an escape cut short is not text
            bytes.chop(bytes.endsWith('=') ? 1 : bytes.size() > 1 && bytes.at(bytes.size() - 2) == '=' ? 2 : 0);
        decodificado = DecodificaQP(bytes);
        bytes = decodificado;
    }
    if (p.Cortada)
        bytes = SemSequenciaIncompleta(bytes);
    const QByteArrayView charset = p.Parametro("CHARSET");
    if (!charset.isEmpty()) {
        QStringDecoder decodificador(charset.toByteArray().constData(), QStringDecoder::Flag::Stateless);
        if (decodificador.isValid()) {
            QString texto = decodificador.decode(bytes);
            if (!decodificador.hasError())
                return texto;
        }
    }
    return DecodificaAuto(bytes);
}

void TLeitorVCard::Aplica(const TPropriedade &p, TContato &c)
{
    // The version as written, the common case, read from the bytes.
    const auto ascii = [](QByteArrayView v) { return std::all_of(v.begin(), v.end(), [](char b) { return b >= 0; }); };
    if (p.Tipo == TTipo::Versao && p.Parametros.isEmpty() && !p.Cortada && ascii(p.Valor)) {
        const QByteArrayView v = p.Valor.trimmed();
        m_versao = v.startsWith('2') ? 21 : v.startsWith('4') ? 40 : 30;
        return;
    }
    const QString texto = Texto(p);
    if (p.Tipo == TTipo::Versao) {
        const QString v = texto.trimmed();
        m_versao = v.startsWith(u'2') ? 21 : v.startsWith(u'4') ? 40 : 30;
    } else if (p.Tipo == TTipo::Fn) {
        if (c.NomeFormatado.isEmpty())
            c.NomeFormatado = Desescapa(texto);
    } else if (p.Tipo == TTipo::N) {
        if (m_temNome)
            return;
        m_temNome = true;
        const TPartes k = Divide(texto, u';');
        c.Sobrenome = JuntaNome({Componente(k, 0, m_versao), Componente(k, 4, m_versao)});
        c.Prenome = JuntaNome({Componente(k, 3, m_versao), Componente(k, 1, m_versao), Componente(k, 2, m_versao)});
    } else if (p.Tipo == TTipo::Adr) {
        const QByteArrayView pref = p.Parametro("PREF");
        const int rank = !pref.isEmpty() ? pref.toInt() : p.TemTipo("PREF") ? 1 : TContato::TTelefone::SemPreferencia;
        if (m_temEndereco) {
            ++c.EnderecosExtras;
            if (rank >= m_melhorEndereco)
                return;
        }
        m_temEndereco = true;
        m_melhorEndereco = rank;
        const TPartes k = Divide(texto, u';');
        c.Ruas.clear();
        if (k.size() > 2)
            c.Ruas = Valores(k.at(2), m_versao);
        if (c.Ruas.size() == 1 && c.Ruas.constFirst().isEmpty())
            c.Ruas.clear();
        else if (c.Ruas.size() == 1 && p.Parametro(ParametroLinhaRua) == "2")
            c.Ruas.prepend(QString());
        // With no street, the extended address (where some webmail puts
        // the whole address) is the first line.
        const QString estendido = Componente(k, 1, m_versao);
        const QString caixa = Componente(k, 0, m_versao);
        if (!estendido.isEmpty())
            c.Ruas << estendido;
        if (!caixa.isEmpty())
            c.Ruas << caixa;
        c.Localidade = k.size() > 3 ? Juntos(k.at(3), m_versao) : QString();
        c.Regiao = Componente(k, 4, m_versao);
        c.CodigoPostal = Componente(k, 5, m_versao);
        c.Pais = Componente(k, 6, m_versao);
    } else if (p.Tipo == TTipo::Org) {
        if (!c.Empresa.isEmpty() || !c.UnidadesEmpresa.isEmpty())
            return;
        const TPartes k = Divide(texto, u';');
        c.Empresa = k.size() == 1 ? Desescapa(texto) : DesescapaTrecho(k.at(0));
        for (qsizetype i = 1; i < k.size(); ++i)
            if (!k.at(i).trimmed().isEmpty())
                c.UnidadesEmpresa << DesescapaTrecho(k.at(i));
    } else if (p.Tipo == TTipo::Tel) {
        TContato::TTelefone t;
        const QByteArrayView tipoValor = p.Parametro("VALUE");
        const bool uri = Igual(tipoValor, "URI")
                         || (tipoValor.isEmpty() && texto.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive));
        t.Numero = uri ? TelefoneDeUri(texto) : Desescapa(texto);
        const QByteArrayView pref = p.Parametro("PREF");
        if (!pref.isEmpty())
            t.Preferencia = pref.toInt();
        else if (p.TemTipo("PREF"))
            t.Preferencia = 1;
        if (!t.Numero.isEmpty())
            AcrescentaTelefone(c.Telefones, t);
    } else if (p.Tipo == TTipo::Email) {
        const QString e = Desescapa(texto).trimmed();
        if (!e.isEmpty() && c.Emails.size() < 2) // the card takes the first; a second is only counted
            c.Emails << e;
    } else if (p.Tipo == TTipo::Nota) {
        const QString n = Desescapa(texto);
        if (!n.isEmpty() && m_tamanhoNotas < LimiteValor) { // beyond this, no note reaches the card
            c.Notas << n;
            m_tamanhoNotas += n.size();
        }
    }
}

bool TLeitorVCard::Proximo(TContato &contato)
{
    TPropriedade &p = m_propriedade;
    bool dentro = false;
    qint64 linhaInicio = 0;
    const auto abre = [&](qint64 linha) {
        dentro = true;
        linhaInicio = linha;
        contato = TContato();
        m_versao = 30;
        m_temEndereco = false;
        m_temNome = false;
        m_tamanhoNotas = 0;
    };
    if (m_novoAberto > 0)
        abre(std::exchange(m_novoAberto, 0));
    while (LePropriedade(p)) {
        const bool begin = p.Tipo == TTipo::Begin && Igual(p.Valor.trimmed(), "VCARD");
        const bool end = p.Tipo == TTipo::End && Igual(p.Valor.trimmed(), "VCARD");
        if (begin) {
            if (dentro) {
                // A card left open: what it held is kept, and the new one starts here.
                Aviso(linhaInicio, QStringLiteral("cartão sem END:VCARD"));
                m_novoAberto = p.Linha;
                ++m_cartoes;
                return true;
            }
            abre(p.Linha);
        } else if (end) {
            if (dentro) {
                ++m_cartoes;
                return true;
            }
        } else if (dentro) {
            Aplica(p, contato);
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
        ++m_cartoes;
        return true;
    }
    if (m_cartoes == 0)
        m_erro = QStringLiteral("O arquivo não contém nenhum cartão vCard: nenhum BEGIN:VCARD até a linha %1, o fim do arquivo")
                     .arg(m_linhas.NumeroLinha());
    return false;
}
