// The RTSP test peer as later tests use it: FFmpeg opens its mounts through addresses the program
// builds (a password full of URL delimiters), refuses a wrong password, and each failure injection
// behaves as the camera fault it stands for. The server never outlives its test program.
#include "ffmpeginput.h"
#include "rtsptestserver.h"
#include "silentlistener.h"
#include "testprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QString kUser = QStringLiteral("admin");
// Unless percent-encoded, these characters would split the address early: @ ends the user part, /
// starts the path, # starts a fragment. Keep them when changing the password.
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
// Upper bound for opens that should get an answer; tests of a silent or closed port pass their
// own.
constexpr int kOpenBound_ms = 20000;

// One mount and what FFmpeg should find there. Channel and stream select the address; an empty
// audio name means that the mount carries no sound.
struct Mount
{
    int channel;
    int stream;
    const char *video;
    int width;
    int height;
    const char *audio;
};

// Shares one server among the tests of a suite. GoogleTest puts the TEST_P cases and the TEST_F
// case in separate suites, so the server is started and released once for each, on the same
// address.
class RtspPeerTest : public ::testing::TestWithParam<Mount>
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.2"), kUser, kPassword);
        if (!server->start())
            FAIL() << qPrintable(server->error());
    }
    static void TearDownTestSuite() { server.reset(); }

protected:
    // A failed start in SetUpTestSuite() does not by itself keep the tests from running, so each
    // one checks again. The pointer is tested first because it may be null.
    void SetUp() override { ASSERT_TRUE(server && server->running()); }

    static std::unique_ptr<RtspTestServer> server;
};
std::unique_ptr<RtspTestServer> RtspPeerTest::server;

TEST_P(RtspPeerTest, OpensTheMountWithAnEncodedPassword)
{
    const Mount mount = GetParam();
    FFmpegInput input;
    ASSERT_EQ(input.open(server->url(mount.channel, mount.stream), kOpenBound_ms), 0)
        << qPrintable(input.errorText());
    EXPECT_EQ(input.codecName(AVMEDIA_TYPE_VIDEO), QByteArray(mount.video));
    // For a mount without sound codecName() returns a null QByteArray, which compares equal to the
    // empty name in the table.
    EXPECT_EQ(input.codecName(AVMEDIA_TYPE_AUDIO), QByteArray(mount.audio));
    const AVCodecParameters *video = input.parameters(AVMEDIA_TYPE_VIDEO);
    // Must stop the test here, as the pointer is dereferenced next.
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->width, mount.width);
    EXPECT_EQ(video->height, mount.height);
    EXPECT_EQ(input.read(5000), 0) << qPrintable(input.errorText());
}

INSTANTIATE_TEST_SUITE_P(Mounts, RtspPeerTest,
                         ::testing::Values(Mount { 1, 1, "h264", 640, 360, "pcm_alaw" },
                                           Mount { 1, 2, "mjpeg", 640, 360, "" },
                                           Mount { 1, 3, "hevc", 640, 360, "aac" },
                                           Mount { 2, 1, "h264", 640, 360, "" }));

// Works as a TEST_F on a parameterised fixture only because it never calls GetParam().
TEST_F(RtspPeerTest, WrongPasswordIsRefused)
{
    FFmpegInput input;
    // Only the last character differs from the right password, so a comparison that stopped at an
    // earlier delimiter would let this one in and fail the test.
    EXPECT_EQ(input.open(server->url(1, 1, QStringLiteral("p@ss:w/rd%#!")), kOpenBound_ms),
              AVERROR_HTTP_UNAUTHORIZED)
        << qPrintable(input.errorText());
}

// Injections that change the server get one of their own.
TEST(RtspPeerFaults, StalledServerFailsAReadAtTheDeadline)
{
    // An address other than that of the shared server keeps the two apart.
    RtspTestServer server(QStringLiteral("127.0.0.3"), kUser, kPassword);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    FFmpegInput input;
    // The input is opened and one packet read before the pause, so the time-out below belongs to a
    // running stream and not to the handshake.
    ASSERT_EQ(input.open(server.url(1, 2), kOpenBound_ms), 0) << qPrintable(input.errorText());
    ASSERT_EQ(input.read(5000), 0);

    server.pause();
    int result = 0;
    // Packets already on their way may still arrive; the bound is how many the socket can hold.
    for (int i = 0; i < 10000 && result == 0; ++i)
        result = input.read(1000);
    // libavformat returns AVERROR_EXIT when the interrupt callback ends a blocking call. It shows
    // that the deadline stopped the read, not an error from the connection.
    EXPECT_EQ(result, AVERROR_EXIT) << qPrintable(input.errorText());
    server.resume();
}

TEST(RtspPeerFaults, KilledServerEndsTheStream)
{
    RtspTestServer server(QStringLiteral("127.0.0.3"), kUser, kPassword);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    FFmpegInput input;
    ASSERT_EQ(input.open(server.url(2, 1), kOpenBound_ms), 0) << qPrintable(input.errorText());
    // Taken before kill(), while the server still has a process to name.
    const qint64 pid = server.pid();
    server.kill();
    EXPECT_FALSE(ProcessAlive(pid));
    // Packets received before the kill can still be read, so the loop drains them until the first
    // error. Each read gets a new 5 second deadline.
    int result = 0;
    for (int i = 0; i < 10000 && result == 0; ++i)
        result = input.read(5000);
    EXPECT_LT(result, 0);
    EXPECT_NE(result, AVERROR_EXIT) << "a vanished camera is an end of stream, not a time-out";
}

TEST(RtspPeerFaults, SilentListenerAcceptsAndNeverAnswers)
{
    SilentListener silent(QStringLiteral("127.0.0.2"));
    ASSERT_NE(silent.port(), 0);
    FFmpegInput input;
    // The server is never going to reply, so the short bound of 1000 ms is what ends this open.
    const int result
        = input.open(QStringLiteral("rtsp://127.0.0.2:%1/media/live/1/1").arg(silent.port()), 1000);
    EXPECT_LT(result, 0);
    // Together with the accepted count this shows that the connection was made and the wait came
    // after it. A refused port would also give a negative result.
    EXPECT_NE(result, AVERROR(ECONNREFUSED));
    // Counted before the plain socket below connects, so the one connection is FFmpeg's.
    EXPECT_EQ(silent.accepted(), 1);

    // Repeats the check without FFmpeg: connected, and no byte within 200 ms.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.2"), silent.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    EXPECT_FALSE(socket.waitForReadyRead(200));
    EXPECT_EQ(socket.bytesAvailable(), 0);
}

TEST(RtspPeerFaults, ClosedPortRefuses)
{
    const quint16 port = ClosedPort(QStringLiteral("127.0.0.2"));
    ASSERT_NE(port, 0);
    FFmpegInput input;
    // The exact error matters: a time-out would be negative as well, but would mean that nothing
    // rejected the connection.
    EXPECT_EQ(input.open(QStringLiteral("rtsp://127.0.0.2:%1/media/live/1/1").arg(port), 5000),
              AVERROR(ECONNREFUSED));
}

TEST(RtspPeerScript, RefusesAddressesOutsideLoopback)
{
    // Two private addresses, the wildcard that would listen on every interface, the IPv6 loopback
    // and a host name. Even ::1 has to be refused, although it is loopback.
    for (const QString &address :
         { QStringLiteral("10.77.0.2"), QStringLiteral("192.168.1.10"), QStringLiteral("0.0.0.0"),
           QStringLiteral("::1"), QStringLiteral("camera") }) {
        QProcess script;
        script.start(RtspTestServer::interpreter(), { RtspTestServer::script(), address, "0", kUser, "x" });
        ASSERT_TRUE(script.waitForFinished(20000)) << qPrintable(address);
        // The exact code tells a refusal from other ways for the script to fail, and the missing
        // "ready" shows that it did not announce a server first.
        EXPECT_EQ(script.exitCode(), 3) << qPrintable(address);
        EXPECT_FALSE(script.readAllStandardOutput().contains("ready")) << qPrintable(address);
    }
}

// The two tests below run only in a child of TeardownLeavesNoServer: each leaves the program with
// a server running, by a failed test and by being killed.
TEST(RtspPeerChild, DISABLED_FailsWithServerRunning)
{
    RtspTestServer server(QStringLiteral("127.0.0.4"), kUser, kPassword);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    std::printf("server pid %lld\n", static_cast<long long>(server.pid()));
    // Standard output is a pipe here and therefore buffered. The parent needs the pid even if the
    // program dies at once.
    std::fflush(stdout);
    // FAIL() returns from the test body, so the server's destructor still runs in this child.
    FAIL() << "failing on purpose";
}

TEST(RtspPeerChild, DISABLED_KilledWithServerRunning)
{
    RtspTestServer server(QStringLiteral("127.0.0.4"), kUser, kPassword);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    std::printf("server pid %lld\n", static_cast<long long>(server.pid()));
    // SIGKILL discards unflushed output and runs no destructor, so the pid must be out before it,
    // and the server has to end without help from this object.
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
}

TEST(RtspPeerTeardown, LeavesNoServerBehind)
{
    for (const char *child : { "DISABLED_FailsWithServerRunning", "DISABLED_KilledWithServerRunning" }) {
        // The temporary folders of a child killed before it removes them go with this one.
        QTemporaryDir childTemp;
        ASSERT_TRUE(childTemp.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), childTemp.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        // Starts this same test program again with a filter for one child test. Disabled tests run
        // only with the extra flag, which keeps them out of a normal run.
        program.start(QCoreApplication::applicationFilePath(),
                      { "--gtest_also_run_disabled_tests",
                        QStringLiteral("--gtest_filter=RtspPeerChild.%1").arg(child) });
        ASSERT_TRUE(program.waitForFinished(60000)) << child;
        // The failed child exits with a non-zero code and the killed one with a crash status. A
        // clean exit would mean that the child did not end as intended.
        EXPECT_FALSE(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0) << child;
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("server pid (\\d+)"))
                                                  .match(QString::fromUtf8(program.readAllStandardOutput()));
        ASSERT_TRUE(match.hasMatch()) << child;
        const qint64 pid = match.captured(1).toLongLong();
        // The server may need a moment to notice that its parent is gone, so its end is awaited
        // for up to 10 seconds.
        EXPECT_TRUE(WaitUntilGone(pid, 10000)) << child << ": server " << pid << " outlived its test program";
    }
}

} // namespace
