// Saves <folder>/live-view-grid.png: the live-view window in 2 x 2 with three cameras of the RTSP
// test server (127.0.0.2-4; the third on its MJPEG sub stream) and an empty fourth cell, the first
// cell selected. Run under xvfb-run; loopback only.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/videobox.h"
#include "rtsptestserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void wait_ms(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool HasPicture(FFmpegWidgetContainer *cell)
{
    FFmpegWidget *widget = cell->getVideoWiget();
    return widget->getThread()->IsMjpegFormat() ? !widget->getImage().isNull()
                                                : !widget->presentedPicture().isNull();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QTemporaryDir publicDir;
    qputenv("PUBLIC", publicDir.path().toUtf8());
    AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    DeviceToolsApp::Init();
    DeviceToolsApp::SetAccount(QStringLiteral("admin"), QStringLiteral("shot"));
    AppSettings::IsOpenAudio = false;
    AppSettings::IsHWDecode = false;
    std::vector<std::unique_ptr<RtspTestServer>> servers;
    QStringList ips;
    QList<int> ports;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(
            std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.%1").arg(2 + i), "admin", "shot"));
        if (!servers.back()->start()) {
            std::fprintf(stderr, "%s\n", qPrintable(servers.back()->error()));
            return 1;
        }
        ips << servers.back()->ip();
        ports << servers.back()->port();
    }
    auto view = std::make_unique<FormParamVideoView>();
    view->resize(704, 576);
    view->show();
    view->SetDevices(ips, ports, { 2, 2, 3 }, { 1, 1, 1 }, { 1, 1, 1 });
    view->GetVideoBox()->setVideoType("1_4");
    view->GetVideoBox()->show_video(4, 0);
    QApplication::setActiveWindow(view.get());
    view->cells().at(0)->setFocus();
    const QDeadlineTimer deadline(45000);
    auto all = [&] {
        return HasPicture(view->cells()[0]) && HasPicture(view->cells()[1]) && HasPicture(view->cells()[2]);
    };
    while (!all() && !deadline.hasExpired())
        wait_ms(50);
    wait_ms(800);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("live-view-grid.png"));
    const bool saved = all() && view->grab().save(file);
    view.reset();
    servers.clear();
    DeviceToolsApp::Shutdown();
    std::printf("%s %s\n", saved ? "saved" : "failed", qPrintable(file));
    return saved ? 0 : 1;
}
