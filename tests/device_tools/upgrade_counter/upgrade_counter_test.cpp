#include "device_tools/upgradecounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Five uploads started at once under a cap: never more than the cap run together,
// and every one runs in the end.
TEST(UpgradeCounter, SimultaneousStartsNeverPassTheCap)
{
    struct Case
    {
        int cap;
        int expectedPeak;
    };
    for (const Case c : { Case { 1, 1 }, Case { 2, 2 }, Case { 0, 5 } }) {
        SCOPED_TRACE(c.cap);
        std::atomic<int> running { 0 };
        std::atomic<int> peak { 0 };
        std::atomic<int> done { 0 };
        std::atomic<bool> go { false };
        const std::atomic<bool> on { true };
        std::vector<std::thread> uploads;
        for (int i = 0; i < 5; ++i) {
            uploads.emplace_back([&] {
                while (!go)
                    std::this_thread::yield();
                ASSERT_TRUE(UpgradeCounter::WaitEnter([&] { return c.cap; }, on));
                const int now = ++running;
                int seen = peak;
                while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
                // hold the slot until the others that may run alongside have come in
                for (int waited = 0; waited < 2000 && running < std::min(c.expectedPeak, 5 - done); ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --running;
                UpgradeCounter::Leave();
                ++done;
            });
        }
        go = true;
        for (std::thread &t : uploads)
            t.join();
        EXPECT_EQ(done, 5);
        EXPECT_EQ(peak, c.expectedPeak);
        EXPECT_EQ(UpgradeCounter::Count(), 0);
    }
}

// A waiter gives up once stopped and takes no slot; a raised cap lets it in.
TEST(UpgradeCounter, WaitingEndsOnStopOrWhenTheCapRises)
{
    ASSERT_TRUE(UpgradeCounter::TryEnter(1));
    EXPECT_FALSE(UpgradeCounter::TryEnter(1));

    std::atomic<bool> on { true };
    std::atomic<int> cap { 1 };
    std::atomic<int> outcome { -1 };
    std::thread waiter([&] { outcome = UpgradeCounter::WaitEnter([&] { return cap.load(); }, on) ? 1 : 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * UpgradeCounter::kPollMs));
    EXPECT_EQ(outcome, -1);
    on = false;
    waiter.join();
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(UpgradeCounter::Count(), 1);

    on = true;
    std::thread second([&] { outcome = UpgradeCounter::WaitEnter([&] { return cap.load(); }, on) ? 1 : 0; });
    cap = 0; // no cap
    second.join();
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(UpgradeCounter::Count(), 2);
    UpgradeCounter::Leave();
    UpgradeCounter::Leave();
    UpgradeCounter::Leave(); // never below zero
    EXPECT_EQ(UpgradeCounter::Count(), 0);
}

} // namespace
