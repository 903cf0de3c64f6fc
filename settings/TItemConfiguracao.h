// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QSize>
#include <QString>
#include <memory>

// The user's settings file, cartoes/cartoes.conf under $XDG_CONFIG_HOME
// (~/.config when unset). A missing, unreadable or damaged file reads as
// the defaults and is never an error; what cannot be written is lost quietly.
// A FIFO or device in its place is never opened: the defaults hold, and
// stderr says so once.
std::unique_ptr<QSettings> AbreConfiguracao();

// One setting: its key given once, its default at each read. A stored value
// that does not convert to T reads as the default.
template<class T>
class TItemConfiguracao
{
public:
    explicit TItemConfiguracao(QString chave);

    T Le(const T &padrao = T()) const;
    void Grava(const T &valor) const;

private:
    QString m_chave;
};

extern template class TItemConfiguracao<QString>;
extern template class TItemConfiguracao<QSize>;
