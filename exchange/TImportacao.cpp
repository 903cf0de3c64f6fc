#include "exchange/TImportacao.h"

#include "exchange/TFormatoTroca.h"
#include "exchange/TLeitorCsv.h"
#include "exchange/TLeitorVCard.h"
#include "exchange/TMapeamentoContato.h"
#include "storage/EInOutError.h"
#include "storage/TSubstituicaoSegura.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cerrno>

namespace {
constexpr qint64 PassoRelato = 256;
}

TImportacao::TImportacao() = default;
TImportacao::~TImportacao() = default;

size_t TImportacao::Chave(const QString &nome, const QString &telef)
{
    if (nome.trimmed().isEmpty() && telef.trimmed().isEmpty())
        return 0;
    const QString chave = nome.simplified().toCaseFolded() + QChar(0x1F) + telef.simplified().toCaseFolded();
    const size_t h = qHash(chave, 0x5eed);
    return h == 0 ? 1 : h;
}

bool TImportacao::Analisa(const QString &caminho, TArquivoRegistros &cartoes, const TRelatoProgresso &relato)
{
    QFile entrada(caminho);
    if (!entrada.open(QIODevice::ReadOnly)) {
        m_erro = QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, entrada.errorString());
        return false;
    }
    return Analisa(&entrada, cartoes, relato);
}

bool TImportacao::Analisa(QIODevice *entrada, TArquivoRegistros &cartoes, const TRelatoProgresso &relato)
{
    m_resumo = TResumoImportacao();
    m_erro.clear();
    m_duplicata.clear();
    const TFormatoTroca::TDeteccao formato = TFormatoTroca::Detecta(entrada);
    if (formato.Tipo == TFormatoTroca::Invalido) {
        m_erro = formato.Erro;
        return false;
    }

    // Likely duplicates: the active cards' names and telephones.
    std::unordered_set<size_t> chaves;
    m_existentes = cartoes.Tamanho();
    TCartao cartao;
    for (qint64 n = 0; n < m_existentes; ++n) {
        cartoes.Posiciona(n);
        cartoes.Le(cartao);
        if (!cartao.EstaExcluido())
            if (const size_t k = Chave(cartao.Nome.Texto(), cartao.Telef.Texto()))
                chaves.insert(k);
    }

    m_espera = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/cartoes-importacao-XXXXXX"));
    if (!m_espera->open())
        throw EInOutError::doErrno(ENOSPC, m_espera->fileName());

    std::unique_ptr<TLeitorVCard> vcard;
    std::unique_ptr<TLeitorCsv> csv;
    QIODevice *texto = formato.Texto(entrada);
    if (formato.Tipo == TFormatoTroca::VCard)
        vcard = std::make_unique<TLeitorVCard>(texto);
    else
        csv = std::make_unique<TLeitorCsv>(texto);
    const auto proximo = [&](TContato &c) { return vcard ? vcard->Proximo(c) : csv->Proximo(c); };
    const qint64 total = entrada->size();
    if (vcard && relato) // one huge line must not stop the progress and Cancel
        vcard->DefinePulso([&](qint64 lidos) { return relato(lidos, total); });

    const TMapeamentoContato mapeamento;
    TContato contato;
    TCartao::Bytes bytes;
    while (proximo(contato)) {
        if (relato && m_resumo.Cartoes % PassoRelato == 0
            && !relato(vcard ? vcard->BytesLidos() : csv->BytesLidos(), total))
            return false;
        cartao = mapeamento.Converte(contato, qint32(m_existentes + m_resumo.Cartoes), m_resumo);
        const size_t k = Chave(cartao.Nome.Texto(), cartao.Telef.Texto());
        const bool duplicata = k != 0 && !chaves.insert(k).second;
        if (duplicata)
            m_resumo.Duplicatas.Conta(cartao.Nome.Texto() + QStringLiteral(" — ") + cartao.Telef.Texto());
        m_duplicata.push_back(duplicata);
        cartao.ParaBytes(bytes.data());
        if (m_espera->write(bytes.data(), bytes.size()) != qint64(bytes.size()))
            throw EInOutError::discoCheio();
    }
    if (vcard && vcard->Interrompida())
        return false;
    m_erro = vcard ? vcard->Erro() : csv->Erro();
    m_resumo.Avisos = vcard ? vcard->Avisos() : csv->Avisos();
    if (csv)
        m_resumo.ColunasIgnoradas = csv->ColunasIgnoradas();
    if (m_erro.isEmpty() && m_resumo.Cartoes == 0)
        m_erro = QStringLiteral("Nenhum cartão encontrado no arquivo");
    return m_erro.isEmpty();
}

qint64 TImportacao::Grava(TArquivoRegistros &cartoes, const QString &caminho, bool pulaDuplicatas,
                          const TRelatoProgresso &relato)
{
    // The same safe replace as organize: until Conclui the card file is
    // untouched, and a stop or a failure removes the work file.
    TSubstituicaoSegura troca(caminho, TSubstituicaoSegura::Opcoes{QStringLiteral(".TMP"), true});
    TArquivoRegistros trabalho;
    trabalho.AdotaDescritor(troca.Descritor(), troca.CaminhoTrabalho());
    trabalho.AgrupaEscritas(true);
    const qint64 novos = qint64(m_duplicata.size());
    const qint64 total = m_existentes + novos;
    TCartao::Bytes bytes;
    // The old cards as they are, every byte; a partial record at the end of
    // the file is not a card, and the new cards follow the last whole one.
    for (qint64 n = 0; n < m_existentes; ++n) {
        if (relato && n % PassoRelato == 0 && !relato(n, total))
            return -1;
        cartoes.Posiciona(n);
        cartoes.Le(bytes.data());
        trabalho.Escreve(bytes.data());
    }
    if (!m_espera->seek(0))
        throw EInOutError::doErrno(EIO, m_espera->fileName());
    qint64 acrescentados = 0;
    for (qint64 i = 0; i < novos; ++i) {
        if (relato && i % PassoRelato == 0 && !relato(m_existentes + i, total))
            return -1;
        if (m_espera->read(bytes.data(), bytes.size()) != qint64(bytes.size()))
            throw EInOutError::leituraAlemDoFim();
        if (pulaDuplicatas && m_duplicata[size_t(i)])
            continue;
        TCartao cartao = TCartao::DeBytes(bytes.data());
        cartao.Numero = qint32(m_existentes + acrescentados);
        trabalho.Escreve(cartao);
        ++acrescentados;
    }
    trabalho.Fecha();
    // The old card file stays open, and locked, until the new one has its name.
    troca.Conclui();
    cartoes.Fecha();
    return acrescentados;
}
