// Linked into a copy of the program: once the main window is shown, says which sheet the start
// applied and stops the program as a stop signal does. With QVX_TEST_SLOW_START set, the skin
// note's clock moves past its bound at every reading, so the start's apply reads as too slow.
#include "device_tools/appstartup.h"
#include "device_tools/customskinnote.h"
#include "device_tools/mainwindow.h"
#include "device_tools/skinloader.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

const char *appliedSheet()
{
    const QString sheet = qApp->styleSheet();
    if (sheet == SkinLoader::readText(SkinLoader::customFilePath()))
        return "custom";
    return sheet == SkinLoader::readText(QStringLiteral(":/qss/default.css")) ? "default" : "another";
}

void reportTheStartedSheet()
{
    if (qEnvironmentVariableIsSet("QVX_TEST_SLOW_START")) {
        CustomSkinNote::setClock([] {
            static qint64 now = 0;
            return now += CustomSkinNote::kSlowStartMs + 1000;
        });
    }
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        const MainWindow *window = AppStartup::mainWindow();
        if (!window || !window->window()->isVisible())
            return;
        timer->stop();
        std::fprintf(stderr, "test: the start applied the %s sheet\n", appliedSheet());
        std::raise(SIGTERM);
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(reportTheStartedSheet)
