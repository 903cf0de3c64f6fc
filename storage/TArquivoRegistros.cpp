// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TArquivoRegistros.h"

#include "storage/EInOutError.h"
#include "storage/TipoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr qint64 BlocoLeitura = 1024 * 1024;
constexpr qint64 BlocoEscrita = 1024 * 1024;

TArquivoRegistros::Injetor &injetorGlobal()
{
    static TArquivoRegistros::Injetor injetor;
    return injetor;
}

TArquivoRegistros::Pausa &pausaAposTrava()
{
    static TArquivoRegistros::Pausa pausa;
    return pausa;
}

// Long enough for another window's write of a card, short enough that a
// command kept waiting still answers the user soon.
std::chrono::milliseconds esperaTrava{1500};
constexpr std::chrono::milliseconds IntervaloTrava{20};

// The lock that keeps `fd` from taking a lock of kind `tipo`; F_UNLCK when
// none does any more.
short TravaAlheia(int fd, short tipo)
{
    struct flock trava
    {};
    trava.l_type = tipo;
    trava.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &trava) != 0)
        return F_WRLCK;
    return trava.l_type;
}

EInOutError EmUso(const QString &caminho, short alheia)
{
    const QString nome = QFileInfo(caminho).fileName();
    const QString texto = alheia == F_RDLCK
                              ? QStringLiteral("O arquivo %1 está sendo lido por outra janela ou outro programa")
                              : QStringLiteral("O arquivo %1 está sendo gravado por outra janela ou outro programa");
    return EInOutError(EInOutError::EmUso, texto.arg(nome) + QStringLiteral(". Espere que termine e tente de novo"));
}

QByteArray nativo(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

EInOutError NaoComum(const QString &caminho, mode_t modo)
{
    return EInOutError(EInOutError::NaoComum,
                       QStringLiteral("\"%1\" não é um arquivo comum (é %2) e não pode ser aberto como arquivo de "
                                      "cartões")
                           .arg(caminho, TipoDeArquivo(modo)));
}
} // namespace

void TArquivoRegistros::DefineInjetor(Injetor injetor)
{
    injetorGlobal() = std::move(injetor);
}

void TArquivoRegistros::DefinePausaAposTrava(Pausa pausa)
{
    pausaAposTrava() = std::move(pausa);
}

void TArquivoRegistros::DefineEsperaTrava(std::chrono::milliseconds espera)
{
    esperaTrava = espera;
}

std::chrono::milliseconds TArquivoRegistros::EsperaTrava()
{
    return esperaTrava;
}

bool TArquivoRegistros::SoLeitura(int erro)
{
    return erro == EACCES || erro == EPERM || erro == EROFS;
}

int TArquivoRegistros::ErroAoGravar(const QString &caminho)
{
    for (const Passo passo : {Passo::Abre, Passo::AbreEscrita})
        if (const int erro = FalhaInjetada(passo, caminho))
            return erro;
    const int fd = ::open(nativo(caminho).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int TArquivoRegistros::FalhaInjetada(Passo passo, const QString &caminho)
{
    const auto &injetor = injetorGlobal();
    return injetor ? injetor(passo, caminho) : 0;
}

TArquivoRegistros::TArquivoRegistros(int tamanhoRegistro) : m_tamanhoRegistro(tamanhoRegistro) {}

TArquivoRegistros::~TArquivoRegistros()
{
    FechaSemErro();
}

void TArquivoRegistros::Vincula(const QString &caminho)
{
    m_caminho = caminho;
}

void TArquivoRegistros::Falha(int erro) const
{
    throw EInOutError::doErrno(erro, m_caminho);
}

void TArquivoRegistros::VerificaInjetor(Passo passo) const
{
    if (const int erro = FalhaInjetada(passo, m_caminho))
        Falha(erro);
}

void TArquivoRegistros::VerificaAberto() const
{
    if (m_fd < 0)
        Falha(EBADF);
}

void TArquivoRegistros::Abre(int flags, Passo passo)
{
    FechaSemErro();
    VerificaInjetor(passo);
    if ((flags & O_ACCMODE) != O_RDONLY)
        VerificaInjetor(Passo::AbreEscrita);
    if (m_caminho.isEmpty())
        Falha(ENOENT);
    const QByteArray nome = nativo(m_caminho);
    // Judged before the open, which on a device or a FIFO may itself act.
    struct stat antes
    {};
    if (::stat(nome.constData(), &antes) == 0 && !S_ISREG(antes.st_mode))
        throw NaoComum(m_caminho, antes.st_mode);
    // The lock is taken on what was opened; another writer may have renamed
    // a new file over the name meanwhile, and a lock on the old one would
    // let this run overwrite that writer's work. Opened again until the
    // locked file is the one the name leads to.
    for (int tentativa = 0;; ++tentativa) {
        const int fd = ::open(nome.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (errno == EISDIR)
                throw NaoComum(m_caminho, S_IFDIR);
            Falha(errno);
        }
        Adota(fd);
        if (AindaNomeado(nome))
            return;
        FechaSemErro();
        // A file this run created exclusively and that another replaced at
        // once is not opened in its stead.
        if (tentativa >= 100 || (flags & O_EXCL))
            Falha(EBUSY);
    }
}

bool TArquivoRegistros::AindaNomeado(const QByteArray &nome) const
{
    if (const auto &pausa = pausaAposTrava())
        pausa(m_caminho);
    struct stat aberto
    {
    }, nomeado{};
    return ::fstat(m_fd, &aberto) == 0 && ::stat(nome.constData(), &nomeado) == 0 && aberto.st_dev == nomeado.st_dev
           && aberto.st_ino == nomeado.st_ino;
}

void TArquivoRegistros::Adota(int fd)
{
    struct stat st
    {};
    if (::fstat(fd, &st) != 0) {
        const int erro = errno;
        ::close(fd);
        Falha(erro);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw NaoComum(m_caminho, st.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Trava(fd, (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK);
    m_fd = fd;
    m_bytesArquivo = m_bytesNoDisco = st.st_size;
    m_posicao = 0;
    m_escrito = false;
    InvalidaLeitura();
    m_escrita.clear();
}

void TArquivoRegistros::Trava(int fd, short tipo)
{
    // An open-file-description lock: a second opener, in this run or
    // another, is refused even within one process. Nobody holds a lock
    // while waiting for the user, so one held elsewhere is let go soon.
    const auto limite = std::chrono::steady_clock::now() + esperaTrava;
    for (;;) {
        struct flock trava
        {};
        trava.l_type = tipo;
        trava.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &trava) == 0)
            return;
        const int erro = errno;
        if (erro == EINTR)
            continue;
        if ((erro != EAGAIN && erro != EACCES) || std::chrono::steady_clock::now() >= limite) {
            const short alheia = TravaAlheia(fd, tipo);
            ::close(fd);
            if (erro != EAGAIN && erro != EACCES)
                Falha(erro);
            throw EmUso(m_caminho, alheia);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(IntervaloTrava, limite - std::chrono::steady_clock::now()));
    }
}

void TArquivoRegistros::AbreExistente()
{
    Abre(O_RDWR, Passo::Abre);
}

void TArquivoRegistros::AbreLeitura()
{
    Abre(O_RDONLY, Passo::Abre);
}

void TArquivoRegistros::Cria()
{
    Abre(O_RDWR | O_CREAT, Passo::Cria);
    // Emptied only once the lock is ours, so a file in use elsewhere is never cut.
    if (::ftruncate(m_fd, 0) != 0) {
        const int erro = errno;
        FechaSemErro();
        Falha(erro);
    }
    m_bytesArquivo = m_bytesNoDisco = 0;
    m_escrito = true;
}

void TArquivoRegistros::CriaExclusivo()
{
    Abre(O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, Passo::Cria);
    m_escrito = true;
}

bool TArquivoRegistros::AbreSeExiste()
{
    try {
        AbreExistente();
        return true;
    } catch (const EInOutError &e) {
        // A link to nowhere is not a missing file: nothing is made through it.
        if (e.codigo() != ENOENT || QFileInfo(m_caminho).isSymLink())
            throw;
    }
    return false;
}

bool TArquivoRegistros::AbreOuCria()
{
    if (AbreSeExiste())
        return false;
    Abre(O_RDWR | O_CREAT | O_EXCL, Passo::Cria);
    m_escrito = true;
    return true;
}

void TArquivoRegistros::AdotaDescritor(int fd, const QString &caminho)
{
    FechaSemErro();
    m_caminho = caminho;
    const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copia < 0)
        Falha(errno);
    Adota(copia);
}

void TArquivoRegistros::VerificaPresenca()
{
    VerificaAberto();
    struct stat aberto
    {
    }, noCaminho{};
    if (::fstat(m_fd, &aberto) != 0)
        Falha(errno);
    if (::stat(nativo(m_caminho).constData(), &noCaminho) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            Falha(ENOENT);
        Falha(errno);
    }
    if (aberto.st_dev != noCaminho.st_dev || aberto.st_ino != noCaminho.st_ino || aberto.st_nlink == 0)
        Falha(ENOENT);
}

TArquivoRegistros::TIdentidade TArquivoRegistros::Identidade() const
{
    VerificaAberto();
    struct stat st
    {};
    if (::fstat(m_fd, &st) != 0)
        Falha(errno);
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

void TArquivoRegistros::Posiciona(qint64 registro)
{
    VerificaAberto();
    if (registro < 0)
        Falha(EINVAL);
    m_posicao = registro;
}

void TArquivoRegistros::Le(char *registro)
{
    VerificaAberto();
    VerificaInjetor(Passo::Le);
    DescarregaEscrita();
    const qint64 inicio = m_posicao * m_tamanhoRegistro;
    if (inicio < m_leituraInicio || inicio + m_tamanhoRegistro > m_leituraInicio + m_leituraBytes) {
        // A walk in record order reads ahead, twice as far at each refill; a
        // jump elsewhere reads just the record. A fresh file reads a page's
        // worth, so a page turn costs the same on any size of file.
        // A short skip forward (reading chosen records in file order) still
        // counts as a walk.
        const qint64 fimBuffer = m_leituraInicio + m_leituraBytes;
        const bool emSequencia = m_leituraBytes > 0 && inicio >= fimBuffer && inicio < fimBuffer + BlocoLeitura;
        // Whole records only, so that a walk never finds a record cut in two
        // at the buffer's end.
        const qint64 maximo = std::max<qint64>(BlocoLeitura / m_tamanhoRegistro, 1) * m_tamanhoRegistro;
        qint64 bloco = m_tamanhoRegistro;
        if (emSequencia)
            bloco = std::min(std::max<qint64>(2 * m_leituraBytes, m_tamanhoRegistro), maximo);
        else if (m_leituraBytes == 0)
            bloco = std::min<qint64>(8 * m_tamanhoRegistro, BlocoLeitura);
        m_leitura.resize(size_t(std::max(BlocoLeitura, maximo)));
        InvalidaLeitura();
        qint64 lidos = 0;
        while (lidos < bloco) {
            const ssize_t r = ::pread(m_fd, m_leitura.data() + lidos, size_t(bloco - lidos), inicio + lidos);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                Falha(errno);
            }
            if (r == 0)
                break;
            lidos += r;
        }
        m_leituraInicio = inicio;
        m_leituraBytes = lidos;
        if (lidos < m_tamanhoRegistro)
            throw EInOutError::leituraAlemDoFim();
    }
    std::memcpy(registro, m_leitura.data() + (inicio - m_leituraInicio), size_t(m_tamanhoRegistro));
    ++m_posicao;
}

void TArquivoRegistros::Le(TCartao &cartao)
{
    TCartao::Bytes bytes;
    Le(bytes.data());
    cartao = TCartao::DeBytes(bytes.data());
}

void TArquivoRegistros::Escreve(const char *registro)
{
    VerificaAberto();
    VerificaInjetor(Passo::Escreve);
    InvalidaLeitura();
    const qint64 inicio = m_posicao * m_tamanhoRegistro;
    if (!m_escrita.empty() && m_escritaInicio + qint64(m_escrita.size()) != inicio)
        DescarregaEscrita();
    // Judged before this record extends the size that Tamanho reports.
    const bool acrescimo = inicio >= m_bytesArquivo;
    if (m_escrita.empty())
        m_escritaInicio = inicio;
    m_escrita.insert(m_escrita.end(), registro, registro + m_tamanhoRegistro);
    m_escrito = true;
    ++m_posicao;
    // Only appends gather, and only when asked; any other write reaches the
    // file at once, so its failure is reported by the write itself.
    if (!m_agrupa || !acrescimo || qint64(m_escrita.size()) >= BlocoEscrita)
        DescarregaEscrita();
    else
        m_bytesArquivo = std::max(m_bytesArquivo, inicio + m_tamanhoRegistro);
}

void TArquivoRegistros::Escreve(const TCartao &cartao)
{
    Escreve(cartao.ParaBytes().data());
}

void TArquivoRegistros::DescarregaEscrita()
{
    if (m_escrita.empty())
        return;
    qint64 escritos = 0;
    const qint64 total = qint64(m_escrita.size());
    int erro = 0;
    while (escritos < total) {
        const ssize_t r = ::pwrite(m_fd, m_escrita.data() + escritos, size_t(total - escritos),
                                   m_escritaInicio + escritos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            erro = r < 0 ? errno : ENOSPC;
            break;
        }
        escritos += r;
    }
    const qint64 inicio = m_escritaInicio;
    m_escrita.clear();
    if (erro == 0) {
        m_bytesArquivo = std::max(m_bytesArquivo, inicio + total);
        m_bytesNoDisco = std::max(m_bytesNoDisco, inicio + total);
        return;
    }
    // Cut a partial record that this write left past the old end, so the
    // file ends as before or on a whole record; bytes that were there
    // before (a partial record of another writer) stay.
    struct stat st
    {};
    if (::fstat(m_fd, &st) == 0) {
        if (st.st_size > m_bytesNoDisco && st.st_size > inicio) {
            const qint64 inteiro = std::max(m_bytesNoDisco, st.st_size - (st.st_size - inicio) % m_tamanhoRegistro);
            if (inteiro != st.st_size && ::ftruncate(m_fd, inteiro) == 0)
                st.st_size = inteiro;
        }
        m_bytesArquivo = m_bytesNoDisco = st.st_size;
    }
    if (erro == ENOSPC || erro == EDQUOT || erro == EFBIG)
        throw EInOutError::discoCheio();
    Falha(erro);
}

qint64 TArquivoRegistros::Tamanho()
{
    VerificaAberto();
    return m_bytesArquivo / m_tamanhoRegistro;
}

qint64 TArquivoRegistros::TamanhoEmBytes()
{
    VerificaAberto();
    return m_bytesArquivo;
}

bool TArquivoRegistros::NoFim()
{
    VerificaAberto();
    return (m_posicao + 1) * m_tamanhoRegistro > m_bytesArquivo; // no division: asked once per record
}

QByteArray TArquivoRegistros::LeInicio(qint64 maximo)
{
    return LeBytes(0, maximo);
}

QByteArray TArquivoRegistros::LeBytes(qint64 inicio, qint64 maximo)
{
    VerificaAberto();
    VerificaInjetor(Passo::Le);
    Descarrega();
    QByteArray bytes(qsizetype(std::clamp<qint64>(m_bytesArquivo - inicio, 0, maximo)), Qt::Uninitialized);
    qint64 lidos = 0;
    while (lidos < bytes.size()) {
        const ssize_t r = ::pread(m_fd, bytes.data() + lidos, size_t(bytes.size() - lidos), inicio + lidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            Falha(errno);
        if (r == 0)
            break;
        lidos += r;
    }
    bytes.truncate(qsizetype(lidos));
    return bytes;
}

void TArquivoRegistros::Descarrega()
{
    VerificaAberto();
    DescarregaEscrita();
}

void TArquivoRegistros::Fecha()
{
    VerificaAberto();
    try {
        DescarregaEscrita();
        if (m_escrito) {
            VerificaInjetor(Passo::Sincroniza);
            if (::fsync(m_fd) != 0)
                Falha(errno);
        }
        VerificaInjetor(Passo::Fecha);
    } catch (...) {
        FechaSemErro();
        throw;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        Falha(errno);
}

void TArquivoRegistros::FechaSemErro() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_escrita.clear();
    InvalidaLeitura();
}

void TArquivoRegistros::Apaga()
{
    if (Aberto())
        Falha(EBUSY);
    VerificaInjetor(Passo::Apaga);
    if (::unlink(nativo(m_caminho).constData()) != 0)
        Falha(errno);
}
