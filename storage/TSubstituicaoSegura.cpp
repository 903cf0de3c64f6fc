// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TSubstituicaoSegura.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TArquivoTrabalho.h"
#include "storage/TArquivoRegistros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Passo = TArquivoRegistros::Passo;

QByteArray Nativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

void Verifica(Passo passo, const QString &caminho)
{
    if (const int erro = TArquivoRegistros::FalhaInjetada(passo, caminho))
        throw EInOutError::doErrno(erro, caminho);
}

void SincronizaPasta(const QString &caminho)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    const int fd = ::open(Nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError::doErrno(errno, pasta);
    const int r = ::fsync(fd);
    const int erro = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename stands all the same.
    if (r != 0 && erro != EINVAL)
        throw EInOutError::doErrno(erro, caminho);
}

QString NomeUnico(const QString &alvo)
{
    QString marca;
    for (int i = 0; i < 8; ++i)
        marca += QChar(u'a' + char16_t(QRandomGenerator::system()->bounded(26)));
    return NomeTrabalhoOculto(alvo, marca);
}

// Removes the hidden work files that earlier runs for the same target left
// behind (killed mid-way): only those that prove to be ours.
void RemoveAbandonados(const QString &alvo)
{
    const QString pasta = QFileInfo(alvo).absolutePath();
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nome : nomes)
        if (EhTrabalhoOculto(alvo, nome))
            TArquivoTrabalho::RemoveSobra(pasta + u'/' + nome);
}

// Renames without ever replacing what another program created meanwhile.
int RenomeiaSemSubstituir(const QByteArray &de, const QByteArray &para)
{
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a link never replaces either.
    if (::link(de.constData(), para.constData()) != 0)
        return errno;
    ::unlink(de.constData());
    return 0;
}
} // namespace

TSubstituicaoSegura::TSubstituicaoSegura(const QString &destino) : TSubstituicaoSegura(destino, Opcoes{}) {}

TSubstituicaoSegura::TSubstituicaoSegura(const QString &destino, const Opcoes &opcoes)
{
    ResolveAlvo(destino);
    struct stat st
    {};
    if (::stat(Nativo(m_alvo).constData(), &st) == 0) {
        m_alvoExiste = true;
        m_alvoDispositivo = st.st_dev;
        m_alvoInode = st.st_ino;
        if (!S_ISREG(st.st_mode))
            throw EErro(QStringLiteral("\"%1\" não é um arquivo comum e não pode ser substituído").arg(m_alvo));
        m_modo = st.st_mode & 07777;
        m_dono = st.st_uid;
        m_grupo = st.st_gid;
    } else if (errno != ENOENT) {
        throw EInOutError::doErrno(errno, m_alvo);
    }
    // A work file that would be the target itself must never be removed or
    // created: that would take the target's only name.
    if (!opcoes.sufixoTrabalho.isEmpty()) {
        const QString trabalho = NomeTrabalho(m_alvo, opcoes.sufixoTrabalho);
        if (trabalho == m_alvo || MesmoArquivo(trabalho, m_alvo))
            throw EInOutError::doErrno(EBUSY, trabalho);
    }
    if (m_alvoExiste && opcoes.recusaLigacoesFisicas && st.st_nlink > 1)
        throw EErro(QStringLiteral("O arquivo \"%1\" tem %2 nomes (ligações físicas); substituí-lo separaria esses "
                                   "nomes, e ele não foi alterado")
                        .arg(m_alvo)
                        .arg(qulonglong(st.st_nlink)));
    CriaTrabalho(opcoes);
    // On a failure the work file goes with m_trabalho.
    CopiaIdentidade();
}

TSubstituicaoSegura::~TSubstituicaoSegura() = default;

void TSubstituicaoSegura::ResolveAlvo(const QString &destino)
{
    if (destino.isEmpty())
        throw EInOutError::doErrno(ENOENT, destino);
    // The real file when the target exists; otherwise the name in the real
    // folder. A link to nowhere is followed no further than the link.
    char real[PATH_MAX];
    if (::realpath(Nativo(destino).constData(), real)) {
        m_alvo = QFile::decodeName(real);
        return;
    }
    if (errno != ENOENT)
        throw EInOutError::doErrno(errno, destino);
    const QFileInfo info(destino);
    if (info.isSymLink())
        throw EErro(QStringLiteral("\"%1\" é uma ligação para um arquivo que não existe").arg(destino));
    if (!::realpath(Nativo(info.absolutePath()).constData(), real))
        throw EInOutError::doErrno(errno, destino);
    m_alvo = QFile::decodeName(real) + u'/' + info.fileName();
}

void TSubstituicaoSegura::CriaTrabalho(const Opcoes &opcoes)
{
    using TNome = TArquivoTrabalho::TNome;
    if (!opcoes.sufixoTrabalho.isEmpty()) {
        const QString nome = NomeTrabalho(m_alvo, opcoes.sufixoTrabalho);
        const TNome criado = m_trabalho.Cria(nome);
        if (criado != TNome::Criado)
            throw EErro(TArquivoTrabalho::MensagemOcupado(
                criado, nome, QStringLiteral("gravar \"%1\"").arg(QDir::toNativeSeparators(m_alvo))));
        return;
    }
    RemoveAbandonados(m_alvo);
    // A fresh name taken by anything else at the same instant: draw another.
    for (int tentativa = 0; tentativa < 100; ++tentativa)
        if (m_trabalho.Cria(NomeUnico(m_alvo)) == TNome::Criado)
            return;
    throw EInOutError::doErrno(EBUSY, m_alvo);
}

void TSubstituicaoSegura::CopiaIdentidade()
{
    if (!m_alvoExiste)
        return;
    struct stat st
    {};
    const int fd = m_trabalho.Descritor();
    if (::fstat(fd, &st) != 0)
        throw EInOutError::doErrno(errno, m_trabalho.Caminho());
    const auto recusa = [this](int erro) {
        throw EErro(QStringLiteral("O arquivo de trabalho \"%1\" não pôde receber o dono, o grupo e as permissões "
                                   "de \"%2\" (%3); para não mudar quem pode ler os dados, nada foi alterado")
                        .arg(m_trabalho.Caminho(), m_alvo, EInOutError::Descricao(erro)));
    };
    if (const int erro = TArquivoRegistros::FalhaInjetada(Passo::Identidade, m_trabalho.Caminho()))
        recusa(erro);
    // The owner first: a change of owner clears the set-id bits of the mode.
    if ((st.st_uid != m_dono || st.st_gid != m_grupo) && ::fchown(fd, m_dono, m_grupo) != 0)
        recusa(errno);
    if ((st.st_mode & 07777) != m_modo && ::fchmod(fd, m_modo) != 0)
        recusa(errno);
}

void TSubstituicaoSegura::Conclui()
{
    const QString &trabalho = m_trabalho.Caminho();
    if (m_concluida || m_trabalho.Descritor() < 0)
        throw EInOutError::doErrno(EBADF, trabalho);
    Verifica(Passo::Sincroniza, trabalho);
    if (::fsync(m_trabalho.Descritor()) != 0)
        throw EInOutError::doErrno(errno, trabalho);
    // Renamed while still locked, and only while the work name still leads
    // to the file this run made and the target is still the file it began
    // with: never another run's work, never over another program's file.
    m_trabalho.VerificaNome();
    VerificaAlvo();
    m_trabalho.Desmarca();
    Verifica(Passo::Renomeia, trabalho);
    const QByteArray de = Nativo(trabalho);
    const QByteArray para = Nativo(m_alvo);
    const int erro = m_alvoExiste ? (::rename(de.constData(), para.constData()) == 0 ? 0 : errno)
                                  : RenomeiaSemSubstituir(de, para);
    if (erro == EEXIST)
        throw EErro(QStringLiteral("\"%1\" foi criado por outro programa enquanto era gravado; ele não foi "
                                   "alterado")
                        .arg(m_alvo));
    if (erro != 0)
        throw EInOutError::doErrno(erro, trabalho);
    m_concluida = true;
    m_trabalho.Entregue();
    SincronizaPasta(m_alvo);
}

void TSubstituicaoSegura::VerificaAlvo() const
{
    if (!m_alvoExiste)
        return;
    struct stat st
    {};
    if (::stat(Nativo(m_alvo).constData(), &st) != 0 || st.st_dev != m_alvoDispositivo || st.st_ino != m_alvoInode)
        throw EErro(QStringLiteral("\"%1\" foi removido ou trocado por outro programa enquanto era gravado; "
                                   "nada foi alterado")
                        .arg(m_alvo));
}
