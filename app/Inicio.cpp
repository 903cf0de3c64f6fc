// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Inicio.h"

#include "app/TGuardaSaidaImpressao.h"
#include "app/TOpcoesLinhaComando.h"
#include "app/TTrocaLinhaComando.h"
#include "print/TEnvioSpooler.h"
#include "print/TEstadoImpressora.h"
#include "print/TImpressora.h"
#include "settings/TConfiguracaoImpressora.h"
#include "session/TSessaoCartoes.h"
#include "widgets/TDialogos.h"
#include "widgets/TDialogosQt.h"
#include "widgets/TEstilo.h"
#include "window/TJanelaAlbum.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <vector>

namespace {
// The name of the desktop entry and of the icon, so that a dock or task bar
// matches the window to them.
const QString IdentificadorDesktop = QStringLiteral("io.github.cartoes.Cartoes");

QStringList Argumentos(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QFile::decodeName(argv[i]);
    return argumentos;
}

// A name whose bytes are not UTF-8 (an old Latin-1 "é") cannot be carried
// through Qt and back unchanged: it would name another file, or none. Such
// an argument is refused; shown with its odd bytes as \xHH.
QString ArgumentoIlegivel(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes)
            continue;
        // Whole UTF-8 characters as they are, any other byte as \xHH.
        QString visivel;
        for (qsizetype p = 0; p < bytes.size();) {
            qsizetype n = 1;
            while (n <= 4 && QString::fromUtf8(bytes.mid(p, n)).toUtf8() != bytes.mid(p, n))
                ++n;
            if (n <= 4 && p + n <= bytes.size()) {
                visivel += QString::fromUtf8(bytes.mid(p, n));
                p += n;
            } else {
                visivel += QStringLiteral("\\x%1").arg(QString::number(quint8(bytes[p]), 16).toUpper());
                ++p;
            }
        }
        return visivel;
    }
    return {};
}

void Escreve(FILE *saida, const QString &texto)
{
    std::fputs(texto.toLocal8Bit().constData(), saida);
}
} // namespace

void PreparaAplicacao(QApplication &aplicacao)
{
    QApplication::setApplicationName(QStringLiteral("Cartões"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QStringLiteral(CARTOES_VERSAO));
    QGuiApplication::setDesktopFileName(IdentificadorDesktop);
    // The interface is Portuguese whatever the user's locale, so Qt's own
    // dialogs and buttons are too.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *tradutor = new QTranslator(&aplicacao);
    if (tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta))
        QApplication::installTranslator(tradutor);
    QApplication::setWindowIcon(TEstilo::IconeAplicacao());
}

void RestauraImpressora()
{
    // The printer is made only when there is a choice to put on it.
    if (TConfiguracaoImpressora::Le())
        TEstadoImpressora::Restaura(TImpressora::Instancia().Printer());
}

void LigaAvisosDoSpooler()
{
    TEnvioSpooler &spooler = TEnvioSpooler::Instancia();
    QObject::connect(&spooler, &TEnvioSpooler::Terminou, &spooler, [](bool aceito, const QString &mensagem) {
        QWidget *pai = QApplication::activeWindow();
        if (aceito)
            TDialogos::Atual().Informacao(pai, mensagem);
        else
            TDialogos::Atual().Erro(pai, mensagem);
    });
}

void GuardaSaidaComImpressao(QWidget &janela)
{
    new TGuardaSaidaImpressao(janela); // owned by the window
}

int ExecutaCartoes(int argc, char *argv[])
{
    if (const QString ilegivel = ArgumentoIlegivel(argc, argv); !ilegivel.isEmpty()) {
        Escreve(stderr, QStringLiteral("cartoes: o nome \"%1\" tem bytes que não são UTF-8 e chegaria a outro "
                                       "arquivo ou a nenhum; renomeie-o (por exemplo com convmv) e tente de novo\n")
                            .arg(ilegivel));
        return SaidaArgumentoInvalido;
    }
    const TOpcoesLinhaComando opcoes = LeLinhaComando(Argumentos(argc, argv));
    switch (opcoes.acao) {
    case TOpcoesLinhaComando::TAcao::MostraAjuda:
        Escreve(stdout, TextoAjuda());
        return 0;
    case TOpcoesLinhaComando::TAcao::MostraVersao:
        Escreve(stdout, TextoVersao());
        return 0;
    case TOpcoesLinhaComando::TAcao::Recusa:
        Escreve(stderr, QStringLiteral("cartoes: %1\nUse \"cartoes --help\" para ver as opções.\n").arg(opcoes.erro));
        return SaidaArgumentoInvalido;
    case TOpcoesLinhaComando::TAcao::Importa:
    case TOpcoesLinhaComando::TAcao::Exporta: {
        // Qt Core only: no display, no window.
        int argcNucleo = 1;
        QCoreApplication nucleo(argcNucleo, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Cartões"));
        return TTrocaLinhaComando(stdout, stderr).Executa(opcoes);
    }
    case TOpcoesLinhaComando::TAcao::Executa:
        break;
    }

    // Only Qt's own options reach QApplication: a file named "-reverse"
    // after "--" must not turn the window round.
    std::vector<QByteArray> argumentosQt;
    for (const QString &argumento : opcoes.argumentosQt)
        argumentosQt.push_back(argumento.toLocal8Bit());
    std::vector<char *> argvQt;
    for (QByteArray &argumento : argumentosQt)
        argvQt.push_back(argumento.data());
    argvQt.push_back(nullptr);
    int argcQt = int(argumentosQt.size());
    QApplication aplicacao(argcQt, argvQt.data());
    // The boxes and file dialogs of the real program; tests install theirs.
    TDialogos::Define(std::make_unique<TDialogosQt>());
    PreparaAplicacao(aplicacao);
    TSessaoCartoes sessao;
    TJanelaAlbum janela(sessao);
    // After the about box, which the window shows while it is made: the
    // printer (CUPS) and the settings cost start-up time, and nothing can
    // print before the box is closed.
    LigaAvisosDoSpooler();
    RestauraImpressora();
    GuardaSaidaComImpressao(janela);
    janela.show();
    if (!opcoes.arquivo.isEmpty())
        janela.AbreArquivo(opcoes.arquivo);
    return aplicacao.exec();
}
