#include "app/Inicio.h"

#include "forms/fCadast.h"
#include "forms/fCartao.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void PreparaAplicacao(QApplication &aplicacao)
{
    QApplication::setApplicationName(QStringLiteral("Cartões"));
    QApplication::setApplicationDisplayName(QString());
    // The interface is Portuguese whatever the user's locale, so Qt's own
    // dialogs and buttons are too.
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &nome : {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qt_pt_BR")}) {
        auto *tradutor = new QTranslator(&aplicacao);
        if (tradutor->load(nome, pasta))
            QApplication::installTranslator(tradutor);
        else
            delete tradutor;
    }
}

int ExecutaCartoes(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    PreparaAplicacao(aplicacao);
    TF_Cartao janela;
    TF_Cadast cadastro(&janela);
    janela.show();
    return aplicacao.exec();
}
