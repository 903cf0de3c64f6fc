#pragma once

#include <QObject>
#include <QString>

// The about box's texts, kept as properties; Execute builds the box, fills
// it with them and with what the machine reports, shows it modally and
// frees it.
class TTextosSobre : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ProductName MEMBER FProductName)
    Q_PROPERTY(QString Version MEMBER FVersion)
    Q_PROPERTY(QString Copyright MEMBER FCopyright)
    Q_PROPERTY(QString Comments1 MEMBER FComments1)
    Q_PROPERTY(QString Comments2 MEMBER FComments2)

public:
    explicit TTextosSobre(QObject *pai = nullptr);
    void Execute();

    QString FProductName;
    QString FVersion;
    QString FCopyright;
    QString FComments1;
    QString FComments2;
};
