// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ApoioCartoes.h"

#include "base/EErro.h"
#include "storage/TArquivoTrabalho.h"

#include <QFile>
#include <algorithm>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apoio_comum {

TCartao CartaoSimples(int numero, const QString &nome, uint8_t excluido)
{
    // Every field other than the number, name and deletion mark keeps the value TCartao gives it
    // by default.
    TCartao c;
    c.Numero = numero;
    c.Nome.DefineTexto(nome);
    c.Excluido = excluido;
    return c;
}

QList<TCartao> CartoesNumerados(int quantos, const QList<int> &excluidos)
{
    QList<TCartao> cartoes;
    for (int i = 0; i < quantos; ++i)
        cartoes << CartaoSimples(i, QStringLiteral("C%1").arg(i), excluidos.contains(i) ? 1 : 0);
    return cartoes;
}

QByteArray SemResiduo(QByteArray registro)
{
    for (int campo = 0; campo < TCartao::NumeroCampos; ++campo) {
        // Field k starts 4 + 31·k bytes into the record: one length byte, then 30 text bytes.
        // Field 1 starts at 35.
        const int inicio = 4 + 31 * campo;
        // The length is clamped to 30, so a corrupt length byte never zeroes bytes beyond its own
        // field.
        const int tamanho = std::min<int>(static_cast<unsigned char>(registro[inicio]), 30);
        // Everything after the text up to the field's end is zeroed. For field 1 with length 3,
        // bytes 39 to 65 become zero.
        for (int i = inicio + 1 + tamanho; i < inicio + 31; ++i)
            registro[i] = 0;
    }
    // These are the alignment bytes that Cartao fills with 0xA5 and 0x5A.
    registro[222] = registro[223] = 0;
    return registro;
}

TCartao CartaoLimpo(int numero, const QStringList &campos, uint8_t excluido)
{
    TCartao c = CartaoSimples(numero, campos.value(0), excluido);
    // The loop starts at 1 because CartaoSimples already set the name from campos[0].
    for (int i = 1; i < campos.size(); ++i)
        c.CampoTexto(i).DefineTexto(campos[i]);
    return c;
}

TCartao Cartao(int numero, const QString &nome, uint8_t excluido)
{
    TCartao c;
    c.Numero = numero;
    for (int i = 0; i < TCartao::NumeroCampos; ++i) {
        // Writing a long text first and then the real one is how residue gets behind each field.
        c.CampoTexto(i).DefineTexto(QStringLiteral("resíduo antigo de outro texto!"));
        c.CampoTexto(i).DefineTexto(i == 0 ? nome : QStringLiteral("linha %1").arg(i));
    }
    c.Excluido = excluido;
    // These non-zero alignment bytes are what SemResiduo clears.
    c.Alinhamento = {0xA5, 0x5A};
    return c;
}

TCartao Cartao(int numero, const QStringList &campos, uint8_t excluido)
{
    TCartao c = Cartao(numero, campos.value(0), excluido);
    // campos.value(i) yields an empty text for each missing field, written over the residue the
    // first call laid down. Field 0 is written again with the same name.
    for (int i = 0; i < TCartao::NumeroCampos; ++i)
        c.CampoTexto(i).DefineTexto(campos.value(i));
    return c;
}

QByteArray Conteudo(const QString &caminho, const QByteArray &ausente)
{
    QFile f(caminho);
    // Returning `ausente` on failure lets a test tell a missing or unreadable file apart from an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ausente;
}

bool GravaCartoes(const QString &caminho, const QList<TCartao> &cartoes, const QByteArray &sobra)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const TCartao &c : cartoes)
        f.write(c.ParaBytes().data(), TCartao::TamanhoRegistro);
    // `sobra` lets a test leave trailing bytes, such as a partial record, after the whole records.
    f.write(sobra);
    return true;
}

void Grava(const QString &caminho, const QList<TCartao> &cartoes, const QByteArray &sobra)
{
    QVERIFY(GravaCartoes(caminho, cartoes, sobra));
}

QList<TCartao> LeCartoes(const QString &caminho)
{
    constexpr int R = TCartao::TamanhoRegistro;
    const QByteArray b = Conteudo(caminho, {});
    QList<TCartao> cartoes;
    // A trailing partial record is ignored: a file of 2·R + 10 bytes yields 2 cards.
    for (qsizetype p = 0; p + R <= b.size(); p += R)
        cartoes << TCartao::DeBytes(b.constData() + p);
    return cartoes;
}

QStringList Resumo(const QList<TCartao> &cartoes)
{
    QStringList r;
    for (const TCartao &c : cartoes)
        r << QStringLiteral("%1:%2:%3").arg(c.Numero).arg(c.Nome.Texto()).arg(c.Excluido);
    return r;
}

QStringList Resumo(const QString &caminho)
{
    return Resumo(LeCartoes(caminho));
}

bool SobraDeExecucaoMorta(const QString &caminho, const QByteArray &bytes)
{
    // The work file is made in a separate process, so its death leaves behind what a killed run
    // leaves.
    const pid_t filho = ::fork();
    if (filho == 0) {
        // The child makes the work file and dies without clearing up.
        TArquivoTrabalho trabalho;
        // Success needs both the file's creation as Criado and every byte written. _exit then
        // skips destructors, so the object's own clean-up never runs.
        const bool criado = trabalho.Cria(caminho) == TArquivoTrabalho::TNome::Criado
                            && ::write(trabalho.Descritor(), bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(criado ? 0 : 1);
    }
    int estado = 0;
    // A failed fork (-1), a signal, or a non-zero exit all give false.
    return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

bool CriaNoEspecial(const QString &tipo, const QString &caminho)
{
    // encodeName gives the path in the local file-name encoding the system calls expect.
    const QByteArray nome = QFile::encodeName(caminho);
    if (tipo == QLatin1String("fifo"))
        return ::mkfifo(nome.constData(), 0644) == 0;
    if (tipo == QLatin1String("pasta"))
        return ::mkdir(nome.constData(), 0755) == 0;
    // Any tipo other than "fifo" or "pasta" makes a character device.
    return ::mknod(nome.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

QString Mensagem(const std::function<void()> &acao, const QString &semErro)
{
    // Only EErro is caught; any other exception propagates to the caller.
    try {
        acao();
    } catch (const EErro &e) {
        return e.mensagem();
    }
    return semErro;
}

QString MensagemComDiscoCheio(qint64 limite, const std::function<void()> &acao)
{
    // The child's memory is not shared with the parent, so the message comes back through this
    // pipe.
    int canal[2];
    if (::pipe(canal) != 0)
        return QStringLiteral("<pipe falhou>");
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        // A write past the limit fails with EFBIG, as on a full disk; the
        // signal it would also raise is ignored.
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both set, so the child cannot raise its limit again.
        const struct rlimit tamanho
        {
            rlim_t(limite), rlim_t(limite)
        };
        ::setrlimit(RLIMIT_FSIZE, &tamanho);
        // The action runs only in the child: changes it makes in memory never reach the parent,
        // while files it writes on disk do.
        const QByteArray mensagem = Mensagem(acao, QStringLiteral("<sem erro>")).toUtf8();
        [[maybe_unused]] const ssize_t escrito = ::write(canal[1], mensagem.constData(), size_t(mensagem.size()));
        ::_exit(0);
    }
    ::close(canal[1]);
    QByteArray lido;
    char bloco[4096];
    // The loop reads until end of file, which comes once the child exits. The parent closing its
    // own write end beforehand is what lets the read end.
    for (ssize_t n; (n = ::read(canal[0], bloco, sizeof bloco)) > 0;)
        lido.append(bloco, n);
    ::close(canal[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    // A child that dies from a signal or from an exception other than EErro is reported with this
    // distinct text rather than an empty message.
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return QStringLiteral("<o processo filho falhou>");
    return QString::fromUtf8(lido);
}

} // namespace apoio_comum
