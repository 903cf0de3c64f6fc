#include "app/Inicio.h"

#include "app/TSistema.h"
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
    auto *tradutor = new QTranslator(&aplicacao);
    if (tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta))
        QApplication::installTranslator(tradutor);
    QApplication::setWindowIcon(TSistema::IconeAplicacao());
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
