// Stop signals mark the program as ending at once and reach it through its event loop; a second
// one during the stop ends it from a thread of its own.
#include "device_tools/appstopping.h"
#include "device_tools/stopsignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "stop_signals";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return &app;
}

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

} // namespace
