// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TImportacao.h"

#include "exchange/TFormatoTroca.h"
#include "exchange/TLeituraAntecipada.h"
#include "exchange/TLeitorCsv.h"
#include "exchange/TLeitorVCard.h"
#include "exchange/TMapeamentoContato.h"
#include "storage/EInOutError.h"
#include "base/TCodigoPagina.h"
#include "storage/TipoArquivo.h"
#include "storage/SobraCartoes.h"
#include "storage/TSubstituicaoSegura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 PassoRelato = 256;

// A field's text in a buffer kept from card to card.
const QString &TextoEm(const TShortString30 &campo, QString &texto)
{
    const TCodigoPagina &cp = TCodigoPagina::Instancia();
    texto.resize(campo.TamanhoEfetivo());
    QChar *saida = texto.data();
    for (int i = 0; i < campo.TamanhoEfetivo(); ++i)
        saida[i] = cp.Caractere(campo.Bytes[size_t(i)]);
    return texto;
}

QString NaoComum(const QString &caminho, mode_t modo)
{
    return QStringLiteral("\"%1\" não é um arquivo comum (é %2) e não pode ser importado")
        .arg(caminho, TipoDeArquivo(modo));
}
} // namespace

TImportacao::TImportacao() = default;
TImportacao::~TImportacao() = default;

size_t TImportacao::Chave(const QString &nome, const QString &telef, QString &chave)
{
    // Each text with its blanks trimmed and collapsed, its case folded, as
    // QString::simplified() and toCaseFolded() give it, built in one reused
    // buffer: this runs for every card of the file and of the import.
    // Card texts come from a one-byte code page, so no surrogate pairs.
    // Folding keeps one character for one, so the key is never longer than
    // the texts and a separator.
    chave.resize(nome.size() + 1 + telef.size());
    QChar *saida = chave.data();
    qsizetype n = 0;
    const auto poe = [saida, &n](const QString &texto) {
        const qsizetype inicio = n;
        bool espaco = false;
        for (const QChar c : texto) {
            const char16_t u = c.unicode();
            // ASCII, nearly every character, without the Unicode tables.
            if (u < 0x80 ? u == ' ' || (u >= '\t' && u <= '\r') : c.isSpace()) {
                espaco = n > inicio;
                continue;
            }
            if (espaco)
                saida[n++] = u' ';
            espaco = false;
            saida[n++] = u < 0x80 ? QChar(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u) : c.toCaseFolded();
        }
        return n > inicio;
    };
    const bool temNome = poe(nome);
    saida[n++] = QChar(0x1F);
    const bool temTelef = poe(telef);
    chave.resize(n);
    if (!temNome && !temTelef)
        return 0;
    const size_t h = qHash(chave, 0x5eed);
    return h == 0 ? 1 : h;
}

bool TImportacao::Analisa(const QString &caminho, TArquivoRegistros &cartoes, const TRelatoProgresso &relato)
{
    // Judged before the open, which on a FIFO would wait for a writer for
    // ever, and again on what was opened, in case the name changed between.
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st
    {};
    if (::stat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        m_erro = NaoComum(caminho, st.st_mode);
        return false;
    }
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        m_erro = QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, EInOutError::Descricao(errno));
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_erro = NaoComum(caminho, st.st_mode);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile entrada;
    if (!entrada.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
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
    if (!formato.Tipo) {
        m_erro = formato.Erro;
        return false;
    }

    // Likely duplicates: the active cards' names and telephones.
    // Qt's hash keeps its entries in blocks, without a node allocated per key.
    QSet<size_t> chaves;
    QString chave, nome, telef;
    // A card file not open is one still to be made by Grava.
    m_existentes = cartoes.Aberto() ? cartoes.Tamanho() : 0;
    TCartao cartao;
    for (qint64 n = 0; n < m_existentes; ++n) {
        cartoes.Posiciona(n);
        cartoes.Le(cartao);
        if (!cartao.EstaExcluido())
            if (const size_t k = Chave(TextoEm(cartao.Nome, nome), TextoEm(cartao.Telef, telef), chave))
                chaves.insert(k);
    }

    // The cards wait in a spool in the temporary folder; a failure there
    // names that folder, which the user may have set through TMPDIR.
    const QString pastaEspera = QDir::tempPath();
    if (!QFileInfo(pastaEspera).isDir())
        throw EErro(QStringLiteral("A pasta temporária \"%1\" (TMPDIR) não é uma pasta; a importação precisa dela para "
                                   "trabalhar. Nada foi mudado")
                        .arg(pastaEspera));
    m_espera = std::make_unique<QTemporaryFile>(pastaEspera + QStringLiteral("/cartoes-importacao-XXXXXX"));
    if (!m_espera->open())
        throw EErro(QStringLiteral("Não foi possível criar um arquivo na pasta temporária \"%1\" (TMPDIR): %2. Nada "
                                   "foi mudado")
                        .arg(pastaEspera, m_espera->errorString()));

    std::unique_ptr<TLeitorVCard> vcard;
    std::unique_ptr<TLeitorCsv> csv;
    QIODevice *texto = formato.Texto(entrada);
    if (formato.Tipo == TFormatoTroca::VCard)
        vcard = std::make_unique<TLeitorVCard>(texto);
    else
        csv = std::make_unique<TLeitorCsv>(texto, relato);
    const qint64 total = entrada->size();
    // vCards are read ahead on a thread of their own (the CSV reader reports
    // its header search itself, so it stays here); the progress and Cancel
    // are this thread's, also while one huge line is being read.
    TLeituraAntecipada antecipada([&](TContato &c) {
        const bool lido = vcard->Proximo(c);
        antecipada.InformaLidos(vcard->BytesLidos());
        return lido;
    });
    TLeituraAntecipada::TEspera espera;
    if (relato)
        espera = [&](qint64 lidos) { return relato(lidos, total); };
    const bool antecipa = vcard && m_antecipa;
    if (antecipa) {
        if (relato) // one huge line must not stop the progress and Cancel
            vcard->DefinePulso([&](qint64 lidos) { return antecipada.Pulso(lidos); });
        antecipada.Inicia();
    } else if (vcard && relato) {
        vcard->DefinePulso([&](qint64 lidos) { return relato(lidos, total); });
    }
    const auto proximo = [&](TContato &c) {
        return antecipa ? antecipada.Proximo(c, espera) : vcard ? vcard->Proximo(c) : csv->Proximo(c);
    };

    const TMapeamentoContato mapeamento;
    TContato contato;
    TCartao::Bytes bytes;
    while (proximo(contato)) {
        if (relato && m_resumo.Cartoes % PassoRelato == 0
            && !relato(antecipa ? antecipada.Lidos()
                       : vcard  ? vcard->BytesLidos()
                                : csv->BytesLidos(),
                       total))
            return false;
        cartao = mapeamento.Converte(contato, qint32(m_existentes + m_resumo.Cartoes), m_resumo);
        const size_t k = Chave(TextoEm(cartao.Nome, nome), TextoEm(cartao.Telef, telef), chave);
        bool duplicata = false;
        if (k != 0) {
            const qsizetype antes = chaves.size();
            chaves.insert(k);
            duplicata = chaves.size() == antes;
        }
        if (duplicata)
            m_resumo.Duplicatas.Conta(cartao.Nome.Texto() + QStringLiteral(" — ") + cartao.Telef.Texto());
        m_duplicata.push_back(duplicata);
        cartao.ParaBytes(bytes.data());
        if (m_espera->write(bytes.data(), bytes.size()) != qint64(bytes.size()))
            throw EInOutError(EInOutError::DiscoCheio,
                              QStringLiteral("Disk full: a pasta temporária \"%1\" (TMPDIR) ficou cheia. Nada foi "
                                             "mudado")
                                  .arg(pastaEspera));
    }
    antecipada.Termina(); // the reader's state is this thread's again
    if ((csv && csv->Parado()) || (vcard && vcard->Interrompida()) || antecipada.Parada())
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
    // The new file holds whole cards only: stray bytes go aside first.
    if (cartoes.Aberto())
        GuardaSobra(cartoes);
    // The old card file stays open, and locked, until the new one has its name.
    troca.Conclui();
    if (cartoes.Aberto())
        cartoes.Fecha();
    return acrescentados;
}
