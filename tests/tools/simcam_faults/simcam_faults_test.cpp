/*
 * Drives a running SimCamera over HTTP and checks that its answers go wrong as a SimFault says.
 * The fixture starts a camera and logs in for each of its tests, and the auth id from that login
 * goes into the later requests. Faults are set on the camera object while requests arrive over a
 * socket, and some checks also read the camera's log. Queued faults are used up first, then the
 * path's standing fault applies; one set for "*" covers paths without their own. The last test
 * needs no camera and checks how fault texts are parsed.
 */
#include "tests/tools/simcam_support/simtestclient.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Faults and log entries are looked up by this text, although the requests carry further
// parameters after it, such as data and auth.
const QString kNet = QStringLiteral("/cgi/network.cgi?get=net");
const QString kKeepAlive = QStringLiteral("/cgi/auth.cgi?set=keep_alive");

bool parses(const QByteArray &xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement();
}

class SimCamFaults : public ::testing::Test
{
protected:
    // The requests need the auth id from this login, so a failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        camera = std::make_unique<SimCamera>(SimCameraConfig::loopback(10));
        QString error;
        ASSERT_TRUE(camera->start(&error)) << qPrintable(error);
        authId = simTestXmlText(get(simTestLoginPath("admin", "")).body(), "root/authid");
        ASSERT_FALSE(authId.isEmpty());
    }

    SimTestReply get(const QByteArray &pathAndQuery, int timeoutMs = 3000)
    {
        return simTestGetPath(camera->ip(), camera->httpPort(), pathAndQuery, timeoutMs);
    }

    SimTestReply readNet(int timeoutMs = 3000)
    {
        return get(kNet.toLatin1() + "&data=1745300000&auth=" + authId, timeoutMs);
    }

    SimTestReply keepAlive()
    {
        // The tool's keep-alive reads for 1000 ms.
        return get("/cgi/auth.cgi?set=keep_alive&data=" + simTestAuthIdData(authId), 1000);
    }

    std::unique_ptr<SimCamera> camera;
    QByteArray authId;
};

TEST_F(SimCamFaults, AnswersGoWrongAsTold)
{
    // The undisturbed answer, compared byte for byte with several rows below. It is read before
    // any fault is set.
    const QByteArray normal = readNet().body();
    ASSERT_TRUE(parses(normal));
    struct Row
    {
        const char *fault;
        std::function<void(const SimTestReply &)> check;
    };
    const Row rows[] = {
        { "silence",
          [](const SimTestReply &r) {
              // Silence and close both yield no bytes. What tells them apart is whether the reader
              // ran out of time or saw the connection end.
              EXPECT_TRUE(r.bytes.isEmpty());
              EXPECT_TRUE(r.timedOut);
          } },
        { "close",
          [](const SimTestReply &r) {
              EXPECT_TRUE(r.bytes.isEmpty());
              EXPECT_TRUE(r.closed);
          } },
        { "nonxml",
          [](const SimTestReply &r) {
              EXPECT_GE(r.headerEnd(), 0);
              EXPECT_FALSE(r.body().isEmpty());
              EXPECT_FALSE(parses(r.body()));
          } },
        { "noheaderend",
          [&](const SimTestReply &r) {
              // Without the blank line after the headers the body cannot be split off, so the XML
              // is looked for at the end of the raw bytes.
              EXPECT_TRUE(r.bytes.startsWith("HTTP/1.1 200 OK\r\n"));
              EXPECT_LT(r.headerEnd(), 0);
              EXPECT_TRUE(r.bytes.endsWith(normal));
              EXPECT_TRUE(r.closed);
          } },
        { "segments:3:100",
          [&](const SimTestReply &r) {
              EXPECT_EQ(r.reads.size(), 3);
              EXPECT_EQ(r.body(), normal);
          } },
        { "oversized",
          [](const SimTestReply &r) {
              EXPECT_GT(r.body().size(), 24576);
              EXPECT_TRUE(parses(r.body()));
          } },
        { "code:532274",
          [](const SimTestReply &r) { EXPECT_EQ(simTestXmlText(r.body(), "root/code"), "532274"); } },
        { "percent",
          [&](const SimTestReply &r) {
              EXPECT_FALSE(r.body().contains('<'));
              EXPECT_EQ(QByteArray::fromPercentEncoding(r.body()), normal);
          } },
        { "delay:300+segments:2:0", [&](const SimTestReply &r) { EXPECT_EQ(r.body(), normal); } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fault);
        const auto fault = SimFault::parse(QString::fromLatin1(row.fault));
        ASSERT_TRUE(fault);
        camera->setFault(kNet, *fault);
        // 500 ms has to outlast the slow rows: segments:3:100 pauses 100 ms between its pieces and
        // delay:300 waits 300 ms. The silence row uses up the whole time.
        row.check(readNet(500));
        // The log gives the fault back in the same text form that was parsed.
        const SimLogEntry logged = camera->log().http(kNet).last();
        EXPECT_EQ(logged.fault, QString::fromLatin1(row.fault));
    }
    camera->clearFaults();
    EXPECT_EQ(readNet().body(), normal);
}

TEST_F(SimCamFaults, ADelayedAnswerComesLate)
{
    camera->setFault(kNet, *SimFault::parse(QStringLiteral("delay:1500")));
    SimTestSocket socket;
    ASSERT_TRUE(socket.connectTo(camera->ip(), camera->httpPort()));
    ASSERT_TRUE(socket.send(
        simTestGet(kNet.toLatin1() + "&data=1&auth=" + authId, camera->ip(), camera->httpPort())));
    // Giving up after 300 ms must not close the socket: the second read waits on the same
    // connection for the answer due at 1500 ms.
    const SimTestReply early = socket.readHttp(300);
    EXPECT_TRUE(early.bytes.isEmpty());
    EXPECT_TRUE(early.timedOut);
    EXPECT_FALSE(simTestXmlText(socket.readHttp(5000).body(), "root/net").isNull());
}

TEST_F(SimCamFaults, QueuedFaultsComeFirstThenTheStandingOne)
{
    SimFault silence;
    silence.silence = true;
    SimFault expired;
    expired.code = 532230;
    // Each request takes one fault from the queue. The empty SimFault holds a place too and gives
    // one normal answer with code 0, although a standing fault is set by then.
    camera->queueFaults(kKeepAlive, { silence, expired, SimFault() });
    SimFault standing;
    standing.code = 532227;
    camera->setFault(kKeepAlive, standing);

    // A silent answer keeps the connection open until the tool gives up and closes it.
    const SimTestReply silent = keepAlive();
    EXPECT_TRUE(silent.bytes.isEmpty());
    EXPECT_TRUE(silent.timedOut);
    const int silentConnection = camera->log().http(kKeepAlive).first().connection;
    EXPECT_TRUE(camera->log().waitForCount(
        [&](const SimLogEntry &e) {
            return e.type == SimLogEntry::Close && e.connection == silentConnection;
        },
        1, 3000));

    // The silent request used the first queued fault, so these are requests two to five: expired,
    // normal, then the standing fault twice.
    const char *codes[] = { "532230", "0", "532227", "532227" };
    for (const char *code : codes)
        EXPECT_EQ(simTestXmlText(keepAlive().body(), "root/code"), code);
}

TEST_F(SimCamFaults, AFaultForEveryPathGivesWayToAPathsOwn)
{
    camera->setFault(QStringLiteral("*"), *SimFault::parse(QStringLiteral("code:532229")));
    // An empty fault still counts as the path's own, so it shields this path from "*".
    camera->setFault(kNet, SimFault());
    EXPECT_TRUE(parses(readNet().body()));
    EXPECT_FALSE(simTestXmlText(readNet().body(), "root/net").isNull());
    EXPECT_EQ(simTestXmlText(get("/cgi/network.cgi?get=rtsp&data=1&auth=" + authId).body(), "root/code"),
              "532229");
}

TEST(SimFault, TextForms)
{
    struct Row
    {
        const char *text;
        bool ok;
        int delayMs;
        int segments;
        int pauseMs;
        int code; // -1: none
    };
    const Row rows[] = {
        { "none", true, 0, 1, 0, -1 },
        { "delay:250", true, 250, 1, 0, -1 },
        { "segments:4:50+code:532274", true, 0, 4, 50, 532274 },
        { "segments:3", true, 0, 3, 0, -1 },
        { "segments:0", false, 0, 0, 0, -1 },
        { "delay:-5", false, 0, 0, 0, -1 },
        { "code", false, 0, 0, 0, -1 },
        { "sometimes", false, 0, 0, 0, -1 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        QString error;
        const auto fault = SimFault::parse(QString::fromLatin1(row.text), &error);
        // Must stop on a mismatch, since the code below reads through fault, which is empty for a
        // refused text.
        ASSERT_EQ(bool(fault), row.ok);
        if (!row.ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(fault->delayMs, row.delayMs);
        EXPECT_EQ(fault->segments, row.segments);
        EXPECT_EQ(fault->segmentPauseMs, row.pauseMs);
        EXPECT_EQ(fault->code.value_or(-1), row.code);
    }
}

} // namespace
