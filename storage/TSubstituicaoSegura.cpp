// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TSubstituicaoSegura.h"

#include "storage/EInOutError.h"
#include "storage/NomeTrabalho.h"
#include "storage/TArquivoRegistros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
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
// behind (killed mid-way): ours by their name and owner, and stale because
// no run holds their lock. Whatever cannot be judged is left alone.
void RemoveAbandonados(const QString &alvo)
{
    const QString pasta = QFileInfo(alvo).absolutePath();
    const QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nome : nomes) {
        if (!EhTrabalhoOculto(alvo, nome))
            continue;
        const QByteArray caminho = Nativo(pasta + u'/' + nome);
        const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat aberto
        {
        }, nomeado{};
        if (::fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode) && aberto.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(caminho.constData(), &nomeado) == 0
            && nomeado.st_dev == aberto.st_dev && nomeado.st_ino == aberto.st_ino)
            ::unlink(caminho.constData());
        ::close(fd);
    }
}

// Locks a work file just made and checks that its name still leads to it.
bool Trava(int fd, const QString &caminho, const struct stat &aberto)
{
    struct stat nomeado
    {};
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(Nativo(caminho).constData(), &nomeado) == 0
           && nomeado.st_dev == aberto.st_dev && nomeado.st_ino == aberto.st_ino;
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
    try {
        CopiaIdentidade();
    } catch (...) {
        Abandona();
        throw;
    }
}

TSubstituicaoSegura::~TSubstituicaoSegura()
{
    if (!m_concluida)
        Abandona();
}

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
    const bool nomeado = !opcoes.sufixoTrabalho.isEmpty();
    if (!nomeado)
        RemoveAbandonados(m_alvo);
    for (int tentativa = 0;; ++tentativa) {
        m_trabalho = nomeado ? NomeTrabalho(m_alvo, opcoes.sufixoTrabalho) : NomeUnico(m_alvo);
        if (nomeado) {
            // A left-over of an earlier run; a link is removed, not followed.
            Verifica(Passo::Apaga, m_trabalho);
            if (::unlink(Nativo(m_trabalho).constData()) != 0 && errno != ENOENT)
                throw EInOutError::doErrno(errno, m_trabalho);
        }
        Verifica(Passo::Cria, m_trabalho);
        // 0666 as any new file: the umask (or a default ACL) decides, as it
        // does for a new target.
        m_fd = ::open(Nativo(m_trabalho).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            struct stat st
            {};
            if (::fstat(m_fd, &st) != 0)
                throw EInOutError::doErrno(errno, m_trabalho);
            // A fresh name is held locked for the whole work, so that the
            // next run knows it is not left over; a run clearing left-overs
            // may have taken it before the lock: then draw another.
            if (!nomeado && !Trava(m_fd, m_trabalho, st)) {
                ::close(m_fd);
                m_fd = -1;
                if (tentativa >= 100)
                    throw EInOutError::doErrno(EBUSY, m_trabalho);
                continue;
            }
            m_dispositivo = st.st_dev;
            m_inode = st.st_ino;
            return;
        }
        // Someone else took a fresh name at the same instant: draw another.
        if (errno != EEXIST || nomeado || tentativa >= 100)
            throw EInOutError::doErrno(errno, m_trabalho);
    }
}

void TSubstituicaoSegura::CopiaIdentidade()
{
    if (!m_alvoExiste)
        return;
    struct stat st
    {};
    if (::fstat(m_fd, &st) != 0)
        throw EInOutError::doErrno(errno, m_trabalho);
    const auto recusa = [this](int erro) {
        throw EErro(QStringLiteral("O arquivo de trabalho \"%1\" não pôde receber o dono, o grupo e as permissões "
                                   "de \"%2\" (%3); para não mudar quem pode ler os dados, nada foi alterado")
                        .arg(m_trabalho, m_alvo, EInOutError::Descricao(erro)));
    };
    if (const int erro = TArquivoRegistros::FalhaInjetada(Passo::Identidade, m_trabalho))
        recusa(erro);
    // The owner first: a change of owner clears the set-id bits of the mode.
    if ((st.st_uid != m_dono || st.st_gid != m_grupo) && ::fchown(m_fd, m_dono, m_grupo) != 0)
        recusa(errno);
    if ((st.st_mode & 07777) != m_modo && ::fchmod(m_fd, m_modo) != 0)
        recusa(errno);
}

void TSubstituicaoSegura::Conclui()
{
    if (m_concluida || m_fd < 0)
        throw EInOutError::doErrno(EBADF, m_trabalho);
    Verifica(Passo::Sincroniza, m_trabalho);
    if (::fsync(m_fd) != 0)
        throw EInOutError::doErrno(errno, m_trabalho);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw EInOutError::doErrno(errno, m_trabalho);
    Verifica(Passo::Renomeia, m_trabalho);
    if (::rename(Nativo(m_trabalho).constData(), Nativo(m_alvo).constData()) != 0)
        throw EInOutError::doErrno(errno, m_trabalho);
    m_concluida = true;
    SincronizaPasta(m_alvo);
}

void TSubstituicaoSegura::Abandona() noexcept
{
    if (m_trabalho.isEmpty())
        return;
    const QByteArray nome = Nativo(m_trabalho);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Only the file this object made: the name may have been taken since.
    struct stat st
    {};
    if (m_inode != 0 && ::lstat(nome.constData(), &st) == 0 && st.st_dev == m_dispositivo && st.st_ino == m_inode)
        ::unlink(nome.constData());
    m_trabalho.clear();
}
