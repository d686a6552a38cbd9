// Saves <folder>/live-view-grid.png: the live-view window in 2 x 2 with three cameras of the RTSP
// test server (127.0.0.2-4; the third on its MJPEG sub stream) and an empty fourth cell, the first
// cell selected. Run under xvfb-run; loopback only.
// With QVX_SHOT_HOSTS (comma-separated addresses of cameras serving RTSP on port 554, e.g. the
// demo's in its namespaces) and QVX_SHOT_PASSWORD it saves live-view-demo.png of those in 3 x 3.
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

// Keeps the event loop turning while time passes, so queued signals arrive and the window
// repaints. A plain sleep on this thread would hold up both.
void wait_ms(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A cell's picture is in one of two places: the widget's image for an MJPEG stream, the presented
// picture for any other. The thread's format tells which one to ask.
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
    // Set before UserFolder() is asked for the folder that the settings file goes into.
    qputenv("PUBLIC", publicDir.path().toUtf8());
    AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    DeviceToolsApp::Init();
    DeviceToolsApp::SetAccount(QStringLiteral("admin"), QStringLiteral("shot"));
    AppSettings::IsOpenAudio = false;
    AppSettings::IsHWDecode = false;
    std::vector<std::unique_ptr<RtspTestServer>> servers;
    QStringList ips;
    QList<int> ports;
    // Skipping empty parts matters when the variable is unset: splitting an empty text would
    // otherwise give one empty host, and the demo branch would run.
    const QStringList hosts
        = QString::fromLocal8Bit(qgetenv("QVX_SHOT_HOSTS")).split(',', Qt::SkipEmptyParts);
    const bool demo = !hosts.isEmpty();
    if (demo) {
        DeviceToolsApp::SetAccount(QStringLiteral("admin"),
                                   QString::fromLocal8Bit(qgetenv("QVX_SHOT_PASSWORD")));
        for (const QString &host : hosts) {
            ips << host;
            ports << 554;
        }
    }
    for (int i = 0; i < (demo ? 0 : 3); ++i) {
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
    if (demo) {
        QList<int> streams, channelCounts, channels;
        for (int i = 0; i < ips.size(); ++i) {
            streams << (i % 2 ? 3 : 2); // every other camera on its MJPEG sub stream
            channelCounts << 1;
            channels << 1;
        }
        view->SetDevices(ips, ports, streams, channelCounts, channels);
        view->GetVideoBox()->setVideoType("1_9");
        view->GetVideoBox()->show_video(9, 0);
    } else {
        // A stream count of 2 starts a camera on its main stream and 3 on the sub stream, which
        // puts the third cell on MJPEG.
        view->SetDevices(ips, ports, { 2, 2, 3 }, { 1, 1, 1 }, { 1, 1, 1 });
        view->GetVideoBox()->setVideoType("1_4");
        view->GetVideoBox()->show_video(4, 0);
    }
    // A cell gets the focus, and with it the selection, only in the active window.
    QApplication::setActiveWindow(view.get());
    view->cells().at(0)->setFocus();
    const QDeadlineTimer deadline(45000);
    // Counts only the cells that have a camera. The empty fourth cell of the 2 x 2 grid never gets
    // a picture and would keep the wait going to its deadline.
    const int live = demo ? ips.size() : 3;
    auto all = [&] {
        for (int i = 0; i < live; ++i)
            if (!HasPicture(view->cells()[i]))
                return false;
        return true;
    };
    while (!all() && !deadline.hasExpired())
        wait_ms(50);
    // A little more time for the window to settle after the last first picture.
    wait_ms(800);
    const QString file
        = QDir(QString::fromLocal8Bit(argv[1]))
              .filePath(demo ? QStringLiteral("live-view-demo.png") : QStringLiteral("live-view-grid.png"));
    // Asked again because the loop also ends at the deadline. If a picture is missing, nothing is
    // grabbed and the program returns 1.
    const bool saved = all() && view->grab().save(file);
    // The window goes first, so its cells have stopped before their servers and the application
    // state are taken away.
    view.reset();
    servers.clear();
    DeviceToolsApp::Shutdown();
    std::printf("%s %s\n", saved ? "saved" : "failed", qPrintable(file));
    return saved ? 0 : 1;
}
