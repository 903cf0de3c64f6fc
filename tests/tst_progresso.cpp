// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TCursor.h"
#include "widgets/TProgresso.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>

namespace {
// The progress dialog now shown, if any.
QProgressDialog *Dialogo()
{
    // Only a visible progress dialog counts; the first one found is returned.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}
} // namespace

class TstProgresso : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Resets the fake cancel and clock hooks after each test, so they do not leak into the
        // next.
        TProgresso::DefineCancelamentoTeste({});
        TProgresso::DefineRelogioTeste({});
    }

    void cursorVoltaMesmoComErro()
    {
        // The exception unwinds the TProgresso; the checks after the catch expect its destructor
        // to have restored the cursor.
        try {
            TProgresso progresso(nullptr, QStringLiteral("Trabalhando..."), false);
            QVERIFY(TCursor::EmAmpulheta());
            throw std::runtime_error("falha");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!TCursor::EmAmpulheta());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The dialog waits for half a second of work; a short run never shows it.
    void dialogoSoDepoisDeMeioSegundo()
    {
        qint64 agora = 10000;
        TProgresso::DefineRelogioTeste([&agora] { return agora; });
        // Its result is dropped here; after the quick run it must read false.
        TProgresso::DialogoMostrado();
        {
            TProgresso rapido(nullptr, QStringLiteral("Rápido"), true);
            // 100 steps of 4 ms each add up to 400 ms, under half a second.
            for (int i = 0; i < 100; ++i, agora += 4)
                QVERIFY(rapido.Avanca(i, 100));
            QVERIFY(!Dialogo());
        }
        QVERIFY(!TProgresso::DialogoMostrado());

        TProgresso lento(nullptr, QStringLiteral("Lento"), true);
        agora += 60;
        lento.Avanca(0, 10);
        // 60 + 439 = 499 ms since start: still no dialog.
        agora += 439;
        lento.Avanca(1, 10);
        QVERIFY(!Dialogo());
        // Now 549 ms: the dialog shows, at 2 of 10 on a scale where 10 of 10 is 1000, so 200.
        agora += 50;
        lento.Avanca(2, 10);
        QVERIFY(TProgresso::DialogoMostrado());
        QVERIFY(Dialogo());
        QCOMPARE(Dialogo()->value(), 200);
    }

    // Between two rounds of events less than 50 ms apart the dialog is not
    // touched: a call per card costs nothing but the clock.
    void eventosNoMaximoACada50ms()
    {
        qint64 agora = 0;
        TProgresso::DefineRelogioTeste([&agora] { return agora; });
        TProgresso progresso(nullptr, QStringLiteral("Trabalhando..."), true);
        // Exactly 500 ms is enough to show the dialog; 1 of 10 reads 100.
        agora = 500;
        progresso.Avanca(1, 10);
        QVERIFY(Dialogo());
        QCOMPARE(Dialogo()->value(), 100);
        // Only 49 ms after the last update: the dialog keeps 100.
        agora = 549;
        progresso.Avanca(5, 10);
        QCOMPARE(Dialogo()->value(), 100);
        // 50 ms after: it is updated to 6 of 10, 600.
        agora = 550;
        progresso.Avanca(6, 10);
        QCOMPARE(Dialogo()->value(), 600);
    }

    void cancelamentoSoQuandoPermitido()
    {
        // The fake cancel hook reports a cancel once the work done reaches 5.
        TProgresso::DefineCancelamentoTeste([](qint64 feito) { return feito >= 5; });
        TProgresso cancelavel(nullptr, QStringLiteral("Cancelável"), true);
        auto relato = cancelavel.Relato();
        // The report returns true to go on and false once cancelled.
        QVERIFY(relato(4, 10));
        QVERIFY(!relato(5, 10));
        QVERIFY(cancelavel.Cancelado());

        // Made not cancellable, so the hook, still installed, is not asked, and 9 of 10 goes on.
        TProgresso naoCancelavel(nullptr, QStringLiteral("Até o fim"), false);
        QVERIFY(naoCancelavel.Avanca(9, 10));
    }
};

QTEST_MAIN(TstProgresso)
#include "tst_progresso.moc"
