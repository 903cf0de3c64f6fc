#include "exchange/TLeitorVCard.h"

#include "storage/TCodigoPagina.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {
// A card field holds 30 characters: even written as quoted-printable UTF-8
// they take under 400 bytes. What lies beyond this cannot reach a card, so
// it is read past and not kept, and memory does not grow with the input.
constexpr qsizetype LimiteValor = 8 << 10;
constexpr int MaxAvisos = 50;
// Marks an address whose street is the card's second address line.
const QByteArray ParametroLinhaRua = "X-CARTOES-LINHA";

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

// The property name of a raw line: up to the first ';' or ':', without the
// group, upper case.
QByteArray NomeDaLinha(const QByteArray &linha)
{
    qsizetype fim = 0;
    while (fim < linha.size() && linha.at(fim) != ';' && linha.at(fim) != ':')
        ++fim;
    QByteArray nome = linha.left(fim).trimmed();
    const qsizetype ponto = nome.lastIndexOf('.');
    if (ponto >= 0)
        nome = nome.mid(ponto + 1);
    return nome.toUpper();
}

// A BEGIN:VCARD or END:VCARD line (`marca` is "BEGIN" or "END").
bool Marca(const QByteArray &linha, const QByteArray &marca)
{
    const qsizetype doisPontos = linha.indexOf(':');
    return doisPontos > 0 && NomeDaLinha(linha) == marca && linha.mid(doisPontos + 1).trimmed().toUpper() == "VCARD";
}

// Drops a UTF-8 sequence cut short at the end of a value that was cut.
void TiraSequenciaIncompleta(QByteArray &bytes)
{
    qsizetype i = bytes.size();
    int continuacao = 0;
    while (i > 0 && continuacao < 3 && (static_cast<unsigned char>(bytes.at(i - 1)) & 0xC0) == 0x80) {
        --i;
        ++continuacao;
    }
    if (i == 0)
        return;
    const auto inicio = static_cast<unsigned char>(bytes.at(i - 1));
    const int tamanho = inicio >= 0xF0 ? 4 : inicio >= 0xE0 ? 3 : inicio >= 0xC0 ? 2 : 1;
    if (tamanho > 1 && continuacao + 1 < tamanho)
        bytes.truncate(i - 1);
}

bool Desejada(const QByteArray &nome)
{
    static const QByteArray nomes[] = {"BEGIN", "END", "VERSION", "FN", "N", "ADR", "ORG", "TEL", "EMAIL", "NOTE"};
    for (const QByteArray &n : nomes)
        if (nome == n)
            return true;
    return false;
}

// The part before the value, to look for encodings before the line is parsed.
QByteArray Cabeca(const QByteArray &linha)
{
    const qsizetype doisPontos = linha.indexOf(':');
    const qsizetype fim = doisPontos < 0 ? linha.size() : doisPontos;
    const qsizetype pontoEVirgula = linha.indexOf(';');
    if (pontoEVirgula < 0 || pontoEVirgula > fim)
        return {}; // no parameters, so no encoding
    return linha.left(fim).toUpper();
}

bool QuotedPrintable(const QByteArray &cabeca)
{
    return cabeca.contains("QUOTED-PRINTABLE");
}

bool Base64(const QByteArray &cabeca)
{
    return cabeca.contains("BASE64") || cabeca.contains("ENCODING=B");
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

QByteArray DecodificaQP(const QByteArray &valor)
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
QString DecodificaAuto(const QByteArray &bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return TCodigoPagina::Instancia().Decodifica(bytes.constData(), int(bytes.size()));
}

// Splits on `separador` where it is not escaped; the escapes stay.
QStringList Divide(const QString &valor, QChar separador)
{
    QStringList partes;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c == u'\\')
            ++i;
        else if (c == separador) {
            partes << valor.mid(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    partes << valor.mid(inicio);
    return partes;
}

QString Desescapa(const QString &valor)
{
    if (!valor.contains(u'\\'))
        return valor;
    QString saida;
    saida.reserve(valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        if (c != u'\\' || i + 1 == valor.size()) {
            saida += c;
            continue;
        }
        const QChar s = valor.at(++i);
        if (s == u'n' || s == u'N')
            saida += u'\n';
        else if (s == u',' || s == u';' || s == u'\\' || s == u':' || s == u'"')
            saida += s;
        else {
            saida += c; // not an escape: kept as written
            saida += s;
        }
    }
    return saida;
}

// The values of one component of a structured value; 2.1 has no lists.
QStringList Valores(const QString &componente, int versao)
{
    QStringList valores;
    if (versao == 21) {
        valores << Desescapa(componente);
        return valores;
    }
    for (const QString &v : Divide(componente, u','))
        valores << Desescapa(v);
    return valores;
}

QString Componente(const QStringList &componentes, int i, int versao)
{
    if (i >= componentes.size())
        return {};
    return Valores(componentes.at(i), versao).join(u' ').trimmed();
}

QString JuntaNome(std::initializer_list<QString> partes)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.isEmpty())
            cheias << p;
    return cheias.join(u' ');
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

bool TLeitorVCard::TPropriedade::TemTipo(const QByteArray &tipo) const
{
    for (const auto &[nome, valor] : Parametros) {
        if (!nome.isEmpty() && nome != "TYPE")
            continue;
        for (qsizetype inicio = 0; inicio <= valor.size();) {
            qsizetype fim = valor.indexOf(',', inicio);
            if (fim < 0)
                fim = valor.size();
            if (QByteArrayView(valor).sliced(inicio, fim - inicio).trimmed().compare(tipo, Qt::CaseInsensitive) == 0)
                return true;
            inicio = fim + 1;
        }
    }
    return false;
}

QByteArray TLeitorVCard::TPropriedade::Parametro(const QByteArray &nome) const
{
    for (const auto &[n, valor] : Parametros)
        if (n == nome)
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
        linha = std::move(m_pendente);
        m_pendente.clear();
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
    QByteArray linha, proxima;
    for (;;) {
        if (!LeFisica(linha))
            return false;
        if (EmBranco(linha) || Dobra(linha))
            continue; // blank lines, and the folds of a property skipped before
        const qint64 numero = m_linhas.NumeroLinha();
        const QByteArray nome = NomeDaLinha(linha);
        const bool desejada = Desejada(nome);
        const QByteArray cabeca = Cabeca(linha);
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
                m_pendente = std::move(proxima);
                m_temPendente = true;
                break;
            }
        }
        if (!desejada) {
            if (nome == "AGENT" && m_temPendente && Marca(m_pendente, "BEGIN"))
                PulaCartaoAninhado();
            // 2.1 writes base64 lines without a fold and ends them with a
            // blank line; no property line lacks a ':'.
            else if (Base64(cabeca))
                while (LeFisica(proxima)) {
                    if (EmBranco(proxima))
                        break;
                    if (proxima.contains(':')) {
                        m_pendente = std::move(proxima);
                        m_temPendente = true;
                        break;
                    }
                }
            continue;
        }
        if (!Quebra(linha, propriedade)) {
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

bool TLeitorVCard::Quebra(const QByteArray &linha, TPropriedade &p)
{
    // Parameters end at the first ':' outside quotes.
    bool aspas = false;
    qsizetype doisPontos = -1;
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
    p.Valor = linha.mid(doisPontos + 1);
    p.Parametros.clear();
    // The name and each parameter, split at the ';' outside quotes; the
    // quotes themselves are dropped.
    aspas = false;
    qsizetype inicio = 0;
    bool nome = true;
    for (qsizetype i = 0; i <= doisPontos; ++i) {
        const char c = linha.at(i);
        if (c == '"')
            aspas = !aspas;
        if ((c != ';' || aspas) && i < doisPontos)
            continue;
        QByteArray parte = linha.mid(inicio, i - inicio);
        inicio = i + 1;
        if (parte.contains('"'))
            parte.replace("\"", "");
        if (std::exchange(nome, false)) {
            p.Nome = NomeDaLinha(parte);
            continue;
        }
        const qsizetype igual = parte.indexOf('=');
        if (igual < 0)
            p.Parametros.append({QByteArray(), parte.trimmed()});
        else
            p.Parametros.append({parte.left(igual).trimmed().toUpper(), parte.mid(igual + 1).trimmed()});
    }
    return true;
}

QString TLeitorVCard::Texto(const TPropriedade &p) const
{
    QByteArray bytes = p.Valor;
    if (p.Parametro("ENCODING").toUpper() == "QUOTED-PRINTABLE" || p.TemTipo("QUOTED-PRINTABLE")) {
        if (p.Cortada) // an escape cut short is not text
            bytes.chop(bytes.endsWith('=') ? 1 : bytes.size() > 1 && bytes.at(bytes.size() - 2) == '=' ? 2 : 0);
        bytes = DecodificaQP(bytes);
    }
    if (p.Cortada)
        TiraSequenciaIncompleta(bytes);
    const QByteArray charset = p.Parametro("CHARSET");
    if (!charset.isEmpty()) {
        QStringDecoder decodificador(charset.constData(), QStringDecoder::Flag::Stateless);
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
    const QString texto = Texto(p);
    if (p.Nome == "VERSION") {
        const QString v = texto.trimmed();
        m_versao = v.startsWith(u'2') ? 21 : v.startsWith(u'4') ? 40 : 30;
    } else if (p.Nome == "FN") {
        if (c.NomeFormatado.isEmpty())
            c.NomeFormatado = Desescapa(texto);
    } else if (p.Nome == "N") {
        if (m_temNome)
            return;
        m_temNome = true;
        const QStringList k = Divide(texto, u';');
        c.Sobrenome = JuntaNome({Componente(k, 0, m_versao), Componente(k, 4, m_versao)});
        c.Prenome = JuntaNome({Componente(k, 3, m_versao), Componente(k, 1, m_versao), Componente(k, 2, m_versao)});
    } else if (p.Nome == "ADR") {
        const QByteArray pref = p.Parametro("PREF");
        const int rank = !pref.isEmpty() ? pref.toInt() : p.TemTipo("PREF") ? 1 : TContato::TTelefone::SemPreferencia;
        if (m_temEndereco) {
            ++c.EnderecosExtras;
            if (rank >= m_melhorEndereco)
                return;
        }
        m_temEndereco = true;
        m_melhorEndereco = rank;
        const QStringList k = Divide(texto, u';');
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
        c.Localidade = k.size() > 3 ? Valores(k.at(3), m_versao).join(u' ') : QString();
        c.Regiao = Componente(k, 4, m_versao);
        c.CodigoPostal = Componente(k, 5, m_versao);
        c.Pais = Componente(k, 6, m_versao);
    } else if (p.Nome == "ORG") {
        if (!c.Empresa.isEmpty() || !c.UnidadesEmpresa.isEmpty())
            return;
        const QStringList k = Divide(texto, u';');
        c.Empresa = Desescapa(k.constFirst());
        for (qsizetype i = 1; i < k.size(); ++i)
            if (!k.at(i).trimmed().isEmpty())
                c.UnidadesEmpresa << Desescapa(k.at(i));
    } else if (p.Nome == "TEL") {
        TContato::TTelefone t;
        const QByteArray tipoValor = p.Parametro("VALUE").toLower();
        const bool uri = tipoValor == "uri"
                         || (tipoValor.isEmpty() && texto.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive));
        t.Numero = uri ? TelefoneDeUri(texto) : Desescapa(texto);
        const QByteArray pref = p.Parametro("PREF");
        if (!pref.isEmpty())
            t.Preferencia = pref.toInt();
        else if (p.TemTipo("PREF"))
            t.Preferencia = 1;
        if (!t.Numero.isEmpty())
            AcrescentaTelefone(c.Telefones, t);
    } else if (p.Nome == "EMAIL") {
        const QString e = Desescapa(texto).trimmed();
        if (!e.isEmpty() && c.Emails.size() < 2) // the card takes the first; a second is only counted
            c.Emails << e;
    } else if (p.Nome == "NOTE") {
        const QString n = Desescapa(texto);
        if (!n.isEmpty() && m_tamanhoNotas < LimiteValor) { // beyond this, no note reaches the card
            c.Notas << n;
            m_tamanhoNotas += n.size();
        }
    }
}

bool TLeitorVCard::Proximo(TContato &contato)
{
    TPropriedade p;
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
        const bool begin = p.Nome == "BEGIN" && p.Valor.trimmed().toUpper() == "VCARD";
        const bool end = p.Nome == "END" && p.Valor.trimmed().toUpper() == "VCARD";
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
