// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TItemConfiguracao.h"

#include <QVariant>

std::unique_ptr<QSettings> AbreConfiguracao()
{
    // Named here rather than after the application, whose name carries an
    // accent: the file keeps a plain name, the same in every program that
    // links this library (tests included).
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("cartoes"), QStringLiteral("cartoes"));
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
