// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/TVarreduraRegistros.h"

#include "storage/EInOutError.h"
#include "storage/TCartao.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int R = TCartao::TamanhoRegistro;

struct TTrecho
{
    qint64 de, ate; // records [de, ate)
    bool volta;     // lies behind the start
};
} // namespace

TVarreduraRegistros::TVarreduraRegistros(qint64 registrosPorBloco) : m_registrosPorBloco(registrosPorBloco) {}

// O_CLOEXEC keeps the descriptor out of child processes, and the sequential advice lets the kernel
// read ahead. Unbuffered skips QFile's own buffer, since blocks are read whole. With
// AutoCloseHandle the QFile owns the descriptor; if the open fails, it is closed here.
std::unique_ptr<QIODevice> TVarreduraRegistros::Abre(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError::doErrno(errno, caminho);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto arquivo = std::make_unique<QFile>();
    if (!arquivo->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EInOutError::doErrno(EIO, caminho);
    }
    return arquivo;
}

TResultadoLocalizacao TVarreduraRegistros::Percorre(QIODevice &arquivo, qint64 inicio, Sentido sentido,
                                                    const TProcuraBloco &procura, const TRelatoProgresso &relato) const
{
    TResultadoLocalizacao resultado;
    // A trailing partial record is dropped by the integer division.
    const qint64 total = arquivo.size() / R;
    if (total == 0)
        return resultado;
    const bool adiante = sentido == Sentido::Adiante;
    std::array<TTrecho, 2> trechos;
    // With total 10 and inicio 7, the scan covers [7,10), then wraps to [0,7). An inicio past the
    // end is clamped to 10, which leaves the first stretch empty.
    if (adiante) {
        const qint64 s = std::clamp<qint64>(inicio, 0, total);
        trechos = {TTrecho{s, total, false}, TTrecho{0, s, true}};
    } else {
        // With inicio 7, the scan covers [0,8) from its end downward, then wraps to [8,10). An
        // inicio of -1 leaves the first stretch empty.
        const qint64 s = std::clamp<qint64>(inicio, -1, total - 1);
        trechos = {TTrecho{0, s + 1, false}, TTrecho{s + 1, total, true}};
    }

    std::vector<char> bloco(size_t(m_registrosPorBloco * R));
    qint64 feito = 0;
    for (const TTrecho &trecho : trechos) {
        const qint64 n = trecho.ate - trecho.de;
        for (qint64 k = 0; k < n; k += m_registrosPorBloco) {
            const qint64 quantos = std::min(m_registrosPorBloco, n - k);
            // Going backward, blocks are taken from a stretch's end downward. For [0,8) in blocks
            // of 3, primeiro is 5, then 2, then 0 with quantos 2.
            const qint64 primeiro = adiante ? trecho.de + k : trecho.ate - k - quantos;
            // Progress is reported before each block; a false answer cancels the search.
            if (relato && !relato(feito, total)) {
                resultado.cancelado = true;
                return resultado;
            }
            const qint64 lidos = LeBloco(arquivo, primeiro, quantos, bloco.data());
            // `procura` sees only the whole records read, and its answer is a record index within
            // the block.
            const qint64 achado = procura(bloco.data(), lidos);
            feito += quantos;
            if (achado >= 0) {
                resultado.registro = primeiro + achado;
                resultado.excluido = bloco[size_t(achado * R + TCartao::OffsetExcluido)] != 0;
                resultado.deuVolta = trecho.volta;
                return resultado;
            }
        }
    }
    return resultado;
}

qint64 TVarreduraRegistros::LeBloco(QIODevice &arquivo, qint64 primeiro, qint64 quantos, char *destino)
{
    // Each block seeks first, because a backward block does not follow the one read before it.
    if (!arquivo.seek(primeiro * R))
        throw EInOutError::doErrno(EIO);
    const qint64 bytes = quantos * R;
    qint64 lidos = 0;
    // read may return fewer bytes than asked for, so the loop repeats until the block is full or
    // the file ends.
    while (lidos < bytes) {
        const qint64 r = arquivo.read(destino + lidos, bytes - lidos);
        if (r < 0)
            throw EInOutError::doErrno(EIO);
        if (r == 0)
            break; // the file got shorter since its size was taken
        lidos += r;
    }
    // A record cut short by the file's end is not counted.
    return lidos / R;
}
