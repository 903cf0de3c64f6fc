// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TArquivoTrabalho.h"

#include "storage/EInOutError.h"
#include "storage/TArquivoRegistros.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
constexpr const char *AtributoMarca = "user.cartoes.trabalho";

QByteArray Nativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

// The mark names the file itself: a work file renamed to its target, or
// copied elsewhere, no longer matches its mark.
QByteArray Marca(const QString &caminho)
{
    return Nativo(caminho.mid(caminho.lastIndexOf(u'/') + 1));
}

bool Marcado(int fd, const QString &caminho)
{
    const QByteArray esperada = Marca(caminho);
    QByteArray lida(esperada.size() + 1, '\0');
    const ssize_t n = ::fgetxattr(fd, AtributoMarca, lida.data(), size_t(lida.size()));
    return n == esperada.size() && lida.left(n) == esperada;
}

bool MesmoInode(const QByteArray &nome, const struct stat &aberto)
{
    struct stat nomeado
    {};
    return ::lstat(nome.constData(), &nomeado) == 0 && nomeado.st_dev == aberto.st_dev
           && nomeado.st_ino == aberto.st_ino;
}

// Judges what stands under `caminho`, and removes it when it is a left-over
// of ours. Ausente: nothing there (any more).
enum class TJulgamento { Ausente, Removido, EmUso, Alheio };

TJulgamento Julga(const QString &caminho)
{
    const QByteArray nome = Nativo(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TJulgamento::Ausente : TJulgamento::Alheio;
    TJulgamento julgamento = TJulgamento::Alheio;
    struct stat aberto
    {};
    if (::fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode) && aberto.st_uid == ::geteuid() && Marcado(fd, caminho)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            julgamento = TJulgamento::EmUso;
        else if (MesmoInode(nome, aberto)) {
            if (const int erro = TArquivoRegistros::FalhaInjetada(TArquivoRegistros::Passo::Apaga, caminho)) {
                ::close(fd);
                throw EInOutError::doErrno(erro, caminho);
            }
            julgamento = ::unlink(nome.constData()) == 0 ? TJulgamento::Removido : TJulgamento::Alheio;
        }
    }
    ::close(fd);
    return julgamento;
}
} // namespace

TArquivoTrabalho::~TArquivoTrabalho()
{
    Remove();
}

TArquivoTrabalho::TNome TArquivoTrabalho::Cria(const QString &caminho)
{
    Remove();
    const QByteArray nome = Nativo(caminho);
    // A left-over removed by this run, or by another at the same instant,
    // frees the name: try again, a few times.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        if (const int erro = TArquivoRegistros::FalhaInjetada(TArquivoRegistros::Passo::Cria, caminho))
            throw EInOutError::doErrno(erro, caminho);
        // 0666 as any new file: the umask (or a default ACL) decides.
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                throw EInOutError::doErrno(errno, caminho);
            switch (Julga(caminho)) {
            case TJulgamento::EmUso:
                return TNome::EmUso;
            case TJulgamento::Alheio:
                return TNome::Alheio;
            case TJulgamento::Ausente:
            case TJulgamento::Removido:
                continue;
            }
        }
        struct stat st
        {};
        // Locked before it is marked: a marked file is never seen unlocked
        // while this run lives. A run clearing left-overs may have taken
        // the name between the create and the lock: then it is not ours.
        if (::fstat(fd, &st) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || !MesmoInode(nome, st)) {
            ::close(fd);
            continue;
        }
        const QByteArray marca = Marca(caminho);
        if (::fsetxattr(fd, AtributoMarca, marca.constData(), size_t(marca.size()), 0) != 0 && errno != ENOTSUP
            && errno != EPERM) {
            const int erro = errno;
            ::unlink(nome.constData());
            ::close(fd);
            throw EInOutError::doErrno(erro, caminho);
        }
        m_caminho = caminho;
        m_fd = fd;
        m_dispositivo = st.st_dev;
        m_inode = st.st_ino;
        return TNome::Criado;
    }
    throw EInOutError::doErrno(EBUSY, caminho);
}

bool TArquivoTrabalho::RemoveSobra(const QString &caminho)
{
    return Julga(caminho) == TJulgamento::Removido;
}

QString TArquivoTrabalho::MensagemOcupado(TNome nome, const QString &caminho, const QString &uso)
{
    const QString nativo = QDir::toNativeSeparators(caminho);
    if (nome == TNome::EmUso)
        return QStringLiteral("O arquivo de trabalho \"%1\", necessário para %2, está em uso por outra execução do "
                              "Cartões (neste arquivo de cartões ou em outro de nome parecido). Tente de novo "
                              "quando ela terminar; nada foi alterado")
            .arg(nativo, uso);
    return QStringLiteral("Já existe \"%1\", o nome do arquivo de trabalho necessário para %2, e ele não foi feito "
                          "pelo Cartões; foi deixado como está. Renomeie-o ou mova-o e tente de novo; nada foi "
                          "alterado")
        .arg(nativo, uso);
}

void TArquivoTrabalho::VerificaNome() const
{
    struct stat nomeado
    {};
    if (m_fd < 0)
        throw EInOutError::doErrno(EBADF, m_caminho);
    if (::lstat(Nativo(m_caminho).constData(), &nomeado) != 0 || nomeado.st_dev != m_dispositivo
        || nomeado.st_ino != m_inode)
        throw EErro(QStringLiteral("O arquivo de trabalho \"%1\" foi removido ou trocado por outro programa "
                                   "enquanto era escrito; nada foi alterado")
                        .arg(QDir::toNativeSeparators(m_caminho)));
}

void TArquivoTrabalho::Desmarca()
{
    if (m_fd >= 0 && ::fremovexattr(m_fd, AtributoMarca) != 0 && errno != ENODATA && errno != ENOTSUP)
        throw EInOutError::doErrno(errno, m_caminho);
}

void TArquivoTrabalho::Entregue() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_caminho.clear();
}

void TArquivoTrabalho::Apaga()
{
    if (m_caminho.isEmpty())
        return;
    if (const int erro = TArquivoRegistros::FalhaInjetada(TArquivoRegistros::Passo::Apaga, m_caminho))
        throw EInOutError::doErrno(erro, m_caminho);
    VerificaNome();
    if (::unlink(Nativo(m_caminho).constData()) != 0)
        throw EInOutError::doErrno(errno, m_caminho);
    Entregue();
}

void TArquivoTrabalho::Remove() noexcept
{
    if (m_caminho.isEmpty())
        return;
    const QByteArray nome = Nativo(m_caminho);
    // Removed while still locked, and only the file this object made: the
    // name may have been taken since.
    struct stat st
    {};
    if (::lstat(nome.constData(), &st) == 0 && st.st_dev == m_dispositivo && st.st_ino == m_inode)
        ::unlink(nome.constData());
    Entregue();
}
