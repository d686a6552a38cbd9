// The "Date and Time" page against simulated cameras, with the PC clock fixed and TZ=UTC: the load,
// the two clock saves behind the camera's time check, the NTP save to the ticked cameras and its
// checks, values outside the lists, the capability rule and the running clocks.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <ctime>

namespace {

const char kGetTime[] = "/cgi/network.cgi?get=time";
const char kSetTime[] = "/cgi/network.cgi?set=time";
const char kCheckTime[] = "/cgi/network.cgi?check=time";
const char kGetNtp[] = "/cgi/network.cgi?get=ntp";
const char kSetNtp[] = "/cgi/network.cgi?set=ntp";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";
const char kCapability[] = "/cgi/ability.cgi?ability=sys_cap_all";

const QDateTime kPcTime(QDate(2025, 6, 1), QTime(12, 0, 0), Qt::LocalTime);

QByteArray NtpBody(const QByteArray &ntp, const QByteArray &summer, const QByteArray &begin,
                   const QByteArray &end)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ntp " + ntp + ">\n<summer " + summer
        + ">\n<begin " + begin + " />\n<end " + end + " />\n</summer>\n</ntp>\n</root>\n";
}

// DST on from the last Sunday of March 2:00 to the last Sunday of October 3:00, NTP on.
const QByteArray kNtp = NtpBody(
    "on=\"1\" timezone=\"1.00\" reftime=\"60\" server=\"pool.ntp.org\" clientindex=\"3\" ntpport=\"123\"",
    "on=\"1\" advancetime=\"60\"", "month=\"3\" week_index=\"5\" week=\"7\" hour=\"2\" minute=\"0\"",
    "month=\"10\" week_index=\"5\" week=\"7\" hour=\"3\" minute=\"0\"");

QByteArray CheckAnswer(int code, int describe)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<code>" + QByteArray::number(code)
        + "</code>\n<describe>" + QByteArray::number(describe) + "</describe>\n</root>\n";
}

// An attribute of the first element of that name in a logged request.
QString Attribute(const SimLogEntry &entry, const QString &element, const QString &name)
{
    const QRegularExpression re("<" + element + "\\s[^>]*\\b" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

struct Page : PageUnderTest<FormParamDate>
{
    explicit Page(const QString &mac)
        : PageUnderTest(mac)
    {
        page.SetClock([] { return kPcTime; });
        page.ShowPcTime();
    }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Box(const char *name) { return Widget<QComboBox>(name); }
    void Type(const char *name, const QString &text)
    {
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
    // Selects the item of that value, as the user would.
    void Choose(const char *name, quint32 value)
    {
        QComboBox *box = Box(name);
        box->setCurrentIndex(box->findData(value));
    }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    QLabel *TipOf(const char *name) { return Widget<QLabel>(name); }
};

} // namespace

class DatePageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        qputenv("TZ", "UTC");
        tzset();
    }

    // The load reads the clock, then the NTP record, and shows both; the manual row starts from the
    // PC time. A PC-time save asks the camera's check first and then sets the current camera alone,
    // the year travelling as 2025; the page reloads.
    void loadAndPcTimeSave()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 },
                            [](int, SimCameraConfig &config) { config.fixtureBodies[kGetNtp] = kNtp; }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QStringList reads;
        for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
            if (entry.key == kGetTime || entry.key == kGetNtp)
                reads << entry.key;
        }
        QCOMPARE(reads, QStringList({ kGetTime, kGetNtp }));
        QCOMPARE(p.Edit("lineEdit_deviceTime")->text(), QString("2025-04-22 08:00:09"));
        QCOMPARE(p.Edit("lineEdit_pcTime")->text(), QString("2025-06-01 12:00:00"));
        QCOMPARE(p.Edit("lineEdit_manually")->text(), QString("2025-06-01 12:00:00"));
        QCOMPARE(p.Box("comboBox_timezone")->currentText(), QString("(GMT+1:00)"));
        QCOMPARE(p.Box("comboBox_bm")->currentText(), QString("March"));
        QCOMPARE(p.Box("comboBox_bw")->currentText(), QString("Sunday"));
        QCOMPARE(p.Box("comboBox_et")->currentText(), QString("3:00"));
        QCOMPARE(p.Box("comboBox_refreshCycle")->currentText(), QString("60"));
        QCOMPARE(p.Edit("lineEdit_ntpIp")->text(), QString("pool.ntp.org"));
        QCOMPARE(p.Edit("lineEdit_port")->text(), QString("123"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_enableDst")->isChecked());
        QVERIFY(p.Widget<QWidget>("widget_dst")->isVisible());

        p.page.Tick();
        QCOMPARE(p.Edit("lineEdit_deviceTime")->text(), QString("2025-04-22 08:00:10"));

        p.Click("pushButton_pcTimeSave");
        QCOMPARE(p.TipOf("label_tipMessagePc")->text(), QString("Configuration success!"));
        QStringList order;
        for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
            if (entry.key == kCheckTime || entry.key == kSetTime)
                order << entry.key;
        }
        QCOMPARE(order, QStringList({ kCheckTime, kSetTime }));
        const SimLogEntry set = fleet.Camera(0).log().http(kSetTime).first();
        QCOMPARE(Attribute(set, "time", "year"), QString("2025"));
        QCOMPARE(Attribute(set, "time", "month"), QString("6"));
        QCOMPARE(Attribute(set, "time", "hour"), QString("12"));
        QCOMPARE(Attribute(fleet.Camera(0).log().http(kCheckTime).first(), "time", "year"), QString("2025"));
        QCOMPARE(fleet.Writes(1, kSetTime), 0);
        QCOMPARE(fleet.Writes(1, kCheckTime), 0);
        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGetTime).size() == 2; }));
    }

    // The camera's check: a time in the DST gap (describe 2) is refused on the row without a write
    // or a reload; another refusal (describe 1) still lets the write through. Typed texts that are
    // no time are refused on the manual row; blanks only do nothing.
    void manualTimeAndCheck()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            config.fixtureBodies[kCheckTime] = CheckAnswer(1, position == 0 ? 2 : 1);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QLabel *tip = p.TipOf("label_tipMessageManually");

        p.Type("lineEdit_manually", "2025-03-30 02:30:00");
        p.Click("pushButton_manuallySave");
        QCOMPARE(tip->text(), QString("Invalid time, within DST gap!"));
        QCOMPARE(fleet.Writes(0, kCheckTime), 1);
        for (const char *text : { "2025-02-30 10:00:00", "2025-06-01  12:00:00", "2025-06-01 12:00:00Z" }) {
            p.Type("lineEdit_manually", text);
            p.Click("pushButton_manuallySave");
            QCOMPARE(tip->text(), QString("Wrong date format!"));
        }
        tip->clear();
        p.Type("lineEdit_manually", "   ");
        p.Click("pushButton_manuallySave");
        QCOMPARE(tip->text(), QString());
        QTest::qWait(50);
        QCOMPARE(fleet.Writes(0, kCheckTime), 1);
        QCOMPARE(fleet.Writes(0, kSetTime), 0);
        QCOMPARE(fleet.Camera(0).log().http(kGetTime).size(), 1); // no reload

        p.page.SetMac(fleet.Mac(1));
        p.Type("lineEdit_manually", " 2025-06-01 12:00 ");
        p.Click("pushButton_manuallySave");
        QCOMPARE(tip->text(), QString("Configuration success!"));
        const SimLogEntry set = fleet.Camera(1).log().http(kSetTime).first();
        QCOMPARE(Attribute(set, "time", "hour"), QString("12"));
        QCOMPARE(Attribute(set, "time", "second"), QString("0"));

        MessageBoxRecorder boxes;
        DeviceToolsApp::SetAllChecked(false);
        p.Click("pushButton_pcTimeSave");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Writes(1, kSetTime), 1);
    }

    // NTP save: the loaded clientindex and every field reach both ticked cameras; a zone and a DST
    // time outside the lists go back unchanged, "23:59" goes as hour 24, minute 0.
    void ntpSaveToTicked()
    {
        const QByteArray ntp = NtpBody(
            "on=\"0\" timezone=\"14.00\" reftime=\"1\" server=\"time.example.org\" clientindex=\"3\" "
            "ntpport=\"123\"",
            "on=\"0\" advancetime=\"60\"", "month=\"3\" week_index=\"2\" week=\"7\" hour=\"24\" minute=\"0\"",
            "month=\"11\" week_index=\"1\" week=\"7\" hour=\"23\" minute=\"59\"");
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [&](int position, SimCameraConfig &config) {
            config.fixtureBodies[kGetNtp] = position == 0 ? ntp : kNtp;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Box("comboBox_timezone")->count(), 35);
        QCOMPARE(p.Box("comboBox_timezone")->currentText(), QString("(GMT+14:00)"));
        QCOMPARE(p.Box("comboBox_bt")->currentText(), QString("23:59"));
        QCOMPARE(p.Box("comboBox_bt")->currentData().toUInt(), 1440u);
        QCOMPARE(p.Box("comboBox_et")->count(), 50); // 23:59 itself is no item
        QVERIFY(!p.Widget<QWidget>("widget_ntp")->isVisible());

        p.Click("pushButton_save");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const SimLogEntry set = fleet.Camera(camera).log().http(kSetNtp).first();
            QCOMPARE(Attribute(set, "ntp", "clientindex"), QString("3"));
            QCOMPARE(Attribute(set, "ntp", "timezone"), QString("14.00"));
            QCOMPARE(Attribute(set, "ntp", "reftime"), QString("1"));
            QCOMPARE(Attribute(set, "ntp", "server"), QString("time.example.org"));
            QCOMPARE(Attribute(set, "begin", "hour"), QString("24"));
            QCOMPARE(Attribute(set, "begin", "minute"), QString("0"));
            QCOMPARE(Attribute(set, "end", "hour"), QString("23"));
            QCOMPARE(Attribute(set, "end", "minute"), QString("59"));
        }

        QVERIFY(p.Load());
        p.Choose("comboBox_et", 1440);
        p.Choose("comboBox_timezone", p.Box("comboBox_timezone")->itemData(10).toUInt()); // (GMT+5:45)
        p.Click("pushButton_save");
        const SimLogEntry set = fleet.Camera(1).log().http(kSetNtp).last();
        QCOMPARE(Attribute(set, "end", "hour"), QString("24"));
        QCOMPARE(Attribute(set, "end", "minute"), QString("0"));
        QCOMPARE(Attribute(set, "ntp", "timezone"), QString("5.75"));
    }

    // The NTP save's checks, in order, each with nothing sent: DST months only while DST is used,
    // Chinese in the server name, an emptied port refilled, the reserved and the camera's ports.
    void ntpChecks()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            config.fixtureBodies[kGetNtp] = kNtp;
            if (position == 1)
                config.missingKinds << kGetRtsp;
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        struct Row
        {
            bool dst;
            quint32 endMonth;
            const char *server;
            const char *port;
            const char *tip;
            const char *portAfter;
        };
        const Row rows[] = {
            { true, 3, "pool.ntp.org", "123", "The start month and the end month of DST must be different!",
              "123" },
            { true, 10, "\xe6\x97\xb6\xe9\x97\xb4.example.org", "123", "NTP IP special characters exist!",
              "123" },
            { true, 10, "pool.ntp.org", "", "Port is in error!", "123" },
            { true, 10, "pool.ntp.org", "443", "Port in use!", "443" },
            { true, 10, "pool.ntp.org", "554", "Port in use!", "554" },
            { true, 10, "pool.ntp.org", "3702", "Port in use!", "3702" },
        };
        for (const Row &row : rows) {
            if (p.Widget<QCheckBox>("checkBox_enableDst")->isChecked() != row.dst)
                p.Widget<QCheckBox>("checkBox_enableDst")->click();
            p.Choose("comboBox_em", row.endMonth);
            p.Type("lineEdit_ntpIp", QString::fromUtf8(row.server));
            p.Type("lineEdit_port", row.port);
            p.Click("pushButton_save");
            QCOMPARE(p.Tip()->text(), QString(row.tip));
            QCOMPARE(p.Edit("lineEdit_port")->text(), QString(row.portAfter));
        }
        QCOMPARE(fleet.Writes(0, kSetNtp) + fleet.Writes(1, kSetNtp), 0);

        // Equal months pass while DST is off; accented letters pass the server check.
        p.Widget<QCheckBox>("checkBox_enableDst")->click();
        QVERIFY(!p.Widget<QWidget>("widget_dst")->isVisible());
        p.Choose("comboBox_em", 3);
        p.Type("lineEdit_ntpIp", QString::fromUtf8("h\xc3\xb4te.example.org"));
        p.Type("lineEdit_port", "123");
        p.Click("pushButton_save");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry set = fleet.Camera(1).log().http(kSetNtp).last();
        QCOMPARE(Attribute(set, "summer", "on"), QString("0"));
        QCOMPARE(Attribute(set, "end", "month"), QString("3"));

        // 554 is free on a camera without RTSP.
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        p.Type("lineEdit_port", "554");
        p.Click("pushButton_save");
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(Attribute(fleet.Camera(0).log().http(kSetNtp).last(), "ntp", "ntpport"), QString("554"));
    }

    // A capability record without NTP hides the NTP group; a camera without the record leaves it
    // as it is; a load of a camera that is not logged in changes nothing and the clocks run on.
    void capabilityAndLoggedOut()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            if (position == 0) {
                config.capabilities["sys_cap_ntp"] = "0";
            } else {
                config.firmware = "V1.0.3.2-build:20230101000000"; // logs in without the record
                config.missingKinds << kCapability;
            }
        }));
        QVERIFY(!fleet.Device(1)->GetCapability().present);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QGroupBox>("groupBox_ntp")->isVisible());
        QVERIFY(p.Widget<QGroupBox>("groupBox")->isVisible());
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QGroupBox>("groupBox_ntp")->isVisible());

        const int away = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        const QString shown = p.Edit("lineEdit_deviceTime")->text();
        const int reads = fleet.Writes(1, kGetTime);
        p.page.SetMac(fleet.Mac(away));
        emit p.page.RequestParam();
        QTest::qWait(100);
        QVERIFY(!p.page.IsLoaded());
        QCOMPARE(fleet.Writes(1, kGetTime), reads);
        p.page.Tick();
        // Nothing of the camera shown before stays, its clock neither.
        QCOMPARE(p.Edit("lineEdit_deviceTime")->text(), QString());
        QCOMPARE(shown, QString("2025-04-22 08:00:09"));
        MessageBoxRecorder boxes;
        p.Click("pushButton_save");
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(DatePageTest)
#include "date_page_test.moc"
