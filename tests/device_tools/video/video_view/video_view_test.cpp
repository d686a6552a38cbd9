// The live-view window offscreen, on loopback addresses where no camera answers: cell addresses
// from the device lists, the cell menu's entries and marks, drag-to-swap, opening the folders and
// closing the window.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/settingsfolder.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// ':' and '@' separate the parts of a URL's user information and host, so this name survives the
// trip through an address only if both are escaped.
const QString kUser = QStringLiteral("ad:m@in");
// Every mark in here has a meaning in a URL. An unescaped '/', '?' or '#' would end the host part
// early, and '%#' is no valid escape sequence, so the password comes back whole only from a fully
// encoded address.
const QString kPassword = QStringLiteral("p@ss:w/rd%#?");

// Catches what the window asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Looks through all descendants of the menu, so entries inside submenus are found too. It matches
// the object name and not the visible text, and gives nullptr when no action has that name.
QAction *Entry(QMenu *menu, const char *name)
{
    for (QAction *action : menu->findChildren<QAction *>())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

} // namespace

class VideoViewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void setDevicesBuildsTheCellAddresses_data();
    void setDevicesBuildsTheCellAddresses();
    void decoderNameFollowsTheSetting();
    void menuStreamEntries_data();
    void menuStreamEntries();
    void menuChannelRecordAndDecoderStates();
    void dragSwapsTwoCells();
    void foldersOpenThroughTheDesktop();
    void closeRequestHidesAndReleases();

private:
    void setDevices(int count, int streamCount, int channelCount = 1);
    std::unique_ptr<SettingsFolder> m_public;
    // AppSettings gets the address of this store, so it is a member that outlives every test
    // function.
    MemoryCredentialStore m_store;
    std::unique_ptr<FormParamVideoView> m_view;
};

// The settings folder and the credential store are in place before Init() and SetAccount() run.
// The account set here is the one the cell addresses are expected to carry.
void VideoViewTest::initTestCase()
{
    m_public = std::make_unique<SettingsFolder>();
    AppSettings::SetCredentialStore(&m_store);
    DeviceToolsApp::Init();
    DeviceToolsApp::SetAccount(kUser, kPassword);
}

void VideoViewTest::cleanupTestCase()
{
    DeviceToolsApp::Shutdown();
}

// Runs before each test function and each data row, so every case starts with a new window that
// has no devices.
void VideoViewTest::init()
{
    // Set before the window is built, because a new window's cells are expected to name the
    // decoder "none". It also undoes menuChannelRecordAndDecoderStates, which leaves the setting
    // on.
    AppSettings::IsHWDecode = false;
    AppSettings::VideoType = QStringLiteral("1_4");
    m_view = std::make_unique<FormParamVideoView>();
    m_view->resize(704, 576);
}

void VideoViewTest::cleanup()
{
    m_view.reset();
}

// Devices on 127.0.0.x port 9, where nothing answers.
void VideoViewTest::setDevices(int count, int streamCount, int channelCount)
{
    QStringList ips;
    // Parallel lists with one entry per cell, not per device: index i in all five describes the
    // same cell.
    QList<int> ports, streams, channelCounts, channels;
    for (int i = 0; i < count; ++i) {
        if (channelCount > 1) {
            for (int channel : { 1, 2 }) {
                ips << QStringLiteral("127.0.0.%1").arg(10 + i);
                ports << 9;
                streams << streamCount;
                channelCounts << 1;
                channels << channel;
            }
            continue;
        }
        ips << QStringLiteral("127.0.0.%1").arg(10 + i);
        ports << 9;
        streams << streamCount;
        channelCounts << channelCount;
        channels << 1;
    }
    m_view->SetDevices(ips, ports, streams, channelCounts, channels);
}

void VideoViewTest::setDevicesBuildsTheCellAddresses_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("streamCount");
    QTest::addColumn<int>("channelCount");
    QTest::addColumn<int>("cellsUsed");
    QTest::addColumn<int>("stream");
    // The expected stream follows from the stream count: 3 selects stream 2, the sub stream, and 2
    // selects stream 1, the main stream.
    QTest::newRow("stream count 3: sub stream") << 1 << 3 << 1 << 1 << 2;
    QTest::newRow("stream count 2: main stream") << 1 << 2 << 1 << 1 << 1;
    QTest::newRow("two channels: two cells") << 1 << 3 << 2 << 2 << 2;
    // The list is longer than the grid: devices 26 to 30 get no cell and must not disturb the
    // first 25.
    QTest::newRow("30 devices: 25 cells") << 30 << 2 << 1 << 25 << 1;
}

void VideoViewTest::setDevicesBuildsTheCellAddresses()
{
    QFETCH(int, devices);
    QFETCH(int, streamCount);
    QFETCH(int, channelCount);
    QFETCH(int, cellsUsed);
    QFETCH(int, stream);
    setDevices(devices, streamCount, channelCount);
    const QList<QString> urls = VideoFFmpeg::instance()->getUrls();
    // The manager lists an address for all 25 cells, with an empty string for a cell without a
    // camera, so list index and cell index agree.
    QCOMPARE(urls.size(), 25);
    const QList<FFmpegWidgetContainer *> cells = m_view->cells();
    for (int i = 0; i < 25; ++i) {
        FFmpegWidgetContainer *cell = cells.at(i);
        if (i >= cellsUsed) {
            QVERIFY(urls.at(i).isEmpty());
            QCOMPARE(cell->getVideoWiget()->getBgText(), QStringLiteral("CH %1").arg(i + 1));
            continue;
        }
        QCOMPARE(cell->getUrl(), urls.at(i));
        // The address is parsed again instead of compared with a fixed string, which shows that
        // user name and password survive the escaping.
        const RtspAddress address(urls.at(i));
        QCOMPARE(address.user(), kUser);
        QCOMPARE(address.password(), kPassword);
        QCOMPARE(address.port(), 9);
        QCOMPARE(address.getStream(), stream);
        QCOMPARE(address.getChannel(), channelCount > 1 ? i % 2 + 1 : 1);
        QCOMPARE(address.ip(), QStringLiteral("127.0.0.%1").arg(10 + (channelCount > 1 ? i / 2 : i)));
        QCOMPARE(cell->getLastSteramId(), stream);
        QCOMPARE(cell->getVideoWiget()->getBgText(), QStringLiteral("Loading..."));
        // No part of the address is left unescaped.
        QVERIFY(!urls.at(i).contains(kPassword));
    }
}

// Covers both ways of giving the window its devices: SetDevices has to pick up the change to
// hardware decoding, ResetDevices the change back.
void VideoViewTest::decoderNameFollowsTheSetting()
{
    for (FFmpegWidgetContainer *cell : m_view->cells())
        QCOMPARE(cell->getVideoWiget()->getHardware(), QStringLiteral("none"));
    AppSettings::IsHWDecode = true;
    setDevices(1, 2);
    QCOMPARE(m_view->cells().at(0)->getVideoWiget()->getHardware(), QStringLiteral("dxva2"));
    AppSettings::IsHWDecode = false;
    m_view->ResetDevices({ "127.0.0.10" }, { 9 }, { 2 }, { 1 }, { 1 });
    QCOMPARE(m_view->cells().at(0)->getVideoWiget()->getHardware(), QStringLiteral("none"));
}

void VideoViewTest::menuStreamEntries_data()
{
    // One row per stream count: 2 offers only the main stream, 3 adds the sub stream and 4 the
    // third.
    QTest::addColumn<int>("streamCount");
    QTest::addColumn<QList<bool>>("shown"); // main, sub, third
    QTest::newRow("2") << 2 << QList<bool> { true, false, false };
    QTest::newRow("3") << 3 << QList<bool> { true, true, false };
    QTest::newRow("4") << 4 << QList<bool> { true, true, true };
}

void VideoViewTest::menuStreamEntries()
{
    QFETCH(int, streamCount);
    QFETCH(QList<bool>, shown);
    setDevices(1, streamCount);
    FFmpegWidgetContainer *cell = m_view->cells().at(0);
    // The caller owns the menu that BuildMenu returns. It is never opened here: an action's
    // visible flag can be read without showing the menu.
    std::unique_ptr<QMenu> menu(m_view->BuildMenu(cell));
    const char *names[] = { "streamMain", "streamSub", "streamThird" };
    for (int k = 0; k < 3; ++k) {
        QAction *action = Entry(menu.get(), names[k]);
        QVERIFY(action);
        QCOMPARE(action->isVisible(), shown[k]);
    }
    // Stream count 3 starts on the sub stream, 2 on the main stream.
    QCOMPARE(Entry(menu.get(), "streamMain")->isChecked(), streamCount == 2);
    // A count of 4 starts on the sub stream as well, so this entry is marked for both 3 and 4.
    QCOMPARE(Entry(menu.get(), "streamSub")->isChecked(), streamCount != 2);
    // The device has a single channel, so there is nothing to choose.
    QVERIFY(!Entry(menu.get(), "menuChannel")->isVisible());
}

void VideoViewTest::menuChannelRecordAndDecoderStates()
{
    // Passed directly, because the setDevices helper enters a channel count of 1 even for two
    // channels, and the channel menu is expected only for a larger count.
    m_view->SetDevices({ "127.0.0.10", "127.0.0.10" }, { 9, 9 }, { 3, 3 }, { 2, 2 }, { 1, 2 });
    FFmpegWidgetContainer *cell = m_view->cells().at(1);
    // The channel mark is read from the cell's last channel id, so it is set before the menu is
    // built.
    cell->setLastChannelId(2);
    std::unique_ptr<QMenu> menu(m_view->BuildMenu(cell));
    QVERIFY(Entry(menu.get(), "menuChannel")->isVisible());
    QVERIFY(!Entry(menu.get(), "channel1")->isChecked());
    QVERIFY(Entry(menu.get(), "channel2")->isChecked());
    QVERIFY(Entry(menu.get(), "recordStart")->isEnabled());
    QVERIFY(!Entry(menu.get(), "recordStop")->isEnabled());
    // Decoder name "none" from the settings: "CPU" whatever the mark says.
    QVERIFY(Entry(menu.get(), "decoderCpu")->isChecked());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The decoder slot below takes no cell and works on the selected one. Selection follows the
    // keyboard focus, which a cell gets only in the active window, hence the activation first and
    // the wait after.
    QApplication::setActiveWindow(m_view.get());
    cell->setFocus();
    QTRY_COMPARE(m_view->selectedCell(), cell);
    m_view->slot_changeGPUDecoder();
    QVERIFY(cell->getChangeHardwareFlag());
    // The marks are fixed when the menu is built, so every change of state needs a new menu.
    // reset() deletes the previous one.
    menu.reset(m_view->BuildMenu(cell));
    QVERIFY(Entry(menu.get(), "decoderCpu")->isChecked());
    QVERIFY(!Entry(menu.get(), "decoderGpu")->isChecked());

    // With hardware decoding, "GPU" holds until the devices are replaced.
    AppSettings::IsHWDecode = true;
    m_view->ResetDevices({ "127.0.0.10" }, { 9 }, { 2 }, { 1 }, { 1 });
    cell = m_view->cells().at(0);
    QCOMPARE(cell->getVideoWiget()->getHardware(), QStringLiteral("dxva2"));
    menu.reset(m_view->BuildMenu(cell));
    QVERIFY(Entry(menu.get(), "decoderCpu")->isChecked()); // marked CPU after the replacement
    // With the decoder name "dxva2" the cell's own mark decides, so clearing the CPU mark moves
    // the check to the GPU entry.
    cell->setCPUDecoder(false);
    menu.reset(m_view->BuildMenu(cell));
    QVERIFY(Entry(menu.get(), "decoderGpu")->isChecked());
    // Recording flips the two record entries.
    cell->getVideoWiget()->startSave();
    menu.reset(m_view->BuildMenu(cell));
    QVERIFY(!Entry(menu.get(), "recordStart")->isEnabled());
    QVERIFY(Entry(menu.get(), "recordStop")->isEnabled());
    // Ends the recording before cleanup() destroys the window.
    cell->stopSave();
}

void VideoViewTest::dragSwapsTwoCells()
{
    setDevices(4, 2);
    m_view->GetVideoBox()->setVideoType("1_4");
    // Four visible cells starting at the first. The window must be shown and laid out before the
    // cell geometry is read for the mouse positions.
    m_view->GetVideoBox()->show_video(4, 0);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // cells() is in creation order and stays so, which makes this list the reference for what
    // moved where.
    const QList<FFmpegWidgetContainer *> cells = m_view->cells();
    const QPoint one = cells[0]->geometry().center();
    const QPoint four = cells[3]->geometry().center();
    // The same cell: nothing.
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, one);
    // Three pixels from the press is still inside the first cell, so the release must not swap
    // anything.
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, one + QPoint(3, 3));
    QCOMPARE(m_view->GetVideoBox()->getWidgets().first(), cells[0]);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, one);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, four);
    // The box lists the cells in their order on screen, so the swap shows as exchanged entries 0
    // and 3.
    const QWidgetList swapped = m_view->GetVideoBox()->getWidgets();
    QCOMPARE(swapped.at(0), cells[3]);
    QCOMPARE(swapped.at(3), cells[0]);
    // The layout moves the cells in a later pass of the event loop, so the first position is
    // waited for.
    QTRY_COMPARE(cells[3]->geometry().center(), one);
    QCOMPARE(cells[0]->geometry().center(), four);
    // Cells keep their creation order for the manager.
    QCOMPARE(VideoFFmpeg::instance()->getWidgets(), cells);
}

void VideoViewTest::foldersOpenThroughTheDesktop()
{
    UrlCatcher catcher;
    // Takes over the "file" scheme, so no file manager is started. Qt calls the receiver's method
    // by name, which is why open() is a slot taking a QUrl.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    m_view->slot_openSnapPath();
    m_view->slot_openSavePath();
    // Removed before the first check, because a failing check returns at once and would leave the
    // handler registered after the catcher is gone.
    QDesktopServices::unsetUrlHandler("file");
    const QString documents = DeviceToolsApp::GetDocumentsPath();
    QCOMPARE(catcher.urls,
             QList<QUrl>({ QUrl::fromLocalFile(documents + "/Velmora/snap"),
                           QUrl::fromLocalFile(documents + "/Velmora/record") }));
    // Opening a folder requires it to exist, even though this test has saved no snapshot or
    // recording.
    QVERIFY(QFileInfo(documents + "/Velmora/snap").isDir());
    QVERIFY(QFileInfo(documents + "/Velmora/record").isDir());
}

void VideoViewTest::closeRequestHidesAndReleases()
{
    setDevices(3, 2);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QSignalSpy closed(m_view.get(), &FormParamVideoView::closeWindow);
    // close() returns false when the close event is ignored. The window then still exists, so its
    // cells can be examined below.
    QVERIFY(!m_view->close()); // refused: the window only hides
    QVERIFY(m_view->isHidden());
    QCOMPARE(closed.size(), 1);
    // The manager lets go of the cells while the window keeps them, so the loop below goes through
    // the window's own list.
    QVERIFY(VideoFFmpeg::instance()->getWidgets().isEmpty());
    for (FFmpegWidgetContainer *cell : m_view->cells()) {
        QVERIFY(cell->getUrl().isEmpty());
        // There is no wait before this check: the threads must have ended by the time close()
        // returns.
        QVERIFY(!cell->getVideoWiget()->getThread()->isRunning());
    }
    QCOMPARE(m_view->cells().at(0)->getVideoWiget()->getBgText(), QStringLiteral("CH 1"));
}

// Supplies the QApplication that widgets need. The .moc include below belongs to it, as the
// Q_OBJECT classes are declared in this source file.
QTEST_MAIN(VideoViewTest)
#include "video_view_test.moc"
