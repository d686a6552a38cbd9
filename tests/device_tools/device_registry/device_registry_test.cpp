/*
 * Exercises the device registry against an in-process fake of the SDK. Search answers go in as
 * dispatched events or directly through OnSearchReply; devices then log in on their own, so tests
 * poll with WaitFor before they judge the outcome. Results are read from the registry, from the
 * lines recorded by the probe and from the fake's own log. Removing a device takes it out of the
 * registry at once, but the object lives until its last DevicePtr is let go, which LiveCount
 * shows. Recorded lines pile up, so tests call probe.Take() to start a fresh comparison.
 */
#include "../core_support/corefixture.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/sdkcontext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Pads to two hex digits and raises to upper case, the form of the registry's keys: 2 gives
// 00:1A:2B:3C:4D:02 and 0xAB ends in AB.
QString MacOf(uint8_t last)
{
    return QString("00:1A:2B:3C:4D:%1").arg(last, 2, 16, QLatin1Char('0')).toUpper();
}

class DeviceRegistryTest : public CoreFixture
{
protected:
    DeviceRegistryTest()
        : CoreFixture(4)
    {
    }

    // Takes the route of a real search answer, through the SDK's event dispatch. The record is a
    // local, so it is valid for the length of the call only.
    static void Found(uint8_t last, const char *ip)
    {
        DeviceSearchRecord record = MakeRecord(last, ip);
        NETSDK_DispatchEvent(NSD_EVENT_DEVICE_FOUND, &record);
    }
};

TEST_F(DeviceRegistryTest, AnswersRegisterOneDevicePerMacAndNeverTheZeroMac)
{
    DeviceSearchRecord zero = MakeRecord(0, "127.0.0.2");
    // MakeRecord fills in more than the last byte, so all six are cleared to get the zero MAC. The
    // calls that follow add null data, an unknown event number and a null record; none may
    // register or post anything.
    std::memset(zero.mac, 0, 6);
    NETSDK_DispatchEvent(NSD_EVENT_DEVICE_FOUND, &zero);
    NETSDK_DispatchEvent(NSD_EVENT_DEVICE_FOUND, nullptr);
    NETSDK_DispatchEvent(NSD_EVENT_ONLINE, nullptr);
    NETSDK_DispatchEvent(99, &zero);
    DeviceToolsApp::OnSearchReply(nullptr, 0);
    EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
    EXPECT_TRUE(probe.Lines().isEmpty());

    // The repeated answer posts its SearchResult line again but adds no device: three lines, two
    // devices.
    Found(2, "127.0.0.2");
    Found(2, "127.0.0.2");
    Found(0xAB, "127.0.0.3");
    EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 2);
    EXPECT_EQ(probe.Lines(),
              (QStringList { "SearchResult " + MacOf(2), "SearchResult " + MacOf(2),
                             "SearchResult 00:1A:2B:3C:4D:AB" }));
    EXPECT_TRUE(DeviceToolsApp::GetDeviceObject("00:1A:2B:3C:4D:AB"));
    EXPECT_FALSE(DeviceToolsApp::GetDeviceObject("00:1a:2b:3c:4d:ab")) << "keys are upper case";
    EXPECT_FALSE(DeviceToolsApp::GetDeviceObject("127.0.0.2")) << "the address is no key";
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(MacOf(2));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
}

TEST_F(DeviceRegistryTest, ManualAddMakesThePortTheLoginPort)
{
    // The fake camera listens on 8081 while its record says 80, so the login succeeds only if the
    // port given by hand wins.
    FakeNetSdk::Instance().Update("127.0.0.4", [](FakeCamera &cam) { cam.port = 8081; });
    const DeviceSearchRecord record = MakeRecord(4, "127.0.0.4", 80);
    DeviceToolsApp::OnSearchReply(&record, 8081);
    const DevicePtr device = DeviceToolsApp::GetDeviceObject(MacOf(4));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    const QStringList log = FakeNetSdk::Instance().Log();
    EXPECT_TRUE(log.contains("127.0.0.4 create 1 8081"));
    EXPECT_FALSE(log.filter("setport").size()) << "no move with a port of its own";
}

TEST_F(DeviceRegistryTest, ErrorTexts)
{
    struct Case
    {
        int code;
        const char *text;
    } cases[] = {
        { 532225, "Parameter error" },
        { 532226, "Command error" },
        { 532227, "Authentication failure" },
        { 532228, "URL path error" },
        { 532229, "No such option" },
        { 532230, "Expired Forensics" },
        { 532274, "Setting parameter error" },
        { 532275, "Parameters are null" },
        { 532276, "Channel Error" },
        { 532324, "Get parameter error" },
        { 532374, "Insufficient Permissions" },
        { 532375, "User rights already exist" },
        { 532376, "Change of Permissions" },
        { 532377, "Execution Status" },
        { 532378, "Idle status" },
        { 532424, "File error" },
        { 532425, "Out of capacity" },
        { NETSDK_ERR_FAILED, "Unknown error:0x80008f01" },
        { 532379, "Unknown error:0x00081f9b" },
        { 0, "Unknown error:0x00000000" },
        { -1, "Unknown error:0xffffffff" },
    };
    // Codes outside the table are shown as eight hex digits of the 32-bit value: 532379, one past
    // the last permission code listed, gives 0x00081f9b, and -1 gives 0xffffffff. Zero has no text
    // of its own either.
    for (const auto &c : cases)
        EXPECT_EQ(DeviceToolsApp::GetErrorText(c.code), c.text) << c.code;
}

TEST_F(DeviceRegistryTest, TimedSearchIgnoresEarlyStopsAndALaterContinuousSearchKeepsRunning)
{
    // Timed searches last 600 ms here, and a stop within the first 300 ms is ignored.
    DeviceToolsApp::SetSearchTimes(600, 300);
    DeviceToolsApp::StartSearch(false);
    EXPECT_TRUE(FakeNetSdk::Instance().Searching());
    DeviceToolsApp::Instance().StopSearch();
    EXPECT_TRUE(FakeNetSdk::Instance().Searching()) << "a stop inside the guard is ignored";
    // Nobody calls stop again, so the search has to end by itself when its time is up.
    ASSERT_TRUE(WaitFor([] { return !FakeNetSdk::Instance().Searching(); }));
    EXPECT_EQ(probe.Take(), (QStringList { "StartSearch", "StopSearch" }));

    // a continuous search started right after a timed one outlives the timed one's stop
    DeviceToolsApp::StartSearch(false);
    DeviceToolsApp::StartSearch(true);
    // Waits 900 ms, past the 600 ms after which the earlier timed search would have been stopped.
    WaitFor([] { return false; }, 900);
    EXPECT_TRUE(FakeNetSdk::Instance().Searching());
    DeviceToolsApp::Instance().StopSearch();
    EXPECT_FALSE(FakeNetSdk::Instance().Searching()) << "a continuous search stops at once";
    // Replacing the timed search posts a second StartSearch but no StopSearch; the single stop is
    // the explicit one.
    EXPECT_EQ(probe.Take(), (QStringList { "StartSearch", "StartSearch", "StopSearch" }));
    // Covers the whole test: two timed searches and the continuous one, which is passed on as the
    // largest unsigned value.
    EXPECT_EQ(FakeNetSdk::Instance().SearchDurations(), (QVector<unsigned> { 600, 600, 0xFFFFFFFFu }));
    EXPECT_TRUE(FakeNetSdk::Instance().Log().contains("search 600 0.0.0.0"));
}

TEST_F(DeviceRegistryTest, EmptyingTheRegistryAndSwitchingLanguage)
{
    DeviceToolsApp::SetCurrentMac("00:1A:2B:3C:4D:02");
    DeviceToolsApp::RemoveAllDevice();
    EXPECT_EQ(probe.Take(), QStringList { "RemoveAllDevice" }) << "emitted on an empty registry too";
    EXPECT_TRUE(DeviceToolsApp::GetCurrentMac().isEmpty());

    // Of these codes 25 alone selects the Chinese file; the others, 0 included, give the English
    // one.
    struct Case
    {
        int code;
        const char *file;
    } cases[] = { { 31, ":/res/language/lg_en.qm" },
                  { 7, ":/res/language/lg_en.qm" },
                  { 0, ":/res/language/lg_en.qm" },
                  { 25, ":/res/language/lg_zh.qm" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DeviceToolsApp::TranslationFile(c.code), c.file);
        // A device is registered in each pass so that the language switch has one to remove; its
        // SearchResult line is then dropped.
        Found(2, "127.0.0.2");
        probe.Take();
        DeviceToolsApp::SetLanguage(c.code);
        EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
        // The order matters: the registry is emptied and the device reported offline before the
        // forms are rebuilt, and the new search starts last. The offline line is posted even
        // though no login was awaited.
        EXPECT_EQ(probe.Take(),
                  (QStringList { "RemoveAllDevice", "NetResult " + MacOf(2) + " 1 0", "ReInitForm",
                                 "StartSearch" }));
        EXPECT_EQ(FakeNetSdk::Instance().SearchDurations().last(), DeviceToolsApp::kTimedSearchMs);
    }
}

TEST_F(DeviceRegistryTest, TickedDevicesAndSingleRemovals)
{
    for (uint8_t i = 2; i <= 4; ++i)
        Found(i, qPrintable(QString("127.0.0.%1").arg(i)));
    DeviceToolsApp::GetDeviceObject(MacOf(3))->SetChecked(true);
    EXPECT_EQ(DeviceToolsApp::GetCheckedCount(), 1);
    EXPECT_EQ(DeviceToolsApp::GetCheckedDevices().keys(), QStringList { MacOf(3) });
    DeviceToolsApp::SetAllChecked(true);
    EXPECT_EQ(DeviceToolsApp::GetCheckedCount(), 3);
    EXPECT_FALSE(DeviceToolsApp::AnyUpgrading());
    DeviceToolsApp::GetDeviceObject(MacOf(4))->SetUpgrading(true);
    EXPECT_TRUE(DeviceToolsApp::AnyUpgrading());

    probe.Take();
    DeviceToolsApp::RemoveDevice(MacOf(3));
    DeviceToolsApp::RemoveDevice("00:00:00:00:00:09");
    // Three ways to remove: RemoveDevice posts the offline line and then its own, for an unknown
    // MAC its own alone, and DiscardDevice the offline line without a RemoveDevice.
    DeviceToolsApp::DiscardDevice(MacOf(4));
    EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 1);
    EXPECT_EQ(probe.Take(),
              (QStringList { "NetResult " + MacOf(3) + " 1 0", "RemoveDevice " + MacOf(3),
                             "RemoveDevice 00:00:00:00:00:09", "NetResult " + MacOf(4) + " 1 0" }));
    // The removed objects are deleted a little later, so the count is polled; the device ending in
    // 02 remains.
    ASSERT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 1; }));
    // The flag was set on the device ending in 04, so it left the registry with it.
    EXPECT_FALSE(DeviceToolsApp::AnyUpgrading());
}

TEST_F(DeviceRegistryTest, ReAddressedDeviceStaysUsableThroughItsLeaseAndComesBackAsANewObject)
{
    Found(2, "127.0.0.2");
    // This pointer is the lease: it keeps the object alive after the registry has dropped it,
    // until the reset further down.
    DevicePtr old = DeviceToolsApp::GetDeviceObject(MacOf(2));
    ASSERT_TRUE(WaitFor([&] { return old->IsLogin(); }));

    // the address-assignment thread's steps, with the camera moving to .5
    DeviceSearchRecord copy;
    old->GetSearchInfo(&copy);
    old->SetNotify(false);
    std::memset(copy.ip, 0, sizeof copy.ip);
    std::memcpy(copy.ip, "127.0.0.5", 9);
    old->UpdateSearchInfo(&copy, 0);
    DeviceToolsApp::DiscardDevice(MacOf(2));
    ASSERT_TRUE(WaitFor([&] { return !old->IsLogin(); }));
    QThread::msleep(150); // the deletion thread has taken the batch
    // The discarded object must still be able to send, as the address-assignment thread does with
    // the device it holds.
    EXPECT_EQ(old->BroadcastCommand("<root/>", 25, qPrintable(MacOf(2)), 2), 0);
    DeviceToolsApp::OnSearchReply(&copy, 0);

    const DevicePtr fresh = DeviceToolsApp::GetDeviceObject(MacOf(2));
    ASSERT_TRUE(fresh);
    // The old object has left the registry, so the same MAC gets a new one instead of an update;
    // for a while two objects share the MAC.
    EXPECT_NE(fresh, old);
    ASSERT_TRUE(WaitFor([&] { return fresh->IsLogin(); }));
    EXPECT_EQ(DeviceObject::LiveCount(), 2) << "the discarded one lives while its lease does";
    old.reset();
    ASSERT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 1; }));
    EXPECT_TRUE(FakeNetSdk::Instance().Log().contains("127.0.0.5 create 1 80"));
}

// Emptying the registry while a batch thread and a page poller still work with
// devices: nothing is used after deletion, every device ends once let go.
TEST_F(DeviceRegistryTest, RemoveAllWhileABatchThreadAndAPollerHoldDevices)
{
    // A delay of 1 ms per request makes it likely that the removal falls in the middle of one.
    for (int i = 2; i <= 5; ++i)
        FakeNetSdk::Instance().Update(QString("127.0.0.%1").arg(i),
                                      [](FakeCamera &cam) { cam.requestDelayMs = 1; });
    // The interleaving differs from run to run, so the race is repeated; each round must end with
    // nothing left over.
    for (int round = 0; round < 4; ++round) {
        for (uint8_t i = 2; i <= 5; ++i)
            Found(i, qPrintable(QString("127.0.0.%1").arg(i)));
        DeviceToolsApp::SetAllChecked(true);
        // Its result is not used: it gives the logins time, and the round goes on either way.
        WaitFor([] {
            const DevicePtr d = DeviceToolsApp::GetDeviceObject(MacOf(5));
            return d && d->IsLogin();
        });

        std::atomic<bool> started { false };
        std::thread batch([&started] {
            const QMap<QString, DevicePtr> devices = DeviceToolsApp::GetCheckedDevices();
            // Raised after the thread has its pointers, so the removal below certainly meets
            // devices that are still held.
            started = true;
            // Three passes over four devices with 2 ms of sleep each take at least 24 ms, so a
            // removal about 5 ms after the start lands inside the loop.
            for (int pass = 0; pass < 3; ++pass) {
                for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
                    it.value()->BroadcastCommand("<root/>", 26, qPrintable(it.key()), 2);
                    it.value()->SetLastResult(it.value()->GetParam(NSD_PARAM_SYSINFO, nullptr, 0, 0));
                    QThread::msleep(2);
                }
            }
        });
        std::atomic<bool> polling { true };
        std::thread poller([&polling] {
            while (polling) {
                // Looked up anew each turn, so a device is held for one turn at most; once the
                // registry is empty the lookup gives null and the thread idles.
                if (const DevicePtr device = DeviceToolsApp::GetDeviceObject(MacOf(3))) {
                    uint8_t record[256] = {};
                    device->GetParam(NSD_PARAM_SYSINFO, record, 0, 0);
                    device->IsLogin();
                }
                QThread::msleep(1);
            }
        });
        while (!started)
            QThread::msleep(1);
        QThread::msleep(5);
        DeviceToolsApp::RemoveAllDevice();
        EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 0);
        QThread::msleep(150); // the deletion thread has taken the batch
        // Both threads use locals of this round and must be joined before it ends. Joining also
        // releases the last pointers, without which the live count could not reach 0.
        polling = false;
        poller.join();
        batch.join();
        EXPECT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        // Deleted devices must have closed their SDK handles as well.
        EXPECT_EQ(FakeNetSdk::Instance().LiveHandles(), 0);
    }
}

TEST_F(DeviceRegistryTest, ShutdownTwiceAndThePerUserFolder)
{
    Found(2, "127.0.0.2");
    const QString folder = DeviceToolsApp::GetUserFolder();
    EXPECT_EQ(folder, AppSettings::UserFolder());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(DeviceToolsApp::GetDocumentsPath().isEmpty());
    probe.Take();
    // No pointer is held here, so Shutdown can finish the deletion itself and the live count is
    // read without waiting.
    DeviceToolsApp::Shutdown();
    EXPECT_EQ(DeviceObject::LiveCount(), 0) << "the deletion thread's stop ends every queued device";
    DeviceToolsApp::Shutdown();
    // The second Shutdown finds an empty registry: it repeats RemoveAllDevice but has no device to
    // report offline.
    EXPECT_EQ(probe.Take(),
              (QStringList { "RemoveAllDevice", "NetResult " + MacOf(2) + " 1 0", "RemoveAllDevice" }));
    EXPECT_FALSE(FakeNetSdk::Instance().Searching());
}

} // namespace
