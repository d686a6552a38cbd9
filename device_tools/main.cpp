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
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    // A stop signal (terminal, session manager) ends the program as the close button does.
    const StopSignals stopSignals([&frame] { frame->close(); });
    // The main window's close runs the shut-down and leaves the loop with 0.
    const int status = app.exec();
    DeviceToolsApp::Shutdown();
    AppSettings::FinishCredentialWrites();
    return status;
}
