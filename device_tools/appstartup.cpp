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
#include "device_tools/skin/skinwindowguard.h"
#include "device_tools/titlebar.h"
#include "device_tools/uihelper.h"
#include "device_tools/videoconfig.h"
#include "device_tools/widgets/appsizes.h"
#include "device_tools/writelog.h"

#include <QCoreApplication>
#include <QLayout>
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
    services.applyStoredSkin = [] { SkinWindowGuard::applyStored(g_mainWindow); };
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
    const bool custom = AppSettings::SkinType == SkinLoader::Custom;
    // A custom sheet comes after the window is built under Default's, so that each widget's own
    // sizes are known before the sheet holds them and come back if it is set aside; what the
    // pages colour themselves takes the colours of a sheet that will be taken from the start.
    SkinLoader::apply(custom ? int(SkinLoader::Default) : AppSettings::SkinType);
    if (custom) {
        const QString sheet = SkinLoader::readText(SkinLoader::customFilePath());
        skinNote = std::make_unique<CustomSkinNote>(CustomSkinNote::AtStart, sheet);
        if (SkinLoader::refusalOf(sheet).isEmpty())
            SkinLoader::readColors(sheet);
    }
    setTitleBarServices();

    auto *frame = new FramelessWindow;
    auto *window = new MainWindow;
    g_mainWindow = window;
    window->resize(AppSizes::mainWidth, AppSizes::mainHeight);
    frame->setContentWidget(window);
    if (custom) {
        const QString refusal = SkinLoader::apply(SkinLoader::Custom);
        if (!refusal.isEmpty())
            WriteLog(__FILE__, __func__, __LINE__, 1, "Custom skin set aside: %s", qPrintable(refusal));
    }
    // The window built at the custom sheet is judged before it is shown.
    if (SkinLoader::customApplied() && !SkinWindowGuard::fits(frame)) {
        SkinWindowGuard::setAside();
        if (QLayout *layout = frame->layout())
            layout->activate();
        window->resize(AppSizes::mainWidth, AppSizes::mainHeight);
        frame->resize(window->width() + 2, window->height() + frame->titleBar()->height() + 2);
    }
    SkinWindowGuard::install();
    if (skinNote)
        skinNote.release()->endAfterPaint(frame);
    UiHelper::showWindow(frame);
    return frame;
}

MainWindow *AppStartup::mainWindow()
{
    return g_mainWindow;
}
