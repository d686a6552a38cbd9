// The Search tab's add-device popup and worker, and the row menu's entries, over simulated
// cameras on loopback that log in through the real protocol layer. No discovery runs.
#include "device_tools/addthread.h"
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formparamadddevice.h"
#include "device_tools/formtabsearch.h"
#include "tests/device_tools/core_support/devicefixtures.h"
#include "tests/device_tools/core_support/windowprobe.h"
#include "tests/device_tools/support/memorycredentialstore.h"
#include "tests/device_tools/support/searchtabprobe.h"
#include "tests/device_tools/support/searchtabroute.h"
#include "tools/simcam/simcamera.h"

#include "core_base/iputil.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Start() gives this password to the cameras and init() gives it to the common account, so a
// camera started without overrides accepts the account the tab already holds.
const char *kPassword = "rows-cam-7";
const QString kInsecure = "The password is not secure, please change the password in time!";

} // namespace

// Stands in for the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Filled by open() and emptied in init(), so a test counts only the addresses it opened
    // itself.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name and a QUrl argument, because QDesktopServices looks it up
    // by the string "open" given in initTestCase().
    void open(const QUrl &url) { urls << url; }
};

// Qt Test calls init() before and cleanup() after each test slot, so every test gets a fresh tab
// and probe, while the settings and the credential store last for the whole run. Cameras are
// locals of the test functions and are therefore gone before cleanup() takes the tab down.
class SearchRowsSimcamTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;
    MemoryCredentialStore m_store;
    std::unique_ptr<WindowProbe> m_probe;
    std::unique_ptr<FormTabSearch> m_tab;
    UrlCatcher m_browser;

    // Starts a camera and hands its ownership to the caller. The change callback runs after the
    // default password is set, so it may replace it, as addByAddress() does. A failed start logs
    // the reason and returns null, which callers must check before using the camera.
    std::unique_ptr<SimCamera> Start(int index, const std::function<void(SimCameraConfig &)> &change = {})
    {
        SimCameraConfig config = SimCameraConfig::loopback(index);
        config.password = kPassword;
        if (change)
            change(config);
        auto camera = std::make_unique<SimCamera>(config);
        QString error;
        if (!camera->start(&error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        return camera;
    }
    QString Mac(const SimCamera &camera) const { return camera.config().mac.toUpper(); }
    // Gives -1 when no row has this MAC. The row is looked up anew on each call, so tests keep the
    // MAC rather than a row number.
    int Row(const QString &mac) const { return SearchTabRow(m_tab.get(), mac); }
    QString Cell(const QString &mac, int column) const
    {
        return SearchTabText(m_tab.get(), Row(mac), column);
    }

    // Types into the add popup and presses "Add".
    void Add(const QString &ip, int port, const QString &user, const QString &password)
    {
        // The popup stays open after an add, so it is opened only when there is none and reused
        // otherwise. A failing QVERIFY here leaves only this helper: the test is marked failed,
        // yet its next statement still runs.
        if (!m_tab->addDevicePopup())
            QVERIFY(QMetaObject::invokeMethod(m_tab.get(), "on_pushButton_add_clicked"));
        FormParamAddDevice *popup = m_tab->addDevicePopup();
        QVERIFY(popup);
        popup->findChild<QLineEdit *>("lineEdit_startIP")->setText(ip);
        popup->findChild<QLineEdit *>("lineEdit_port")->setText(QString::number(port));
        popup->findChild<QLineEdit *>("lineEdit_username")->setText(user);
        popup->findChild<QLineEdit *>("lineEdit_password")->setText(password);
        popup->findChild<QPushButton *>("pushButton_add")->click();
    }
    bool AddDone()
    {
        // Tells only that the worker has ended. Rows and tips can reach the tab later, so tests
        // wait for those separately.
        return WaitFor([this] { return m_tab->addThread().isFinished(); }, 15000);
    }

    // The row menu for mac's row, as a right-click on its IP cell builds it.
    std::unique_ptr<QMenu> MenuFor(const QString &mac)
    {
        QTreeView *view = m_tab->findChild<QTreeView *>("treeView");
        const QRect cell = view->visualRect(m_tab->model()->index(Row(mac), FormTabSearch::ColIp));
        // The caller owns the menu. The point is the middle of the IP cell, in the coordinates
        // visualRect() uses, which are those of the view's viewport.
        return std::unique_ptr<QMenu>(m_tab->BuildContextMenu(cell.center()));
    }
    void Choose(const QString &mac, const char *slot)
    {
        // The slots take no argument, so building the menu is what tells the tab which row is
        // meant. The menu is already destroyed when the slot is invoked, and the slot is called by
        // name instead of through a menu action.
        QVERIFY(MenuFor(mac));
        QVERIFY(QMetaObject::invokeMethod(m_tab.get(), slot));
    }
    void Register(const SimCamera &camera)
    {
        // Puts a camera in the list by passing in a search reply as discovery would. The record is
        // made with a placeholder index, then gets the camera's real MAC, by which the tests find
        // its row.
        DeviceSearchRecord record = MakeRecord(0, qPrintable(camera.ip()), camera.httpPort());
        uint8_t mac[6] = {};
        MERZAN::ParseMac(qPrintable(camera.config().mac), mac);
        std::memcpy(record.mac, mac, 6);
        DeviceToolsApp::OnSearchReply(&record, 0);
    }
    bool Online(const QString &mac) const
    {
        const int row = Row(mac);
        // The check for a missing row comes first, so -1 is never passed on as a row number.
        return row >= 0 && SearchTabOnline(m_tab.get(), row);
    }

private slots:
    void initTestCase()
    {
        // PUBLIC is set before UserFolder() is asked for the config path, and the store and path
        // are in place before Init() runs.
        qputenv("PUBLIC", m_public.path().toUtf8());
        AppSettings::SetCredentialStore(&m_store);
        AppSettings::ConfigFile = AppSettings::UserFolder() + "/config.ini";
        DeviceToolsApp::Init();
        QDesktopServices::setUrlHandler("http", &m_browser, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("http");
        DeviceToolsApp::Shutdown();
        // The store is a member of this test object, so the pointer to it is withdrawn, and only
        // after Shutdown().
        AppSettings::SetCredentialStore(nullptr);
    }
    void init()
    {
        m_probe = std::make_unique<WindowProbe>();
        DeviceToolsApp::SetMainWindow(m_probe.get());
        DeviceToolsApp::SetAccount("admin", kPassword);
        m_tab = std::make_unique<FormTabSearch>();
        m_tab->resize(1200, 600);
        m_tab->show();
        RouteToSearchTab(m_probe.get(), m_tab.get());
        m_browser.urls.clear();
    }
    void cleanup()
    {
        // The tab goes first, then the devices and the main window pointer. Events still queued
        // are delivered while the probe exists, and the probe is destroyed last.
        m_tab.reset();
        DeviceToolsApp::RemoveAllDevice();
        DeviceToolsApp::SetMainWindow(nullptr);
        QCoreApplication::processEvents();
        m_probe.reset();
    }

    // Typed address and port in the row; full-length account texts log in (the camera checks the
    // digest of the whole texts); the common account follows the add.
    void addByAddress()
    {
        // The user name has 32 characters and the password 16, that is 15 times "p" and a "9".
        const QString user(32, 'u');
        const QString password = QString(15, 'p') + "9";
        auto camera = Start(0, [&](SimCameraConfig &c) {
            c.user = user;
            c.password = password;
        });
        QVERIFY(camera);
        // With a port other than 80, the port column below cannot pass by showing the usual HTTP
        // default.
        QVERIFY(camera->httpPort() != 80);
        Add(camera->ip(), camera->httpPort(), user, password);
        const QString mac = Mac(*camera);
        QVERIFY(WaitFor([&] { return Online(mac); }, 15000));
        QCOMPARE(Cell(mac, FormTabSearch::ColIp), camera->ip());
        QCOMPARE(Cell(mac, FormTabSearch::ColHttpPort), QString::number(camera->httpPort()));
        QCOMPARE(Cell(mac, FormTabSearch::ColDeviceName), camera->config().name);
        QCOMPARE(DeviceToolsApp::GetUserName(), user);
        QCOMPARE(DeviceToolsApp::GetPassword(), password);
        QVERIFY(m_tab->addDevicePopup()); // stays open for the next one
    }

    // A camera that accepts the account as insecure is added and says so.
    void addInsecure()
    {
        auto camera = Start(1, [](SimCameraConfig &c) { c.weakPassword = true; });
        QVERIFY(camera);
        Add(camera->ip(), camera->httpPort(), "admin", kPassword);
        const QString mac = Mac(*camera);
        QVERIFY(WaitFor([&] { return Cell(mac, FormTabSearch::ColStatus) == kInsecure; }, 15000));
    }

    // A failed add says why on the popup's tip line: nothing answers, the account is refused, or
    // the login failed with another code.
    void addFailureTips()
    {
        auto refusing = Start(7, [](SimCameraConfig &c) {
            SimFault fault;
            fault.code = 532228;
            c.faults["/cgi/auth.cgi?act=auth"] = fault;
        });
        auto camera = Start(8);
        QVERIFY(refusing && camera);
        // Inside this function the struct hides the member function Row(), so rows cannot be
        // looked up by MAC here.
        struct Row
        {
            QString ip;
            int port;
            QString password;
            QString tip;
        };
        // Each case expects a different tip, so text left from the previous case cannot satisfy
        // the next one.
        const Row rows[] = {
            { "127.0.0.1", 9, kPassword, "The device is unreachable!" },
            { camera->ip(), camera->httpPort(), "wrong-pass-1", "Wrong user name or password!" },
            { refusing->ip(), refusing->httpPort(), kPassword, "Login failed! (532228)" },
        };
        for (const Row &row : rows) {
            Add(row.ip, row.port, "admin", row.password);
            QVERIFY(AddDone());
            auto *tip = m_tab->addDevicePopup()->findChild<QLabel *>("label_configTip");
            QVERIFY(WaitFor([&] { return tip->text() == row.tip; }, 3000));
        }
        QCOMPARE(m_tab->model()->rowCount(), 0);
    }

    // Nothing is added for a camera without a MAC, nor where nothing listens; a second add while
    // one runs is dropped, a later one works.
    void addFailures()
    {
        // The replaced device information has no mac attribute, while the login itself is left
        // untouched.
        auto noMac = Start(2, [](SimCameraConfig &c) {
            c.fixtureBodies["/cgi/devicemanage.cgi?get=deviceinfo"]
                = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<deviceinfo name=\"NoMac\" "
                  "ip=\"127.0.0.4\" "
                  "submask=\"255.0.0.0\" gateway=\"127.0.0.1\" listen_port=\"30001\" version=\"V1\" "
                  "serial=\"S\"></deviceinfo>\n</root>\n";
        });
        QVERIFY(noMac);
        Add(noMac->ip(), noMac->httpPort(), "admin", kPassword);
        QVERIFY(AddDone());
        Add("127.0.0.1", 9, "admin", kPassword);
        QVERIFY(AddDone());
        QCOMPARE(m_tab->model()->rowCount(), 0);
        QCOMPARE(DeviceToolsApp::GetDeviceCount(), 0);

        auto slow = Start(3, [](SimCameraConfig &c) {
            SimFault fault;
            // The 800 ms delay keeps the first worker busy while the second Add() is clicked right
            // after it.
            fault.delayMs = 800;
            c.faults["/cgi/devicemanage.cgi?get=deviceinfo"] = fault;
        });
        auto other = Start(4);
        QVERIFY(slow && other);
        Add(slow->ip(), slow->httpPort(), "admin", kPassword);
        Add(other->ip(), other->httpPort(), "admin", kPassword);
        QVERIFY(AddDone());
        QVERIFY(WaitFor([&] { return Row(Mac(*slow)) >= 0; }));
        QCOMPARE(Row(Mac(*other)), -1);
        Add(other->ip(), other->httpPort(), "admin", kPassword);
        QVERIFY(WaitFor([&] { return Row(Mac(*other)) >= 0; }, 15000));

        // Texts other than the popup's 112 hexadecimal characters are ignored.
        const int rows = m_tab->model()->rowCount();
        // The first text is all hexadecimal but two characters short; the second has the right
        // length of 112 but ends in "Z".
        QMetaObject::invokeMethod(m_tab.get(), "slot_addDevice", Q_ARG(QString, QString(110, 'A')));
        QMetaObject::invokeMethod(m_tab.get(), "slot_addDevice", Q_ARG(QString, QString(111, 'A') + "Z"));
        QVERIFY(m_tab->addThread().isFinished() || !m_tab->addThread().isRunning());
        QCOMPARE(m_tab->model()->rowCount(), rows);
    }

    void rowMenu()
    {
        auto camera = Start(5);
        auto refusing = Start(6);
        QVERIFY(camera && refusing);
        SimFault refusal;
        refusal.code = 532228;
        // The fault covers only the reboot request, so this camera still logs in and still accepts
        // the reset further down.
        refusing->setFault("/cgi/devicemanage.cgi?act=reboot", refusal);
        Register(*camera);
        Register(*refusing);
        const QString mac = Mac(*camera);
        const QString refusingMac = Mac(*refusing);
        QVERIFY(WaitFor([&] { return Online(mac) && Online(refusingMac); }, 15000));

        // Below the last row: no menu.
        QVERIFY(!m_tab->BuildContextMenu(QPoint(5, 590)));

        Choose(mac, "intoWeb");
        QCOMPARE(m_browser.urls,
                 QList<QUrl>({ QUrl(QString("http://%1:%2").arg(camera->ip()).arg(camera->httpPort())) }));
        // With text in the IP cell that is no address, intoWeb must open nothing, so the count
        // stays at 1. The real address is put back before the later steps use the row.
        m_tab->model()->item(Row(mac), FormTabSearch::ColIp)->setText("evil.example/x");
        Choose(mac, "intoWeb");
        QCOMPARE(m_browser.urls.size(), 1);
        m_tab->model()->item(Row(mac), FormTabSearch::ColIp)->setText(camera->ip());

        Choose(mac, "copyAllInfo");
        QString expected;
        const char *labels[]
            = { "IP:",          "HTTP Port:",    "Mode:",         "Software Version:", "Mac:",       "SN:",
                "Device name:", "Running time:", "Machine type:", "PTZ type:",         "AF version:" };
        // Paired with labels by position: labels[4], "Mac:", goes with column 6. Columns 0 and 5
        // are not copied. Every field, the last one too, is followed by four spaces.
        const int columns[] = { 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12 };
        for (int i = 0; i < 11; ++i)
            expected += labels[i] + Cell(mac, columns[i]) + "    ";
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        Choose(mac, "copySerial");
        QCOMPARE(QGuiApplication::clipboard()->text(), Cell(mac, FormTabSearch::ColSn));

        auto commands = [](SimCamera &c, int command) {
            return c.log().select([command](const SimLogEntry &e) { return e.command == command; });
        };
        Choose(mac, "reboot");
        // Checked without waiting, so the slot must have finished its request and set the status
        // by the time it returns.
        QCOMPARE(commands(*camera, 701).size(), 1);
        QCOMPARE(Cell(mac, FormTabSearch::ColStatus), QString("Reboot Successful"));
        Choose(refusingMac, "reboot");
        QCOMPARE(Cell(refusingMac, FormTabSearch::ColStatus), QString("Failure to reboot"));

        Choose(refusingMac, "reset");
        const QList<SimLogEntry> resets = commands(*refusing, 702);
        QCOMPARE(resets.size(), 1);
        const QString data = QString::fromUtf8(resets[0].data);
        // The reset must carry an empty filter, an empty module and reboot set to 1; either kind
        // of quote is accepted.
        QVERIFY2(QRegularExpression("filter=[\"'][\"']").match(data).hasMatch(), qPrintable(data));
        QVERIFY2(QRegularExpression("module=[\"'][\"']").match(data).hasMatch(), qPrintable(data));
        QVERIFY2(QRegularExpression("reboot=[\"']1[\"']").match(data).hasMatch(), qPrintable(data));
        QCOMPARE(Cell(refusingMac, FormTabSearch::ColStatus), QString("Reset Successful,ready to reboot"));

        // A camera that is not logged in, or gone: nothing is sent, the row stays as it was.
        DeviceToolsApp::DiscardDevice(refusingMac);
        Choose(refusingMac, "reboot");
        // The old reset text is the proof: a reboot sent to this camera would have met the fault
        // and changed the cell to "Failure to reboot".
        QCOMPARE(Cell(refusingMac, FormTabSearch::ColStatus), QString("Reset Successful,ready to reboot"));
        // Copy OriginMAC of a dropped camera copies the row's MAC.
        Choose(refusingMac, "copyOriginMac");
        // The clipboard last held the other camera's serial number, so a slot that did nothing
        // would fail here.
        QCOMPARE(QGuiApplication::clipboard()->text(), refusingMac);
    }
};

// Supplies main() with the application object the widgets need. The .moc include has to follow
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(SearchRowsSimcamTest)
#include "search_rows_simcam_test.moc"
