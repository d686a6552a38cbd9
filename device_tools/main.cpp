#include "device_tools/appsettings.h"
#include "device_tools/appstartup.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    AppStartup::beforeApplication();
    QApplication app(argc, argv);
    std::unique_ptr<FramelessWindow> frame(AppStartup::start());
    // The main window's close runs the shut-down and leaves the loop with 0.
    const int status = app.exec();
    DeviceToolsApp::Shutdown();
    AppSettings::FinishCredentialWrites();
    return status;
}
