// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/TEspera.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Watches one file for changes made by any program. A burst of changes (a
// rewrite is many writes, a replacement a rename) gives one Mudou, after
// the file has been quiet for the delay. A file replaced by another, or
// removed and made again, goes on being watched under its name.
//
// While `ocupado` says so, Mudou waits: a change is announced only between
// commands.
class TVigiaArquivo : public QObject
{
    Q_OBJECT

public:
    static constexpr int EsperaPadrao = 300;

    explicit TVigiaArquivo(std::function<bool()> ocupado = {}, QObject *pai = nullptr);

    // Starts watching `caminho`; an empty path stops.
    void Vigia(const QString &caminho);
    void Para() { Vigia(QString()); }
    const QString &Caminho() const { return m_caminho; }
    // Puts in the quiet delay; a timer of EsperaPadrao ms until then.
    void DefineEspera(std::unique_ptr<TEspera> espera);
    // Whether a path is watched: the file, or its folder for its return.
    bool Vigiando() const
    {
        return m_observador && (!m_observador->files().isEmpty() || !m_observador->directories().isEmpty());
    }

signals:
    void Mudou();

private:
    void Notificado();
    void PastaNotificada();
    void Rearma();
    void Dispara();
    QFileSystemWatcher &Observador();

    std::function<bool()> m_ocupado;
    std::unique_ptr<QFileSystemWatcher> m_observador; // from the first file watched
    std::unique_ptr<TEspera> m_espera;
    QString m_caminho;
};
