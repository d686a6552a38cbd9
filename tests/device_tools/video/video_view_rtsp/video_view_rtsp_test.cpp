// The live view on three RTSP test servers (127.0.0.2-4) in a 2 x 2 grid: live cells, snapshots of
// all cells, an MP4 recording, a stream switch, full screen and a camera that comes back. No log
// line may carry the password.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"
#include "mediaprobe.h"
#include "rtsptestserver.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/settingsfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <memory>
#include <mutex>

namespace {

const QString kUser = QStringLiteral("admin");
// Differs from its percent-encoded form, so the log has to be searched for both spellings.
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");
// Upper bound for a single wait. It is generous because opening a stream and noticing a lost
// camera both take time; a wait ends as soon as its condition holds.
constexpr int kBound_ms = 40000;

// Qt calls the message handler on whichever thread logs, so the list is shared between threads and
// is read and written only under this lock.
std::mutex g_logLock;
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// The inner block releases the lock before the message is passed on, so other threads are not held
// up while the previous handler writes.
void KeepLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        std::lock_guard<std::mutex> locker(g_logLock);
        g_log << text;
    }
    g_previous(type, context, text);
}

// An MJPEG stream leaves its picture in the widget's image, any other in the presented picture, so
// the format decides where to look.
bool HasPicture(FFmpegWidgetContainer *cell)
{
    FFmpegWidget *widget = cell->getVideoWiget();
    return widget->getThread()->IsMjpegFormat() ? !widget->getImage().isNull()
                                                : !widget->presentedPicture().isNull();
}

// Two grabs of the cell a moment apart differ: the picture moves.
bool Plays(FFmpegWidgetContainer *cell)
{
    // A cell without a picture does not play, whatever its background shows.
    if (!HasPicture(cell))
        return false;
    const QImage first = cell->getVideoWiget()->grabWidget();
    // qWait runs the event loop, so new pictures can be drawn between the two grabs. A frozen last
    // picture gives two equal grabs, which is how a lost camera is noticed.
    QTest::qWait(300);
    return first != cell->getVideoWiget()->grabWidget();
}

// Waits up to kBound_ms for `condition`. The wait's own answer decides: a second look could meet
// a picture that pauses for a moment on a loaded machine.
bool Within(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, kBound_ms);
}

// Returns the bare values, one line per stream: for codec names, "h264" and "pcm_alaw" on two
// lines. If ffprobe fails, the text is empty, a duration converts to 0 and the caller's check
// fails.
QString Probe(const QString &file, const QString &entries)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                { "-v", "error", "-show_entries", entries, "-of", "csv=p=0", file });
    probe.waitForFinished(20000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// Name, size and checksum of every recording of today.
QStringList Recordings()
{
    const QDir day(FormParamVideoView::recordDayPath(QDate::currentDate()));
    QStringList list;
    // Sorted by name, so two calls give equal lists if nothing on disk changed. All files count,
    // not only MP4, which also exposes a stray leftover.
    for (const QString &name : day.entryList({ "*" }, QDir::Files, QDir::Name)) {
        QFile file(day.filePath(name));
        file.open(QIODevice::ReadOnly);
        list << QStringLiteral("%1 %2 %3")
                    .arg(name)
                    .arg(file.size())
                    .arg(QString::fromLatin1(
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    }
    return list;
}

// Counts the menus that show and closes each.
class MenuCounter : public QObject
{
public:
    // A filter on the application sees the events of all objects in its thread, so menus the
    // window creates by itself are counted too.
    MenuCounter() { qApp->installEventFilter(this); }
    ~MenuCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (menu && menu->isWindow() && event->type() == QEvent::Show) {
            ++shown;
            // A menu run with exec() holds its caller until it closes, so it is closed by a timer.
            // With the menu as context, the timer does nothing if the menu is already deleted.
            QTimer::singleShot(100, menu, &QMenu::close);
        }
        // Only watches: the event goes on to its receiver.
        return false;
    }
};

} // namespace

// The tests share one window and run in the order declared, each starting from the state the one
// before left. The first waits until the cameras play, recordingWritesAnMp4 expects the day's only
// recording, and the log check comes last so that it covers everything before it.
class VideoViewRtspTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void threeCellsPlayTheFourthWaits();
    void snapshotsOfAllCellsFollowCreationOrder();
    void recordingWritesAnMp4();
    void subStreamChangesOnlyTheStreamNumber();
    void fullScreenPlaysTheMainStreamAndPausesTheRest();
    void aCameraThatComesBackIsReopened();
    void aRightPressOpensOneMenu();
    void originalScaleFitsTheFirstPicture();
    void aStoppedRecordingStaysAsItWas();
    void aDropDuringARecordingGivesTwoPlayableFiles();
    void noLogLineCarriesThePassword();

private:
    // Index in creation order. A swap on screen does not change it, so cell(0) is the first camera
    // throughout.
    FFmpegWidgetContainer *cell(int index) const { return m_view->cells().at(index); }
    void select(int index);

    std::unique_ptr<SettingsFolder> m_public;
    MemoryCredentialStore m_store;
    std::vector<std::unique_ptr<RtspTestServer>> m_servers;
    std::unique_ptr<FormParamVideoView> m_view;
};

void VideoViewRtspTest::initTestCase()
{
    // Installed first, so that messages from Init() and SetAccount() are kept as well.
    g_previous = qInstallMessageHandler(KeepLog);
    m_public = std::make_unique<SettingsFolder>();
    AppSettings::SetCredentialStore(&m_store);
    DeviceToolsApp::Init();
    DeviceToolsApp::SetAccount(kUser, kPassword);
    AppSettings::IsHWDecode = false;
    AppSettings::IsOpenAudio = false;
    AppSettings::VideoType = QStringLiteral("1_4");
    for (int i = 0; i < 3; ++i) {
        m_servers.push_back(
            std::make_unique<RtspTestServer>(QStringLiteral("127.0.0.%1").arg(2 + i), kUser, kPassword));
        QVERIFY2(m_servers.back()->start(), qPrintable(m_servers.back()->error()));
    }
    m_view = std::make_unique<FormParamVideoView>();
    m_view->resize(704, 576);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QApplication::setActiveWindow(m_view.get());
    QStringList ips;
    QList<int> ports;
    for (const auto &server : m_servers) {
        ips << server->ip();
        ports << server->port();
    }
    // Counts of 2 start the first two cameras on the main stream, the 3 starts the third on its
    // sub stream. The fourth cell gets no device.
    m_view->SetDevices(ips, ports, { 2, 2, 3 }, { 1, 1, 1 }, { 1, 1, 1 });
    m_view->GetVideoBox()->setVideoType("1_4");
    m_view->GetVideoBox()->show_video(4, 0);
}

void VideoViewRtspTest::cleanupTestCase()
{
    // The window is destroyed while its servers still run, and the message handler is restored
    // last, so the teardown is logged like the rest.
    m_view.reset();
    m_servers.clear();
    DeviceToolsApp::Shutdown();
    qInstallMessageHandler(g_previous);
}

// The record and stream slots take no cell and work on the selected one. Selection follows the
// focus, which needs the active window and arrives through the event loop, so it is waited for.
void VideoViewRtspTest::select(int index)
{
    QApplication::setActiveWindow(m_view.get());
    cell(index)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(m_view->selectedIndex(), index);
}

void VideoViewRtspTest::threeCellsPlayTheFourthWaits()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(Within([&] { return Plays(cell(i)); }));
    // The format shows which stream was opened: the sub stream is MJPEG, the main stream is not.
    QVERIFY(cell(2)->getVideoWiget()->getThread()->IsMjpegFormat());
    QVERIFY(!cell(0)->getVideoWiget()->getThread()->IsMjpegFormat());
    // The playback layer's pictures come at the size they are drawn at.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(cell(i)->getVideoWiget()->presentedPicture().size(),
                 cell(i)->getVideoWiget()->targetPixelSize());
    QVERIFY(cell(3)->getUrl().isEmpty());
    QCOMPARE(cell(3)->getVideoWiget()->getBgText(), QString("CH 4"));
}

void VideoViewRtspTest::snapshotsOfAllCellsFollowCreationOrder()
{
    const QDir folder(FormParamVideoView::snapPath());
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // Swap cells 1 and 2 on screen; the files still follow creation order.
            const QPoint one = cell(0)->geometry().center();
            const QPoint two = cell(1)->geometry().center();
            QTest::mousePress(m_view.get(), Qt::LeftButton, {}, one);
            QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, two);
            QCOMPARE(m_view->GetVideoBox()->getWidgets().at(0), cell(1));
        }
        // Emptied in each round, so files of the first cannot satisfy the checks of the second.
        QDir(folder).removeRecursively();
        m_view->snapshot_video_all();
        for (int n = 1; n <= 3; ++n) {
            QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({ QString("Ch%1_*.jpg").arg(n) }).isEmpty(),
                                     10000);
            const QString file
                = folder.filePath(QDir(folder).entryList({ QString("Ch%1_*.jpg").arg(n) }).first());
            // The name can appear before the file is completely written, so it is waited for until
            // it loads as an image.
            QTRY_VERIFY_WITH_TIMEOUT(!QImage(file).isNull(), 5000);
            // The size of the stream, not of the cell: in a 2 x 2 grid of a 704 x 576 window a
            // picture as drawn would be smaller.
            QCOMPARE(QImage(file).size(), QSize(640, 360));
        }
        // Checked after the three others have arrived, when a file for the empty cell would have
        // had its chance.
        QVERIFY(QDir(folder).entryList({ "Ch4_*.jpg" }).isEmpty());
    }
}

void VideoViewRtspTest::recordingWritesAnMp4()
{
    select(0);
    m_view->slot_startSaveMP4();
    QVERIFY(cell(0)->getSaveStatus());
    QTest::qWait(5000);
    m_view->slot_stopSave();
    QVERIFY(!cell(0)->getSaveStatus());
    const QDir day(FormParamVideoView::recordDayPath(QDate::currentDate()));
    QTRY_VERIFY_WITH_TIMEOUT(!day.entryList({ "*.mp4" }).isEmpty(), 10000);
    QCOMPARE(day.entryList({ "*.mp4" }).size(), 1); // one file, no rotation
    const QString file = day.filePath(day.entryList({ "*.mp4" }).first());
    // Eight digits, an underscore and six digits, with no suffix.
    QVERIFY(QRegularExpression("^\\d{8}_\\d{6}\\.mp4$").match(QFileInfo(file).fileName()).hasMatch());
    // An MP4 is readable only once its index is written at the end, so ffprobe is asked until it
    // lists both streams.
    QTRY_VERIFY_WITH_TIMEOUT(Probe(file, "stream=codec_name").split('\n').size() == 2, 10000);
    QCOMPARE(Probe(file, "stream=codec_name").split('\n'), QStringList({ "h264", "pcm_alaw" }));
    const double seconds = Probe(file, "format=duration").toDouble();
    // Five seconds were recorded. Two either way allow for the start and the closing of the file.
    QVERIFY2(seconds >= 3 && seconds <= 7, qPrintable(QString::number(seconds)));
}

void VideoViewRtspTest::subStreamChangesOnlyTheStreamNumber()
{
    select(0);
    const QList<QString> all = VideoFFmpeg::instance()->getUrls();
    const QString before = all.at(0);
    m_view->slot_changeSubStream();
    const QString after = VideoFFmpeg::instance()->getUrls().at(0);
    // The expected address is the old one with only the stream number changed. Comparing the whole
    // text proves that account, host, port and channel stayed the same.
    RtspAddress expected(before);
    expected.setStream(2);
    QCOMPARE(after, expected.url());
    QCOMPARE(RtspAddress(after).password(), kPassword);
    QCOMPARE(cell(0)->getUrl(), after);
    QCOMPARE(cell(0)->getLastSteramId(), 2);
    // Both conditions are needed: the old main stream picture could still be moving just after the
    // switch.
    QVERIFY(Within([&] { return cell(0)->getVideoWiget()->getThread()->IsMjpegFormat() && Plays(cell(0)); }));
    // The addresses of all other cells are as before.
    QCOMPARE(VideoFFmpeg::instance()->getUrls().mid(1), all.mid(1));
}

void VideoViewRtspTest::fullScreenPlaysTheMainStreamAndPausesTheRest()
{
    // The third cell starts on the sub stream, so going full screen has to change its stream and
    // leaving has to change it back.
    FFmpegWidgetContainer *third = cell(2);
    QCOMPARE(RtspAddress(third->getUrl()).getStream(), 2);
    QTest::mouseDClick(third->getVideoWiget(), Qt::LeftButton);
    QVERIFY(third->isFullScreen());
    // The cell leaves the grid and becomes a window of its own, then returns to its parent on
    // Escape.
    QVERIFY(third->isWindow());
    QCOMPARE(RtspAddress(third->getUrl()).getStream(), 1);
    QVERIFY(Within([&] { return !third->getVideoWiget()->getThread()->IsMjpegFormat() && Plays(third); }));
    // Cells 0 and 1 are the others with a camera. They pause while the third fills the screen and
    // resume afterwards.
    for (int i : { 0, 1 })
        QVERIFY(cell(i)->getVideoWiget()->property("isPause").toBool());
    QTest::keyClick(third, Qt::Key_Escape);
    QVERIFY(!third->isFullScreen());
    QVERIFY(!third->isWindow());
    QCOMPARE(RtspAddress(third->getUrl()).getStream(), 2);
    for (int i : { 0, 1 })
        QVERIFY(!cell(i)->getVideoWiget()->property("isPause").toBool());
    QVERIFY(Within([&] { return third->getVideoWiget()->getThread()->IsMjpegFormat() && Plays(third); }));
}

void VideoViewRtspTest::aCameraThatComesBackIsReopened()
{
    RtspTestServer &server = *m_servers[1];
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    // Nothing is called on the cell from here on: it has to notice the loss and reconnect by
    // itself.
    server.kill();
    QVERIFY(Within([&] { return !Plays(cell(1)); }));
    // The cell keeps its address, so the server must return on the port it had.
    QVERIFY2(server.startOnSamePort(), qPrintable(server.error()));
    QVERIFY(Within([&] { return Plays(cell(1)); }));
}

void VideoViewRtspTest::aRightPressOpensOneMenu()
{
    select(1);
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    FFmpegWidget *video = cell(1)->getVideoWiget();
    // Translated to window coordinates, as the press goes to the native window and not to the
    // video widget.
    const QPoint at = video->mapTo(m_view.get(), video->rect().center());
    MenuCounter menus;
    // Sent through the window, the press takes Qt's full route, including the context menu event
    // that follows a right press. A press sent straight to the widget would skip that, and a
    // second menu could go unnoticed.
    QTest::mousePress(m_view->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(m_view->windowHandle(), Qt::RightButton, {}, at);
    // Time for a second menu to appear after the first has been closed at about 100 ms.
    QTest::qWait(300);
    QCOMPARE(menus.shown, 1);
}

// A 640 x 360 stream in a 400 x 400 frame: the 16:9 area as soon as the stream is open.
void VideoViewRtspTest::originalScaleFitsTheFirstPicture()
{
    // A container on its own, outside the live-view window, so no grid layout influences its size.
    FFmpegWidgetContainer frame;
    frame.setOriginalScale(true);
    frame.resize(400, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.setUrl(m_servers[0]->url(1, 1));
    frame.open();
    // At the full width of 400 the picture is 400 * 9 / 16 = 225 high. The remaining 175 rows are
    // shared above and below, and 87.5 is cut to 87.
    QTRY_COMPARE_WITH_TIMEOUT(frame.getVideoWiget()->geometry(), QRect(0, 87, 400, 225), kBound_ms);
    // Only the video inside is fitted; the frame keeps its size.
    QCOMPARE(frame.size(), QSize(400, 400));
    frame.close();
}

// "Record stop", then a stream switch and a reconnect: the file stays as it was, nothing new.
void VideoViewRtspTest::aStoppedRecordingStaysAsItWas()
{
    RtspTestServer &server = *m_servers[1];
    // Recordings of earlier tests are removed, so the count below is for this one alone.
    QDir(FormParamVideoView::recordPath()).removeRecursively();
    select(1);
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    m_view->slot_startSaveMP4();
    QVERIFY(cell(1)->getSaveStatus());
    QTest::qWait(4000);
    m_view->slot_stopSave();
    QVERIFY(!cell(1)->getSaveStatus());
    // Taken with checksums, so the later comparison also notices a file that was rewritten at the
    // same size.
    const QStringList recorded = Recordings();
    QCOMPARE(recorded.size(), 1);

    // Switching to the sub stream, switching back and reconnecting each open the stream anew,
    // which is when a stopped recording could wrongly start again.
    m_view->slot_changeSubStream();
    QVERIFY(Within([&] { return cell(1)->getVideoWiget()->getThread()->IsMjpegFormat() && Plays(cell(1)); }));
    m_view->slot_changeMainStream();
    QVERIFY(
        Within([&] { return !cell(1)->getVideoWiget()->getThread()->IsMjpegFormat() && Plays(cell(1)); }));
    server.kill();
    QVERIFY(Within([&] { return !Plays(cell(1)); }));
    QVERIFY2(server.startOnSamePort(), qPrintable(server.error()));
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    // Leaves time for a late file to appear after the reconnect.
    QTest::qWait(2000);
    QCOMPARE(Recordings(), recorded);
    QVERIFY(!cell(1)->getSaveStatus());
}

// A camera that drops out while recording: the file so far is closed whole, the recording goes on
// in a second file once the camera is back.
void VideoViewRtspTest::aDropDuringARecordingGivesTwoPlayableFiles()
{
    RtspTestServer &server = *m_servers[1];
    QDir(FormParamVideoView::recordPath()).removeRecursively();
    select(1);
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    m_view->slot_startSaveMP4();
    QTest::qWait(4000);
    // The server goes away while the file is open, and the recording is neither stopped nor
    // started by the test until the camera is back.
    server.kill();
    QVERIFY(Within([&] { return !Plays(cell(1)); }));
    QVERIFY2(server.startOnSamePort(), qPrintable(server.error()));
    QVERIFY(Within([&] { return Plays(cell(1)); }));
    QTest::qWait(4000);
    // The cell has to count as recording across the drop, with no second call to start.
    QVERIFY(cell(1)->getSaveStatus());
    m_view->slot_stopSave();
    QVERIFY(!cell(1)->getSaveStatus());

    const QDir day(FormParamVideoView::recordDayPath(QDate::currentDate()));
    const QStringList files = day.entryList({ "*.mp4" }, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // The second file takes the first one's name with "_1" added, not a new time, so the parts of
    // one recording stay together.
    QCOMPARE(files.at(1), QFileInfo(files.at(0)).completeBaseName() + QStringLiteral("_1.mp4"));
    for (const QString &name : files) {
        const QString file = day.filePath(name);
        // An empty text means the whole file decoded, including the one cut short by the drop.
        const QString errors = DecodeErrors(file);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        const double seconds = Probe(file, "format=duration").toDouble();
        // About four seconds were recorded on each side of the drop. At least two must be in each
        // file, which rules out one that opens but holds next to nothing.
        QVERIFY2(seconds >= 2, qPrintable(QStringLiteral("%1: %2 s").arg(name).arg(seconds)));
    }
}

void VideoViewRtspTest::noLogLineCarriesThePassword()
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(kPassword));
    // Held for the whole loop, because the cells are still running and their threads may log
    // meanwhile.
    std::lock_guard<std::mutex> locker(g_logLock);
    for (const QString &line : qAsConst(g_log)) {
        // On failure the line is printed through loggable() instead of as it was logged, as this
        // one contains the password.
        QVERIFY2(!line.contains(kPassword), qPrintable(RtspAddress::loggable(line)));
        // The hex digits of an escape may be in either case, '%2F' or '%2f', so the case is
        // ignored. The message is fixed text and does not print the line.
        QVERIFY2(!line.contains(encoded, Qt::CaseInsensitive), "a log line carries the encoded password");
    }
}

QTEST_MAIN(VideoViewRtspTest)
#include "video_view_rtsp_test.moc"
