// The device worker against simulated cameras on loopback, through the real protocol layer.
// No discovery runs: devices are handed to the registry as a manual add would.
#include "../core_support/coresession.h"
#include "../core_support/devicefixtures.h"
#include "../core_support/windowprobe.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/netsdk.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/sdkcontext.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const char *kNewFirmware = "V1.0.3.30-build:20250601000000";

// The request key as the camera's log shows it: the read path up to the first '&', so
// "/a.cgi?x&y=1" gives "/a.cgi?x". The table entry is used unchecked, so kind must be one the
// table holds.
QString KeyOf(int kind)
{
    return QString::fromLatin1(NETSDK::FindParamKind(kind)->getPath).section('&', 0, 0);
}

// Start runs a simulated camera and Add hands its record to the registry, after which the device
// logs in on its own; the tests wait for that and read the camera's log and the posted lines.
class DeviceLoginSimcamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartCore(&probe);
    }
    void TearDown() override
    {
        EndCore();
        NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(0);
    }

    // Defaults to a camera that makes a device change ports: a second HTTP port, 65500, and web
    // type "0". As change runs last, a test can override any of it. A failed start is recorded and
    // gives nullptr, which the tests assert on before use.
    std::unique_ptr<SimCamera> Start(int index, const std::function<void(SimCameraConfig &)> &change = {})
    {
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = "secret";
        config.firmware = kNewFirmware;
        config.altHttpPort = 65500;
        config.capabilities["sys_cap_webtype"] = "0";
        if (change)
            change(config);
        auto camera = std::make_unique<SimCamera>(config);
        QString error;
        if (!camera->start(&error)) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        return camera;
    }

    static DevicePtr Add(const SimCamera &camera, int port = 0, const char *version = kNewFirmware)
    {
        const DeviceSearchRecord record = MakeRecord(uint8_t(camera.ip().section('.', 3).toInt()),
                                                     qPrintable(camera.ip()), camera.httpPort(), version);
        // The account has to be in place before the reply is handed over, as the login that
        // follows uses it.
        DeviceToolsApp::SetAccount("admin", "secret");
        DeviceToolsApp::OnSearchReply(&record, port);
        return DeviceToolsApp::GetDeviceObject(DeviceToolsApp::FormatMac(record.mac));
    }

    WindowProbe probe;
};

TEST_F(DeviceLoginSimcamTest, LoginReadsInOrderAndMovesToTheSecondPortWhereDue)
{
    const QString ability = QStringLiteral("/cgi/ability.cgi?ability");
    // The capabilities are read twice, first on the original port to decide about the move, then
    // again later in the login. The five ability reads differ in their full keys and are compared
    // by their common start.
    const QStringList expected = { KeyOf(NSD_PARAM_SYS_CAP_ALL),
                                   KeyOf(NSD_PARAM_SYSINFO),
                                   KeyOf(NSD_PARAM_SYSMODULE),
                                   KeyOf(NSD_PARAM_RTSP),
                                   KeyOf(NSD_PARAM_NET),
                                   ability,
                                   ability,
                                   ability,
                                   ability,
                                   ability,
                                   KeyOf(NSD_PARAM_SYS_CAP_ALL),
                                   KeyOf(NSD_PARAM_FACEEX),
                                   KeyOf(NSD_PARAM_PERIMETER_DEF),
                                   KeyOf(NSD_PARAM_AI_RULE_NUM) };
    struct Case
    {
        const char *webtype;
        bool moves;
    };
    for (const Case &c : { Case { "0", true }, Case { "2", false } }) {
        SCOPED_TRACE(c.webtype);
        // Both passes use the same address and so the same MAC; a device left from the first pass
        // would be updated instead of created anew.
        DeviceToolsApp::RemoveAllDevice();
        ASSERT_TRUE(WaitFor([] { return DeviceObject::LiveCount() == 0; }));
        auto camera
            = Start(3, [&](SimCameraConfig &config) { config.capabilities["sys_cap_webtype"] = c.webtype; });
        ASSERT_TRUE(camera);
        const DevicePtr device = Add(*camera);
        ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));

        QStringList keys;
        QList<quint16> ports;
        for (const SimLogEntry &entry : camera->log().http()) {
            // Shortens an ability request to the common prefix and leaves other keys as they are.
            // Requests not in the expected list are skipped below, so additional traffic does not
            // upset the order.
            const QString key
                = expected.contains(entry.key) || !entry.key.startsWith(ability) ? entry.key : ability;
            if (expected.contains(key)) {
                keys << key;
                ports << entry.localPort;
            }
        }
        // Compared right after the login shows, with no extra wait: all fourteen reads must be
        // done before IsLogin turns true.
        ASSERT_EQ(keys, expected);
        EXPECT_EQ(ports.first(), camera->httpPort()) << "the capability read before the move";
        // Starts at 1 because the first read is made before the device can know whether to move.
        for (int i = 1; i < ports.size(); ++i)
            EXPECT_EQ(ports[i], c.moves ? 65500 : camera->httpPort()) << keys[i].toStdString();
    }
}

TEST_F(DeviceLoginSimcamTest, PortOverrideAndWeakPassword)
{
    auto camera = Start(3, [](SimCameraConfig &c) { c.weakPassword = true; });
    ASSERT_TRUE(camera);
    // Passing the camera's own HTTP port as an explicit port is what rules out the move; Start's
    // web type "0" would otherwise cause one.
    const DevicePtr device = Add(*camera, camera->httpPort());
    ASSERT_TRUE(WaitFor([&] { return device->IsWeakPassword(); }));
    EXPECT_FALSE(device->IsLogin());
    uint8_t record[4096] = {};
    // A weak password leaves the device known but not logged in, so a read is turned down with -1.
    EXPECT_EQ(device->GetParam(NSD_PARAM_SYSINFO, record, 0, 0), -1);
    for (const SimLogEntry &entry : camera->log().http())
        EXPECT_NE(entry.localPort, 65500) << "no move with a port of its own";
}

TEST_F(DeviceLoginSimcamTest, NewAddressMeansANewLoginThere)
{
    auto first = Start(2);
    auto second = Start(3);
    ASSERT_TRUE(first && second);
    const DevicePtr device = Add(*first);
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));

    // the same MAC answers from the other address
    DeviceSearchRecord moved;
    device->GetSearchInfo(&moved);
    // Nine characters are copied without a terminator, so the field is cleared first; that also
    // removes any tail of the old address.
    std::memset(moved.ip, 0, sizeof moved.ip);
    std::memcpy(moved.ip, "127.0.0.5", 9);
    moved.httpPort = second->httpPort();
    DeviceToolsApp::OnSearchReply(&moved, 0);
    // IsLogin may still be true from the first camera. The AI rule number is the last read of a
    // login, so seeing it at the second camera shows that the new login got through.
    ASSERT_TRUE(WaitFor([&] { return !second->log().http(KeyOf(NSD_PARAM_AI_RULE_NUM)).isEmpty(); }));
    ASSERT_TRUE(WaitFor([&] { return device->IsLogin(); }));
    // The MAC is the key, so the new address updates the registered device and adds none.
    EXPECT_EQ(DeviceToolsApp::GetDeviceCount(), 1);
}

TEST_F(DeviceLoginSimcamTest, KeepAliveTakesTheDeviceOfflineAndBackOnline)
{
    // Set before the login so that the loss and return of the device show within a fraction of a
    // second.
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(100);
    auto camera = Start(3);
    ASSERT_TRUE(camera);
    const DevicePtr device = Add(*camera);
    const QString mac = device->GetMac();
    const QString online = "NetResult " + mac + " 1 1";
    const QString offline = "NetResult " + mac + " 1 0";
    ASSERT_TRUE(WaitFor([&] { return probe.Lines().contains(online); }));
    EXPECT_TRUE(device->IsLogin());
    // the device's own report is posted just after the window's
    EXPECT_TRUE(WaitFor([&] { return probe.Lines().contains("FactoryResult " + mac + " 7 1"); }));

    // Only the keep-alive request is cut off, so it alone has to take the device offline.
    camera->setFault(QStringLiteral("/cgi/auth.cgi?set=keep_alive"), *SimFault::parse("close"));
    ASSERT_TRUE(WaitFor([&] { return probe.Lines().contains(offline); }));
    EXPECT_FALSE(device->IsLogin());
    EXPECT_TRUE(WaitFor([&] { return probe.Lines().contains("FactoryResult " + mac + " 7 0"); }));

    camera->clearFaults();
    // One online line is from the login, the second from the first keep-alive that succeeds again.
    ASSERT_TRUE(WaitFor([&] { return probe.Lines().count(online) == 2; }));
    EXPECT_TRUE(device->IsLogin());
    const int offlines = probe.Lines().count(offline);
    // The condition is never true, so this simply waits out 500 ms, about five keep-alive periods,
    // in which a repeated report would show.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(probe.Lines().count(online), 2) << "a second online report posts nothing";
    EXPECT_EQ(probe.Lines().count(offline), offlines);
}

} // namespace
