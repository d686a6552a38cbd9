// live_view_bench [SECONDS]: the 25-cell live view, offscreen, fed by five RTSP test servers
// (127.0.0.2-6, H.264 640 x 360 at 25 fps, five cells each). Once every cell plays, it counts for
// SECONDS (20) the pictures the playback layer decoded and the process's CPU time; then it runs
// `ffmpeg -rtsp_transport tcp -i URL -an -t SECONDS -f null -` on the same 25 addresses at once
// and counts its frames and CPU time. Prints key=value lines; loopback only.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/playlib/playlib.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"
#include "rtsptestserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

double CpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 DecodedPictures()
{
    qint64 total = 0;
    for (int port = 1; port <= 256; ++port) {
        PlayLibCounters counters;
        if (PlayLib_GetCounters(port, &counters))
            total += counters.picturesDecoded;
    }
    return total;
}

void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 20;
    QTemporaryDir publicDir;
    qputenv("PUBLIC", publicDir.path().toUtf8());
    AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    DeviceToolsApp::Init();
    const QString password = QStringLiteral("bench-%1").arg(QCoreApplication::applicationPid());
    DeviceToolsApp::SetAccount(QStringLiteral("admin"), password);
    AppSettings::IsHWDecode = false;
    AppSettings::IsOpenAudio = false;

    std::vector<std::unique_ptr<RtspTestServer>> servers;
    QStringList ips;
    QList<int> ports, streams, channelCounts, channels;
    for (int s = 0; s < 5; ++s) {
        servers.push_back(
            std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.%1").arg(2 + s), "admin", password));
        if (!servers.back()->start()) {
            std::fprintf(stderr, "%s\n", qPrintable(servers.back()->error()));
            return 1;
        }
        for (int k = 0; k < 5; ++k) {
            ips << servers.back()->ip();
            ports << servers.back()->port();
            streams << 2; // stream 1: H.264
            channelCounts << 1;
            channels << 1;
        }
    }

    auto view = std::make_unique<FormParamVideoView>();
    view->resize(1280, 720);
    view->show();
    view->SetDevices(ips, ports, streams, channelCounts, channels);
    view->GetVideoBox()->setVideoType("1_25");
    view->GetVideoBox()->show_video(25, 0);

    QElapsedTimer waiting;
    waiting.start();
    auto playing = [&] {
        int n = 0;
        for (FFmpegWidgetContainer *cell : view->cells())
            n += cell->getVideoWiget()->presentedPicture().isNull() ? 0 : 1;
        return n;
    };
    while (playing() < 25 && waiting.elapsed() < 60000)
        Wait(200);
    if (playing() < 25) {
        std::fprintf(stderr, "only %d of 25 cells play\n", playing());
        return 1;
    }
    Wait(1000);
    const qint64 pictures0 = DecodedPictures();
    const double cpu0 = CpuSeconds(RUSAGE_SELF);
    Wait(seconds * 1000);
    const qint64 pictures = DecodedPictures() - pictures0;
    const double cpu = CpuSeconds(RUSAGE_SELF) - cpu0;
    const QList<QString> urls = VideoFFmpeg::instance()->getUrls();
    view.reset();

    // ffmpeg on the same 25 addresses at once.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString &url : urls) {
        if (url.isEmpty())
            continue;
        auto run = std::make_unique<QProcess>();
        run->start(QStringLiteral("ffmpeg"),
                   { "-nostdin", "-v", "error", "-rtsp_transport", "tcp", "-i", url, "-an", "-t",
                     QString::number(seconds), "-f", "null", "-progress", "pipe:1", "-" });
        runs.push_back(std::move(run));
    }
    qint64 frames = 0;
    const QRegularExpression frameLine(QStringLiteral("^frame=(\\d+)$"), QRegularExpression::MultilineOption);
    for (auto &run : runs) {
        run->waitForFinished(seconds * 1000 + 60000);
        qint64 last = 0;
        auto it = frameLine.globalMatch(QString::fromUtf8(run->readAllStandardOutput()));
        while (it.hasNext())
            last = it.next().captured(1).toLongLong();
        frames += last;
    }
    const double ffmpegCpu = CpuSeconds(RUSAGE_CHILDREN);
    servers.clear();
    DeviceToolsApp::Shutdown();

    const double perPicture = pictures > 0 ? cpu * 1000 / pictures : 0;
    const double ffmpegPerFrame = frames > 0 ? ffmpegCpu * 1000 / frames : 0;
    std::printf("cells=25 seconds=%d\n", seconds);
    std::printf("grid_pictures=%lld grid_cpu_s=%.2f grid_cpu_ms_per_picture=%.3f\n", (long long)pictures, cpu,
                perPicture);
    std::printf("ffmpeg_frames=%lld ffmpeg_cpu_s=%.2f ffmpeg_cpu_ms_per_frame=%.3f\n", (long long)frames,
                ffmpegCpu, ffmpegPerFrame);
    std::printf("ratio=%.2f target<=1.5\n", ffmpegPerFrame > 0 ? perPicture / ffmpegPerFrame : 0.0);
    return 0;
}
