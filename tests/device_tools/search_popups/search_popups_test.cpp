// The Search tab's popups for the ticked cameras (one of each kind at a time, the ticks they
// copy, what they are handed), the live-view window and the IP assignment's worker, over the
// fake protocol layer.
#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamipconfig.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/export/formparamcustomer.h"
#include "device_tools/pages/system/formparaminformation.h"
#include "device_tools/pages/system/formparampassword.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamtalk.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/fakenetsdk.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/searchtabroute.h"
#include "tests/device_tools/support/settingsfolder.h"

#include "device_protocol/netsdk_def.h"

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The MAC text by which the tests find a camera's row and its device object: 0x21 gives
// 00:1A:2B:3C:4D:21. It has to match what the record made from the same last byte is registered
// under.
QString MacOf(uint8_t last)
{
    return QString("00:1A:2B:3C:4D:%1").arg(last, 2, 16, QLatin1Char('0')).toUpper();
}

// Copies at most N - 1 characters into a zeroed field, so the text is always terminated. N is
// deduced from the array, so a plain pointer does not compile.
template<size_t N> void Put(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

} // namespace

// Each test gets a new tab and a new probe in init, while the application layer is started once
// for all of them. A test usually adds cameras, waits for their logins, ticks rows, presses a
// button by its slot name and then looks at the popup, at the device flags or at the commands the
// fake recorded.
class SearchPopupsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SettingsFolder> m_public;
    // Handed over by address once in initTestCase, so it has to live as long as the whole run.
    MemoryCredentialStore m_store;
    std::unique_ptr<WindowProbe> m_probe;
    std::unique_ptr<FormTabSearch> m_tab;

    // A camera registered and listed; the fake answers on ip unless inFake is false.
    void AddCamera(uint8_t last, const char *ip, bool inFake = true, int channels = 1, int streams = 3,
                   int loginResult = 0)
    {
        // Without an entry in the fake the camera is still registered and listed, but it never
        // logs in and its commands cannot go out.
        if (inFake) {
            FakeCamera camera;
            camera.ip = ip;
            camera.channelnum = channels;
            camera.streamnum = streams;
            camera.loginResult = loginResult;
            // Has to come before the search reply, because registering the camera starts its login
            // without a further call.
            FakeNetSdk::Instance().SetCamera(camera);
        }
        DeviceSearchRecord record = MakeRecord(last, ip, 80);
        // The IP popup fills its fields from these values. No second DNS server is set, and
        // popupContents relies on that.
        Put(record.mask, "255.255.255.0");
        Put(record.gateway, "10.0.0.1");
        Put(record.dns1, "10.0.0.53");
        DeviceToolsApp::OnSearchReply(&record, 80);
    }
    // Changes only the check box in the row. The device's own flag, which Checked reads, follows
    // when a popup's button is pressed.
    void Tick(uint8_t last, bool on = true)
    {
        const int row = SearchTabRow(m_tab.get(), MacOf(last));
        // Stops here on a missing row, before item() would be asked for it.
        QVERIFY(row >= 0);
        m_tab->model()->item(row, FormTabSearch::ColIndex)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // A camera accepted with an insecure password counts as logged in too. An unregistered one
    // gives false.
    static bool LoggedIn(uint8_t last)
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(MacOf(last));
        return device && (device->IsLogin() || device->IsWeakPassword());
    }
    static bool Checked(uint8_t last)
    {
        const DevicePtr device = DeviceToolsApp::GetDeviceObject(MacOf(last));
        return device && device->IsChecked();
    }
    // Calls a slot of the tab by name, whatever its access. A name that does not match a slot
    // fails the check. The tab lives in this thread, so the slot has finished when Press returns.
    void Press(const char *handler) { QVERIFY(QMetaObject::invokeMethod(m_tab.get(), handler)); }
    // A popup sits inside a frameless window; this gives that outer window, or null when there is
    // no popup.
    static QWidget *WindowOf(QWidget *popup) { return popup ? popup->window() : nullptr; }
    // The action found belongs to the menu and is gone with it. Null when no entry has that text.
    QAction *VideoEntry(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // The manager's cell addresses, as "ip:port/channel/stream", empty cells left out.
    static QStringList CellAddresses()
    {
        QStringList cells;
        for (const QString &url : VideoFFmpeg::instance()->getUrls()) {
            if (url.isEmpty())
                continue;
            const RtspAddress address(url);
            cells << QString("%1:%2/%3/%4")
                         .arg(address.ip())
                         .arg(address.port())
                         .arg(address.getChannel())
                         .arg(address.getStream());
        }
        return cells;
    }
    // isVisibleTo asks whether a cell would show if the view were shown, so the count does not
    // depend on the window being on screen.
    static int ShownCells(FormParamVideoView *view)
    {
        int shown = 0;
        for (QWidget *cell : view->GetVideoBox()->getWidgets())
            shown += cell->isVisibleTo(view) ? 1 : 0;
        return shown;
    }
    void ChooseLayout(const QString &text)
    {
        // The caller owns the built menu. It has to stay alive until trigger() has returned,
        // because the action is part of it.
        std::unique_ptr<QMenu> menu(m_tab->BuildVideoMenu());
        QAction *action = VideoEntry(menu.get(), text);
        QVERIFY(action);
        action->trigger();
    }

private slots:
    void initTestCase()
    {
        FakeNetSdk::Instance().Reset();
        // The live view saves its layout; never into the desktop's credential store.
        AppSettings::SetCredentialStore(&m_store);
        // Comes after the fake is reset and the credential store is replaced, so that the start
        // already works with both.
        DeviceToolsApp::Init();
    }
    void cleanupTestCase() { DeviceToolsApp::Shutdown(); }
    void init()
    {
        m_public = std::make_unique<SettingsFolder>();
        // Forgets the cameras, commands and hooks of the test before.
        FakeNetSdk::Instance().Reset();
        DeviceToolsApp::SetAccount("admin", "secret");
        m_probe = std::make_unique<WindowProbe>();
        m_tab = std::make_unique<FormTabSearch>();
        // The probe takes the main window's place and is then tied to the tab, so both have to
        // exist by now.
        DeviceToolsApp::SetMainWindow(m_probe.get());
        RouteToSearchTab(m_probe.get(), m_tab.get());
    }
    // The order matters: the tab goes before the devices, the main window pointer is cleared
    // before the probe is destroyed, and messages still queued are delivered while the probe
    // exists.
    void cleanup()
    {
        m_tab.reset();
        DeviceToolsApp::RemoveAllDevice();
        DeviceToolsApp::SetMainWindow(nullptr);
        QCoreApplication::processEvents();
        m_probe.reset();
        // Back at zero, no batch or worker of the test still holds the broadcast.
        QCOMPARE(DeviceToolsApp::BroadcastUsers(), 0);
    }

    // Each popup opens once; closing its window empties the reference and it opens again.
    void popupsOpenOnce_data()
    {
        // The name of the slot given to Press. The last two rows use slots that do not belong to a
        // button.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("title");
        // The fixed size of the popup's content, not of the window around it.
        QTest::addColumn<QSize>("size");
        QTest::newRow("talk") << "on_pushButton_talk_clicked"
                              << "Talk" << QSize(450, 350);
        QTest::newRow("ip config") << "on_pushButton_ipConfig_clicked"
                                   << "IP Config" << QSize(450, 350);
        QTest::newRow("password") << "on_pushButton_batchSetPassword_clicked"
                                  << "User password settings" << QSize(500, 280);
        QTest::newRow("add") << "on_pushButton_add_clicked"
                             << "Add" << QSize(460, 260);
        QTest::newRow("information") << "information"
                                     << "Information" << QSize(1280, 720);
        QTest::newRow("customization") << "customerInformation"
                                       << "Customization" << QSize(1280, 720);
    }
    void popupsOpenOnce()
    {
        QFETCH(QString, handler);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        AddCamera(0x21, "10.0.0.21");
        // The password popup opens only for a logged-in camera. One camera that is ticked and
        // logged in satisfies all the rows.
        QVERIFY(WaitFor([] { return LoggedIn(0x21); }));
        Tick(0x21);
        // Counts only the windows that are direct children of the tab, so frameless windows deeper
        // down do not disturb the count.
        auto windows = [this] {
            QList<FramelessWindow *> open;
            for (FramelessWindow *w :
                 m_tab->findChildren<FramelessWindow *>(QString(), Qt::FindDirectChildrenOnly))
                open << w;
            return open;
        };
        MessageBoxRecorder boxes;
        const QByteArray name = handler.toLatin1();
        Press(name.constData());
        // The second press finds the popup open and must neither open another window nor show a
        // message.
        Press(name.constData());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(windows().size(), 1);
        FramelessWindow *window = windows().first();
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        // Closing has to delete the window, since that is what empties the tab's reference.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->windowFlags() & Qt::Dialog);
        bool sized = false;
        // The content lies somewhere below the window. An equal minimum and maximum size mean that
        // it cannot be resized.
        for (QWidget *content : window->findChildren<QWidget *>())
            sized = sized || (content->minimumSize() == size && content->maximumSize() == size);
        QVERIFY(sized);
        window->close();
        // The window is deleted only once the event loop runs, so its disappearance has to be
        // waited for.
        QTRY_COMPARE(windows().size(), 0);
        // Opens again only if the reference to the closed popup was emptied.
        Press(name.constData());
        QCOMPARE(windows().size(), 1);
        windows().first()->close();
        QTRY_COMPARE(windows().size(), 0);
    }

    // The popups' contents and what they are handed.
    void popupContents()
    {
        AddCamera(0x31, "10.0.0.31");
        AddCamera(0x32, "10.0.0.32");
        AddCamera(0x33, "10.0.0.33");
        QVERIFY(WaitFor([] { return LoggedIn(0x31) && LoggedIn(0x32) && LoggedIn(0x33); }));
        for (uint8_t last : { 0x31, 0x32, 0x33 })
            Tick(last);
        // Dropped after its row was ticked. The popup still lists it, because the list is taken
        // from the ticked rows and not from the registered devices.
        DeviceToolsApp::DiscardDevice(MacOf(0x32));
        Press("on_pushButton_ipConfig_clicked");
        FormParamIPConfig *ip = m_tab->ipConfigPopup();
        QVERIFY(ip);
        QCOMPARE(ip->DeviceList(), QStringList({ MacOf(0x31), MacOf(0x32), MacOf(0x33) }));
        QCOMPARE(ip->size(), QSize(450, 350));
        // Filled from the first camera; it reported no second DNS server.
        auto field = [ip](const char *name) { return ip->findChild<QLineEdit *>(name)->text(); };
        QCOMPARE(field("lineEdit_startIP"), QString("10.0.0.31"));
        // Three listed cameras, the dropped one included: 31 + 3 - 1 is 33.
        QCOMPARE(field("lineEdit_endIP"), QString("10.0.0.33"));
        QCOMPARE(field("lineEdit_subnet"), QString("255.255.255.0"));
        QCOMPARE(field("lineEdit_gateway"), QString("10.0.0.1"));
        QCOMPARE(field("lineEdit_dns1"), QString("10.0.0.53"));
        QCOMPARE(field("lineEdit_dns2"), QString("8.8.8.8"));
        // Opening the popup copied the ticks to the devices. 0x32 is not asked, as it has no
        // device any more.
        QVERIFY(Checked(0x31) && Checked(0x33));
        WindowOf(ip)->close();
    }

    // "Talk" and "Config IP" need a ticked registered camera; "Batch Set Passwd" a logged-in one
    // or one accepted with an insecure password, and ticks only those.
    void ticksForPopups()
    {
        AddCamera(0x41, "10.0.0.41");
        AddCamera(0x42, "10.0.0.42", true, 1, 3, NSD_CODE_WEAK_PASSWORD);
        AddCamera(0x43, "10.0.0.43", false); // never logs in
        AddCamera(0x44, "10.0.0.44");
        // 0x43 is not waited for, since its login never succeeds.
        QVERIFY(WaitFor([] { return LoggedIn(0x41) && LoggedIn(0x42) && LoggedIn(0x44); }));
        MessageBoxRecorder boxes;
        // Nothing is ticked yet, so each button shows exactly one message and opens no popup.
        for (const char *handler : { "on_pushButton_talk_clicked", "on_pushButton_ipConfig_clicked",
                                     "on_pushButton_batchSetPassword_clicked" }) {
            Press(handler);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QString("ERROR"));
            QCOMPARE(boxes.last().text, QString("Please check the device!"));
            QCOMPARE(boxes.last().type, 0);
            boxes.clear();
        }
        // A ticked row whose camera was dropped counts for nothing.
        Tick(0x44);
        // The row stays in the list and stays ticked, but no device object stands behind it.
        DeviceToolsApp::DiscardDevice(MacOf(0x44));
        Press("on_pushButton_talk_clicked");
        QCOMPARE(boxes.count(), 1);
        boxes.clear();

        // Only the camera that never logged in is ticked: no password popup, and its flag is untouched.
        Tick(0x43);
        Press("on_pushButton_batchSetPassword_clicked");
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!Checked(0x43));
        boxes.clear();

        Tick(0x41);
        Tick(0x42);
        Press("on_pushButton_batchSetPassword_clicked");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(m_tab->passwordPopup());
        // 0x43 is ticked in the list as well, but it is not logged in and its flag stays off.
        QVERIFY(Checked(0x41) && Checked(0x42) && !Checked(0x43));
        // The list names every ticked row, even 0x43 and the dropped 0x44. It is the device flag
        // that marks the cameras the password popup counts.
        QCOMPARE(m_tab->passwordPopup()->DeviceList(),
                 QStringList({ MacOf(0x41), MacOf(0x42), MacOf(0x43), MacOf(0x44) }));
        WindowOf(m_tab->passwordPopup())->close();

        // Unticked rows untick their cameras.
        Tick(0x41, false);
        Press("on_pushButton_talk_clicked");
        // Talk asks only for a registered camera, so 0x43 is now flagged although it never logged
        // in, and 0x41 loses the flag that the password popup had set.
        QVERIFY(!Checked(0x41) && Checked(0x42) && Checked(0x43));
        QVERIFY(m_tab->talkPopup());
        const auto *openTalk
            = m_tab->talkPopup()->findChild<QPushButton *>(QStringLiteral("pushButton_openTalk"));
        QVERIFY(openTalk && openTalk->isEnabled());
    }

    // The menu's layouts over the ticked, logged-in cameras; a two-channel camera gives two cells.
    void liveView()
    {
        // One channel and three streams, against two channels and two streams for the next camera.
        // The stream in each expected address is the stream count less one: 2 here and 1 there.
        AddCamera(0x51, "10.0.0.51", true, 1, 3);
        AddCamera(0x52, "10.0.0.52", true, 2, 2);
        AddCamera(0x53, "10.0.0.53", false); // ticked, not logged in: left out
        QVERIFY(WaitFor([] { return LoggedIn(0x51) && LoggedIn(0x52); }));
        for (uint8_t last : { 0x51, 0x52, 0x53 })
            Tick(last);
        // Read from the first camera and used in the expected addresses of both.
        const int rtsp = DeviceToolsApp::GetDeviceObject(MacOf(0x51))->GetRtspPort();
        const QString port = QString::number(rtsp);

        // Nothing is open yet, so this entry also creates the window.
        ChooseLayout("2x2");
        FormParamVideoView *view = m_tab->videoView();
        FramelessWindow *window = m_tab->videoWindow();
        QVERIFY(view && window);
        // One cell for the single channel of 0x51 and two for 0x52, in the order of the rows. 0x53
        // is ticked but has no cell.
        QCOMPARE(CellAddresses(),
                 QStringList({ QString("10.0.0.51:%1/1/2").arg(port), QString("10.0.0.52:%1/1/1").arg(port),
                               QString("10.0.0.52:%1/2/1").arg(port) }));
        QCOMPARE(view->GetVideoBox()->getVideoType(), QString("1_4"));
        // The layout decides how many cells are shown: three have a stream and the fourth is
        // empty.
        QCOMPARE(ShownCells(view), 4);
        QCOMPARE(window->size(), QSize(704, 576));
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QCOMPARE(window->windowTitle(), QString("Video Window"));

        // Open already: only a new layout.
        ChooseLayout("3x3");
        // The same view goes on with nine cells; the three addresses stay as they were.
        QCOMPARE(m_tab->videoView(), view);
        QCOMPARE(view->GetVideoBox()->getVideoType(), QString("1_9"));
        QCOMPARE(ShownCells(view), 9);
        QCOMPARE(CellAddresses().size(), 3);

        // A double click switches the open window to one camera.
        const int row = SearchTabRow(m_tab.get(), MacOf(0x52));
        // Replaces the three streams by the two channels of this camera and brings the layout back
        // from nine cells to four.
        QMetaObject::invokeMethod(m_tab.get(), "on_treeView_doubleClicked",
                                  Q_ARG(QModelIndex, m_tab->model()->index(row, FormTabSearch::ColIp)));
        QCOMPARE(
            CellAddresses(),
            QStringList({ QString("10.0.0.52:%1/1/1").arg(port), QString("10.0.0.52:%1/2/1").arg(port) }));
        QCOMPARE(view->GetVideoBox()->getVideoType(), QString("1_4"));
        QCOMPARE(ShownCells(view), 4);

        ChooseLayout("Close");
        // View and window are deleted by the event loop, so this has to be waited for.
        QTRY_VERIFY(!m_tab->videoWindow() && !m_tab->videoView());
        QVERIFY(VideoFFmpeg::instance()->getWidgets().isEmpty());

        // The single camera by double click opens a window; its channel count entry is 1.
        const int single = SearchTabRow(m_tab.get(), MacOf(0x51));
        QMetaObject::invokeMethod(m_tab.get(), "on_treeView_doubleClicked",
                                  Q_ARG(QModelIndex, m_tab->model()->index(single, 0)));
        QVERIFY(m_tab->videoView());
        QCOMPARE(CellAddresses(), QStringList({ QString("10.0.0.51:%1/1/2").arg(port) }));
        QCOMPARE(m_tab->videoView()->GetVideoBox()->getVideoType(), QString("1_4"));
        // Opened this way for a camera with one channel, the view shows a single cell although its
        // type is the one for four.
        QCOMPARE(ShownCells(m_tab->videoView()), 1);
        // What the main window's close calls: the streams end at once, before the shut-down.
        const QList<FFmpegWidgetContainer *> cells = m_tab->videoView()->cells();
        // The cells were copied before this call. They can still be used below because the window
        // is deleted only when the event loop runs again.
        m_tab->CloseVideoView();
        QVERIFY(VideoFFmpeg::instance()->getWidgets().isEmpty());
        // Checked without running the event loop in between, so the decoder threads must have
        // ended inside CloseVideoView itself.
        for (FFmpegWidgetContainer *cell : cells)
            QVERIFY(!cell->getVideoWiget()->getThread()->isRunning());
        QTRY_VERIFY(!m_tab->videoWindow());

        // Not logged in: nothing.
        const int off = SearchTabRow(m_tab.get(), MacOf(0x53));
        QMetaObject::invokeMethod(m_tab.get(), "on_treeView_doubleClicked",
                                  Q_ARG(QModelIndex, m_tab->model()->index(off, 0)));
        QVERIFY(!m_tab->videoWindow());
    }

    // The program starts to end during an assignment: the camera being changed is the last one,
    // and the popup still closes.
    void ipAssignmentEndsWithTheProgram()
    {
        // Five cameras, so that plenty of the assignment is left when the flag is set after the
        // first command.
        const uint8_t lasts[] = { 0x71, 0x72, 0x73, 0x74, 0x75 };
        // The byte is written in decimal in the address: 0x71 gives 10.0.0.113.
        for (uint8_t last : lasts)
            AddCamera(last, qPrintable(QStringLiteral("10.0.0.%1").arg(last)));
        QVERIFY(WaitFor([&] {
            return std::all_of(std::begin(lasts), std::end(lasts), [](uint8_t last) { return LoggedIn(last); });
        }));
        for (uint8_t last : lasts)
            Tick(last);
        Press("on_pushButton_ipConfig_clicked");
        // QPointer turns null when the popup is deleted, which the wait below relies on for its
        // window.
        QPointer<FormParamIPConfig> ip = m_tab->ipConfigPopup();
        QVERIFY(ip);
        QPointer<QWidget> window = WindowOf(ip);
        ip->findChild<QLineEdit *>("lineEdit_startIP")->setText("10.0.0.200");
        // Empties the recorded commands, so that the first text seen below comes from this Save.
        FakeNetSdk::Instance().Take();
        ip->on_pushButton_ipConfig_clicked();
        // Waits until the worker has sent its first command, so that the flag is set in the middle
        // of the assignment and not before it.
        QTRY_VERIFY_WITH_TIMEOUT(!FakeNetSdk::Instance().BroadcastTexts().isEmpty(), 5000);
        AppStopping::Set(true);
        // The popup's window goes away only after the worker has ended, so this also shows that
        // the worker noticed the flag.
        QTRY_VERIFY_WITH_TIMEOUT(!window, 5000);
        // The flag holds for the whole process and would stop the work of the tests that follow.
        AppStopping::Set(false);
        // The flag came after the first command: one more at most, if the worker was past its pause.
        QVERIFY2(FakeNetSdk::Instance().BroadcastTexts().size() <= 2,
                 qPrintable(FakeNetSdk::Instance().BroadcastTexts().join('\n')));
    }

    // A stop signal raised by a batch's first command, on the batch's thread: that command is the
    // last, and the cameras not reached say so.
    void batchEndsWithTheProgram_data()
    {
        QTest::addColumn<QString>("handler");
        // The status of the camera whose command went out. The next column is the status of those
        // not reached.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("notDone");
        QTest::newRow("reboot") << "on_pushButton_batchReboot_clicked"
                                << "Rebooting..."
                                << "Reboot failed!";
        QTest::newRow("reset") << "on_pushButton_batchReset_clicked"
                               << "Reset successful,ready to reboot"
                               << "Reset failed!";
        // The odd spelling is that of the slot itself; Press finds it by exactly this name.
        QTest::newRow("subnet open") << "slot_openAllSbunet"
                                     << "Open all subnet!"
                                     << "Open all subnet failed!";
        QTest::newRow("subnet close") << "slot_closeAllSbunet"
                                      << "Close all subnet!"
                                      << "Close all subnet failed!";
    }
    void batchEndsWithTheProgram()
    {
        QFETCH(QString, handler);
        QFETCH(QString, sent);
        QFETCH(QString, notDone);
        const uint8_t lasts[] = { 0x81, 0x82, 0x83, 0x84, 0x85 };
        for (uint8_t last : lasts)
            AddCamera(last, qPrintable(QStringLiteral("10.0.0.%1").arg(last)));
        // The logins' own reports come first, so that the batch's reports end the rows.
        QVERIFY(WaitFor([&] {
            return std::all_of(std::begin(lasts), std::end(lasts),
                               [](uint8_t last) { return LoggedIn(last); });
        }));
        for (uint8_t last : lasts)
            Tick(last);
        // Clears the mark when the test function is left, also when a failed check returns early.
        // Otherwise the program would count as stopping in the next tests.
        struct SignalMark
        {
            ~SignalMark() { AppStopping::ClearSignal(); }
        } mark;
        // Set after the logins, so that it is a batch command that triggers it. It runs within
        // that command on the batch's thread, so the mark is there before the batch can turn to
        // the second camera.
        FakeNetSdk::Instance().SetBroadcastHook([] { AppStopping::MarkSignal(SIGTERM); });
        MessageBoxRecorder boxes;
        Press(handler.toLatin1().constData());
        // Looks the row up by its MAC on each call, so it does not depend on the row's position.
        const auto status = [this](uint8_t last) {
            return SearchTabText(m_tab.get(), SearchTabRow(m_tab.get(), MacOf(last)),
                                 FormTabSearch::ColStatus);
        };
        // The batch reports the cameras in order. Once the last one has its text the others have
        // theirs, and they can be compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(status(lasts[4]), notDone, 5000);
        QCOMPARE(status(lasts[0]), sent);
        for (uint8_t last : { lasts[1], lasts[2], lasts[3] })
            QCOMPARE(status(last), notDone);
        const QStringList texts = FakeNetSdk::Instance().BroadcastTexts();
        // Exactly one here, where the IP assignment allows two: the hook runs inside the first
        // command and does not race with the worker.
        QVERIFY2(texts.size() == 1, qPrintable(texts.join('\n')));
        QVERIFY2(texts[0].contains(MacOf(lasts[0])), qPrintable(texts[0]));
    }

    // Save: one command per registered camera with the planned addresses; a dropped camera uses
    // none; a camera whose command cannot go out stays registered and says so; the popup closes.
    void ipAssignment()
    {
        AddCamera(0x61, "10.0.0.61");
        AddCamera(0x62, "10.0.0.62");
        AddCamera(0x63, "10.0.0.63", false);
        AddCamera(0x64, "10.0.0.64");
        QVERIFY(WaitFor([] { return LoggedIn(0x61) && LoggedIn(0x62) && LoggedIn(0x64); }));
        for (uint8_t last : { 0x61, 0x62, 0x63, 0x64 })
            Tick(last);
        Press("on_pushButton_ipConfig_clicked");
        QPointer<FormParamIPConfig> ip = m_tab->ipConfigPopup();
        QVERIFY(ip);
        QPointer<QWidget> window = WindowOf(ip);
        ip->findChild<QLineEdit *>("lineEdit_startIP")->setText("10.0.1.254");
        ip->findChild<QLineEdit *>("lineEdit_gateway")->setText("10.0.1.100");
        // With DHCP on the command carries ondhcp='1', and the planned addresses are sent along
        // all the same.
        ip->findChild<QCheckBox *>("checkBox_dhcp")->click();
        // Dropped only now that the popup is open, so the worker meets a listed camera that is no
        // longer registered.
        DeviceToolsApp::DiscardDevice(MacOf(0x62));
        // Clears what was recorded so far, so that the texts counted below belong to this Save
        // alone.
        FakeNetSdk::Instance().Take();
        ip->on_pushButton_ipConfig_clicked();
        // Save hides the window at once while the worker goes on; the window is deleted when the
        // work is done.
        QVERIFY(window && window->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!window, 5000);
        QVERIFY(!m_tab->ipConfigPopup());

        const QStringList texts = FakeNetSdk::Instance().BroadcastTexts();
        // One each for 0x61 and 0x64. The dropped camera gets no command, and that of 0x63 could
        // not go out.
        QCOMPARE(texts.size(), 2);
        QVERIFY2(
            texts[0].contains("<eth mac='" + MacOf(0x61)
                              + "' ondhcp='1' ip='10.0.1.254' submask='255.255.255.0' gateway='10.0.1.100'>"),
            qPrintable(texts[0]));
        QVERIFY2(texts[0].contains("<dns ondhcp='1' dns1='10.0.0.53' dns2='8.8.8.8'/>"),
                 qPrintable(texts[0]));
        // .255 and .0 are skipped; 0x63's failed command used .1 of the next subnet; the gateway moved.
        QVERIFY2(
            texts[1].contains("<eth mac='" + MacOf(0x64)
                              + "' ondhcp='1' ip='10.0.2.2' submask='255.255.255.0' gateway='10.0.2.100'>"),
            qPrintable(texts[1]));

        // Registered again under the new address, the row following.
        QTRY_COMPARE(SearchTabText(m_tab.get(), SearchTabRow(m_tab.get(), MacOf(0x61)), FormTabSearch::ColIp),
                     QString("10.0.1.254"));
        QVERIFY(DeviceToolsApp::GetDeviceObject(MacOf(0x61)));
        // Looked up again by MAC, since the rows may have moved while the addresses changed.
        const int failed = SearchTabRow(m_tab.get(), MacOf(0x63));
        QTRY_COMPARE(SearchTabText(m_tab.get(), failed, FormTabSearch::ColStatus),
                     QString("Failed to modify IP"));
        // A camera whose command failed keeps its registration.
        QVERIFY(DeviceToolsApp::GetDeviceObject(MacOf(0x63)));
        // The worker has given the broadcast back by the time its popup is gone.
        QCOMPARE(DeviceToolsApp::BroadcastUsers(), 0);
    }
};

// Everything goes through the fake layer; a namespace of its own all the same.
int main(int argc, char **argv)
{
    // Must come before QApplication: unshare moves only the calling thread, and threads started
    // later inherit the new namespace. That is why main is written out here in place of
    // QTEST_MAIN. The call fails without the needed privilege.
    if (unshare(CLONE_NEWNET) != 0) {
        std::fprintf(stderr, "no network namespace: skipped\n");
        // Test drivers such as Automake's take exit code 77 as skipped, not as failed.
        return 77;
    }
    QApplication app(argc, argv);
    SearchPopupsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "search_popups_test.moc"
