// live_view_bench [SECONDS]: the 25-cell live view, offscreen, fed by five RTSP test servers
// (127.0.0.2-6, H.264 640 x 360 at 25 fps, five cells each). Once every cell plays, it counts for
// SECONDS (20) the pictures the playback layer decoded and the process's CPU time; then it runs
// `ffmpeg -rtsp_transport tcp -i URL -an -t SECONDS -f null -` on the same 25 addresses at once
// and counts its frames and CPU time. Prints key=value lines; loopback only. The grid's CPU is
// split by thread: the decode threads ("playlib", with the decoders' own threads), of which the
// conversion to the cell's size and the draw callback are timed inside; the window thread, which
// paints; the stream reading threads; and the rest.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/playlib/playlib.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"
#include "rtsptestserver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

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

PlayLibCounters PortTotals()
{
    PlayLibCounters total;
    for (int port = 1; port <= 256; ++port) {
        PlayLibCounters counters;
        if (!PlayLib_GetCounters(port, &counters))
            continue;
        total.picturesDecoded += counters.picturesDecoded;
        total.convertCpuNs += counters.convertCpuNs;
        total.drawCpuNs += counters.drawCpuNs;
    }
    return total;
}

// CPU seconds of this process's threads by kind: the window thread, the decode threads, the stream
// reading threads and the rest.
struct ThreadCpu
{
    double window = 0, decode = 0, read = 0, rest = 0;
};

ThreadCpu ThreadCpuSeconds()
{
    ThreadCpu cpu;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + "/comm"));
        QFile schedstat(tasks.filePath(tid + "/schedstat")); // first field: ns on a CPU
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        const double seconds = schedstat.readAll().split(' ').value(0).toLongLong() / 1e9;
        if (tid == self)
            cpu.window += seconds;
        else if (name == "playlib")
            cpu.decode += seconds;
        else if (name == "FFmpegThread")
            cpu.read += seconds;
        else
            cpu.rest += seconds;
    }
    return cpu;
}

// Runs the event loop for ms, sleeping between events as the program's own loop does (a loop of
// processEvents() would spin the window thread and count the spinning as the grid's CPU).
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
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
    const PlayLibCounters totals0 = PortTotals();
    const ThreadCpu threads0 = ThreadCpuSeconds();
    const double cpu0 = CpuSeconds(RUSAGE_SELF);
    Wait(seconds * 1000);
    const PlayLibCounters totals = PortTotals();
    const ThreadCpu threads = ThreadCpuSeconds();
    const qint64 pictures = totals.picturesDecoded - totals0.picturesDecoded;
    const double cpu = CpuSeconds(RUSAGE_SELF) - cpu0;
    const double convert = (totals.convertCpuNs - totals0.convertCpuNs) / 1e9;
    const double draw = (totals.drawCpuNs - totals0.drawCpuNs) / 1e9;
    const double decode = threads.decode - threads0.decode - convert - draw;
    const double paint = threads.window - threads0.window;
    const double read = threads.read - threads0.read;
    const double rest = threads.rest - threads0.rest;
    const QSize cellPixels = view->cells().first()->getVideoWiget()->targetPixelSize();
    const QList<QString> urls = VideoFFmpeg::instance()->getUrls();
    view.reset();

    // ffmpeg on the same 25 addresses at once.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString &url : urls) {
        if (url.isEmpty())
            continue;
        auto run = std::make_unique<QProcess>();
        run->start(QStringLiteral("ffmpeg"),
                   { "-nostdin", "-v", "error", "-rtsp_transport", "tcp", "-timeout", "5000000", "-i", url,
                     "-an", "-t", QString::number(seconds), "-f", "null", "-progress", "pipe:1", "-" });
        runs.push_back(std::move(run));
    }
    qint64 frames = 0;
    const QRegularExpression frameLine(QStringLiteral("^frame=(\\d+)$"), QRegularExpression::MultilineOption);
    // A stream that stalls ends after 5 s without data; all of them together get a bounded time.
    QElapsedTimer ffmpegTime;
    ffmpegTime.start();
    for (auto &run : runs) {
        run->waitForFinished(int(qMax<qint64>(1000, seconds * 1000 + 60000 - ffmpegTime.elapsed())));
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
    std::printf("cells=25 seconds=%d cell_pixels=%dx%d\n", seconds, cellPixels.width(), cellPixels.height());
    std::printf("grid_pictures=%lld grid_cpu_s=%.2f grid_cpu_ms_per_picture=%.3f\n", (long long)pictures, cpu,
                perPicture);
    std::printf("ffmpeg_frames=%lld ffmpeg_cpu_s=%.2f ffmpeg_cpu_ms_per_frame=%.3f\n", (long long)frames,
                ffmpegCpu, ffmpegPerFrame);
    std::printf("ratio=%.2f target<=1.5\n", ffmpegPerFrame > 0 ? perPicture / ffmpegPerFrame : 0.0);
    // Where the grid's CPU went, in ms per picture: "other" is the stream reading and the rest.
    const auto ms = [&](double s) { return pictures > 0 ? s * 1000 / pictures : 0.0; };
    std::printf("grid_ms_per_picture decode=%.3f convert=%.3f draw_callback=%.3f paint=%.3f read=%.3f "
                "rest=%.3f\n",
                ms(decode), ms(convert), ms(draw), ms(paint), ms(read), ms(rest));
    std::printf("grid_share_percent decode=%.0f convert=%.0f paint=%.0f other=%.0f\n", 100 * decode / cpu,
                100 * convert / cpu, 100 * (paint + draw) / cpu, 100 * (read + rest) / cpu);
    return 0;
}
