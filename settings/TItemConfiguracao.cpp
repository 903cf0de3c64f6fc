// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TItemConfiguracao.h"

#include "storage/TipoArquivo.h"

#include <QFile>
#include <QStandardPaths>
#include <QVariant>
#include <atomic>
#include <cstdio>
#include <sys/stat.h>

namespace {
// The kind of node at the settings file's path, when it is neither a
// regular file nor a folder (which QSettings refuses by itself); 0 else.
mode_t TipoEstranho(const QString &caminho)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return 0;
    return st.st_mode;
}
} // namespace

std::unique_ptr<QSettings> AbreConfiguracao()
{
    // Named here rather than after the application, whose name carries an
    // accent: the file keeps a plain name, the same in every program that
    // links this library (tests included).
    const QString nome = QStringLiteral("cartoes");
    const QString caminho = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                            + QStringLiteral("/cartoes/cartoes.conf");
    // Judged before QSettings reads it: reading a FIFO waits for a writer
    // for ever, and a device may never end.
    if (const mode_t tipo = TipoEstranho(caminho)) {
        static std::atomic<bool> avisado = false;
        if (!avisado.exchange(true))
            std::fprintf(stderr, "cartoes: o arquivo de configurações %s é %s; valem as configurações padrão\n",
                         QFile::encodeName(caminho).constData(), TipoDeArquivo(tipo).toLocal8Bit().constData());
        // A name under that node, which no call can open: reads find
        // nothing and writes fail, so the node itself is never touched.
        return std::make_unique<QSettings>(caminho + QStringLiteral("/indisponivel"), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::UserScope, nome, nome);
}

template<class T>
TItemConfiguracao<T>::TItemConfiguracao(QString chave) : m_chave(std::move(chave))
{}

template<class T>
T TItemConfiguracao<T>::Le(const T &padrao) const
{
    QVariant valor = AbreConfiguracao()->value(m_chave);
    if (!valor.isValid())
        return padrao;
    if (valor.metaType() == QMetaType::fromType<T>())
        return valor.value<T>();
    if (!valor.convert(QMetaType::fromType<T>()))
        return padrao;
    return valor.value<T>();
}

template<class T>
void TItemConfiguracao<T>::Grava(const T &valor) const
{
    const auto configuracao = AbreConfiguracao();
    if (configuracao->value(m_chave) != QVariant::fromValue(valor))
        configuracao->setValue(m_chave, valor);
}

template class TItemConfiguracao<QString>;
template class TItemConfiguracao<QSize>;
