// Stop signals mark the program as ending at once and reach it through its event loop; a second
// one during the stop, or the stop's deadline, ends it from a thread of its own, after the
// recordings and the password change in flight.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/appstopping.h"
#include "device_tools/pages/system/formparampassword.h"
#include "device_tools/pages/system/passwordoutcomes.h"
#include "device_tools/shutdownhold.h"
#include "device_tools/stopsignals.h"
#include "device_tools/video/openrecordings.h"

#include "device_protocol/sdkcontext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

const char kUserEdit[] = "/cgi/devicemanage.cgi?act=user_edit";

QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "stop_signals";
    static char *argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return &app;
}

// The program's log in a documents folder of its own, from here on; a death test's child, which
// runs the test again, keeps its parent's.
class LogFolder
{
public:
    LogFolder()
        : m_inherited(qEnvironmentVariable("PUBLIC"))
    {
        if (m_inherited.isEmpty()) {
            m_public = std::make_unique<QTemporaryDir>();
            qputenv("PUBLIC", m_public->path().toUtf8());
        }
        QDir().mkpath(Path());
    }
    ~LogFolder()
    {
        if (m_public)
            qunsetenv("PUBLIC");
    }
    QString Text() const
    {
        QFile log(Path() + "/Velmora.log");
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }
    void Clear() const { QFile::remove(Path() + "/Velmora.log"); }

private:
    QString Path() const { return (m_public ? m_public->path() : m_inherited) + "/Documents/Velmora/log"; }

    const QString m_inherited;
    std::unique_ptr<QTemporaryDir> m_public;
};

bool RunUntil(const bool &flag, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!flag && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return flag;
}

TEST(StopSignals, EachStopSignalRunsTheStopThroughTheEventLoop)
{
    App();
    for (int signal : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(signal);
        bool stopped = false;
        const StopSignals stopSignals([&stopped] { stopped = true; });
        ASSERT_TRUE(stopSignals.isActive());
        ASSERT_FALSE(AppStopping::IsSet());
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_FALSE(stopped) << "nothing runs inside the handler";
        EXPECT_TRUE(AppStopping::IsSet()) << "the handler marks the stop for every request";
        EXPECT_EQ(AppStopping::Signal(), signal) << "an end without the shut-down reports it";
        AppStopping::Set(false); // the start-up's clear keeps a stop that came before it
        EXPECT_TRUE(AppStopping::IsSet());
        EXPECT_TRUE(RunUntil(stopped));
    }
    EXPECT_FALSE(AppStopping::IsSet());
    EXPECT_EQ(AppStopping::Signal(), 0);
    // Once the object is gone the signal's own action is back.
    EXPECT_EXIT(std::raise(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
}

// The end runs on a thread of its own, with the first signal's status, while the stop waits.
TEST(StopSignals, SecondSignalDuringTheStopEndsTheProcess)
{
    App();
    EXPECT_EXIT(
        {
            const StopSignals stopSignals([] {
                std::raise(SIGINT); // the stop is still running
                std::this_thread::sleep_for(std::chrono::seconds(60));
                std::_Exit(0);
            });
            std::raise(SIGTERM);
            bool never = false;
            RunUntil(never);
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

// Three cameras in a batch, camera 1 holding its answer (hold), and two stop signals while its
// change is in flight; the window's thread stays free. Never returns.
void StopTwiceDuringTheBatch(const QString &hold)
{
    App();
    NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(3000);
    PageFleet fleet;
    if (!fleet.Start({ 0, 1, 2 }, [&](int position, SimCameraConfig &config) {
            if (position == 1)
                config.faultQueues[kUserEdit] = { *SimFault::parse(hold) };
        }))
        std::_Exit(3);
    const StopSignals stopSignals([] {});
    QWidget host;
    auto *popup = new FormParamPassword(&host);
    popup->SetDeviceList({ fleet.Mac(0), fleet.Mac(1), fleet.Mac(2) });
    for (const char *field : { "lineEdit_password", "lineEdit_verifyPassword" })
        popup->findChild<QLineEdit *>(field)->setText("NewPass1(");
    popup->findChild<QPushButton *>("pushButton_confirm")->click();
    if (!fleet.Camera(1).log().waitForCount([](const SimLogEntry &e) { return e.key == kUserEdit; }, 1,
                                            10000))
        std::_Exit(4);
    std::raise(SIGTERM);
    std::raise(SIGINT);
    bool never = false;
    RunUntil(never, 30000);
    std::_Exit(5);
}

// The end waits for the change in flight, within the request's deadline: every camera has its
// line, and the status is the first signal's.
TEST(StopSignals, SecondSignalDuringABatchPasswordChange)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LogFolder log;
    const struct
    {
        const char *hold;
        const char *outcome;
    } rows[] = { { "delay:1000", "done" }, { "silence", PasswordOutcomes::kUnknown } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.hold);
        log.Clear();
        EXPECT_EXIT(StopTwiceDuringTheBatch(row.hold), ::testing::ExitedWithCode(128 + SIGTERM), "");
        const QString text = log.Text();
        const QString line("Batch Set Passwd ip:127.0.0.%1 mac:[0-9A-F:]+ %2\\r\\n");
        for (const auto &[address, outcome] :
             { std::pair(2, "done"), std::pair(3, row.outcome), std::pair(4, "not sent") })
            EXPECT_TRUE(text.contains(QRegularExpression(line.arg(address).arg(outcome))))
                << address << " " << outcome << "\n"
                << qPrintable(text);
        EXPECT_EQ(text.count("Batch Set Passwd"), 3) << qPrintable(text);
        EXPECT_FALSE(text.contains("NewPass1"));
    }
}

// A change whose thread never comes back within the end's bound: its camera is unknown, the rest
// not sent; the record is written by the end itself.
TEST(StopSignals, EndCutsAChangeThatOutlastsItsBound)
{
    const LogFolder log;
    EXPECT_EXIT(
        {
            NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(200);
            auto outcomes = std::make_shared<PasswordOutcomes>(QVector<PasswordOutcomes::Camera> {
                { "00:00:00:00:00:01", "10.0.0.1" }, { "00:00:00:00:00:02", "10.0.0.2" } });
            const ShutdownHold hold([outcomes] { outcomes->Cut(); });
            outcomes->Begin(0);
            StopSignals::EndProcess();
        },
        ::testing::ExitedWithCode(1), "");
    const QString text = log.Text();
    EXPECT_TRUE(text.contains("ip:10.0.0.1 mac:00:00:00:00:00:01 " + QString(PasswordOutcomes::kUnknown)))
        << qPrintable(text);
    EXPECT_TRUE(text.contains("ip:10.0.0.2 mac:00:00:00:00:00:02 not sent")) << qPrintable(text);
}

// The first signal's deadline ends the process while the window's thread never comes back to its
// event loop; the recordings are finished first.
TEST(StopSignals, DeadlineEndsAStopThatTheWindowsThreadCannotAnswer)
{
    App();
    EXPECT_EXIT(
        {
            const OpenRecordings::Entry recording([] { std::fputs("recording finished\n", stderr); });
            const StopSignals stopSignals([] {}, nullptr, 300);
            std::raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(60)); // a window system that never answers
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "recording finished");
}

} // namespace
