// Linked into a copy of the program: raises SIGTERM while the main window is being built, from an
// event handled by that construction's own processEvents, and lets that loop take the signal in
// before the window exists.
#include "device_tools/appstartup.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>

namespace {

bool mainWindowBeingBuilt()
{
    if (AppStartup::mainWindow())
        return false;
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget *widget : widgets) {
        if (widget->objectName() == QLatin1String("MainWindow"))
            return true;
    }
    return false;
}

void stopWhileTheWindowIsBuilt()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (AppStartup::mainWindow()) {
            timer->stop();
            return;
        }
        if (!mainWindowBeingBuilt())
            return;
        timer->stop();
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
        std::fprintf(stderr, "test: SIGTERM handled while the main window was being built, at %lld ms\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(stopWhileTheWindowIsBuilt)
