// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/TVigiaArquivo.h"

#include "session/TEsperaTemporizada.h"

#include <QFileInfo>

TVigiaArquivo::TVigiaArquivo(std::function<bool()> ocupado, QObject *pai) : QObject(pai), m_ocupado(std::move(ocupado))
{
    DefineEspera(std::make_unique<TEsperaTemporizada>(EsperaPadrao));
}

void TVigiaArquivo::DefineEspera(std::unique_ptr<TEspera> espera)
{
    m_espera = std::move(espera);
    m_espera->AoTerminar([this] { Dispara(); });
}

QFileSystemWatcher &TVigiaArquivo::Observador()
{
    // Made with the first file watched: a program that has opened no file
    // yet, as at start-up, keeps no watch with the system.
    if (!m_observador) {
        m_observador = std::make_unique<QFileSystemWatcher>();
        connect(m_observador.get(), &QFileSystemWatcher::fileChanged, this, &TVigiaArquivo::Notificado);
        connect(m_observador.get(), &QFileSystemWatcher::directoryChanged, this, &TVigiaArquivo::PastaNotificada);
    }
    return *m_observador;
}

void TVigiaArquivo::Vigia(const QString &caminho)
{
    m_espera->Desarma();
    if (m_observador && !m_observador->files().isEmpty())
        m_observador->removePaths(m_observador->files());
    if (m_observador && !m_observador->directories().isEmpty())
        m_observador->removePaths(m_observador->directories());
    m_caminho = caminho;
    if (m_caminho.isEmpty())
        return;
    // The folder tells when the file comes back after a removal or a rename.
    Observador().addPath(QFileInfo(m_caminho).absolutePath());
    Rearma();
}

void TVigiaArquivo::Rearma()
{
    // A replaced file is a new one: the watch must follow the name, not the
    // file first seen under it.
    if (Observador().files().contains(m_caminho))
        m_observador->removePath(m_caminho);
    if (QFileInfo::exists(m_caminho))
        m_observador->addPath(m_caminho);
}

void TVigiaArquivo::Notificado()
{
    m_espera->Arma();
}

void TVigiaArquivo::PastaNotificada()
{
    // Other files in the folder are no concern; the file gone or back is.
    const bool vigiado = Observador().files().contains(m_caminho);
    if (vigiado != QFileInfo::exists(m_caminho))
        m_espera->Arma();
}

void TVigiaArquivo::Dispara()
{
    if (m_caminho.isEmpty())
        return;
    if (m_ocupado && m_ocupado()) {
        m_espera->Arma();
        return;
    }
    Rearma();
    emit Mudou();
}
