// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

// A write-only device over a file descriptor that it does not own. Each
// write goes whole to the file or fails with the system's reason: a write
// cut short by a full disk is retried, so the disk full is what is
// reported, with the file's name. Failures injected into the record file
// (TArquivoRegistros::Passo::Escreve) reach it too.
class TSaidaDescritor : public QIODevice
{
public:
    // `nome` is the file the user knows (not the work file's name).
    TSaidaDescritor(int fd, QString caminho, QString nome);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dados, qint64 tamanho) override;

private:
    int m_fd;
    QString m_caminho;
    QString m_nome;
};
