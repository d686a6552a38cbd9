// The program's parts at a stop its window's thread cannot answer: the stream thread records
// QVX_TEST_URL into QVX_TEST_FILE; 3 s after the first video packet a custom skin note with the
// bound QVX_TEST_SLOW_BOUND_MS begins, a stop signal comes, and the window's thread spins past the
// bound (at least 30 s, saying so if they end). The note's watchdog ends the process. With
// QVX_TEST_SECOND_SIGNAL=1 there is no note: a second stop signal comes 1 s into the spin and ends
// the process.
#include "device_tools/appsettings.h"
#include "device_tools/skin/customskinnote.h"
#include "device_tools/skin/threadcpuclock.h"
#include "device_tools/stopsignals.h"
#include "device_tools/video/ffmpegthread.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

const int kStartBound_ms = 45000;
const int kRecord_ms = 3000;

void spin(qint64 ms)
{
    const ThreadCpuClock clock;
    const qint64 until = clock.ms() + ms;
    while (clock.ms() < until) { }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppSettings::ConfigFile = AppSettings::UserFolder() + QStringLiteral("/config.ini");
    const qint64 bound = qEnvironmentVariableIntValue("QVX_TEST_SLOW_BOUND_MS");
    CustomSkinNote::setSlowBoundMs(bound);
    const StopSignals stopSignals([] {});

    FFmpegThread thread;
    thread.setPlayAudio(false);
    thread.setImageFlag(FFmpegThread::ImageFlag_RealTime);
    thread.setCheckTime(30000);
    thread.setUrl(qEnvironmentVariable("QVX_TEST_URL"));
    thread.setSaveFile(true);
    thread.setFileName(qEnvironmentVariable("QVX_TEST_FILE"));
    thread.play();
    thread.start();

    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, &look, [&look, &thread, bound] {
        if (thread.getVideoPacketCount() == 0)
            return;
        look.stop();
        std::fprintf(stderr, "test: recording\n");
        QTimer::singleShot(kRecord_ms, [bound] {
            const qint64 spin_ms = std::max<qint64>(10 * bound, 30000);
            if (qEnvironmentVariableIntValue("QVX_TEST_SECOND_SIGNAL")) {
                std::raise(SIGTERM);
                spin(1000);
                std::raise(SIGINT);
                spin(spin_ms);
            } else {
                CustomSkinNote note(CustomSkinNote::AtStart, QString());
                std::raise(SIGTERM);
                spin(spin_ms);
            }
            std::fprintf(stderr, "test: the spin ended\n");
        });
    });
    look.start();
    QTimer::singleShot(kStartBound_ms, [] {
        std::fprintf(stderr, "test: no video from the stream\n");
        QCoreApplication::exit(2);
    });
    return app.exec();
}
