#include "app/TOpcoesLinhaComando.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {
// Options QGuiApplication and QApplication take themselves: they reach
// QApplication untouched and are not refused here.
const QStringList OpcoesQtComValor = {
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),   QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("session"),        QStringLiteral("display"),
    QStringLiteral("geometry"), QStringLiteral("style"),              QStringLiteral("stylesheet"),
};
const QStringList OpcoesQtSemValor = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};

// The option as the user typed it ("-x" or "--x"), for the message.
QString ComoDigitada(const QString &nome, const QStringList &argumentos)
{
    for (const QString &argumento : argumentos) {
        if (argumento == QStringLiteral("--"))
            break;
        QString semTracos = argumento.section(u'=', 0, 0);
        while (semTracos.startsWith(u'-'))
            semTracos.remove(0, 1);
        if (argumento.startsWith(u'-') && semTracos == nome)
            return argumento.section(u'=', 0, 0);
    }
    return QStringLiteral("--") + nome;
}
} // namespace

TOpcoesLinhaComando LeLinhaComando(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    // "-platform xcb" is one option, as Qt's own parsing reads it.
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")}, QString());
    leitor.addOption(ajuda);
    leitor.addOption(versao);
    for (const QString &nome : OpcoesQtComValor) {
        QCommandLineOption opcao(nome, QString(), QStringLiteral("valor"));
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        leitor.addOption(opcao);
    }
    for (const QString &nome : OpcoesQtSemValor) {
        QCommandLineOption opcao(nome);
        opcao.setFlags(QCommandLineOption::HiddenFromHelp);
        leitor.addOption(opcao);
    }

    TOpcoesLinhaComando opcoes;
    const auto recusa = [&opcoes](const QString &erro) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::Recusa;
        opcoes.erro = erro;
        return opcoes;
    };
    if (!leitor.parse(argumentos)) {
        const QStringList desconhecidas = leitor.unknownOptionNames();
        if (!desconhecidas.isEmpty())
            return recusa(QStringLiteral("opção desconhecida: %1").arg(ComoDigitada(desconhecidas.constFirst(), argumentos)));
        return recusa(leitor.errorText());
    }
    if (leitor.isSet(ajuda)) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::MostraAjuda;
        return opcoes;
    }
    if (leitor.isSet(versao)) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::MostraVersao;
        return opcoes;
    }
    const QStringList arquivos = leitor.positionalArguments();
    if (arquivos.size() > 1)
        return recusa(QStringLiteral("só um arquivo de cartões pode ser dado, e foram dados %1").arg(arquivos.size()));
    if (arquivos.size() == 1) {
        if (arquivos.constFirst().isEmpty())
            return recusa(QStringLiteral("o nome do arquivo de cartões está vazio"));
        opcoes.arquivo = arquivos.constFirst();
    }
    return opcoes;
}

// Written out rather than taken from QCommandLineParser::helpText(): Qt's
// headings are English unless a translator is loaded, and loading one needs
// an application object that --help must not create.
QString TextoAjuda()
{
    return QStringLiteral(
        "Uso: cartoes [opções] [arquivo]\n"
        "Cadastro de cartões de visita.\n"
        "\n"
        "Opções:\n"
        "  -h, --help     Mostra esta ajuda e sai.\n"
        "  -v, --version  Mostra a versão e sai.\n"
        "\n"
        "Argumentos:\n"
        "  arquivo        Arquivo de cartões a abrir depois da caixa Sobre.\n"
        "                 Deve existir: um arquivo que não existe não é criado.\n");
}

QString TextoVersao()
{
    return QStringLiteral("Cartões %1\n").arg(QStringLiteral(CARTOES_VERSAO));
}
