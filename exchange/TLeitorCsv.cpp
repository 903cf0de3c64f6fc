#include "exchange/TLeitorCsv.h"

#include "storage/TCodigoPagina.h"

#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <csv.h>
#include <map>
#include <utility>

namespace {
constexpr qint64 TamanhoBloco = 1 << 16;
constexpr int MaxAvisos = 50;

int SemEspacos(unsigned char)
{
    return 0; // fields are kept as written
}

// Lower case, no accents, single spaces: "Anotações " -> "anotacoes".
QString Normaliza(const QString &cabecalho)
{
    const QString decomposto = cabecalho.normalized(QString::NormalizationForm_D);
    QString s;
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing && c != QChar(0xFEFF))
            s += c.toLower();
    return s.simplified();
}

QString Junta(std::initializer_list<QString> partes)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(u' ');
}

// Google joins several values of one cell with " ::: ".
QStringList Valores(const QString &celula)
{
    QStringList valores;
    for (const QString &v : celula.split(QStringLiteral(" ::: ")))
        if (!v.trimmed().isEmpty())
            valores << v.trimmed();
    return valores;
}
} // namespace

struct TLeitorCsv::TParser
{
    csv_parser Parser{};
    TParser()
    {
        csv_init(&Parser, CSV_APPEND_NULL);
        csv_set_space_func(&Parser, SemEspacos);
    }
    ~TParser() { csv_free(&Parser); }
};

TLeitorCsv::TLeitorCsv(QIODevice *dispositivo)
    : m_dispositivo(dispositivo), m_parser(std::make_unique<TParser>())
{
}

TLeitorCsv::~TLeitorCsv() = default;

TLeitorCsv::TColuna TLeitorCsv::Coluna(const QString &cabecalho, bool comSobrenome)
{
    static const QHash<QString, Papel> nomes = {
        // this program's own export
        {QStringLiteral("endereco 1"), Ender1}, {QStringLiteral("endereco 2"), Ender2},
        {QStringLiteral("endereco 3"), Ender3}, {QStringLiteral("telefone"), Telefone},
        {QStringLiteral("observacao"), Notas},
        // names
        {QStringLiteral("name"), NomeCompleto}, {QStringLiteral("full name"), NomeCompleto},
        {QStringLiteral("nome completo"), NomeCompleto}, {QStringLiteral("given name"), Prenome},
        {QStringLiteral("first name"), Prenome}, {QStringLiteral("primeiro nome"), Prenome},
        {QStringLiteral("additional name"), NomeMeio}, {QStringLiteral("middle name"), NomeMeio},
        {QStringLiteral("segundo nome"), NomeMeio}, {QStringLiteral("family name"), Sobrenome},
        {QStringLiteral("last name"), Sobrenome}, {QStringLiteral("sobrenome"), Sobrenome},
        {QStringLiteral("name prefix"), Prefixo}, {QStringLiteral("title"), Prefixo},
        {QStringLiteral("tratamento"), Prefixo}, {QStringLiteral("name suffix"), Sufixo},
        {QStringLiteral("suffix"), Sufixo}, {QStringLiteral("sufixo"), Sufixo},
        // company
        {QStringLiteral("empresa"), Empresa}, {QStringLiteral("company"), Empresa},
        {QStringLiteral("organization name"), Empresa}, {QStringLiteral("organization 1 - name"), Empresa},
        {QStringLiteral("department"), Departamento}, {QStringLiteral("departamento"), Departamento},
        {QStringLiteral("organization department"), Departamento},
        {QStringLiteral("organization 1 - department"), Departamento},
        // telephones
        {QStringLiteral("primary phone"), TelefonePrincipal}, {QStringLiteral("telefone principal"), TelefonePrincipal},
        {QStringLiteral("phone"), Telefone}, {QStringLiteral("business phone"), Telefone},
        {QStringLiteral("business phone 2"), Telefone}, {QStringLiteral("company main phone"), Telefone},
        {QStringLiteral("home phone"), Telefone}, {QStringLiteral("home phone 2"), Telefone},
        {QStringLiteral("mobile phone"), Telefone}, {QStringLiteral("other phone"), Telefone},
        {QStringLiteral("telefone comercial"), Telefone}, {QStringLiteral("telefone comercial 2"), Telefone},
        {QStringLiteral("telefone residencial"), Telefone}, {QStringLiteral("telefone residencial 2"), Telefone},
        {QStringLiteral("telefone da empresa"), Telefone}, {QStringLiteral("celular"), Telefone},
        {QStringLiteral("outro telefone"), Telefone},
        // e-mail
        {QStringLiteral("e-mail"), Email}, {QStringLiteral("email"), Email},
        {QStringLiteral("e-mail address"), Email}, {QStringLiteral("e-mail 2 address"), Email},
        {QStringLiteral("e-mail 3 address"), Email}, {QStringLiteral("endereco de email"), Email},
        {QStringLiteral("endereco de e-mail"), Email}, {QStringLiteral("endereco de email 2"), Email},
        {QStringLiteral("endereco de email 3"), Email},
        // notes
        {QStringLiteral("notes"), Notas}, {QStringLiteral("anotacoes"), Notas}, {QStringLiteral("notas"), Notas},
    };
    // Outlook's address columns: the kind of address, then the part.
    static const QHash<QString, int> grupos = {
        {QStringLiteral("business"), 0}, {QStringLiteral("comercial"), 0}, {QStringLiteral("home"), 1},
        {QStringLiteral("residencial"), 1}, {QStringLiteral("other"), 2}, {QStringLiteral("outro"), 2}};
    static const QHash<QString, Papel> partes = {
        {QStringLiteral("street"), Rua}, {QStringLiteral("street 2"), Rua}, {QStringLiteral("street 3"), Rua},
        {QStringLiteral("city"), Cidade}, {QStringLiteral("state"), Estado},
        {QStringLiteral("postal code"), CodigoPostal}, {QStringLiteral("country/region"), Pais},
        {QStringLiteral("po box"), CaixaPostal}, {QStringLiteral("rua"), Rua}, {QStringLiteral("rua 2"), Rua},
        {QStringLiteral("rua 3"), Rua}, {QStringLiteral("cidade"), Cidade}, {QStringLiteral("estado"), Estado},
        {QStringLiteral("cep"), CodigoPostal}, {QStringLiteral("pais/regiao"), Pais},
        {QStringLiteral("caixa postal"), CaixaPostal}};
    // Google's: "Address 1 - Street", "Phone 2 - Value".
    static const QHash<QString, Papel> partesGoogle = {
        {QStringLiteral("street"), Rua}, {QStringLiteral("city"), Cidade}, {QStringLiteral("region"), Estado},
        {QStringLiteral("postal code"), CodigoPostal}, {QStringLiteral("country"), Pais},
        {QStringLiteral("formatted"), Formatado}, {QStringLiteral("extended address"), Estendido},
        {QStringLiteral("po box"), CaixaPostal}};
    static const QRegularExpression google(QStringLiteral("^(address|phone|e-mail) (\\d+) - (.+)$"));
    static const QRegularExpression outlookEn(QStringLiteral("^(business|home|other) (.+)$"));
    static const QRegularExpression outlookPt(QStringLiteral("^(.+?) (comercial|residencial|outro)( \\d)?$"));

    const QString n = Normaliza(cabecalho);
    if (n == QLatin1String("nome"))
        return {comSobrenome ? Prenome : NomeCompleto, 0};
    if (const auto it = nomes.constFind(n); it != nomes.constEnd())
        return {it.value(), 0};
    if (const auto m = google.match(n); m.hasMatch()) {
        const QString tipo = m.captured(1);
        const int grupo = m.captured(2).toInt() - 1;
        if (m.captured(3) != QLatin1String("value"))
            return tipo == QLatin1String("address") ? TColuna{partesGoogle.value(m.captured(3), Ignorada), grupo}
                                                    : TColuna{};
        return {tipo == QLatin1String("phone") ? Telefone : tipo == QLatin1String("e-mail") ? Email : Ignorada, grupo};
    }
    if (const auto m = outlookEn.match(n); m.hasMatch())
        if (const Papel p = partes.value(m.captured(2), Ignorada); p != Ignorada)
            return {p, grupos.value(m.captured(1))};
    if (const auto m = outlookPt.match(n); m.hasMatch())
        if (const Papel p = partes.value(m.captured(1) + m.captured(3), Ignorada); p != Ignorada)
            return {p, grupos.value(m.captured(2))};
    return {};
}

void TLeitorCsv::CampoLido(void *campo, size_t tamanho, void *leitor)
{
    auto *self = static_cast<TLeitorCsv *>(leitor);
    self->m_campos.append(QByteArray(static_cast<const char *>(campo), qsizetype(tamanho)));
}

void TLeitorCsv::RegistroLido(int, void *leitor)
{
    auto *self = static_cast<TLeitorCsv *>(leitor);
    self->m_registros.push_back(std::move(self->m_campos));
    self->m_campos.clear();
}

void TLeitorCsv::Alimenta()
{
    QByteArray bloco;
    if (!m_primeiroBloco.isNull()) {
        bloco = std::exchange(m_primeiroBloco, QByteArray());
    } else {
        bloco = m_dispositivo->read(TamanhoBloco);
        if (bloco.isEmpty()) {
            m_fimEntrada = true;
            csv_fini(&m_parser->Parser, CampoLido, RegistroLido, this);
            return;
        }
        m_lidos += bloco.size();
        if (m_utf16)
            bloco = QString(m_deUtf16.decode(bloco)).toUtf8();
    }
    if (csv_parse(&m_parser->Parser, bloco.constData(), size_t(bloco.size()), CampoLido, RegistroLido, this)
        != size_t(bloco.size()))
        m_erro = QStringLiteral("Arquivo CSV ilegível: %1")
                     .arg(QString::fromLatin1(csv_strerror(csv_error(&m_parser->Parser))));
}

bool TLeitorCsv::LeRegistro(QList<QByteArray> &campos)
{
    while (m_registros.empty()) {
        if (!m_erro.isEmpty() || m_fimEntrada)
            return false;
        Alimenta();
    }
    campos = std::move(m_registros.front());
    m_registros.pop_front();
    ++m_registro;
    return true;
}

QString TLeitorCsv::Decodifica(const QByteArray &bytes) const
{
    if (m_utf8)
        return QString::fromUtf8(bytes);
    return TCodigoPagina::Instancia().Decodifica(bytes.constData(), int(bytes.size()));
}

bool TLeitorCsv::Inicia()
{
    m_iniciado = true;
    m_primeiroBloco = m_dispositivo->read(TamanhoBloco);
    m_lidos = m_primeiroBloco.size();
    if (m_primeiroBloco.startsWith("\xEF\xBB\xBF")) {
        m_primeiroBloco.remove(0, 3);
    } else if (m_primeiroBloco.startsWith("\xFF\xFE") || m_primeiroBloco.startsWith("\xFE\xFF")) {
        m_utf16 = true;
        m_deUtf16 = QStringDecoder(m_primeiroBloco.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                          : QStringDecoder::Utf16BE);
        m_primeiroBloco = QString(m_deUtf16.decode(m_primeiroBloco.mid(2))).toUtf8();
    } else {
        // UTF-8 only when the whole file is valid UTF-8; a file that can be
        // read again is checked whole, a stream by its first block.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString descarte = utf8.decode(m_primeiroBloco);
        if (!m_dispositivo->isSequential()) {
            const qint64 volta = m_dispositivo->pos();
            while (!utf8.hasError()) {
                const QByteArray bloco = m_dispositivo->read(1 << 20);
                if (bloco.isEmpty())
                    break;
                descarte = utf8.decode(bloco);
            }
            m_dispositivo->seek(volta);
        }
        m_utf8 = !utf8.hasError();
    }
    if (m_primeiroBloco.trimmed().isEmpty()) {
        m_erro = QStringLiteral("O arquivo está vazio");
        return false;
    }

    // The separator that the header row uses most, outside quotes.
    int comma = 0, semicolon = 0, tab = 0;
    bool aspas = false;
    for (const char c : std::as_const(m_primeiroBloco)) {
        if (c == '"')
            aspas = !aspas;
        else if (!aspas && (c == '\n' || c == '\r'))
            break;
        else if (!aspas)
            comma += c == ',', semicolon += c == ';', tab += c == '\t';
    }
    m_separador = semicolon >= comma && semicolon >= tab && semicolon > 0 ? ';' : tab > comma ? '\t' : ',';
    csv_set_delim(&m_parser->Parser, static_cast<unsigned char>(m_separador));

    QList<QByteArray> cabecalho;
    if (!LeRegistro(cabecalho)) {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("O arquivo está vazio");
        return false;
    }
    bool comSobrenome = false;
    for (const QByteArray &c : std::as_const(cabecalho)) {
        m_cabecalhos << Decodifica(c).trimmed();
        comSobrenome = comSobrenome || Coluna(m_cabecalhos.constLast(), false).Funcao == Sobrenome;
    }
    bool algum = false;
    for (const QString &c : std::as_const(m_cabecalhos)) {
        m_colunas.push_back(Coluna(c, comSobrenome));
        algum = algum || m_colunas.back().Funcao != Ignorada;
    }
    m_comDados.assign(m_colunas.size(), false);
    if (!algum) {
        m_erro = QStringLiteral("Nenhuma coluna conhecida no cabeçalho do arquivo CSV");
        return false;
    }
    return true;
}

void TLeitorCsv::Monta(const QList<QByteArray> &campos, TContato &c)
{
    struct TEndereco
    {
        QStringList Ruas;
        QString Cidade, Estado, Cep, Pais, Formatado;
        bool Vazio() const
        {
            return Ruas.join(QString()).trimmed().isEmpty() && Cidade.isEmpty() && Estado.isEmpty() && Cep.isEmpty()
                && Pais.isEmpty() && Formatado.isEmpty();
        }
    };
    std::map<int, TEndereco> enderecos;
    QString completo, prenome, meio, sobrenome, prefixo, sufixo;
    QString ender1, ender2;
    QString principal;
    c = TContato();
    for (qsizetype i = 0; i < campos.size() && i < qsizetype(m_colunas.size()); ++i) {
        if (campos.at(i).isEmpty())
            continue;
        m_comDados[size_t(i)] = true;
        const TColuna &coluna = m_colunas[size_t(i)];
        if (coluna.Funcao == Ignorada)
            continue;
        const QString v = Decodifica(campos.at(i));
        TEndereco &e = enderecos[coluna.Grupo];
        switch (coluna.Funcao) {
        case NomeCompleto: completo = v; break;
        case Prenome: prenome = v; break;
        case NomeMeio: meio = v; break;
        case Sobrenome: sobrenome = v; break;
        case Prefixo: prefixo = v; break;
        case Sufixo: sufixo = v; break;
        case Ender1: ender1 = v; break;
        case Ender2: ender2 = v; break;
        case Ender3: e.Cidade = v; break;
        case Rua: case Estendido: case CaixaPostal: e.Ruas << v; break;
        case Cidade: e.Cidade = v; break;
        case Estado: e.Estado = v; break;
        case CodigoPostal: e.Cep = v; break;
        case Pais: e.Pais = v; break;
        case Formatado: e.Formatado = v; break;
        case Empresa: c.Empresa = v; break;
        case Departamento: c.UnidadesEmpresa << v; break;
        case TelefonePrincipal: principal = v.trimmed(); break;
        case Telefone:
            for (const QString &t : Valores(v))
                c.Telefones.push_back({t});
            break;
        case Email: c.Emails << Valores(v); break;
        case Notas: c.Notas << v; break;
        case Ignorada: break;
        }
    }
    if (!ender1.isEmpty() || !ender2.isEmpty())
        enderecos[0].Ruas = QStringList{ender1, ender2} + enderecos[0].Ruas;
    c.NomeFormatado = completo;
    c.Prenome = Junta({prefixo, prenome, meio});
    c.Sobrenome = Junta({sobrenome, sufixo});
    if (!principal.isEmpty()) {
        std::erase_if(c.Telefones, [&](const TContato::TTelefone &t) { return t.Numero == principal; });
        c.Telefones.insert(c.Telefones.begin(), {principal, 1});
    }
    bool escolhido = false;
    for (auto &[grupo, e] : enderecos) {
        if (e.Vazio())
            continue;
        if (std::exchange(escolhido, true)) {
            ++c.EnderecosExtras;
            continue;
        }
        c.Ruas = e.Ruas;
        if (c.Ruas.join(QString()).trimmed().isEmpty() && !e.Formatado.isEmpty())
            c.Ruas = e.Formatado.split(u'\n');
        c.Localidade = e.Cidade;
        c.Regiao = e.Estado;
        c.CodigoPostal = e.Cep;
        c.Pais = e.Pais;
    }
}

bool TLeitorCsv::Proximo(TContato &contato)
{
    if (!m_iniciado && !Inicia())
        return false;
    if (!m_erro.isEmpty())
        return false;
    QList<QByteArray> campos;
    while (LeRegistro(campos)) {
        bool vazio = true;
        for (const QByteArray &c : std::as_const(campos))
            vazio = vazio && c.isEmpty();
        if (vazio)
            continue; // spreadsheets leave blank rows behind
        if (campos.size() > qsizetype(m_colunas.size()) && !m_avisouColunas && m_avisos.size() < MaxAvisos) {
            m_avisouColunas = true;
            m_avisos << QStringLiteral("registro %1: mais campos que o cabeçalho; os excedentes foram ignorados")
                            .arg(m_registro);
        }
        Monta(campos, contato);
        return true;
    }
    return false;
}

QStringList TLeitorCsv::ColunasIgnoradas() const
{
    QStringList nomes;
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].Funcao == Ignorada && m_comDados[i])
            nomes << m_cabecalhos.at(qsizetype(i));
    return nomes;
}
