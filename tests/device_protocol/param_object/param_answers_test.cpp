// How the parameter session takes camera answers: split into pieces, trickling,
// refused with a code; and where its export files go.

#include "device_protocol/cdevicemanageobj.h"
#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramntp.h"
#include "device_protocol/paramperimeter.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/sdkcontext.h"
#include "tests/device_protocol/param_object/paramcamera.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString kLoginKey = QStringLiteral("/cgi/auth.cgi?act=auth");
const QString kKeepAliveKey = QStringLiteral("/cgi/auth.cgi?set=keep_alive");
const QString kSysInfoKey = QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo");
const QString kDeviceInfoSetKey = QStringLiteral("/cgi/devicemanage.cgi?set=deviceinfo");

class ParamAnswers : public ParamCamera
{
protected:
    ParamAnswers()
        : ParamCamera(23)
    {
    }

    void Configure(SimCameraConfig &config) override
    {
        config.fixtureBodies.insert(kSysInfoKey,
                                    "<?xml version=\"1.0\"?>\n<root><sysinfo language_list=\"3\" "
                                    "streamnum=\"2\" /></root>\n");
    }

    void SetFault(const QString &key, const char *text)
    {
        const std::optional<SimFault> fault = SimFault::parse(QString::fromLatin1(text));
        ASSERT_TRUE(fault.has_value()) << text;
        camera->setFault(key, *fault);
    }

    int Connections() const
    {
        return camera->log()
            .select([](const SimLogEntry &e) { return e.type == SimLogEntry::Connect; })
            .size();
    }
};

} // namespace

// Login, keep-alive, a read and a write succeed whatever the number of pieces
// the answer arrives in, as long as they come within the time-out.
TEST_F(ParamAnswers, AnswersInPiecesAreReadWhole)
{
    for (const char *fault :
         { "segments:1", "segments:2:40", "segments:3:40", "segments:4:40", "segments:9:20" }) {
        SCOPED_TRACE(fault);
        for (const QString &key : { kLoginKey, kKeepAliveKey, kSysInfoKey, kDeviceInfoSetKey })
            SetFault(key, fault);

        NETSDK::CParamObj other;
        EXPECT_EQ(other.Login(qPrintable(camera->ip()), camera->httpPort(), "admin", "secret-test", nullptr),
                  0);
        EXPECT_TRUE(other.HasAuthId());
        EXPECT_EQ(other.KeepAliveHttp(), 0);

        NSD_SYS_INFO_S sys {};
        EXPECT_EQ(other.GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), 0);
        EXPECT_EQ(+sys.streamnum, 2); // the last attribute: the whole body arrived

        NSD_DEVICE_INFO_CFG_S info {};
        std::strcpy(info.name, "Pieces");
        EXPECT_EQ(other.SetParam(NSD_PARAM_DEVICEINFO, &info, 0, 0), 0);
    }
}

// A declaration alone parses as a document; it is not taken for the answer.
TEST_F(ParamAnswers, APrefixThatParsesIsNotTheAnswer)
{
    // The first piece ends within the declaration.
    SetFault(kSysInfoKey, "segments:4:150");
    NSD_SYS_INFO_S sys {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), 0);
    EXPECT_EQ(+sys.streamnum, 2);
}

// Each wait has its end: a keep-alive exchange may take 500 ms to connect and
// 1000 ms to answer, whether the camera stays silent or trickles.
TEST_F(ParamAnswers, PiecesLaterThanTheTimeOutFail)
{
    for (const char *fault : { "segments:2:1700", "segments:20:100", "silence" }) {
        SCOPED_TRACE(fault);
        SetFault(kKeepAliveKey, fault);
        EXPECT_EQ(session->KeepAliveHttp(), NETSDK_ERR_CONNECT);
    }
}

TEST_F(ParamAnswers, ReadsRefusedWithACodeLeaveTheRecordAlone)
{
    const QString ntpKey = QStringLiteral("/cgi/network.cgi?get=ntp");
    const QString perimeterKey = QStringLiteral("/cgi/ai.cgi?get=perimeter");
    const struct
    {
        const char *fault; // "none": the camera's own answer, without a code
        int ntp;
        int perimeter;
        bool loaded; // the record holds the camera's values
    } cases[] = {
        { "none", 0, 0, true },
        { "code:0", 0, NETSDK_ERR_NO_RECORD, false }, // no perimeter of channel 0
        { "code:532227", NSD_CODE_AUTH_FAILED, NSD_CODE_AUTH_FAILED, false },
        { "code:532230", NSD_CODE_AUTH_EXPIRED, NSD_CODE_AUTH_EXPIRED, false },
        { "code:532228", NSD_CODE_URL_PATH_ERROR, NSD_CODE_URL_PATH_ERROR, false },
        { "code:532229", 0, NSD_CODE_NO_SUCH_OPTION, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        SetFault(ntpKey, c.fault);
        SetFault(perimeterKey, c.fault);

        NSD_NTP_CFG_S ntp;
        std::memset(&ntp, 0x5A, sizeof(ntp));
        const NSD_NTP_CFG_S ntpBefore = ntp;
        EXPECT_EQ(session->GetParam(NSD_PARAM_NTP, &ntp, 0, 0), c.ntp);
        EXPECT_EQ(std::memcmp(&ntp, &ntpBefore, sizeof(ntp)) != 0, c.loaded);

        auto perimeter = std::make_unique<NSD_PERIMETER_CFG_S>();
        std::memset(perimeter.get(), 0x5A, sizeof(*perimeter));
        auto perimeterBefore = std::make_unique<NSD_PERIMETER_CFG_S>(*perimeter);
        EXPECT_EQ(session->GetParam(NSD_PARAM_PERIMETER, perimeter.get(), 0, 0), c.perimeter);
        EXPECT_EQ(std::memcmp(perimeter.get(), perimeterBefore.get(), sizeof(*perimeter)) != 0, c.loaded);
    }
}

TEST_F(ParamAnswers, RequestOverTheLimitOpensNoConnection)
{
    const std::string xml
        = "<?xml version=\"1.0\"?><root><user name='" + std::string(70 * 1024, 'u') + "' /></root>";
    EXPECT_EQ(NETSDK::CDeviceManageObj::RunCommand(*session, 734, xml.c_str(), nullptr, 0, 0, 0),
              NETSDK_ERR_FAILED);
    EXPECT_EQ(Connections(), 0);
    EXPECT_TRUE(Requests().isEmpty());
}

// Without PUBLIC the export goes to the user's own documents folder.
TEST_F(ParamAnswers, ExportWithoutPublicGoesToTheUsersDocuments)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    ::unsetenv("PUBLIC");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());

    const int kinds[] = { NSD_PARAM_VIDEO };
    const int r = session->ExportParam(kinds, 1, 0, 0);
    const QString folder = NETSDK::CParamObj::ExportFolder();
    qputenv("HOME", savedHome);
    if (savedConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);

    EXPECT_EQ(r, 0);
    EXPECT_EQ(folder, home.path() + "/Documents/Velmora/devConfigFile");
    EXPECT_TRUE(QFile::exists(home.path() + "/Documents/Velmora/devConfigFile/000/video.def"));
}

// A read met by a lost session makes a running keep-alive log in again at once,
// not one keep-alive period later.
TEST_F(ParamAnswers, LostSessionOnAReadStartsANewLogin)
{
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(60000);
    session->StartKeepAlive(); // its first tick comes at once
    ASSERT_TRUE(
        camera->log().waitForCount([](const SimLogEntry &e) { return e.key == kKeepAliveKey; }, 1, 3000));
    camera->sessions().clear();

    NSD_SYS_INFO_S sys {};
    EXPECT_EQ(session->GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), NSD_CODE_AUTH_FAILED);
    EXPECT_TRUE(camera->log().waitForCount(
        [](const SimLogEntry &e) { return e.answerCode == 0 && e.key == kLoginKey; }, 1, 3000));
    session->StopKeepAlive();
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(NETSDK::CSdkContext::kKeepAliveIntervalMs);
}

// A camera gone silent: its session is logged out once as it is destroyed, by
// the ending keep-alive, within one exchange's time.
TEST_F(ParamAnswers, SilentCameraIsLoggedOutOnce)
{
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(60000);
    session->StartKeepAlive();
    ASSERT_TRUE(
        camera->log().waitForCount([](const SimLogEntry &e) { return e.key == kKeepAliveKey; }, 1, 3000));
    SetFault(QStringLiteral("*"), "silence");
    session.reset();
    NETSDK::CSdkContext::Instance().SetKeepAliveIntervalForTest(NETSDK::CSdkContext::kKeepAliveIntervalMs);
    EXPECT_EQ(camera->log()
                  .select([](const SimLogEntry &e) {
                      return e.key == QLatin1String("/cgi/auth.cgi?act=auth_logout");
                  })
                  .size(),
              1);
}
