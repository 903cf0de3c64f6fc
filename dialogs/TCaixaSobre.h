#pragma once

#include <QDialog>
#include <QFrame>

class QLabel;
class QPushButton;

// The about box: product, version, the making of it, and what the machine
// reports. TTextosSobre::Execute builds, fills and shows it.
class TCaixaSobre : public QDialog
{
    Q_OBJECT

public:
    explicit TCaixaSobre(QWidget *pai = nullptr);
    ~TCaixaSobre() override;

    // Puts a value into one of the box's labels, which sizes itself to it;
    // a text too wide for the frame is shortened, the whole of it kept in
    // the label's tool tip and accessible name.
    void MostraTexto(QLabel *rotulo, const QString &texto);

    void BitBtn1Click();

    QLabel *ProgramIcon = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QFrame *Bevel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *OSName = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *OSVersion = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *CPUName = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Memory = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *DiskFree = nullptr;
    QLabel *Comments1 = nullptr;
    QLabel *Comments2 = nullptr;
    QLabel *DiskFree1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QFrame *Bevel3 = nullptr;

private:
    QLabel *CriaRotulo(const char *nome, const QString &texto, const QColor &cor, int x, int y);
    QLabel *CriaRotuloFixo(const char *nome, const QString &texto, int y);
    QFrame *CriaBevel(const char *nome, QFrame::Shape forma, const QRect &area);
};

extern TCaixaSobre *AboutBox;
