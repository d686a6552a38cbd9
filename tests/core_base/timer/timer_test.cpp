// TimeoutTimer on a hand-driven clock, and the Atomic counter.

#include "core_base/atomic.h"
#include "core_base/timeouttimer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using MERZAN::Atomic;
using MERZAN::TimeoutTimer;

namespace {

// What a step does: some drive the timer, SetClock and Advance move the clock under it, and Check
// and Active compare an answer.
enum Op { Start, StartForced, Check, SetClock, Advance, Refresh, Stop, Force, Active };

struct Step
{
    Op op;
    qint64 arg; // interval, clock value or advance
    bool expected; // for Check and Active
};

// Steps run in order on one timer, so each expectation depends on the steps before it. Every
// scenario begins with a new timer and the clock at 0.
struct Scenario
{
    const char *name;
    std::vector<Step> steps;
};

} // namespace

TEST(Timer, Scenarios)
{
    // An interval is over only when more than that time has passed: started at 1000 with 2000, the
    // timer is not due at 3000 but is at 3001. An interval of 0 is due at once although no time
    // has passed, and -1 is due only when forced. Setting the clock back does not move the start:
    // from 10000 with 1000, it is due at 11001 even after a visit to 5000.
    const Scenario scenarios[] = {
        { "due one millisecond after the interval, and stays due until refresh",
          { { SetClock, 1000, false },
            { Start, 2000, false },
            { Check, 0, false },
            { Advance, 2000, false },
            { Check, 0, false },
            { Advance, 1, false },
            { Check, 0, true },
            { Advance, 60000, false },
            { Check, 0, true },
            { Check, 0, true },
            { Refresh, 0, false },
            { Check, 0, false },
            { Advance, 2001, false },
            { Check, 0, true } } },
        { "forced start ticks at once, then after the interval",
          { { StartForced, 3000, false },
            { Check, 0, true },
            { Check, 0, false },
            { Advance, 3000, false },
            { Check, 0, false },
            { Advance, 1, false },
            { Check, 0, true } } },
        { "-1 is never due; a forced check is consumed",
          { { Start, -1, false },
            { Advance, 1LL << 40, false },
            { Check, 0, false },
            { Force, 0, false },
            { Check, 0, true },
            { Check, 0, false } } },
        { "-1 started forced: due once",
          { { StartForced, -1, false },
            { Check, 0, true },
            { Check, 0, false },
            { Advance, 100000, false },
            { Check, 0, false } } },
        { "0 is always due",
          { { Start, 0, false },
            { Check, 0, true },
            { Check, 0, true },
            { Refresh, 0, false },
            { Check, 0, true } } },
        { "never started: not due, not even forced",
          { { Active, 0, false }, { Check, 0, false }, { Force, 0, false }, { Check, 0, false } } },
        { "stopped: not due, not even forced",
          { { Start, 0, false },
            { Active, 0, true },
            { Stop, 0, false },
            { Active, 0, false },
            { Check, 0, false },
            { Force, 0, false },
            { Check, 0, false } } },
        { "clock set back: not due until start + interval has passed again",
          { { SetClock, 10000, false },
            { Start, 1000, false },
            { SetClock, 5000, false },
            { Check, 0, false },
            { SetClock, 11000, false },
            { Check, 0, false },
            { SetClock, 11001, false },
            { Check, 0, true } } },
        { "start again restarts the interval and replaces the forced flag",
          { { StartForced, 500, false },
            { Start, 500, false },
            { Check, 0, false },
            { Advance, 501, false },
            { Check, 0, true },
            { Start, 500, false },
            { Check, 0, false } } },
    };
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        qint64 clock = 0;
        // The clock is captured by reference, so the timer sees each later change; it is declared
        // first and therefore outlives the timer.
        TimeoutTimer timer([&clock] { return clock; });
        int index = 0;
        for (const Step &step : s.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            switch (step.op) {
            case Start:
                // The cast is for the int interval. The one large argument, 1LL << 40, belongs to
                // an Advance and stays 64 bits wide.
                timer.start(static_cast<int>(step.arg), false);
                break;
            case StartForced:
                timer.start(static_cast<int>(step.arg), true);
                break;
            case Check:
                // Asking is not free of effect: a check answered by the forced flag uses that flag
                // up, so an extra Check in a scenario changes what follows. A timer due by elapsed
                // time stays due until refresh or a new start.
                EXPECT_EQ(timer.isTimeout(), step.expected);
                break;
            case SetClock:
                clock = step.arg;
                break;
            case Advance:
                clock += step.arg;
                break;
            case Refresh:
                timer.refresh();
                break;
            case Stop:
                timer.stop();
                break;
            case Force:
                timer.force();
                break;
            case Active:
                EXPECT_EQ(timer.isActive(), step.expected);
                break;
            }
        }
    }
}

TEST(Timer, WallClockByDefault)
{
    TimeoutTimer timer;
    // A whole day is 86400000 ms, which fits an int and leaves no chance of running out during the
    // test.
    timer.start(24 * 3600 * 1000, false);
    EXPECT_FALSE(timer.isTimeout());
    timer.start(0, false);
    EXPECT_TRUE(timer.isTimeout());
}

TEST(Timer, AtomicNeverGoesBelowZero)
{
    Atomic counter;
    EXPECT_EQ(counter.value(), 0);
    // Taking from 0 leaves 0 instead of going negative, so a surplus sub does not swallow a later
    // add.
    EXPECT_EQ(counter.sub(), 0);
    EXPECT_EQ(counter.value(), 0);
    // add returns the count before the call and sub the count after it: going from 0 to 1 gives 0,
    // from 1 to 2 gives 1, and back from 2 to 1 gives 1.
    EXPECT_EQ(counter.add(), 0);
    EXPECT_EQ(counter.value(), 1);
    EXPECT_EQ(counter.add(), 1);
    EXPECT_EQ(counter.sub(), 1);
    counter.reset();
    EXPECT_EQ(counter.value(), 0);
}

TEST(Timer, AtomicCountsAcrossThreads)
{
    Atomic counter;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&counter] {
            // Four threads of 20000 rounds make 80000; an add that was not atomic could lose some
            // and end lower.
            for (int n = 0; n < 20000; ++n)
                counter.add();
        });
    // The threads hold a reference to the counter, so all must end before it is read or destroyed.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(counter.value(), 80000);
}

// What a sleeping keep-alive waits for: the time left agrees with the due check.
TEST(Timer, RemainingTimeUntilDue)
{
    qint64 clock = 5000;
    MERZAN::TimeoutTimer timer([&clock] { return clock; });
    EXPECT_EQ(timer.remainingMs(), -1); // not started
    timer.start(3000, true);
    EXPECT_EQ(timer.remainingMs(), 0); // forced, and the look does not consume it
    EXPECT_TRUE(timer.isTimeout());
    // The check has used up the forced flag, so the interval counts now. It is one more than 3000
    // because the timer is due only after more than 3000 ms; a sleeper waking after 3000 would
    // come too early.
    EXPECT_EQ(timer.remainingMs(), 3001);
    clock += 3000;
    EXPECT_EQ(timer.remainingMs(), 1);
    EXPECT_FALSE(timer.isTimeout());
    clock += 1;
    EXPECT_EQ(timer.remainingMs(), 0);
    EXPECT_TRUE(timer.isTimeout());
    // The clock now stands at -1999 with the start still at 5000. Without the limit the answer
    // would be 10000, and a sleeper would wait far longer than its interval.
    clock -= 10000; // set back: one interval at most
    EXPECT_EQ(timer.remainingMs(), 3000);
    timer.start(-1);
    // -1 means that no due time exists, as for a timer not started, so a caller must not use it as
    // a wait of its own. Forcing turns it into 0.
    EXPECT_EQ(timer.remainingMs(), -1);
    timer.force();
    EXPECT_EQ(timer.remainingMs(), 0);
}
