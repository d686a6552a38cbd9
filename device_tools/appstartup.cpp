#include "device_tools/appstartup.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/languageresources.h"
#include "device_tools/mainwindow.h"
#include "device_tools/myfilter.h"
#include "device_tools/skin/customskinnote.h"
#include "device_tools/skin/formuiskin.h"
#include "device_tools/skin/skinloader.h"
#include "device_tools/titlebar.h"
#include "device_tools/uihelper.h"
#include "device_tools/videoconfig.h"
#include "device_tools/widgets/appsizes.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

QPointer<MainWindow> g_mainWindow;

void setTitleBarServices()
{
    TitleBarServices services;
    services.languageCode = [] { return AppSettings::Language; };
    services.storeLanguage = [](int code) {
        AppSettings::Language = code;
        AppSettings::Save();
    };
    services.anyUpgrading = [] { return DeviceToolsApp::AnyUpgrading(); };
    services.switchLanguage = [](int code) { DeviceToolsApp::SetLanguage(code); };
    services.createSkinEditor = []() -> QWidget * { return new FormUiSkin; };
    services.applyStoredSkin = [] { SkinLoader::apply(AppSettings::SkinType); };
    TitleBar::setServices(services);
}

} // namespace

void AppStartup::beforeApplication()
{
    UiHelper::initAttributes(true);
}

FramelessWindow *AppStartup::start()
{
#ifdef Q_OS_WIN
    // Window messages exist only on Windows.
    QCoreApplication::instance()->installNativeEventFilter(new MyFilter);
#endif
    UiHelper::initApplication(false, true, 13);
    VideoConfig::RegisterMetaType();
    AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    AppSettings::Load();
    AppSizes::adjustForScreen();

    LanguageResources::init();
    DeviceToolsApp::Init();
    // A custom sheet stays noted until the main window has been painted with it.
    CustomSkinNote::setAsideIfNoted();
    std::unique_ptr<CustomSkinNote> skinNote;
    if (AppSettings::SkinType == SkinLoader::Custom)
        skinNote = std::make_unique<CustomSkinNote>(CustomSkinNote::AtStart);
    SkinLoader::apply(AppSettings::SkinType);
    setTitleBarServices();

    auto *frame = new FramelessWindow;
    auto *window = new MainWindow;
    g_mainWindow = window;
    window->resize(AppSizes::mainWidth, AppSizes::mainHeight);
    frame->setContentWidget(window);
    if (skinNote)
        skinNote.release()->endAfterPaint(frame);
    UiHelper::showWindow(frame);
    return frame;
}

MainWindow *AppStartup::mainWindow()
{
    return g_mainWindow;
}
