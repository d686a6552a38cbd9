#include "device_tools/appsettings.h"
#include "device_tools/video/rtspaddress.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

struct Fields
{
    QString user;
    QString password;
    QString ip;
    int port;
    int channel;
    int stream;
};

void expectFields(const RtspAddress &address, const Fields &want)
{
    EXPECT_EQ(address.user(), want.user);
    EXPECT_EQ(address.password(), want.password);
    EXPECT_EQ(address.ip(), want.ip);
    EXPECT_EQ(address.port(), want.port);
    EXPECT_EQ(address.getChannel(), want.channel);
    EXPECT_EQ(address.getStream(), want.stream);
}

TEST(RtspAddress, DefaultRecordBuildsOnFirstChange)
{
    RtspAddress address;
    EXPECT_TRUE(address.url().isEmpty());
    expectFields(address, { "admin", AppSettings::DefaultPassword, "", 554, 1, 2 });
    address.setStream(1);
    EXPECT_EQ(address.url(),
              QStringLiteral("rtsp://admin:%1@:554/media/live/1/1").arg(AppSettings::DefaultPassword));
}

TEST(RtspAddress, DefaultPasswordFollowsTheSetting)
{
    const QString saved = AppSettings::DefaultPassword;
    AppSettings::DefaultPassword = QStringLiteral("changed");
    EXPECT_EQ(RtspAddress().password(), QStringLiteral("changed"));
    AppSettings::DefaultPassword = saved;
}

TEST(RtspAddress, SystemFormReadBackAndSwitched)
{
    const QString text = QStringLiteral("rtsp://admin:@192.168.1.10:554/media/live/1/2");
    RtspAddress address(text);
    EXPECT_EQ(address.url(), text);
    expectFields(address, { "admin", "", "192.168.1.10", 554, 1, 2 });
    address.setStream(1);
    EXPECT_EQ(address.url(), QStringLiteral("rtsp://admin:@192.168.1.10:554/media/live/1/1"));
    address.setChannel(2);
    EXPECT_EQ(address.url(), QStringLiteral("rtsp://admin:@192.168.1.10:554/media/live/2/1"));
}

struct ReadCase
{
    const char *name;
    bool intoDefaultRecord; // parse() into a default record, else the text constructor
    QString text;
    Fields want;
};

class RtspAddressRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(RtspAddressRead, Fields)
{
    const ReadCase &c = GetParam();
    RtspAddress address;
    if (c.intoDefaultRecord)
        address.parse(c.text);
    else
        address = RtspAddress(c.text);
    EXPECT_EQ(address.url(), c.text);
    expectFields(address, c.want);
}

const QString kDefault = QStringLiteral("580731"); // AppSettings::DefaultPassword before any load

INSTANTIATE_TEST_SUITE_P(
    Cases, RtspAddressRead,
    ::testing::Values(ReadCase { "RawAtInPasswordReadWhole",
                                 false,
                                 "rtsp://admin:p@ss@10.0.0.1:554/media/live/1/2",
                                 { "admin", "p@ss", "10.0.0.1", 554, 1, 2 } },
                      ReadCase { "RawColonInPasswordSplitsAtTheLast",
                                 false,
                                 "rtsp://admin:pa:ss@10.0.0.1:554/media/live/1/2",
                                 { "admin:pa", "ss", "10.0.0.1", 554, 1, 2 } },
                      ReadCase { "CredentialsWithoutColonAreEmpty",
                                 false,
                                 "rtsp://admin@10.0.0.1:554/media/live/1/3",
                                 { "", "", "10.0.0.1", 554, 1, 3 } },
                      ReadCase { "NoAtWithTextConstructor",
                                 false,
                                 "rtsp://10.0.0.1:8554/media/live/2/1",
                                 { "", "", "10.0.0.1", 8554, 2, 1 } },
                      ReadCase { "NoAtWithParseKeepsAccount",
                                 true,
                                 "rtsp://10.0.0.1:8554/media/live/2/1",
                                 { "admin", kDefault, "10.0.0.1", 8554, 2, 1 } },
                      ReadCase { "NoPortLeavesHostAndPort",
                                 false,
                                 "rtsp://admin:x@10.0.0.1/media/live/3/1",
                                 { "admin", "x", "", 554, 3, 1 } },
                      ReadCase { "NoPortWithParse",
                                 true,
                                 "rtsp://u:x@10.0.0.1/media/live/3/1",
                                 { "u", "x", "", 554, 3, 1 } },
                      ReadCase { "NoPathLeavesNumbers",
                                 false,
                                 "rtsp://admin:x@10.0.0.1:8554",
                                 { "admin", "x", "10.0.0.1", 8554, 1, 2 } },
                      ReadCase { "QueryAfterStreamReadsZero",
                                 false,
                                 "rtsp://admin:x@10.0.0.1:554/media/live/4/2?transport=tcp",
                                 { "admin", "x", "10.0.0.1", 554, 4, 0 } },
                      ReadCase { "NonNumericPortReadsZero",
                                 false,
                                 "rtsp://admin:x@10.0.0.1:abc/media/live/1/1",
                                 { "admin", "x", "10.0.0.1", 0, 1, 1 } },
                      ReadCase { "SchemeNotChecked",
                                 false,
                                 "http://admin:x@10.0.0.1:80/media/live/1/1",
                                 { "admin", "x", "10.0.0.1", 80, 1, 1 } },
                      ReadCase { "EncodedCredentialsDecoded",
                                 false,
                                 "rtsp://ad%3Amin:p%40ss%2Fx@10.0.0.1:554/media/live/1/2",
                                 { "ad:min", "p@ss/x", "10.0.0.1", 554, 1, 2 } },
                      ReadCase { "BrokenPercentKeptAsIs",
                                 false,
                                 "rtsp://admin:50%off%4@10.0.0.1:554/media/live/1/2",
                                 { "admin", "50%off%4", "10.0.0.1", 554, 1, 2 } },
                      ReadCase { "ShortText", false, "rtsp:/", { "", "", "", 554, 1, 2 } }),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Every address the program builds comes back whole, and FFmpeg finds the same host, port and path.
TEST(RtspAddress, BuiltAddressesRoundTrip)
{
    const QStringList texts = { "p@ss",
                                "a:b",
                                "x/y",
                                "50%",
                                "%41",
                                "#tag",
                                "q?",
                                "with blank",
                                "p@ss:w/rd%#?",
                                QString::fromUtf8("пароль"),
                                QString::fromUtf8("密码"),
                                "" };
    for (const QString &user : texts + QStringList { "admin" }) {
        for (const QString &password : texts) {
            const RtspAddress built(user, password, QStringLiteral("127.0.0.2"), 8554, 2, 3);
            const RtspAddress read(built.url());
            expectFields(read, { user, password, "127.0.0.2", 8554, 2, 3 });

            char proto[16], auth[256], host[64], path[256];
            int port = 0;
            av_url_split(proto, sizeof proto, auth, sizeof auth, host, sizeof host, &port, path, sizeof path,
                         built.url().toUtf8().constData());
            EXPECT_STREQ(host, "127.0.0.2") << qPrintable(user) << " / " << qPrintable(password);
            EXPECT_EQ(port, 8554);
            EXPECT_STREQ(path, "/media/live/2/3");
        }
    }
}

struct LogCase
{
    QString address;
    QString loggable;
    QString withoutPassword;
    QString secret; // must show in neither form
};

TEST(RtspAddress, LoggableAndPasswordFreeForms)
{
    const LogCase cases[] = {
        { "rtsp://admin:secret@127.0.0.1:554/media/live/1/1", "rtsp://***@127.0.0.1:554/media/live/1/1",
          "rtsp://admin@127.0.0.1:554/media/live/1/1", "secret" },
        { "rtsp://127.0.0.1:554/media/live/1/1", "rtsp://127.0.0.1:554/media/live/1/1",
          "rtsp://127.0.0.1:554/media/live/1/1", "" },
        { "rtsp://admin:p%40ss%3Aw%2Frd%25%23%3F@127.0.0.2:554/media/live/1/1",
          "rtsp://***@127.0.0.2:554/media/live/1/1", "rtsp://admin@127.0.0.2:554/media/live/1/1", "p%40ss" },
        { "rtsp://admin:p@ss:w/rd%#?@127.0.0.2:554/media/live/1/1", "rtsp://***@127.0.0.2:554/media/live/1/1",
          "rtsp://admin@127.0.0.2:554/media/live/1/1", "w/rd" },
        { "rtmp://pub:k3y@127.0.0.1:1935/live/s", "rtmp://***@127.0.0.1:1935/live/s",
          "rtmp://pub@127.0.0.1:1935/live/s", "k3y" },
        { "rtmp://127.0.0.1:1935/live/s", "rtmp://127.0.0.1:1935/live/s", "rtmp://127.0.0.1:1935/live/s",
          "" },
        { "http://u:hidden@127.0.0.1:8080/a.mp4", "http://***@127.0.0.1:8080/a.mp4",
          "http://u@127.0.0.1:8080/a.mp4", "hidden" },
        { "http://127.0.0.1:8080/a.mp4", "http://127.0.0.1:8080/a.mp4", "http://127.0.0.1:8080/a.mp4", "" },
        { "http://u@127.0.0.1/a.mp4", "http://***@127.0.0.1/a.mp4", "http://u@127.0.0.1/a.mp4", "" },
        { "/dev/video0|1280x720|25", "/dev/video0|1280x720|25", "/dev/video0|1280x720|25", "" },
        { "", "", "", "" },
    };
    for (const LogCase &c : cases) {
        EXPECT_EQ(RtspAddress::loggable(c.address), c.loggable) << qPrintable(c.address);
        EXPECT_EQ(RtspAddress::withoutPassword(c.address), c.withoutPassword) << qPrintable(c.address);
        if (!c.secret.isEmpty()) {
            EXPECT_FALSE(RtspAddress::loggable(c.address).contains(c.secret));
            EXPECT_FALSE(RtspAddress::withoutPassword(c.address).contains(c.secret));
        }
    }
}

} // namespace
