// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/TSistema.h"

#include <QDialog>
#include <QFrame>
#include <QString>

class QLabel;

// The about box: product, version, the making of it, and what the machine
// reports, given as values: the box reads nothing.
class TCaixaSobre : public QDialog
{
    Q_OBJECT

public:
    // What the box says about the product; the machine speaks for itself.
    struct TTextos
    {
        QString Produto;
        QString Versao;
        QString Copyright;
        QString Comentario1;
        QString Comentario2;
    };

    TCaixaSobre(const TTextos &textos, const TSistema::TMaquina &maquina, QWidget *pai = nullptr);

    // Builds the box, shows it modally through the dialog seam and frees it.
    static void Mostra(const TTextos &textos, const TSistema::TMaquina &maquina);

private:
    QLabel *CriaRotulo(const char *nome, const QString &texto, const QColor &cor, int x, int y);
    QLabel *CriaRotuloFixo(const char *nome, const QString &texto, int y);
    QFrame *CriaMoldura(const char *nome, QFrame::Shape forma, const QRect &area);
    // Puts a value into one of the box's labels, which sizes itself to it;
    // a text too wide for the frame is shortened, the whole of it kept in
    // the label's tool tip and accessible name.
    void MostraTexto(QLabel *rotulo, const QString &texto);
};
