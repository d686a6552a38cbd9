#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/skin/sheetwarningbound.h"
#include "device_tools/stopsignals.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    // A costly style sheet warns of the same fault for every widget it styles.
    const SheetWarningBound warnings;
    std::unique_ptr<FramelessWindow> frame;
    bool stopBeforeLoop = false;
    // A stop signal (terminal, session manager) ends the program as the close button does. It is
    // caught from before start-up, whose discovery and logins run while the window is built; one
    // handled before the window exists is kept, and the window closes once the loop runs.
    const StopSignals stopSignals([&frame, &stopBeforeLoop] {
        if (frame)
            frame->close();
        else
            stopBeforeLoop = true;
    });
    frame.reset(AppStartup::start());
    if (stopBeforeLoop)
        QTimer::singleShot(0, frame.get(), [&frame] { frame->close(); });
    // The main window's close runs the shut-down and leaves the loop with 0.
    const int status = app.exec();
    DeviceToolsApp::Shutdown();
    AppSettings::FinishCredentialWrites();
    // Within the stop's deadline too: the window's threads are waited for as it goes.
    frame.reset();
    return status;
}
