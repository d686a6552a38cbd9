/*
 * Checks how broadcast users are counted: the sockets open when the count goes from zero to one
 * and close when it returns to zero. The tests drive static calls of DeviceToolsApp and read the
 * effect from the fake SDK's log, where Take returns the lines so far and empties the log. The
 * tests run one user after another, overlapping users on threads, and a shut-down with users left,
 * and each brings the count back to zero before it ends.
 */
#include "../core_support/corefixture.h"

#include "device_tools/devicetoolsapp.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class BroadcastUsersTest : public CoreFixture
{
protected:
    BroadcastUsersTest()
        : CoreFixture(0)
    {
    }
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Drops what was logged during set-up, so a test's first Take holds only its own lines.
        FakeNetSdk::Instance().Take();
    }
};

// Each step: +1 opens a user, -1 closes one; the lines the sockets log after that step.
struct Step
{
    int change;
    QStringList logged;
    int users;
};

TEST_F(BroadcastUsersTest, SocketsOpenWithTheFirstUserAndCloseWithTheLast)
{
    const QStringList open { "openbroadcast" };
    const QStringList close { "closebroadcast" };
    const std::vector<Step> steps {
        { -1, {}, 0 }, // nobody to close for
        { +1, open, 1 },  { +1, {}, 2 }, { +1, {}, 3 },   { -1, {}, 2 },    { -1, {}, 1 },
        { -1, close, 0 }, { -1, {}, 0 }, { +1, open, 1 }, { -1, close, 0 },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].change > 0)
            DeviceToolsApp::OpenBroadcast();
        else
            DeviceToolsApp::CloseBroadcast();
        EXPECT_EQ(FakeNetSdk::Instance().Take(), steps[i].logged) << "step " << i;
        EXPECT_EQ(DeviceToolsApp::BroadcastUsers(), steps[i].users) << "step " << i;
    }
}

TEST_F(BroadcastUsersTest, OverlappingUsersNeverCloseUnderEachOther)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    DeviceToolsApp::OpenBroadcast(); // a long user beside the short ones
    EXPECT_EQ(FakeNetSdk::Instance().Take(), QStringList { "openbroadcast" });
    std::vector<std::thread> users;
    for (int t = 0; t < kThreads; ++t) {
        users.emplace_back([] {
            for (int i = 0; i < kRounds; ++i) {
                // The long user keeps the count between 1 and 9 here, so no pair reaches zero.
                DeviceToolsApp::OpenBroadcast();
                DeviceToolsApp::CloseBroadcast();
            }
        });
    }
    for (std::thread &user : users)
        user.join();
    // Read after every join; a line here would mean the sockets moved while the long user was
    // still counted.
    EXPECT_TRUE(FakeNetSdk::Instance().Take().isEmpty());
    DeviceToolsApp::CloseBroadcast();
    EXPECT_EQ(FakeNetSdk::Instance().Take(), QStringList { "closebroadcast" });
}

TEST_F(BroadcastUsersTest, ShutdownClosesWhateverUsersRemain)
{
    DeviceToolsApp::OpenBroadcast();
    DeviceToolsApp::OpenBroadcast();
    FakeNetSdk::Instance().Take();
    StopCore();
    // Asks only for this line, since shut-down may log others.
    EXPECT_TRUE(FakeNetSdk::Instance().Take().contains("closebroadcast"));
    EXPECT_EQ(DeviceToolsApp::BroadcastUsers(), 0);
    DeviceToolsApp::CloseBroadcast(); // a user that ends after shut-down closes nothing
    EXPECT_FALSE(FakeNetSdk::Instance().Take().contains("closebroadcast"));
    StartCore(&probe);
}

} // namespace
