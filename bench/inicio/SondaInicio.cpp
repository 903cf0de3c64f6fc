// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a Qt program by bench/run_inicio.sh: ends the
// process as soon as its first window is on the screen, so the time from
// exec to exit is the time to the first window shown. It needs no change
// in the program measured, and times every program the same way.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>
#include <cstdlib>

namespace {
class TSondaInicio : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Expose && objeto->isWindowType()) {
            // After this event is handled: the window has then been painted.
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

void InstalaSonda()
{
    QCoreApplication::instance()->installEventFilter(new TSondaInicio(QCoreApplication::instance()));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstalaSonda)
