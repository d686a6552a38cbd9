// The live-view channel manager on frame doubles and a test clock: setter ranges, start with the
// wrong frame count, opening at once or one per tick, the quiet-stream restart rules, closing a
// channel and the software-decoder fallback on the GUI thread.
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/videoffmpeg.h"

#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A frame that records what the manager asks of it and plays nothing.
class FrameDouble : public FFmpegWidgetContainer
{
public:
    QString url;
    QString bgText;
    // Starts at 2, the value that closing a channel is expected to set again.
    int lastStream = 2;
    int opens = 0;
    int closes = 0;
    int stopSaves = 0;
    QList<QString> restarts;
    QList<QString> snaps;
    // The time of the last picture, as the manager sees it; a null time means none has come.
    QDateTime lastTime;
    bool changeFlag = false;
    QThread *closedOn = nullptr;
    // Runs at the end of close(), after changeFlag is cleared, so a hook can raise a new request
    // without close() wiping it out.
    std::function<void()> onClose;

    void setUrl(const QString &value) override { url = value; }
    QString getUrl() override { return url; }
    void setBgText(const QString &value) override { bgText = value; }
    void setLastStreamId(int id) override { lastStream = id; }
    void open() override { ++opens; }
    void close() override
    {
        ++closes;
        closedOn = QThread::currentThread();
        // The request counts as served once the frame is closed. If the flag stayed set, a further
        // pass would close the frame again.
        changeFlag = false;
        if (onClose)
            onClose();
    }
    void restart(const QString &value, int) override { restarts << value; }
    void snap(const QString &file) override { snaps << file; }
    void stopSave() override { ++stopSaves; }
    QDateTime getLastTime() override { return lastTime; }
    bool getChangeHardwareFlag() override { return changeFlag; }
};

// The test clock starts here and moves only when a test assigns m_now.
const QDateTime kStart(QDate(2026, 3, 1), QTime(10, 0, 0));

} // namespace

// The manager is a single shared instance that outlives each test, so cleanup() has to detach it
// from the frames. The tests replace waiting by moving m_now and by calling the manager's
// openVideo and checkVideo steps by name.
class VideoFFmpegTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settersKeepTheirRanges_data();
    void settersKeepTheirRanges();
    void startNeedsExactlyVideoCountFrames_data();
    void startNeedsExactlyVideoCountFrames();
    void intervalZeroOpensAtOnceThenChecks();
    void staggeredOpeningSkipsEmptyCells();
    void quietChannelRestartRules_data();
    void quietChannelRestartRules();
    void aChangedAddressIsNotRestartedAgainAtOnce();
    void closeShowsTheChannelNumber();
    void decoderChangesAreServedOnTheGuiThread();

private:
    void setUpGrid(int count, const QList<int> &withUrl);
    VideoFFmpeg *m_manager = nullptr;
    // Held by pointer because the manager keeps the frames' addresses, which must not change while
    // the vector grows.
    std::vector<std::unique_ptr<FrameDouble>> m_frames;
    QDateTime m_now;
};

void VideoFFmpegTest::init()
{
    m_manager = VideoFFmpeg::instance();
    m_now = kStart;
    // The clock reads m_now at every call, so a plain assignment in a test moves the manager's
    // time.
    m_manager->setClock([this] { return m_now; });
}

void VideoFFmpegTest::cleanup()
{
    // The order matters: the manager is stopped and its lists are emptied before the frames are
    // destroyed, or it would be left with dangling pointers.
    m_manager->stop();
    m_manager->setWidgets({});
    m_manager->setUrls({});
    m_frames.clear();
}

// Fills the manager with count cells, of which those listed in withUrl have an address. The other
// cells get an empty string and count as unused.
void VideoFFmpegTest::setUpGrid(int count, const QList<int> &withUrl)
{
    QList<FFmpegWidgetContainer *> frames;
    QList<QString> urls;
    for (int i = 0; i < count; ++i) {
        m_frames.push_back(std::make_unique<FrameDouble>());
        // Starts the frames as if a picture had just come, so none is quiet until a test says so.
        m_frames.back()->lastTime = m_now;
        frames << m_frames.back().get();
        urls << (withUrl.contains(i) ? QStringLiteral("rtsp://u:p@127.0.0.2:554/media/live/1/%1").arg(i)
                                     : QString());
    }
    // The count, the frames and the per-cell lists are set to one length here; a test that wants a
    // mismatch changes the count afterwards.
    m_manager->setVideoCount(count);
    m_manager->setWidgets(frames);
    m_manager->setUrls(urls);
    m_manager->setSupportStreamNum(QVector<int>(count, 3).toList());
    m_manager->setSupportChannelNum(QVector<int>(count, 1).toList());
}

void VideoFFmpegTest::settersKeepTheirRanges_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // In the rows marked "ignored" the expected value is the one set before the call: 4 s, 1000 ms
    // or 2 s.
    QTest::newRow("timeout 2 ignored") << "timeout" << 2 << 4;
    QTest::newRow("timeout 59 taken") << "timeout" << 59 << 59;
    QTest::newRow("timeout 60 ignored") << "timeout" << 60 << 4;
    QTest::newRow("open -1 ignored") << "open" << -1 << 1000;
    QTest::newRow("open 0 taken") << "open" << 0 << 0;
    QTest::newRow("open 2001 ignored") << "open" << 2001 << 1000;
    QTest::newRow("check 1 ignored") << "check" << 1 << 2000;
    // The check interval is set in seconds but read back in milliseconds.
    QTest::newRow("check 60 taken") << "check" << 60 << 60000;
}

void VideoFFmpegTest::settersKeepTheirRanges()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(int, expected);
    // The manager keeps its settings from row to row, so all three are first put back to known
    // values.
    m_manager->setTimeout(4);
    m_manager->setOpenInterval(1000);
    m_manager->setCheckInterval(2);
    if (setter == "timeout") {
        m_manager->setTimeout(value);
        QCOMPARE(m_manager->getTimeout(), expected);
    } else if (setter == "open") {
        m_manager->setOpenInterval(value);
        QCOMPARE(m_manager->getOpenInterval(), expected);
    } else {
        m_manager->setCheckInterval(value);
        QCOMPARE(m_manager->getCheckIntervalMs(), expected);
    }
}

void VideoFFmpegTest::startNeedsExactlyVideoCountFrames_data()
{
    QTest::addColumn<int>("frames");
    QTest::newRow("one less") << 3;
    QTest::newRow("one more") << 5;
}

void VideoFFmpegTest::startNeedsExactlyVideoCountFrames()
{
    QFETCH(int, frames);
    setUpGrid(frames, { 0, 1, 2 });
    // Overrides the count from setUpGrid(), so that 3 or 5 frames stand against 4 channels.
    m_manager->setVideoCount(4);
    m_manager->setOpenInterval(0);
    m_manager->start();
    // Gives an opening or a check started by a timer the time to show itself.
    QTest::qWait(700);
    for (const auto &frame : m_frames) {
        QVERIFY(frame->url.isEmpty());
        QCOMPARE(frame->opens, 0);
    }
    QVERIFY(!m_manager->isOpening());
    QVERIFY(!m_manager->isChecking());
}

void VideoFFmpegTest::intervalZeroOpensAtOnceThenChecks()
{
    setUpGrid(25, { 0, 3, 24 });
    m_manager->setOpenInterval(0);
    m_manager->start();
    // No event loop runs between start() and this loop, so the opens must have happened inside
    // start() itself.
    for (int i = 0; i < 25; ++i) {
        const bool used = i == 0 || i == 3 || i == 24;
        QCOMPARE(m_frames[i]->opens, used ? 1 : 0);
        QCOMPARE(m_frames[i]->url.isEmpty(), !used);
    }
    // Checking begins later, from the event loop, which the wait below keeps running.
    QVERIFY(!m_manager->isChecking());
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->isChecking(), 5000);
}

void VideoFFmpegTest::staggeredOpeningSkipsEmptyCells()
{
    setUpGrid(25, { 0, 7 });
    m_manager->setOpenInterval(1000);
    m_manager->start();
    QVERIFY(m_manager->isOpening());
    // With an interval, even the first channel waits for a tick.
    QCOMPARE(m_frames[0]->opens, 0);
    // The ticks are called by hand; the test does not return to the event loop, so the real timer
    // cannot add its own.
    QMetaObject::invokeMethod(m_manager, "openVideo");
    QCOMPARE(m_frames[0]->opens, 1);
    QCOMPARE(m_frames[7]->opens, 0);
    // The second tick goes straight from cell 0 to cell 7 and spends no ticks on the empty cells
    // between them.
    QMetaObject::invokeMethod(m_manager, "openVideo");
    QCOMPARE(m_frames[7]->opens, 1);
    QVERIFY(m_manager->isOpening());
    // Opening the last channel does not end the phase; the next tick, which finds no channel left,
    // does.
    QMetaObject::invokeMethod(m_manager, "openVideo");
    QVERIFY(!m_manager->isOpening());
    // While opening, no check restarts anything.
    m_manager->setOpenInterval(0);
}

void VideoFFmpegTest::quietChannelRestartRules_data()
{
    QTest::addColumn<int>("quietSecs");
    QTest::addColumn<int>("sinceStartSecs");
    QTest::addColumn<int>("restarts");
    // Two limits must both be reached: 4 s without a picture, the timeout set in the test, and 10
    // s since the start. Each pair of rows stands just below and exactly on one of them.
    QTest::newRow("quiet 3 s") << 3 << 20 << 0;
    QTest::newRow("quiet 4 s") << 4 << 20 << 1;
    QTest::newRow("quiet, 9 s after start") << 30 << 9 << 0;
    QTest::newRow("quiet, 10 s after start") << 30 << 10 << 1;
}

void VideoFFmpegTest::quietChannelRestartRules()
{
    QFETCH(int, quietSecs);
    QFETCH(int, sinceStartSecs);
    QFETCH(int, restarts);
    setUpGrid(25, { 2 });
    m_manager->setOpenInterval(0);
    m_manager->setTimeout(4);
    m_manager->start();
    m_now = kStart.addSecs(sinceStartSecs);
    // Counted back from the moved clock: with 30 s of quiet and 9 s since the start, the last
    // picture dates from 09:59:39, before the start.
    m_frames[2]->lastTime = m_now.addSecs(-quietSecs);
    QMetaObject::invokeMethod(m_manager, "checkVideo");
    QCOMPARE(m_frames[2]->restarts.size(), restarts);
    if (restarts == 0)
        return;
    QCOMPARE(m_frames[2]->restarts.first(), m_manager->getUrls().at(2));
    // The next restart waits 10 s from this one.
    m_now = m_now.addSecs(9);
    // 9 s after the restart the frame is still quiet, as lastTime has not moved, but its waiting
    // time is not over.
    QMetaObject::invokeMethod(m_manager, "checkVideo");
    QCOMPARE(m_frames[2]->restarts.size(), 1);
    // Now 10 s have passed, and the second restart is due.
    m_now = m_now.addSecs(1);
    QMetaObject::invokeMethod(m_manager, "checkVideo");
    QCOMPARE(m_frames[2]->restarts.size(), 2);
}

void VideoFFmpegTest::aChangedAddressIsNotRestartedAgainAtOnce()
{
    setUpGrid(4, { 0, 1 });
    m_manager->setOpenInterval(0);
    m_manager->setTimeout(4);
    m_manager->start();
    // Long after the start, the view reopens cell 0 on its sub stream; its picture has not come yet.
    m_now = kStart.addSecs(60);
    QList<QString> urls = m_manager->getUrls();
    // Cell 0's address ends in "/1/0", so this changes its last number to 2 and leaves cell 1's
    // address as it was.
    urls[0].replace(QStringLiteral("/1/0"), QStringLiteral("/1/2"));
    m_manager->setUrls(urls);
    // Both cells now look equally quiet, so the changed address is the only thing that can spare
    // cell 0.
    m_frames[0]->lastTime = QDateTime();
    m_frames[1]->lastTime = QDateTime();
    QMetaObject::invokeMethod(m_manager, "checkVideo");
    QCOMPARE(m_frames[0]->restarts.size(), 0);
    QCOMPARE(m_frames[1]->restarts.size(), 1); // unchanged and quiet
    m_now = m_now.addSecs(10);
    QMetaObject::invokeMethod(m_manager, "checkVideo");
    // The new address earned one waiting time of 10 s, not a lasting exception, and the restart
    // uses that new address.
    QCOMPARE(m_frames[0]->restarts, QList<QString>({ urls[0] }));
}

void VideoFFmpegTest::closeShowsTheChannelNumber()
{
    setUpGrid(25, { 3 });
    // Differs from the value expected after closing, so the reset to 2 can be seen.
    m_frames[3]->lastStream = 1;
    m_manager->close(3);
    QCOMPARE(m_frames[3]->closes, 1);
    // Channel numbers count from 1, so cell 3 is "CH 4".
    QCOMPARE(m_frames[3]->bgText, QString("CH 4"));
    QCOMPARE(m_frames[3]->lastStream, 2);
    m_manager->close(4); // no address: untouched
    QCOMPARE(m_frames[4]->closes, 0);
    QVERIFY(m_frames[4]->bgText.isEmpty());
    // Closing keeps the cell's address, so a snapshot still reaches frame 3, while cell 4, without
    // an address, is skipped.
    m_manager->snap(3, "a.jpg");
    m_manager->snap(4, "b.jpg");
    QCOMPARE(m_frames[3]->snaps, QList<QString>({ "a.jpg" }));
    QVERIFY(m_frames[4]->snaps.isEmpty());
}

void VideoFFmpegTest::decoderChangesAreServedOnTheGuiThread()
{
    setUpGrid(25, { 0, 5 });
    m_frames[0]->changeFlag = true;
    m_frames[5]->changeFlag = true;
    // A request raised while the first pass runs: frame 0, already served, asks again while
    // frame 5 is being closed; one more pass serves it.
    auto asked = std::make_shared<bool>(false);
    FrameDouble *first = m_frames[0].get();
    VideoFFmpeg *manager = m_manager;
    // The shared flag lets the hook act once. It calls the manager from within the manager's own
    // pass, the moment at which a new request could most easily be lost.
    m_frames[5]->onClose = [asked, first, manager] {
        if (*asked)
            return;
        *asked = true;
        first->changeFlag = true;
        manager->restart2CPUDecode();
    };
    // Requests come from stream threads.
    QThread *asker = QThread::create([this] { m_manager->restart2CPUDecode(); });
    asker->start();
    // The GUI thread is blocked here, so the request is made before any frame can be closed; the
    // waits below then run the event loop that serves it.
    asker->wait();
    delete asker;
    QTRY_COMPARE_WITH_TIMEOUT(m_frames[5]->closes, 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_frames[0]->closes, 2, 5000);
    // The extra pass must pick out the frames that ask: frame 5's flag was cleared by its first
    // close, so it is not closed twice.
    QCOMPARE(m_frames[5]->closes, 1);
    QCOMPARE(m_frames[0]->stopSaves, 0); // a decoder change closes and reopens; recording goes on
    // The request came from another thread, but the closing must happen on this one, where widgets
    // may be touched.
    for (int i : { 0, 5 })
        QCOMPARE(m_frames[i]->closedOn, QThread::currentThread());
    QCOMPARE(m_frames[1]->closes, 0);
    // Removed before cleanup() stops the manager, so that no later close runs the hook.
    m_frames[5]->onClose = nullptr;
}

QTEST_MAIN(VideoFFmpegTest)
#include "video_ffmpeg_test.moc"
