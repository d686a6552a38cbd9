// The cameras of ./run.sh --demo as demo_fleet_test.sh starts them, seen from the tool namespace
// through the program's protocol layer: every camera the live view can list has a stream that
// answers, and what the pages show agrees with what the search list shows and with each other.
#include "core_base/iputil.h"
#include "device_protocol/bcastcommandxml.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/parameth.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramoemeth.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramuser.h"
#include "device_protocol/searchdef.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/export/exportoptiontables.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/reachabilitycheck.h"
#include "device_tools/video/rtspaddress.h"
#include "ffmpeginput.h"
#include "tests/device_tools/support/e2edriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTcpSocket>

#include <bitset>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

using namespace NETSDK;

namespace {

const char kToolIp[] = "10.77.0.1";
const char kSpareIp[] = "10.77.0.8"; // on the camera side, no camera's

struct Camera
{
    QString ip;
    DeviceSearchRecord found {};
    NSD_HANDLE session = nullptr;
};

struct Demo
{
    QString user;
    QString password;
    std::vector<Camera> cameras; // those in the tool's subnet, which the live view can list
};

Demo &TheDemo()
{
    static Demo demo;
    return demo;
}

std::mutex &FoundLock()
{
    static std::mutex lock;
    return lock;
}

std::map<QString, DeviceSearchRecord> &Found()
{
    static std::map<QString, DeviceSearchRecord> found;
    return found;
}

int OnEvent(int code, void *payload)
{
    if (code == NSD_EVENT_DEVICE_FOUND && payload) {
        const auto *record = static_cast<const DeviceSearchRecord *>(payload);
        std::lock_guard<std::mutex> lock(FoundLock());
        Found()[QString::fromLatin1(record->ip, int(qstrnlen(record->ip, sizeof record->ip)))] = *record;
    }
    return 0;
}

QString Text(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

// A login to the camera's HTTP port, with the demo's password unless another is given; null when
// it fails. An insecure password still logs in.
NSD_HANDLE Login(const Camera &camera, const QString &password = QString())
{
    const Demo &demo = TheDemo();
    NSD_HANDLE session = nullptr;
    const int r = NETSDK_CreateObject(NSD_OBJ_PARAM, camera.ip.toLatin1().constData(), camera.found.httpPort,
                                      demo.user.toUtf8().constData(),
                                      (password.isNull() ? demo.password : password).toUtf8().constData(),
                                      nullptr, &session);
    return r == 0 || r == NSD_CODE_WEAK_PASSWORD ? session : nullptr;
}

bool LoginTakes(const Camera &camera, const QString &password)
{
    const NSD_HANDLE session = Login(camera, password);
    if (session)
        NETSDK_DestroyObject(session);
    return session != nullptr;
}

// The demo account's password change, as the Account page and Batch Set Passwd send it; a camera
// that takes it answers NSD_CODE_PERMISSION_CHANGED.
int ChangePassword(NSD_HANDLE session, const QString &from, const QString &to)
{
    NSD_USER_S change {};
    qstrncpy(change.name, TheDemo().user.toUtf8().constData(), sizeof change.name);
    qstrncpy(change.currentPassword, from.toUtf8().constData(), sizeof change.currentPassword);
    std::strncpy(change.password, to.toUtf8().constData(), sizeof change.password);
    return NETSDK_SetParam(session, NSD_PARAM_USER, &change, 0, 0);
}

int RtspPort(const Camera &camera)
{
    NSD_RTSP_CFG_S rtsp {};
    return NETSDK_GetParam(camera.session, NSD_PARAM_RTSP, &rtsp, 0, 0) == 0 ? rtsp.port : 0;
}

// Whether the camera's main stream opens with that password, through the address the live view
// builds.
bool StreamOpens(const Camera &camera, const QString &password)
{
    FFmpegInput input;
    return input.open(RtspAddress(TheDemo().user, password, camera.ip, RtspPort(camera), 1, 1).url(), 10000)
        == 0;
}

// Whether the program's "Check" finds something answering at ip.
bool Answers(const QString &ip)
{
    QObject context;
    QEventLoop loop;
    bool answers = false;
    ReachabilityCheck::Start(ip, &context, [&](bool answered) {
        answers = answered;
        loop.quit();
    });
    loop.exec();
    return answers;
}

// "Config IP" for one camera: its network settings by MAC, with another address.
void MoveCamera(const Camera &camera, const QString &to)
{
    const std::string mac = DeviceToolsApp::FormatMac(camera.found.mac).toStdString();
    BroadcastNetworkSettings settings;
    settings.ip = MERZAN::IpToHostOrder(to.toStdString());
    const auto address = [](const char *field, size_t size) {
        return MERZAN::IpToHostOrder(Text(field, size).toStdString());
    };
    settings.submask = address(camera.found.mask, sizeof camera.found.mask);
    settings.gateway = address(camera.found.gateway, sizeof camera.found.gateway);
    settings.dns1 = address(camera.found.dns1, sizeof camera.found.dns1);
    ASSERT_EQ(NETSDK_OpenBroadcast(), 0);
    NSD_HANDLE broadcast = nullptr;
    ASSERT_EQ(NETSDK_CreateObject(NSD_OBJ_BROADCAST, "", 0, "", "", nullptr, &broadcast), 0);
    EXPECT_EQ(NETSDK_BroadcastCommand(broadcast, BuildSetNetworkCommandXml(mac, settings).c_str(),
                                      NSD_BCAST_SET_NETWORK, mac.c_str(), 2, 0),
              0);
    NETSDK_DestroyObject(broadcast);
    NETSDK_CloseBroadcast();
}

// The search, then a login to every camera of the tool's subnet.
class DemoEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Demo &demo = TheDemo();
        NETSDK_SetEventCallback(&OnEvent);
        ASSERT_EQ(NETSDK_StartSearch(0xFFFFFFFFu, 0, kToolIp), 0);
        const bool all = waitFor(
            [&] {
                std::lock_guard<std::mutex> lock(FoundLock());
                for (const Camera &camera : demo.cameras) {
                    if (!Found().count(camera.ip))
                        return false;
                }
                return true;
            },
            8000);
        NETSDK_StopSearch();
        ASSERT_TRUE(all) << "not every camera was found";
        for (Camera &camera : demo.cameras) {
            {
                std::lock_guard<std::mutex> lock(FoundLock());
                camera.found = Found()[camera.ip];
            }
            camera.session = Login(camera);
            ASSERT_NE(camera.session, nullptr) << "no login to " << qPrintable(camera.ip);
        }
    }

    void TearDown() override
    {
        for (Camera &camera : TheDemo().cameras) {
            if (camera.session)
                NETSDK_DestroyObject(camera.session);
            camera.session = nullptr;
        }
    }
};

std::vector<Camera> &Cameras()
{
    return TheDemo().cameras;
}

// The camera's address with every other address of the record in its subnet.
void ExpectInSubnet(const NSD_ETH_CFG_S &eth, uint32_t address, const char *what)
{
    EXPECT_NE(address, 0u) << what;
    EXPECT_NE(address, eth.ip) << what;
    EXPECT_EQ((address ^ eth.ip) & eth.submask, 0u) << what;
}

TEST(DemoFleet, EveryListedCamerasStreamAnswers)
{
    for (const Camera &camera : Cameras()) {
        SCOPED_TRACE(qPrintable(camera.ip));
        NSD_RTSP_CFG_S rtsp {};
        ASSERT_EQ(NETSDK_GetParam(camera.session, NSD_PARAM_RTSP, &rtsp, 0, 0), 0);
        QTcpSocket socket;
        socket.connectToHost(camera.ip, rtsp.port);
        if (!socket.waitForConnected(3000)) {
            ADD_FAILURE() << "port " << rtsp.port << ": " << qPrintable(socket.errorString());
            continue;
        }
        socket.write(QStringLiteral("OPTIONS rtsp://%1:%2/media/live/1/1 RTSP/1.0\r\nCSeq: 1\r\n\r\n")
                         .arg(camera.ip)
                         .arg(rtsp.port)
                         .toLatin1());
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(3000))
            answer += socket.readAll();
        EXPECT_TRUE(answer.startsWith("RTSP/1.0 ")) << answer.constData();
    }
}

// The IP page's MAC is the one the search list shows, so no two cameras share it.
TEST(DemoFleet, IpPageShowsEachCamerasOwnMac)
{
    QSet<QString> macs;
    for (const Camera &camera : Cameras()) {
        SCOPED_TRACE(qPrintable(camera.ip));
        NSD_OEM_ETH_CFG_S oem {};
        ASSERT_EQ(NETSDK_GetParam(camera.session, NSD_PARAM_OEM_ETH, &oem, 0, 0), 0);
        EXPECT_EQ(DeviceToolsApp::FormatMac(oem.mac).toStdString(),
                  DeviceToolsApp::FormatMac(camera.found.mac).toStdString());
        macs.insert(DeviceToolsApp::FormatMac(oem.mac));
    }
    EXPECT_EQ(macs.size(), int(Cameras().size()));
}

TEST(DemoFleet, GatewayAndDnsLieInEachCamerasSubnet)
{
    for (const Camera &camera : Cameras()) {
        SCOPED_TRACE(qPrintable(camera.ip));
        NSD_ETH_CFG_S eth {};
        ASSERT_EQ(NETSDK_GetParam(camera.session, NSD_PARAM_ETH, &eth, 0, 0), 0);
        EXPECT_EQ(std::bitset<32>(eth.submask).count(), 24u);
        ExpectInSubnet(eth, eth.gateway, "gateway");
        ExpectInSubnet(eth, eth.dns1, "DNS 1");
        if (eth.dns2 != 0)
            ExpectInSubnet(eth, eth.dns2, "DNS 2");
    }
}

TEST(DemoFleet, MachineTypesDiffer)
{
    QSet<QString> types;
    for (const Camera &camera : Cameras())
        types.insert(Text(camera.found.machineInfo, sizeof camera.found.machineInfo));
    EXPECT_GE(types.size(), 2) << qPrintable(QStringList(types.values()).join(QLatin1Char(' ')));
}

// Two cameras whose sensor the Export tab knows: a package exported from one can go to another.
TEST(DemoFleet, TwoCamerasHaveSensorsTheExportTabKnows)
{
    QSet<quint32> known;
    for (const ExportOption &row : ExportOptionTables::Rows(ExportOptionTables::Sensor))
        known.insert(row.value);
    int cameras = 0;
    for (const Camera &camera : Cameras()) {
        NSD_SYS_INFO_S sys {};
        ASSERT_EQ(NETSDK_GetParam(camera.session, NSD_PARAM_SYSINFO, &sys, 0, 0), 0) << qPrintable(camera.ip);
        cameras += known.contains(sys.sensortype) ? 1 : 0;
    }
    EXPECT_GE(cameras, 2);
}

// A reboot by MAC, as the search tab's batch reboot sends it: the camera refuses logins for a
// while, so that the program sees it go, and then takes them again.
TEST(DemoFleet, RebootByMacDropsTheCameraAndBringsItBack)
{
    const Camera &camera = Cameras().front();
    const std::string mac = DeviceToolsApp::FormatMac(camera.found.mac).toStdString();
    ASSERT_EQ(NETSDK_OpenBroadcast(), 0);
    NSD_HANDLE broadcast = nullptr;
    ASSERT_EQ(NETSDK_CreateObject(NSD_OBJ_BROADCAST, "", 0, "", "", nullptr, &broadcast), 0);
    EXPECT_EQ(NETSDK_BroadcastCommand(broadcast, BuildRebootCommandXml(mac).c_str(), NSD_BCAST_REBOOT,
                                      mac.c_str(), 2, 0),
              0);
    NETSDK_DestroyObject(broadcast);
    NETSDK_CloseBroadcast();

    const auto loginTakes = [&camera](bool expected) {
        return [&camera, expected] { return LoginTakes(camera, TheDemo().password) == expected; };
    };
    ASSERT_TRUE(waitFor(loginTakes(false), 3000)) << "the camera did not go away";
    QElapsedTimer away;
    away.start();
    ASSERT_TRUE(waitFor(loginTakes(true), 30000)) << "the camera did not come back";
    std::printf("info: the camera was away for %lld ms\n", static_cast<long long>(away.elapsed()));
}

TEST(DemoFleet, DefaultPasswordPassesTheProgramsRule)
{
    EXPECT_TRUE(PageChecks::IsPasswordAllowed(TheDemo().password)) << qPrintable(TheDemo().password);
}

// A changed password is the one the camera and its live stream take, whatever special characters
// it holds; the demo's own is put back at the end.
TEST(DemoFleet, PasswordChangeTakesEffect)
{
    const Camera &camera = Cameras().back();
    const QString demoPassword = TheDemo().password;
    const QString changed = QStringLiteral("#$^&*!~2") + demoPassword.left(8);
    ASSERT_TRUE(PageChecks::IsPasswordAllowed(changed));
    EXPECT_TRUE(StreamOpens(camera, demoPassword)) << "the live stream refuses the demo's password";
    ASSERT_EQ(ChangePassword(camera.session, demoPassword, changed), NSD_CODE_PERMISSION_CHANGED);
    EXPECT_FALSE(LoginTakes(camera, demoPassword)) << "the old password still logs in";
    EXPECT_TRUE(StreamOpens(camera, changed)) << "the live stream refuses the new password";
    EXPECT_FALSE(StreamOpens(camera, demoPassword)) << "the live stream still takes the old password";
    const NSD_HANDLE session = Login(camera, changed);
    ASSERT_NE(session, nullptr) << "the new password does not log in";
    EXPECT_EQ(ChangePassword(session, changed, demoPassword), NSD_CODE_PERMISSION_CHANGED);
    NETSDK_DestroyObject(session);
    EXPECT_TRUE(LoginTakes(camera, demoPassword));
}

// "Config IP" to the spare address and back, as the program's "Check" sees it: the spare is free
// before, the camera answers there after the move, and the address it left is free.
TEST(DemoFleet, CheckFollowsAMovedCamera)
{
    const Camera &camera = Cameras().front();
    const QString spare = QString::fromLatin1(kSpareIp);
    EXPECT_FALSE(Answers(spare)) << "the spare address answers before a move";
    ASSERT_TRUE(Answers(camera.ip));
    MoveCamera(camera, spare);
    EXPECT_TRUE(waitFor([&] { return Answers(spare); }, 5000)) << "nothing answers where the camera went";
    EXPECT_TRUE(waitFor([&] { return !Answers(camera.ip); }, 5000)) << "the address the camera left answers";
    MoveCamera(camera, camera.ip);
    EXPECT_TRUE(waitFor([&] { return Answers(camera.ip) && LoginTakes(camera, TheDemo().password); }, 5000))
        << "the camera did not come back";
    EXPECT_TRUE(waitFor([&] { return !Answers(spare); }, 5000))
        << "the spare address answers after the camera left";
}

} // namespace

// demo_fleet_probe FLEET USER PASSWORD
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (RefusedHere())
        return 3;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FLEET USER PASSWORD\n", argv[0]);
        return 2;
    }
    Demo &demo = TheDemo();
    demo.user = QString::fromLocal8Bit(argv[2]);
    demo.password = QString::fromLocal8Bit(argv[3]);
    for (const QString &ip : fleetValues(QString::fromLocal8Bit(argv[1]), QStringLiteral("ip"))) {
        if (ip.startsWith(QLatin1String("10.77.0.")))
            demo.cameras.push_back(Camera { ip });
    }
    if (demo.cameras.size() < 2) {
        std::fprintf(stderr, "%s: fewer than two cameras in the tool's subnet\n", argv[1]);
        return 2;
    }
    ::testing::AddGlobalTestEnvironment(new DemoEnvironment);
    return RUN_ALL_TESTS();
}
