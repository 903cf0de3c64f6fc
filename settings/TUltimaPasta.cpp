// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TUltimaPasta.h"

#include <QFileInfo>

// The key is "UltimaPasta/" plus the kind, so each kind of dialog keeps its own folder.
TUltimaPasta::TUltimaPasta(const QString &tipo) : m_item(QStringLiteral("UltimaPasta/") + tipo) {}

TUltimaPasta TUltimaPasta::Cartoes()
{
    return TUltimaPasta(QStringLiteral("cartoes"));
}

QString TUltimaPasta::Pasta() const
{
    const QString pasta = m_item.Le();
    // A folder removed since reads as empty, while the stored value stays until the next
    // LembraArquivo.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return {};
    return pasta;
}

void TUltimaPasta::LembraArquivo(const QString &caminhoArquivo) const
{
    // Only the file's absolute folder is kept.
    m_item.Grava(QFileInfo(caminhoArquivo).absolutePath());
}
