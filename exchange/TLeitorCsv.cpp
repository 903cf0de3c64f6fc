// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TLeitorCsv.h"

#include "exchange/TProtecaoPlanilha.h"
#include "base/TCodigoPagina.h"

#include <QIODevice>
#include <QStringDecoder>
#include <utility>

namespace {
constexpr qint64 TamanhoBloco = 1 << 16;
constexpr qint64 BlocoVerificacao = 1 << 20;
constexpr int MaxAvisos = 50;
// Lines before the header that an export may spend on a note.
constexpr int MaxLinhasAntesCabecalho = 10;

// The separator that a line uses most outside quotes, and where the line ends.
char SeparadorDaLinha(QByteArrayView bloco, qsizetype inicio, qsizetype &fim)
{
    int comma = 0, semicolon = 0, tab = 0;
    bool aspas = false;
    for (fim = inicio; fim < bloco.size(); ++fim) {
        const char c = bloco[fim];
        if (c == '"')
            aspas = !aspas;
        else if (!aspas && (c == '\n' || c == '\r'))
            break;
        else if (!aspas)
            comma += c == ',', semicolon += c == ';', tab += c == '\t';
    }
    return semicolon >= comma && semicolon >= tab && semicolon > 0 ? ';' : tab > comma ? '\t' : ',';
}

// A UTF-8 field cut in the middle of a character ends before that character.
QByteArrayView SemCaractereCortado(QByteArrayView bytes)
{
    qsizetype fim = bytes.size();
    qsizetype i = fim;
    while (i > 0 && i > fim - 4 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80)
        --i;
    if (i > 0) {
        const auto lider = static_cast<unsigned char>(bytes[i - 1]);
        const qsizetype tamanho = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
        if (tamanho > fim - (i - 1))
            return bytes.first(i - 1);
    }
    return bytes;
}
} // namespace

TLeitorCsv::TLeitorCsv(QIODevice *dispositivo, TRelatoProgresso relato)
    : m_dispositivo(dispositivo), m_relato(std::move(relato))
{}

TLeitorCsv::~TLeitorCsv() = default;

bool TLeitorCsv::Alimenta()
{
    m_bloco = m_dispositivo->read(TamanhoBloco);
    m_posicao = 0;
    if (m_bloco.isEmpty()) {
        m_fimEntrada = true;
        return false;
    }
    m_lidos += m_bloco.size();
    if (m_relato && !m_relato(m_lidos, m_dispositivo->size())) {
        m_parado = true;
        return false;
    }
    return true;
}

// The next row into the divisor; false at the end of the input or on a stop.
bool TLeitorCsv::LeRegistro()
{
    for (;;) {
        if (m_posicao < m_bloco.size()) {
            m_posicao += m_divisor->Consome(QByteArrayView(m_bloco).sliced(m_posicao));
            if (m_divisor->LinhaPronta())
                break;
        }
        if (m_parado || m_fimEntrada || !Alimenta()) {
            if (m_parado)
                return false;
            m_divisor->Conclui();
            if (!m_divisor->LinhaPronta())
                return false;
            break;
        }
    }
    ++m_registro;
    return true;
}

QString TLeitorCsv::Decodifica(QByteArrayView bytes) const
{
    bytes = TProtecaoPlanilha::Desprotege(bytes);
    if (m_utf8)
        return QString::fromUtf8(bytes);
    return TCodigoPagina::Instancia().Decodifica(bytes.data(), int(bytes.size()));
}

QString TLeitorCsv::Decodifica(qsizetype campo) const
{
    QByteArrayView bytes = m_divisor->Campos().at(campo);
    if (m_utf8 && m_divisor->Cortado(campo))
        bytes = SemCaractereCortado(bytes);
    return Decodifica(bytes);
}

bool TLeitorCsv::DetectaCodificacao()
{
    // The encoding and the header are judged on this block: a stream that
    // hands out a few bytes at a time (a decoder, a pipe) fills it all the
    // same, as a file does.
    m_bloco = m_dispositivo->read(TamanhoBloco);
    while (m_bloco.size() < TamanhoBloco) {
        const QByteArray mais = m_dispositivo->read(TamanhoBloco - m_bloco.size());
        if (mais.isEmpty())
            break;
        m_bloco += mais;
    }
    m_lidos = m_bloco.size();
    if (m_bloco.startsWith("\xEF\xBB\xBF")) {
        m_bloco.remove(0, 3);
    } else {
        // UTF-8 only when the whole file is valid UTF-8; a file that can be
        // read again is checked whole, a stream by its first block. The
        // check tells it is alive, so that a huge file can be stopped.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString descarte = utf8.decode(m_bloco);
        if (!m_dispositivo->isSequential()) {
            const qint64 volta = m_dispositivo->pos();
            while (!utf8.hasError()) {
                const QByteArray bloco = m_dispositivo->read(BlocoVerificacao);
                if (bloco.isEmpty())
                    break;
                descarte = utf8.decode(bloco);
                if (m_relato && !m_relato(0, m_dispositivo->size())) {
                    m_parado = true;
                    return false;
                }
            }
            m_dispositivo->seek(volta);
        }
        m_utf8 = !utf8.hasError();
    }
    if (m_bloco.trimmed().isEmpty() && m_dispositivo->atEnd()) {
        m_erro = QStringLiteral("O arquivo está vazio");
        return false;
    }
    return true;
}

// The header is the first of the first lines of the first block that names
// a known column; when none does, the first line, which then fails.
void TLeitorCsv::ProcuraCabecalho()
{
    qsizetype inicio = 0, pos = 0;
    bool primeira = true;
    for (int k = 0; k < MaxLinhasAntesCabecalho && pos < m_bloco.size(); ++k) {
        qsizetype fim = 0;
        const char separador = SeparadorDaLinha(m_bloco, pos, fim);
        if (std::exchange(primeira, false)) {
            inicio = pos;
            m_separador = separador;
        }
        TDivisorCsv linha(separador, MaxColunas, MaxBytesCampo);
        linha.Consome(QByteArrayView(m_bloco).sliced(pos, fim - pos));
        linha.Conclui();
        bool conhecida = false;
        for (const QByteArray &c : linha.Campos())
            conhecida = conhecida || TColunaCsv::De(Decodifica(c).trimmed()).Funcao != Ignorada;
        if (conhecida) {
            inicio = pos;
            m_separador = separador;
            break;
        }
        pos = fim;
        while (pos < m_bloco.size() && (m_bloco[pos] == '\r' || m_bloco[pos] == '\n'))
            ++pos;
    }
    m_posicao = inicio;
    m_divisor = std::make_unique<TDivisorCsv>(m_separador, MaxColunas, MaxBytesCampo);
}

bool TLeitorCsv::Inicia()
{
    m_iniciado = true;
    if (!DetectaCodificacao())
        return false;
    ProcuraCabecalho();
    if (!LeRegistro()) {
        if (m_erro.isEmpty() && !m_parado)
            m_erro = QStringLiteral("O arquivo está vazio");
        return false;
    }
    // A job column other than "Title" itself makes "Title" the courtesy title.
    TColunaCsv::TContexto contexto, comoCargo;
    comoCargo.ComCargo = true;
    for (qsizetype i = 0; i < m_divisor->Campos().size(); ++i) {
        m_cabecalhos << Decodifica(i).trimmed();
        const TColunaCsv coluna = TColunaCsv::De(m_cabecalhos.constLast(), comoCargo);
        const Papel p = coluna.Funcao;
        contexto.ComSobrenome = contexto.ComSobrenome || p == Sobrenome;
        contexto.ComCargo = contexto.ComCargo || p == Cargo;
        contexto.ComEstadoComercial = contexto.ComEstadoComercial
                                      || (p == Estado && coluna.Agrupada && coluna.Grupo == 0);
    }
    if (m_divisor->TotalCampos() > MaxColunas)
        m_avisos << QStringLiteral("cabeçalho: mais de %1 colunas; as seguintes foram ignoradas").arg(MaxColunas);
    bool algum = false;
    for (const QString &c : std::as_const(m_cabecalhos)) {
        m_colunas.push_back(TColunaCsv::De(c, contexto));
        const Papel p = m_colunas.back().Funcao;
        algum = algum || p != Ignorada;
        m_proprio = m_proprio || p == Ender1 || p == Ender2 || p == Ender3;
    }
    m_comDados.assign(m_colunas.size(), false);
    if (!algum) {
        m_erro = QStringLiteral("Nenhuma coluna conhecida no cabeçalho do arquivo CSV");
        return false;
    }
    return true;
}

void TLeitorCsv::Monta(TContato &contato)
{
    contato = TContato();
    m_contato.Inicia();
    const QList<QByteArray> &campos = m_divisor->Campos();
    for (qsizetype i = 0; i < campos.size() && i < qsizetype(m_colunas.size()); ++i) {
        if (campos.at(i).isEmpty())
            continue;
        m_comDados[size_t(i)] = true;
        const TColunaCsv &coluna = m_colunas[size_t(i)];
        if (coluna.Funcao != Ignorada)
            m_contato.Aplica(coluna, Decodifica(i), contato);
    }
    m_contato.Conclui(contato);
    contato.NomeExplicito = m_proprio;
}

bool TLeitorCsv::Proximo(TContato &contato)
{
    if (!m_iniciado && !Inicia())
        return false;
    if (!m_erro.isEmpty())
        return false;
    while (LeRegistro()) {
        bool vazio = !m_divisor->AlgumComAspas();
        for (const QByteArray &c : m_divisor->Campos())
            vazio = vazio && c.isEmpty();
        if (vazio)
            continue; // spreadsheets leave blank rows behind
        if (m_divisor->TotalCampos() > qsizetype(m_colunas.size()) && !m_avisouColunas && m_avisos.size() < MaxAvisos) {
            m_avisouColunas = true;
            m_avisos << QStringLiteral("registro %1: mais campos que o cabeçalho; os excedentes foram ignorados")
                            .arg(m_registro);
        }
        Monta(contato);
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
