/*
 * Speaks the camera's binary protocol on its talk and upload ports and checks the answers and the
 * log. Messages begin with a 24-byte little-endian header: payload length at offset 4, command at
 * 8 and result at 12. Talk is a start record and then audio frames. An upgrade runs in a fixed
 * order on one connection: login, heartbeat, prepare, package, progress records, done. The helpers
 * build these messages, and each test starts a camera with the settings it needs.
 */
#include "tests/tools/simcam_support/simtestclient.h"
#include "tools/simcam/simcamera.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <memory>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Reads in the protocol's byte order on any host. The offset is not checked, so two bytes must
// exist there.
quint16 u16At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(b.constData()) + offset);
}

qint32 i32At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(reinterpret_cast<const uchar *>(b.constData()) + offset);
}

// Talk start: header (magic 0x8877, length 36, command 103, result 0x80008f6a) and its record.
const QByteArray kTalkStart
    = hex("77880000 24000000 6700 0000 6a8f0080 0000000000000000"
          "00000000 68740000 00000000000000000000000000000000 ff000000 0000000000000000");

// One audio frame of n PCM bytes: header (command 202) and the 28-byte audio header.
QByteArray talkFrame(int n)
{
    // The length at offset 4 starts as zero and is filled in on the next line. It leaves out the
    // 24 header bytes: 640 PCM bytes give 668.
    QByteArray frame = hex("77880000 00000000 ca00 0000 6a8f0080 0000000000000000");
    qToLittleEndian<quint32>(quint32(n + 28), reinterpret_cast<uchar *>(frame.data()) + 4);
    QByteArray audio(28 + n, '\x11');
    audio.replace(0, 28, QByteArray(28, '\0'));
    audio.replace(0, 4, hex("68740000"));
    return frame + audio;
}

// Framed login of the upload account: header and the 80-byte record.
QByteArray uploadLogin(const QByteArray &user, const QByteArray &password)
{
    // 80 bytes, the 0x50 in the header's length field. The user name starts at 0 and the password
    // at 32, so they must fit in 32 and 16 bytes. Each replace swaps equal lengths, which keeps
    // the record at 80.
    QByteArray record(80, '\0');
    record.replace(0, user.size(), user);
    record.replace(32, password.size(), password);
    record.replace(48, 4, hex("68740200"));
    return hex("77880000 50000000 6500 0000 6a8f0080 0000000000000000") + record;
}

// Commands are stored low byte first: 9001 is 0x0190 or 400, c802 is 712 and 9301 is 403. These
// three messages have no payload.
const QByteArray kHeartbeat = hex("77880000 00000000 9001 0000 000000000000000000000000");
const QByteArray kPrepare = hex("00000000 00000000 c802 0000 6a8f0080 0000000000000000");
const QByteArray kDoneAnswer = hex("00000000 00000000 9301 0000 000000000000000000000000");

class SimCamFramed : public ::testing::Test
{
protected:
    // Called by the tests instead of SetUp, because rows need different settings. A second call
    // destroys the previous camera before the new one starts.
    void start(const std::function<void(SimCameraConfig &)> &adjust = {})
    {
        SimCameraConfig config = SimCameraConfig::loopback(9);
        if (adjust)
            adjust(config);
        camera = std::make_unique<SimCamera>(config);
        QString error;
        ASSERT_TRUE(camera->start(&error)) << qPrintable(error);
    }

    std::unique_ptr<SimCamera> camera;
};

TEST_F(SimCamFramed, TalkStartIsAnsweredByOneHeader)
{
    struct Row
    {
        const char *reply;
        bool answered;
        qint32 result;
    };
    const Row rows[] = { { "accept", true, 0 }, { "refuse:532226", true, 532226 }, { "silent", false, 0 } };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.reply);
        start(
            [&](SimCameraConfig &c) { c.set(QStringLiteral("talk-reply"), QString::fromLatin1(row.reply)); });
        SimTestSocket socket;
        ASSERT_TRUE(socket.connectTo(camera->ip(), camera->talkPort()));
        ASSERT_TRUE(socket.send(kTalkStart));
        // A silent row has to wait out its whole timeout, so it gets 300 ms instead of 3000.
        const SimTestReply reply = socket.read(row.answered ? 3000 : 300, 24);
        if (!row.answered) {
            EXPECT_TRUE(reply.bytes.isEmpty());
            continue;
        }
        ASSERT_EQ(reply.bytes.size(), 24);
        EXPECT_EQ(reply.bytes.left(4), hex("77880000"));
        EXPECT_EQ(u16At(reply.bytes, 8), 103);
        EXPECT_EQ(i32At(reply.bytes, 12), row.result);
        // Nothing more follows the one header.
        EXPECT_TRUE(socket.read(200, 1).bytes.isEmpty());
    }
}

TEST_F(SimCamFramed, TalkAudioFramesAreRecorded)
{
    start();
    SimTestSocket socket;
    ASSERT_TRUE(socket.connectTo(camera->ip(), camera->talkPort()));
    ASSERT_TRUE(socket.send(kTalkStart));
    ASSERT_EQ(socket.read(3000, 24).bytes.size(), 24);
    // Two frames in one send, so the camera has to find the boundary from the length field.
    ASSERT_TRUE(socket.send(talkFrame(640) + talkFrame(320)));
    ASSERT_TRUE(socket.send(talkFrame(640)));
    auto isAudio = [](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.command == 202; };
    ASSERT_TRUE(camera->log().waitForCount(isAudio, 3, 3000));
    const QList<SimLogEntry> frames = camera->log().frames(QStringLiteral("talk"));
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].command, 103);
    EXPECT_EQ(frames[0].frameLength, 36u);
    // PCM bytes plus the 28-byte audio header: 640 + 28 and 320 + 28. Entry 0 of the log is the
    // talk start.
    const quint32 lengths[] = { 668, 348, 668 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i + 1].frameLength, lengths[i]);
        EXPECT_EQ(frames[i + 1].received, qint64(lengths[i]));
    }
}

TEST_F(SimCamFramed, UploadLoginGetsA316ByteReply)
{
    struct Row
    {
        const char *login;
        const char *account; // the camera's upload account, user:password; empty takes any
        bool answered;
        qint32 result;
    };
    // The test logs in as upl with password pw, so an account of upl:other gives 532227 although
    // the camera is set to accept.
    const Row rows[] = {
        { "accept", "", true, 0 },
        { "accept", "upl:pw", true, 0 },
        { "accept", "upl:other", true, 532227 },
        { "refuse:532227", "", true, 532227 },
        { "silent", "", false, 0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE((QByteArray(row.login) + " " + row.account).constData());
        start([&](SimCameraConfig &c) {
            c.set(QStringLiteral("upload-login"), QString::fromLatin1(row.login));
            const QStringList account = QString::fromLatin1(row.account).split(QLatin1Char(':'));
            c.uploadUser = account.value(0);
            c.uploadPassword = account.value(1);
        });
        SimTestSocket socket;
        ASSERT_TRUE(socket.connectTo(camera->ip(), camera->uploadPort()));
        ASSERT_TRUE(socket.send(uploadLogin("upl", "pw")));
        const SimTestReply reply = socket.read(row.answered ? 3000 : 300, 316);
        if (!row.answered) {
            EXPECT_TRUE(reply.bytes.isEmpty());
            continue;
        }
        ASSERT_EQ(reply.bytes.size(), 316);
        EXPECT_EQ(u16At(reply.bytes, 8), 101);
        EXPECT_EQ(i32At(reply.bytes, 12), row.result);
        const SimLogEntry login = camera->log().frames(QStringLiteral("upload")).value(0);
        EXPECT_EQ(login.command, 101);
        EXPECT_EQ(login.data.left(3), "upl");
    }
}

// Reads the camera's 28-byte upgrade records as (command, result, value).
QList<QList<qint32>> records(const QByteArray &bytes)
{
    QList<QList<qint32>> out;
    // Steps over whole records of 24 header bytes and a 4-byte value. An incomplete record at the
    // end is dropped.
    for (int at = 0; at + 28 <= bytes.size(); at += 28)
        out.append({ u16At(bytes, at + 8), i32At(bytes, at + 12), i32At(bytes, at + 24) });
    return out;
}

TEST_F(SimCamFramed, UpgradeRunsFromPrepareToDone)
{
    // The pause keeps the camera's writes apart in time, so the reads below can see them one by
    // one.
    start([](SimCameraConfig &c) { c.progressPauseMs = 300; });
    SimTestSocket socket;
    ASSERT_TRUE(socket.connectTo(camera->ip(), camera->uploadPort()));
    ASSERT_TRUE(socket.send(uploadLogin("upl", "pw")));
    ASSERT_EQ(socket.read(3000, 316).bytes.size(), 316);
    // The heartbeat gets no answer: the next 24 bytes read already belong to prepare.
    ASSERT_TRUE(socket.send(kHeartbeat));
    ASSERT_TRUE(socket.send(kPrepare));
    const QByteArray prepared = socket.read(3000, 24).bytes;
    ASSERT_EQ(prepared.size(), 24);
    EXPECT_EQ(u16At(prepared, 8), 712);

    QByteArray package = "ABUF" + QByteArray(44, '\0');
    package[25] = 1;
    // Fills the package with a changing byte pattern, so lost or misplaced bytes would normally
    // alter the digest compared below.
    for (int i = 0; package.size() < 300000; ++i)
        package.append(char(i * 7));
    QByteArray upgrade = hex("00000000 00000000 c002 0000 6a8f0080 0000000000000000");
    qToLittleEndian<quint32>(quint32(package.size()), reinterpret_cast<uchar *>(upgrade.data()) + 4);
    // The header announces all 300000 bytes, but 100000 come with it and 200000 in a second send,
    // so the camera must go on collecting.
    ASSERT_TRUE(socket.send(upgrade + package.left(100000)));
    ASSERT_TRUE(socket.send(package.mid(100000)));

    // Two progress records in one segment, the last one split over two, then done.
    const SimTestReply reply = socket.read(3000, 4 * 28);
    const QList<QList<qint32>> expected = { { 402, 0, 30 }, { 402, 0, 60 }, { 402, 0, 100 }, { 403, 0, 0 } };
    EXPECT_EQ(records(reply.bytes), expected);
    // 56 is two records of 28 bytes, 10 + 18 is the split third one, and 28 is done: 112 bytes,
    // the 4 * 28 asked for.
    EXPECT_EQ(reply.reads, (QList<int> { 56, 10, 18, 28 }));
    ASSERT_TRUE(socket.send(kDoneAnswer));

    auto isDone = [](const SimLogEntry &e) { return e.type == SimLogEntry::Frame && e.command == 403; };
    ASSERT_TRUE(camera->log().waitForCount(isDone, 1, 3000));
    QList<int> commands;
    SimLogEntry packageEntry;
    for (const SimLogEntry &e : camera->log().frames(QStringLiteral("upload"))) {
        commands.append(e.command);
        if (e.command == 704)
            packageEntry = e;
    }
    EXPECT_EQ(commands, (QList<int> { 101, 400, 712, 704, 403 }));
    EXPECT_EQ(packageEntry.frameLength, quint32(package.size()));
    EXPECT_EQ(packageEntry.received, package.size());
    EXPECT_EQ(packageEntry.digest, QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex());
    // The entry keeps just the first 48 bytes as data; the digest above vouches for the rest.
    EXPECT_EQ(packageEntry.data, package.left(48));
}

TEST_F(SimCamFramed, UpgradeVariants)
{
    struct Row
    {
        const char *settings;
        QList<QList<qint32>> records; // after the package
        const char *prepareCommand; // the answer to prepare; null: none
    };
    // The first row ends after its one progress record. The second reports failure in a further
    // 402 record, with the error code as result and 0 as value.
    const Row rows[] = {
        { "prepare-reply=other,progress=50,upgrade-end=nodone", { { 402, 0, 50 } }, "402" },
        { "prepare-reply=silent,progress=10/20,upgrade-end=fail:532424",
          { { 402, 0, 10 }, { 402, 0, 20 }, { 402, 532424, 0 } },
          nullptr },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.settings);
        start([&](SimCameraConfig &c) {
            for (const QString &pair : QString::fromLatin1(row.settings).split(QLatin1Char(',')))
                ASSERT_TRUE(c.set(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1)));
        });
        SimTestSocket socket;
        ASSERT_TRUE(socket.connectTo(camera->ip(), camera->uploadPort()));
        // Login, heartbeat and prepare go out in one send, so the camera must take them apart and
        // still answer in order.
        ASSERT_TRUE(socket.send(uploadLogin("upl", "pw") + kHeartbeat + kPrepare));
        ASSERT_EQ(socket.read(3000, 316).bytes.size(), 316);
        const QByteArray prepared = socket.read(row.prepareCommand ? 3000 : 300, 24).bytes;
        if (row.prepareCommand)
            EXPECT_EQ(QByteArray::number(u16At(prepared, 8)), row.prepareCommand);
        else
            EXPECT_TRUE(prepared.isEmpty());
        // Left unread, these four bytes would come first in the next read and shift the records
        // parsed there.
        if (prepared.size() == 24 && u16At(prepared, 8) == 402)
            socket.read(1000, 4); // the rest of that 28-byte record

        const QByteArray package = "ABUF" + QByteArray(60, 'p');
        QByteArray upgrade = hex("00000000 00000000 c002 0000 6a8f0080 0000000000000000");
        qToLittleEndian<quint32>(quint32(package.size()), reinterpret_cast<uchar *>(upgrade.data()) + 4);
        ASSERT_TRUE(socket.send(upgrade + package));
        // Asks for one record more than expected, so the read can end only by timeout or close.
        // The first row wants 56 bytes and gets 28.
        const SimTestReply reply = socket.read(500, 28 * (row.records.size() + 1));
        EXPECT_EQ(records(reply.bytes), row.records);
        EXPECT_TRUE(reply.timedOut); // no done record follows
    }
}

} // namespace
