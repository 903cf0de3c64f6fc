#include "widgets/TCursor.h"
#include "widgets/TProgresso.h"

#include <QApplication>
#include <QTest>
#include <QThread>

class TstProgresso : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TProgresso::DefineCancelamentoTeste({}); }

    void cursorVoltaMesmoComErro()
    {
        try {
            TProgresso progresso(nullptr, QStringLiteral("Trabalhando..."), false);
            QVERIFY(TCursor::EmAmpulheta());
            throw std::runtime_error("falha");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!TCursor::EmAmpulheta());
        QVERIFY(!QApplication::overrideCursor());
    }

    void dialogoSoDepoisDeMeioSegundo()
    {
        TProgresso::DialogoMostrado();
        {
            TProgresso rapido(nullptr, QStringLiteral("Rápido"), true);
            for (int i = 0; i < 1000; ++i)
                QVERIFY(rapido.Avanca(i, 1000));
        }
        QVERIFY(!TProgresso::DialogoMostrado());
        {
            TProgresso lento(nullptr, QStringLiteral("Lento"), true);
            for (int i = 0; i < 12; ++i) {
                QThread::msleep(60);
                lento.Avanca(i, 12);
            }
        }
        QVERIFY(TProgresso::DialogoMostrado());
    }

    void cancelamentoSoQuandoPermitido()
    {
        TProgresso::DefineCancelamentoTeste([](qint64 feito) { return feito >= 5; });
        TProgresso cancelavel(nullptr, QStringLiteral("Cancelável"), true);
        auto relato = cancelavel.Relato();
        QVERIFY(relato(4, 10));
        QVERIFY(!relato(5, 10));
        QVERIFY(cancelavel.Cancelado());

        TProgresso naoCancelavel(nullptr, QStringLiteral("Até o fim"), false);
        QVERIFY(naoCancelavel.Avanca(9, 10));
    }
};

QTEST_MAIN(TstProgresso)
#include "tst_progresso.moc"
