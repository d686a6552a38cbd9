// The remux tool: in-process remux of the raw fixtures to MP4, made-up time stamps, and the
// ffmpeg and ffprobe runs with their arguments.
#include "mediafixtures.h"
#include "mediaprobe.h"

#include "device_tools/video/ffmpegtool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
}

namespace {

// Filled only while recordDebug is installed and emptied by init() before every test function and
// data row, so first() and last() belong to the run being checked.
QStringList g_debugLines;

void recordDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Warnings and other message types are dropped, so the line counts and the checks of the first
    // and last line concern debug output alone.
    if (type == QtDebugMsg)
        g_debugLines << text;
}

// Codec name per stream type ("video" -> "h264"), and each stream's duration in seconds.
QMap<QString, QString> codecs(const QJsonObject &info, QMap<QString, double> *durations = nullptr)
{
    // Keyed by stream type, so two streams of one type leave a single entry, the later one. A
    // check that keys() is just "video" proves that there is no audio, not that there is only one
    // video stream.
    QMap<QString, QString> found;
    for (const QJsonValue &value : info.value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value("codec_type").toString();
        found.insert(type, stream.value("codec_name").toString());
        // The duration is read as a string and then converted; a missing one becomes 0.0, which
        // fails the tests' check against 3 seconds.
        if (durations)
            durations->insert(type, stream.value("duration").toString().toDouble());
    }
    return found;
}

QString firstPacketType(const QString &file)
{
    QProcess ffprobe;
    // The interval "%+#1" stops reading after one packet, and p=0 drops the section name from the
    // CSV line, which leaves just the type, such as "video".
    ffprobe.start(QStringLiteral("ffprobe"),
                  { "-v", "error", "-show_entries", "packet=codec_type", "-of", "csv=p=0", "-read_intervals",
                    "%+#1", file });
    ffprobe.waitForFinished(30000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).section('\n', 0, 0).trimmed();
}

// Runs the tool's child program to its end; what it printed.
QString runToEnd(FFmpegTool &tool, const std::function<void()> &call, bool *started = nullptr)
{
    QString printed;
    // Both spies and the connection exist before call() runs, so a signal emitted during the call
    // itself is not lost.
    QSignalSpy startedSpy(&tool, &FFmpegTool::started);
    QSignalSpy finishedSpy(&tool, &FFmpegTool::finished);
    auto connection
        = QObject::connect(&tool, &FFmpegTool::receiveData, [&](const QString &text) { printed += text; });
    call();
    // wait() reports only a signal that arrives while it waits; the count covers a start that was
    // already signalled inside call().
    if (started)
        *started = startedSpy.wait(30000) || startedSpy.count() > 0;
    // A caller that asked about the start skips the minute of waiting when nothing started. If the
    // wait runs out, the text printed so far is still returned.
    if (!started || *started)
        finishedSpy.wait(60000);
    // The callers pass the shared instance, which outlives this function, while the lambda writes
    // to the local string; left connected, the next run would write to a dead variable.
    QObject::disconnect(connection);
    return printed;
}

} // namespace

// The test functions share one temporary directory and the debug line list. Several of them
// compare the directory's whole file list with an empty one, so they rely on cleanup() having
// removed the files of the test or data row before.
class FFmpegToolTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        g_debugLines.clear();
    }

    void remuxInProcessWritesVideoAndAudio()
    {
        const QString mp4 = m_dir.filePath("out.mp4");
        {
            // A file with other content already stands under the output name, so the checks below
            // also prove that the remux replaces it.
            QFile old(mp4);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("not a movie");
        }
        qInstallMessageHandler(recordDebug);
        FFmpegTool::instance()->h264ToMp4ByCode(MediaFixture("clip.h264"), MediaFixture("clip.aac"), mp4);
        qInstallMessageHandler(nullptr);
        QVERIFY(!g_debugLines.isEmpty());
        // A remux that fails on its input ends its debug output with a line in " error", as the
        // "no video stream" row of remuxWritesNothing() expects.
        QVERIFY(!g_debugLines.last().endsWith(QLatin1String(" error")));
        static const QRegularExpression line(
            "^\\d\\d:\\d\\d:\\d\\d \\d{3} 正在写入包 size: \\d+  pts: -?\\d+$");
        QVERIFY2(line.match(g_debugLines.first()).hasMatch(), qPrintable(g_debugLines.first()));

        QMap<QString, double> durations;
        const QMap<QString, QString> found = codecs(ProbeMedia(mp4), &durations);
        QCOMPARE(found.value("video"), QStringLiteral("h264"));
        QCOMPARE(found.value("audio"), QStringLiteral("aac"));
        for (const QString &type : { QStringLiteral("video"), QStringLiteral("audio") })
            QVERIFY2(qAbs(durations.value(type) - 3.0) <= 0.3,
                     qPrintable(type + " " + QString::number(durations.value(type))));
        QCOMPARE(DecodeErrors(mp4), QString());
        // The first packet stored in the file has to be a video one, which pins how the two inputs
        // are interleaved at the start.
        QCOMPARE(firstPacketType(mp4), QStringLiteral("video"));
    }

    // A raw file has no times: with B-frames each picture's presentation time comes from the order
    // in which the decoder shows it, so that the pictures come out of the file in time order.
    void remuxKeepsThePresentationOrderOfBFrames()
    {
        const QString mp4 = m_dir.filePath("bframes.mp4");
        FFmpegTool::instance()->h264ToMp4ByCode(MediaFixture("bframes.h264"), QString(), mp4);
        // The one word builds all three names: "packet" gives the entries packet=pts,dts, the
        // option -show_packets and the JSON array "packets".
        const auto probe = [&mp4](const char *what) {
            QProcess ffprobe;
            ffprobe.start(QStringLiteral("ffprobe"),
                          { "-v", "error", "-select_streams", "v", "-show_entries",
                            QStringLiteral("%1=pts,dts").arg(what), QStringLiteral("-show_%1s").arg(what),
                            "-of", "json", mp4 });
            ffprobe.waitForFinished(60000);
            return QJsonDocument::fromJson(ffprobe.readAllStandardOutput())
                .object()
                .value(QStringLiteral("%1s").arg(what))
                .toArray();
        };
        const QJsonArray packets = probe("packet");
        const QJsonArray frames = probe("frame");
        QCOMPARE(packets.size(), 75);
        QCOMPARE(frames.size(), 75);
        // Packets are listed in file order, which is decoding order. With B-frames their pts must
        // fall at least once, as in 0, 3, 1, 2, where it drops from 3 to 1. Without this check a
        // clip with no reordering would pass the loop too.
        bool reordered = false;
        for (int i = 1; i < packets.size(); ++i) {
            const QJsonObject packet = packets[i].toObject();
            QVERIFY(packet.value("dts").toInt() > packets[i - 1].toObject().value("dts").toInt());
            QVERIFY(packet.value("pts").toInt() >= packet.value("dts").toInt());
            reordered
                = reordered || packet.value("pts").toInt() < packets[i - 1].toObject().value("pts").toInt();
            // Frames come out of the decoder in display order, so here the pts must rise at each
            // step although it may fall between packets.
            QVERIFY2(frames[i].toObject().value("pts").toInt()
                         > frames[i - 1].toObject().value("pts").toInt(),
                     qPrintable(QString::number(i)));
        }
        QVERIFY(reordered);
        QProcess ffmpeg;
        // ffmpeg writes its messages to standard error; merging the channels lets readAll() see
        // them, and a single line at error level fails the test.
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
        ffmpeg.start(QStringLiteral("ffmpeg"), { "-nostdin", "-v", "error", "-i", mp4, "-f", "null", "-" });
        QVERIFY(ffmpeg.waitForFinished(60000));
        const QByteArray printed = ffmpeg.readAll().trimmed();
        QVERIFY2(printed.isEmpty(), printed.constData());
    }

    void remuxWithoutAudioWritesVideoAlone_data()
    {
        QTest::addColumn<QString>("aac");
        QTest::newRow("no AAC name") << QString();
        QTest::newRow("AAC file missing") << QStringLiteral("/nonexistent/clip.aac");
        // This input exists and can be opened but holds no audio stream, unlike the missing file
        // in the row above.
        QTest::newRow("AAC input without audio") << MediaFixture("clip.h264");
    }
    void remuxWithoutAudioWritesVideoAlone()
    {
        QFETCH(QString, aac);
        const QString mp4 = m_dir.filePath("video.mp4");
        FFmpegTool::instance()->h264ToMp4ByCode(MediaFixture("clip.h264"), aac, mp4);
        QMap<QString, double> durations;
        const QMap<QString, QString> found = codecs(ProbeMedia(mp4), &durations);
        QCOMPARE(found.keys(), QStringList { "video" });
        QVERIFY(qAbs(durations.value("video") - 3.0) <= 0.3);
        QCOMPARE(DecodeErrors(mp4), QString());
    }

    void remuxWritesNothing_data()
    {
        // The data function runs before init(), but the directory is made together with the test
        // object, so its path can already be used in the rows.
        QTest::addColumn<QString>("h264");
        QTest::addColumn<QString>("mp4");
        QTest::addColumn<bool>("errorLine");
        QTest::newRow("missing H.264 file")
            << m_dir.filePath("none.h264") << m_dir.filePath("a.mp4") << false;
        QTest::newRow("empty MP4 name") << MediaFixture("clip.h264") << QString() << false;
        // An input without a video stream ends before the output file is opened.
        QTest::newRow("no video stream") << MediaFixture("clip.aac") << m_dir.filePath("b.mp4") << true;
    }
    void remuxWritesNothing()
    {
        QFETCH(QString, h264);
        QFETCH(QString, mp4);
        QFETCH(bool, errorLine);
        qInstallMessageHandler(recordDebug);
        FFmpegTool::instance()->h264ToMp4ByCode(h264, MediaFixture("clip.aac"), mp4);
        qInstallMessageHandler(nullptr);
        // The first two rows must return without a single debug line; only the input that was
        // opened and found to have no video leaves one.
        QCOMPARE(g_debugLines.size(), errorLine ? 1 : 0);
        if (errorLine)
            QVERIFY(g_debugLines.first().endsWith(QLatin1String(" error")));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }

    // Time base 1/1200000 at 25 frames per second: 48000 ticks a frame.
    void madeUpTimeStamps()
    {
        struct Row
        {
            int64_t pts; // as read; AV_NOPTS_VALUE when none
            int64_t expected;
            // The counter moves on only when a time stamp is made up; a packet that brings its own
            // pts leaves it alone.
            int counterAfter;
        };
        const Row rows[] = {
            { AV_NOPTS_VALUE, 0, 1 },
            { AV_NOPTS_VALUE, 48000, 2 },
            { 777, 777, 2 },
            { AV_NOPTS_VALUE, 96000, 3 },
            { 5, 5, 3 },
        };
        // One counter runs through all rows, so their order matters: after 777 it is still 2, and
        // the next made-up stamp is 2 * 48000 = 96000.
        int counter = 0;
        for (const Row &row : rows) {
            AVPacket *packet = av_packet_alloc();
            packet->pts = row.pts;
            QVERIFY(
                FFmpegTool::stampPacket(packet, AVRational { 25, 1 }, AVRational { 1, 1200000 }, &counter));
            QCOMPARE(packet->pts, row.expected);
            // For a packet with its own pts only the pts and the counter are checked, not dts or
            // duration.
            if (row.pts == AV_NOPTS_VALUE) {
                QCOMPARE(packet->dts, row.expected);
                QCOMPARE(packet->duration, int64_t(48000));
            }
            QCOMPARE(counter, row.counterAfter);
            av_packet_free(&packet);
        }
        // Truncated toward zero: 30000/1001 fps in 1/90000 is 3003 ticks a frame.
        AVPacket *packet = av_packet_alloc();
        // A newly allocated packet has AV_NOPTS_VALUE as its pts, so it counts as unstamped
        // without being set here.
        counter = 3;
        QVERIFY(
            FFmpegTool::stampPacket(packet, AVRational { 30000, 1001 }, AVRational { 1, 90000 }, &counter));
        // One less than the exact 3 * 3003 = 9009. With whole microseconds a frame is 33366, three
        // are 100098, and that is 9008.82 ticks, cut to 9008. More exact arithmetic in stampPacket
        // would change this value.
        QCOMPARE(packet->pts, int64_t(9008)); // 3 * 33366.66.. us in 11.11.. us ticks, truncated
        // An unknown frame rate makes nothing.
        packet->pts = AV_NOPTS_VALUE;
        QVERIFY(!FFmpegTool::stampPacket(packet, AVRational { 0, 1 }, AVRational { 1, 90000 }, &counter));
        QCOMPARE(packet->pts, AV_NOPTS_VALUE);
        // Still the 4 left by the successful call above, since a refused packet uses up no frame
        // number.
        QCOMPARE(counter, 4);
        av_packet_free(&packet);
    }

    void mediaInfo()
    {
        FFmpegTool &tool = *FFmpegTool::instance();
        const QString json = runToEnd(tool, [&] { tool.getMediaInfo(MediaFixture("clip.mp4"), true); });
        QJsonParseError error {};
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(json.left(200)));
        QCOMPARE(document.object().value("streams").toArray().size(), 2);

        const QString text = runToEnd(tool, [&] { tool.getMediaInfo(MediaFixture("clip.mp4")); });
        // Without the second argument the result is ffmpeg's readable listing, not JSON, hence the
        // search for a stream line and the check for a leading brace.
        QVERIFY(text.contains(QLatin1String("Stream #0")));
        QVERIFY(!text.trimmed().startsWith(QLatin1Char('{')));
    }

    void remuxByCommand()
    {
        FFmpegTool &tool = *FFmpegTool::instance();
        const QString mp4 = m_dir.filePath("cmd.mp4");
        bool started = false;
        const QString printed = runToEnd(
            tool, [&] { tool.h264ToMp4ByCmd(MediaFixture("clip.h264"), m_dir.filePath("none.aac"), mp4); },
            &started);
        QVERIFY(started);
        // ffmpeg prints one "Input #" heading for each input, so a single one shows that the AAC
        // file that does not exist was left out of the command.
        QVERIFY2(printed.count(QLatin1String("Input #")) == 1, qPrintable(printed.left(400)));
        QCOMPARE(codecs(ProbeMedia(mp4)).keys(), QStringList { "video" });
        QCOMPARE(DecodeErrors(mp4), QString());
    }

    void remuxByCommandStartsNothing_data()
    {
        QTest::addColumn<QString>("h264");
        QTest::addColumn<QString>("mp4");
        QTest::newRow("missing H.264 file") << m_dir.filePath("none.h264") << m_dir.filePath("a.mp4");
        QTest::newRow("empty MP4 name") << MediaFixture("clip.h264") << QString();
    }
    void remuxByCommandStartsNothing()
    {
        QFETCH(QString, h264);
        QFETCH(QString, mp4);
        QSignalSpy started(FFmpegTool::instance(), &FFmpegTool::started);
        FFmpegTool::instance()->h264ToMp4ByCmd(h264, MediaFixture("clip.aac"), mp4);
        // The pass is the signal not coming, so each row spends the full 300 ms here.
        QVERIFY(!started.wait(300));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }

    // A file name that looks like an option reaches the program as a path.
    void dashFileNamesAreFiles()
    {
        QVERIFY(QFile::copy(MediaFixture("clip.h264"), m_dir.filePath("-x.h264")));
        const QString before = QDir::currentPath();
        // The names passed below are relative, so the child program finds them only with this as
        // the current directory.
        QDir::setCurrent(m_dir.path());
        FFmpegTool &tool = *FFmpegTool::instance();
        bool started = false;
        runToEnd(
            tool, [&] { tool.h264ToMp4ByCmd("-x.h264", QString(), "-x.mp4"); }, &started);
        // Restored before the first check that follows, because a failing QVERIFY returns at once
        // and would leave the later tests in the wrong directory.
        QDir::setCurrent(before);
        QVERIFY(started);
        QCOMPARE(codecs(ProbeMedia(m_dir.filePath("-x.mp4"))).value("video"), QStringLiteral("h264"));
        // Only a name that begins with the dash itself gets "./" in front; an absolute path begins
        // with a slash and stays as it is.
        QCOMPARE(FFmpegTool::fileArgument("-x.h264"), QStringLiteral("./-x.h264"));
        QCOMPARE(FFmpegTool::fileArgument("/tmp/-x.h264"), QStringLiteral("/tmp/-x.h264"));
    }

    void cleanup()
    {
        // cleanup() also runs after a failed test, so the recording handler cannot stay installed
        // for the next one.
        qInstallMessageHandler(nullptr);
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
    }

private:
    // Lives as long as the test object; cleanup() empties it but keeps it, so paths put into data
    // rows stay valid from row to row.
    QTemporaryDir m_dir;
};

// Creates the application object, whose event loop the signal spies need while they wait for the
// child programs.
QTEST_MAIN(FFmpegToolTest)
#include "ffmpeg_tool_test.moc"
