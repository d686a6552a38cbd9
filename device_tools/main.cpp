#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/stopsignals.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame;
    // A stop signal (terminal, session manager) ends the program as the close button does. It is
    // caught from before start-up, whose discovery and logins run while the window is built; the
    // loop handles it once running, when the window exists.
    const StopSignals stopSignals([&frame] {
        if (frame)
            frame->close();
        else
            QCoreApplication::quit();
    });
    frame.reset(AppStartup::start());
    // The main window's close runs the shut-down and leaves the loop with 0.
    const int status = app.exec();
    DeviceToolsApp::Shutdown();
    AppSettings::FinishCredentialWrites();
    return status;
}
