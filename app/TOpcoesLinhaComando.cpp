// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TOpcoesLinhaComando.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {
// Options QGuiApplication and QApplication take themselves: they reach
// QApplication untouched and are not refused here.
const QStringList OpcoesQtComValor = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
};
// Qt options that take no value; they are passed on only when set.
const QStringList OpcoesQtSemValor = {QStringLiteral("reverse"), QStringLiteral("widgetcount")};

// The option as the user typed it ("-x" or "--x"), for the message.
QString ComoDigitada(const QString &nome, const QStringList &argumentos)
{
    // Looks only up to "--", after which every argument is a file name.
    for (const QString &argumento : argumentos) {
        if (argumento == QStringLiteral("--"))
            break;
        // Drops "=value" and any number of leading dashes, so "-reverse", "--reverse" and
        // "--reverse=1" all match "reverse"; the returned text keeps the dashes as typed, e.g.
        // "-xyz=1" gives "-xyz".
        QString semTracos = argumento.section(u'=', 0, 0);
        while (semTracos.startsWith(u'-'))
            semTracos.remove(0, 1);
        if (argumento.startsWith(u'-') && semTracos == nome)
            return argumento.section(u'=', 0, 0);
    }
    // Used when no argument before "--" matches the name.
    return QStringLiteral("--") + nome;
}
} // namespace

namespace {
// The options of the window-free commands.
struct TOpcoesTroca
{
    // Plain flags, except separador, which takes a value.
    QCommandLineOption importar{QStringLiteral("importar")};
    QCommandLineOption exportar{QStringLiteral("exportar")};
    QCommandLineOption separador{QStringLiteral("separador"), QString(), QStringLiteral("separador")};
    QCommandLineOption incluirExcluidos{QStringLiteral("incluir-excluidos")};
    QCommandLineOption incluirDuplicatas{QStringLiteral("incluir-duplicatas")};
};

// The import or export asked for; an empty text when it may run, or why not.
QString LeTroca(const QCommandLineParser &leitor, const TOpcoesTroca &troca, const QStringList &arquivos,
                TOpcoesLinhaComando &opcoes)
{
    // Both flags together are refused below; with only --exportar, importa is false and the export
    // checks run.
    const bool importa = leitor.isSet(troca.importar);
    const QString comando = importa ? QStringLiteral("--importar") : QStringLiteral("--exportar");
    if (importa && leitor.isSet(troca.exportar))
        return QStringLiteral("--importar e --exportar não podem ser dados juntos");
    // The options that belong to export are refused alongside --importar.
    for (const QCommandLineOption *so : {&troca.separador, &troca.incluirExcluidos})
        if (importa && leitor.isSet(*so))
            return QStringLiteral("--%1 só vale com --exportar").arg(so->names().constFirst());
    if (!importa && leitor.isSet(troca.incluirDuplicatas))
        return QStringLiteral("--incluir-duplicatas só vale com --importar");
    // Exactly two positional arguments; their meaning depends on the command.
    if (arquivos.size() != 2)
        return QStringLiteral("%1 pede dois arquivos (%2), e foram dados %3")
            .arg(comando, importa ? QStringLiteral("ORIGEM e ARQUIVO.TXT") : QStringLiteral("ARQUIVO.TXT e DESTINO"))
            .arg(arquivos.size());
    if (arquivos.contains(QString()))
        return QStringLiteral("o nome de um arquivo está vazio");
    // Import takes ORIGEM ARQUIVO.TXT and export ARQUIVO.TXT DESTINO, so the card file is second
    // or first: "--importar a.vcf b.TXT" gives arquivo "b.TXT" and troca "a.vcf".
    opcoes.arquivo = arquivos.at(importa ? 1 : 0);
    opcoes.troca = arquivos.at(importa ? 0 : 1);
    if (importa) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::Importa;
        opcoes.incluiDuplicatas = leitor.isSet(troca.incluirDuplicatas);
        return {};
    }
    opcoes.acao = TOpcoesLinhaComando::TAcao::Exporta;
    opcoes.incluiExcluidos = leitor.isSet(troca.incluirExcluidos);
    // Taken from the last path segment, so a dot in a folder name is ignored: "x.csv/saida" gives
    // "saida" and is refused, "Lista.CSV" gives "csv".
    const QString extensao = opcoes.troca.section(u'/', -1).section(u'.', -1).toLower();
    const bool csv = extensao == QStringLiteral("csv");
    if (!csv && extensao != QStringLiteral("vcf"))
        return QStringLiteral("o destino deve terminar em .vcf (vCard) ou .csv: %1").arg(opcoes.troca);
    // Only ";" and "," are accepted, and only for a .csv destination; the single character is kept
    // as a char.
    if (leitor.isSet(troca.separador)) {
        const QString separador = leitor.value(troca.separador);
        if (!csv)
            return QStringLiteral("--separador só vale para um destino .csv");
        if (separador != QStringLiteral(";") && separador != QStringLiteral(","))
            return QStringLiteral("separador inválido: \"%1\" (use \";\" ou \",\")").arg(separador);
        opcoes.separador = separador.at(0).toLatin1();
    }
    return {};
}
} // namespace

TOpcoesLinhaComando LeLinhaComando(const QStringList &argumentos)
{
    QCommandLineParser leitor;
    // "-platform xcb" is one option, as Qt's own parsing reads it.
    leitor.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each option has a short and a long name.
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption versao({QStringLiteral("v"), QStringLiteral("version")}, QString());
    leitor.addOption(ajuda);
    leitor.addOption(versao);
    const TOpcoesTroca troca;
    for (const QCommandLineOption *opcao :
         {&troca.importar, &troca.exportar, &troca.separador, &troca.incluirExcluidos, &troca.incluirDuplicatas})
        leitor.addOption(*opcao);
    // Qt's own options are registered, hidden from help, so the parser accepts them instead of
    // calling them unknown; they are rebuilt for QApplication further down.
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
    // Marks the result refused and returns a copy, so each early return carries its error text.
    const auto recusa = [&opcoes](const QString &erro) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::Recusa;
        opcoes.erro = erro;
        return opcoes;
    };
    // An unknown option is reported as the user spelled it; any other parse error uses the
    // parser's own text, e.g. --separador given no value.
    if (!leitor.parse(argumentos)) {
        const QStringList desconhecidas = leitor.unknownOptionNames();
        if (!desconhecidas.isEmpty())
            return recusa(
                QStringLiteral("opção desconhecida: %1").arg(ComoDigitada(desconhecidas.constFirst(), argumentos)));
        return recusa(leitor.errorText());
    }
    // Help is checked before version and before any file, so it wins over every other option.
    if (leitor.isSet(ajuda)) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::MostraAjuda;
        return opcoes;
    }
    if (leitor.isSet(versao)) {
        opcoes.acao = TOpcoesLinhaComando::TAcao::MostraVersao;
        return opcoes;
    }
    const QStringList arquivos = leitor.positionalArguments();
    // Either command flag sends all further checks to LeTroca.
    if (leitor.isSet(troca.importar) || leitor.isSet(troca.exportar)) {
        const QString erro = LeTroca(leitor, troca, arquivos, opcoes);
        return erro.isEmpty() ? opcoes : recusa(erro);
    }
    // Without a command these options have nothing to act on and are refused.
    for (const QCommandLineOption *so : {&troca.separador, &troca.incluirExcluidos, &troca.incluirDuplicatas})
        if (leitor.isSet(*so))
            return recusa(QStringLiteral("--%1 só vale com --importar ou --exportar").arg(so->names().constFirst()));
    // Starting the window takes no file or exactly one.
    if (arquivos.size() > 1)
        return recusa(QStringLiteral("só um arquivo de cartões pode ser dado, e foram dados %1").arg(arquivos.size()));
    if (arquivos.size() == 1) {
        if (arquivos.constFirst().isEmpty())
            return recusa(QStringLiteral("o nome do arquivo de cartões está vazio"));
        opcoes.arquivo = arquivos.constFirst();
    }
    // The program name comes first ("cartoes" when the list is empty), then only the Qt options
    // that were recognised, rebuilt with one dash; each value repeats the flag, so
    // "--style=fusion" becomes "-style" "fusion".
    opcoes.argumentosQt << argumentos.value(0, QStringLiteral("cartoes"));
    for (const QString &nome : OpcoesQtComValor)
        for (const QString &valor : leitor.values(nome))
            opcoes.argumentosQt << u'-' + nome << valor;
    for (const QString &nome : OpcoesQtSemValor)
        if (leitor.isSet(nome))
            opcoes.argumentosQt << u'-' + nome;
    return opcoes;
}

// Written out rather than taken from QCommandLineParser::helpText(): Qt's
// headings are English unless a translator is loaded, and loading one needs
// an application object that --help must not create.
QString TextoAjuda()
{
    // The exit statuses listed here are SaidaFalha and SaidaArgumentoInvalido.
    return QStringLiteral("Uso: cartoes [opções] [arquivo]\n"
                          "     cartoes --importar [--incluir-duplicatas] ORIGEM ARQUIVO.TXT\n"
                          "     cartoes --exportar [--separador ;|,] [--incluir-excluidos] ARQUIVO.TXT DESTINO\n"
                          "Cadastro de cartões de visita.\n"
                          "\n"
                          "Opções:\n"
                          "  -h, --help     Mostra esta ajuda e sai.\n"
                          "  -v, --version  Mostra a versão e sai.\n"
                          "\n"
                          "Argumentos:\n"
                          "  arquivo        Arquivo de cartões a abrir depois da caixa Sobre.\n"
                          "                 Deve existir: um arquivo que não existe não é criado.\n"
                          "\n"
                          "Importar e exportar sem janela (nem tela):\n"
                          "  --importar ORIGEM ARQUIVO.TXT\n"
                          "                 Acrescenta ao arquivo de cartões ARQUIVO.TXT (criado se não\n"
                          "                 existe) os contatos do arquivo vCard ou CSV ORIGEM, como o\n"
                          "                 comando Importar: tudo ou nada, e sem as prováveis duplicatas\n"
                          "                 (mesmo nome e telefone). O resumo sai na saída padrão.\n"
                          "  --incluir-duplicatas\n"
                          "                 Importa também as prováveis duplicatas.\n"
                          "  --exportar ARQUIVO.TXT DESTINO\n"
                          "                 Grava os cartões de ARQUIVO.TXT em DESTINO, vCard 4.0 se ele\n"
                          "                 termina em .vcf, CSV se termina em .csv, como o comando\n"
                          "                 Exportar: um DESTINO que existe é substituído por inteiro.\n"
                          "  --separador ;|,\n"
                          "                 O separador das colunas do CSV (padrão: ;).\n"
                          "  --incluir-excluidos\n"
                          "                 Exporta também os cartões marcados como excluídos.\n"
                          "\n"
                          "Status de saída: 0 se deu certo, 1 se a importação ou a exportação falhou\n"
                          "(a mensagem sai na saída de erros e nenhum arquivo é mudado), 2 se os\n"
                          "argumentos são inválidos.\n");
}

QString TextoVersao()
{
    // CARTOES_VERSAO has to be a string literal for QStringLiteral to take it.
    return QStringLiteral("Cartões %1\n").arg(QStringLiteral(CARTOES_VERSAO));
}
