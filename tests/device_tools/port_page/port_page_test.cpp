// The "Ports" page against simulated cameras: the checks before a write, the write to the current
// camera alone, its outcomes, and the camera registered again under a new HTTP port.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamport.h"

#include "device_protocol/paramkindtable.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

const char kGet[] = "/cgi/network.cgi?get=net";
const char kSet[] = "/cgi/network.cgi?set=net";

const char kRestarting[] = "Server is restarting...";
const char kSuccess[] = "Configuration success!";
const char kFailure[] = "Configuration failure!";

QString Written(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re("\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

struct Page : PageUnderTest<FormParamPort>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    void Type(const char *name, const QString &text)
    {
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
    bool ButtonsEnabled()
    {
        return Widget<QPushButton>("pushButton_save")->isEnabled()
            && Widget<QPushButton>("pushButton_refresh")->isEnabled();
    }
};

// The tip and whether Save was enabled each time the page let events through during a save.
struct SaveWatch : QObject
{
    explicit SaveWatch(Page &page)
        : m_page(page)
    {
        Arm();
    }
    bool Saw(const QString &tip, bool saveEnabled) const { return m_seen.contains({ tip, saveEnabled }); }

private:
    void Arm()
    {
        QTimer::singleShot(0, this, [this] {
            m_seen << qMakePair(m_page.Tip()->text(),
                                m_page.Widget<QPushButton>("pushButton_save")->isEnabled());
            if (m_seen.size() < 20)
                Arm();
        });
    }

    Page &m_page;
    QList<QPair<QString, bool>> m_seen;
};

} // namespace

class PortPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Refusals, each with nothing sent: emptied fields are refilled with the loaded port, the
    // four ports are pairwise different, and none is reserved or used by the camera (RTSP 554).
    void refusals()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QString http = p.Edit("lineEdit_httpPort")->text();
        struct Row
        {
            const char *http, *listen, *update, *https, *ttl;
            const char *tip;
            const char *field; // a field and what it shows after the refusal
            const char *shows;
        };
        const Row rows[] = {
            { "80", "80", "80", "80", "64", "The port parameters cannot be the same!", nullptr, nullptr },
            { "8080", "9000", "9000", "443", "64", "The port parameters cannot be the same!", nullptr,
              nullptr },
            { "554", "30001", "60010", "443", "64", "Port in use! (Http Port)", nullptr, nullptr },
            { "22", "30001", "60010", "443", "64", "Port in use! (Http Port)", nullptr, nullptr },
            { "8080", "3702", "60010", "443", "64", "Port in use! (Listen Port)", nullptr, nullptr },
            { "8080", "30001", "65500", "443", "64", "Port in use! (Update Port)", nullptr, nullptr },
            { "8080", "30001", "60010", "322", "64", "Port in use! (Https Port)", nullptr, nullptr }, // RTSPS
            { "8080", "30001", "60010", "", "64", "The https port in error!", "lineEdit_httpsPort", "443" },
            { "8080", "30001", "60010", "443", "", "The multicast ttl in error!", "lineEdit_multicastTtl",
              "64" },
            { "", "30001", "60010", "443", "", "The http port in error!", "lineEdit_httpPort", nullptr },
        };
        for (const Row &row : rows) {
            p.Type("lineEdit_httpPort", row.http);
            p.Type("lineEdit_listenPort", row.listen);
            p.Type("lineEdit_updatePort", row.update);
            p.Type("lineEdit_httpsPort", row.https);
            p.Type("lineEdit_multicastTtl", row.ttl);
            p.Save();
            QCOMPARE(p.Tip()->text(), QString(row.tip));
            if (row.field)
                QCOMPARE(p.Edit(row.field)->text(), row.shows ? QString(row.shows) : http);
        }
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // Only changed ports meet the reserved list: the camera's own update port 60001 (reserved) stays
    // while HTTPS changes; a changed port in use is refused with the field named and focused.
    void unchangedPortsPass()
    {
        PageFleet fleet;
        // The camera's update port is its real upload port, a reserved one.
        QVERIFY(fleet.Start({ 0, 1 }, [](int, SimCameraConfig &config) { config.uploadPort = 60001; }));
        fleet.MakeCurrent(0);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_updatePort")->text(), QString("60001"));

        p.Type("lineEdit_httpsPort", "60002");
        p.Edit("lineEdit_listenPort")->setFocus();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Port in use! (Https Port)"));
        QCOMPARE(p.page.focusWidget(), p.Edit("lineEdit_httpsPort"));
        QCOMPARE(fleet.Writes(0, kSet), 0);

        p.Type("lineEdit_httpsPort", "8443");
        p.Save();
        QCOMPARE(fleet.Writes(0, kSet), 1);
        const SimLogEntry written = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(Written(written, "https"), QString("8443"));
        QCOMPARE(Written(written, "update"), QString("60001"));
        QCOMPARE(fleet.Writes(1, kSet), 0); // the current camera alone
    }

    // The TTL takes 1 to 36000 as typed, never 0 or 36001.
    void ttlField()
    {
        FormParamPort page;
        auto *ttl = page.findChild<QLineEdit *>("lineEdit_multicastTtl");
        const QList<QPair<QString, QString>> typed
            = { { "10000", "10000" }, { "36000", "36000" }, { "36001", "3600" }, { "0", "" }, { "1", "1" } };
        for (const auto &entry : typed) {
            ttl->clear();
            QTest::keyClicks(ttl, entry.first);
            QCOMPARE(ttl->text(), entry.second);
        }
    }

    // Only the current camera receives the write. The camera's answer decides the tip when the
    // HTTP port stays: a refusal shows the failure tip, also when only HTTPS changed, and the
    // camera keeps its device object. Without a load nothing is written.
    void currentCameraAndAnswers()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        Page p(fleet.Mac(0));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());

        p.Type("lineEdit_listenPort", "30002");
        p.Type("lineEdit_multicastTtl", "128");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString(kSuccess));
        QVERIFY(p.ButtonsEnabled());
        QCOMPARE(fleet.Writes(0, kSet), 1);
        QCOMPARE(fleet.Writes(1, kSet), 0);
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).first();
        QCOMPARE(Written(write, "listen"), QString("30002"));
        QCOMPARE(Written(write, "multicast_ttl"), QString("128"));
        QCOMPARE(Written(write, "http"), QString::number(fleet.Camera(0).httpPort()));
        QVERIFY(p.Load()); // the page reloads after a write

        const DeviceObject *device = fleet.Device(0).data();
        fleet.Camera(0).setFault(kSet, *SimFault::parse("code:532274"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString(kFailure));
        QVERIFY(p.Load());
        p.Type("lineEdit_httpsPort", "8443");
        SaveWatch watch(p);
        p.Save();
        QVERIFY(watch.Saw(kRestarting, false));
        QCOMPARE(p.Tip()->text(), QString(kFailure));
        QVERIFY(p.ButtonsEnabled());
        QCOMPARE(fleet.Device(0).data(), device);
        QCOMPARE(fleet.Writes(0, kSet), 3);
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // A new HTTP port: the write, then a new device object under the same MAC at the new port,
    // logged in, current, ticked and with the old tab state; the old object is deleted.
    void httpChangeRegistersAgain()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }));
        fleet.MakeCurrent(0);
        DeviceTabState tabs;
        std::memset(&tabs, 0, sizeof tabs);
        tabs.bytes[0] = 1;
        tabs.bytes[2] = 3;
        fleet.Device(0)->SetTabState(&tabs);
        const DeviceObject *old = fleet.Device(0).data();
        const int live = DeviceObject::LiveCount();
        const quint16 port = fleet.FreePort(0);
        QVERIFY(port != 0);

        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_httpPort", QString::number(port));
        SaveWatch watch(p);
        p.Save();
        QVERIFY(watch.Saw(kRestarting, false));
        QVERIFY(!watch.Saw(kRestarting, true));
        QCOMPARE(p.Tip()->text(), QString(kSuccess));
        QVERIFY(p.ButtonsEnabled());
        QCOMPARE(Written(fleet.Camera(0).log().http(kSet).first(), "http"), QString::number(port));

        const DevicePtr renewed = fleet.Device(0);
        QVERIFY(renewed && renewed.data() != old);
        DeviceSearchRecord record;
        renewed->GetSearchInfo(&record);
        QCOMPARE(record.httpPort, port);
        QCOMPARE(DeviceToolsApp::GetCurrentMac(), fleet.Mac(0));
        QVERIFY(renewed->IsChecked());
        QVERIFY(!fleet.Device(1)->IsChecked());
        DeviceTabState kept;
        renewed->GetTabState(&kept);
        QCOMPARE(std::memcmp(&kept, &tabs, sizeof tabs), 0);
        QVERIFY(WaitFor([&] { return renewed->IsLogin(); }));

        // The reload reads the ports from the camera at its new port.
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }, 15000));
        QCOMPARE(fleet.Camera(0).log().http(kGet).last().localPort, port);
        QCOMPARE(p.Edit("lineEdit_httpPort")->text(), QString::number(port));
        QVERIFY(WaitFor([&] { return DeviceObject::LiveCount() == live; }));
    }

    // The camera closes without answering a new HTTP port: the page keeps "Server is
    // restarting..." with its buttons off, registers the camera again, and confirms by reading
    // the ports back; a camera that stays at its old port gives the failure tip in the end.
    void unansweredWrite_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("tip");
        QTest::newRow("camera moves") << true << QString(kSuccess);
        QTest::newRow("camera stays") << false << QString(kFailure);
    }
    void unansweredWrite()
    {
        QFETCH(bool, moves);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.httpFollowsNet = moves;
            config.faults[kSet] = *SimFault::parse("close");
        }));
        const quint16 port = fleet.FreePort(0);
        Page p(fleet.Mac(0));
        p.page.SetFollowLimit(3000);
        QVERIFY(p.Load());
        p.Type("lineEdit_httpPort", QString::number(port));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString(kRestarting));
        QVERIFY(!p.ButtonsEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(p.Tip()->text(), tip, 15000);
        QVERIFY(p.ButtonsEnabled());
        DeviceSearchRecord record;
        fleet.Device(0)->GetSearchInfo(&record);
        QCOMPARE(record.httpPort, port);
    }
};

QTEST_MAIN(PortPageTest)
#include "port_page_test.moc"
