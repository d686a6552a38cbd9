// The "Scheduled Restart" page against simulated cameras on loopback: what a load shows, what a
// save writes on every ticked camera, the time fields' validators, "Reset" and the refusals.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/formparamautomaintain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Loads the page from cameras that answer with a chosen scheme, then compares the bodies they log
// with the exact bytes expected. One Scheme value serves as both the camera's answer and the
// expected write, so a value the page alters on the way shows up as a difference. A test fills a
// fleet, opens the page on one camera, loads it, works the widgets and reads the logs; the time
// field test needs no camera at all. A write changes what the camera answers to the next read.
const char kGet[] = "/cgi/devicemanage.cgi?get=reboot_scheme";
const char kSet[] = "/cgi/devicemanage.cgi?set=reboot_scheme";
const char kReset[] = "/cgi/devicemanage.cgi?act=reset";

// Raw attribute values, including ones the page has no choice for. A week of 1 to 7 runs from
// Monday to Sunday, 8 shows as every day, and everyday 1 takes precedence over week. Only an on of
// 1 ticks the box.
struct Scheme
{
    int on, everyday, week, hour, minute, second;
};

// The document of a scheme: attributes in quote, the element closed by close.
QByteArray SchemeXml(const Scheme &s, QChar quote, const char *close)
{
    QString element = QStringLiteral("<rebootscheme");
    // The order is part of the result, since saves are compared byte for byte.
    const std::pair<const char *, int> attributes[]
        = { { "on", s.on },     { "everyday", s.everyday }, { "week", s.week },
            { "hour", s.hour }, { "minute", s.minute },     { "second", s.second } };
    // The first call fills the name and both quotes together, the second the number: "hour", a
    // single quote and 4 give hour='4' with a space in front.
    for (const auto &attribute : attributes)
        element
            += QStringLiteral(" %1=%2%3%2").arg(QLatin1String(attribute.first), quote).arg(attribute.second);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + element.toUtf8() + close + "</root>\n";
}

// What the camera answers to a read.
QByteArray Answer(const Scheme &s)
{
    return SchemeXml(s, QLatin1Char('"'), "></rebootscheme>\n");
}

// What a save sends, byte for byte.
QByteArray Written(const Scheme &s)
{
    return SchemeXml(s, QLatin1Char('\''), ">\n</rebootscheme>\n");
}

// Cameras whose scheduled restart reads as s.
bool StartFleet(PageFleet &fleet, const QList<int> &indexes, const Scheme &s)
{
    // The answer is stored under the get path in each camera's configuration, so all cameras start
    // with the same scheme.
    return fleet.Start(indexes, [&](int, SimCameraConfig &config) {
        config.fixtureBodies[QLatin1String(kGet)] = Answer(s);
    });
}

// Bodies come in the order they were logged, so the last one belongs to the latest save.
QList<QByteArray> Writes(PageFleet &fleet, int position)
{
    QList<QByteArray> bodies;
    for (const SimLogEntry &entry : fleet.Camera(position).log().http(QLatin1String(kSet)))
        bodies << entry.data;
    return bodies;
}

struct Page : PageUnderTest<FormParamAutoMaintain>
{
    using PageUnderTest::PageUnderTest;
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_enable"); }
    QComboBox *Date() { return Widget<QComboBox>("comboBox_date"); }
    // 0 is the hour, 1 the minute and 2 the second; i is not checked, so it must stay within that
    // range.
    QLineEdit *Time(int i)
    {
        const char *names[] = { "lineEdit_time1", "lineEdit_time2", "lineEdit_time3" };
        return Widget<QLineEdit>(names[i]);
    }
    QString Times() { return Time(0)->text() + ':' + Time(1)->text() + ':' + Time(2)->text(); }
};

} // namespace

// Lets QTest keep a Scheme in a data column and QFETCH take it out again. The macro has to stand
// at global scope, so it cannot move into the namespace above.
Q_DECLARE_METATYPE(Scheme)

class ScheduledRestartPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Runs before the first test function, so PUBLIC already points at the temporary directory
    // when a page or camera is created. The directory is removed together with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // What a load shows, and what an untouched save sends back.
    void loadAndUntouchedSave_data()
    {
        QTest::addColumn<Scheme>("read");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("times");
        // Every day wins over week 3 on screen, yet the untouched save must still send week 3.
        QTest::newRow("every day whatever the week")
            << Scheme { 1, 1, 3, 4, 5, 6 } << true << "Evaryday" << 8 << "04:05:06";
        QTest::newRow("sunday") << Scheme { 1, 0, 7, 23, 59, 59 } << true << "Sunday" << 8 << "23:59:59";
        QTest::newRow("monday, off") << Scheme { 0, 0, 1, 0, 0, 0 } << false << "Monday" << 8 << "00:00:00";
        // Shows as off, but the save sends the 2 back rather than turning it into 0.
        QTest::newRow("on 2 is off") << Scheme { 2, 0, 6, 3, 0, 0 } << false << "Saturday" << 8 << "03:00:00";
        // The list has eight items, seven weekdays and every day. A week that matches none of them
        // is added as a ninth under its number, so that saving can return it unchanged.
        QTest::newRow("week 0 as extra item")
            << Scheme { 1, 0, 0, 1, 2, 3 } << true << "0" << 9 << "01:02:03";
        QTest::newRow("week 9 as extra item")
            << Scheme { 1, 0, 9, 1, 2, 3 } << true << "9" << 9 << "01:02:03";
        // Week 8 selects the existing item, so the count stays at 8; the save keeps everyday 0 and
        // week 8 as read.
        QTest::newRow("week 8 is every day")
            << Scheme { 1, 0, 8, 1, 2, 3 } << true << "Evaryday" << 8 << "01:02:03";
    }

    void loadAndUntouchedSave()
    {
        QFETCH(Scheme, read);
        QFETCH(bool, ticked);
        QFETCH(QString, day);
        QFETCH(int, items);
        QFETCH(QString, times);
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }, read));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Enable()->isChecked(), ticked);
        QCOMPARE(p.Widget<QWidget>("widget_datetime")->isVisible(), ticked);
        QCOMPARE(p.Date()->currentText(), day);
        QCOMPARE(p.Date()->count(), items);
        QCOMPARE(p.Times(), times);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // Exactly one write, equal to what was read: an untouched save must not normalise unusual
        // values.
        QCOMPARE(Writes(fleet, 0), QList<QByteArray> { Written(read) });
        QCOMPARE(boxes.count(), 0);
    }

    // The user's choices reach every ticked camera; "Evaryday" keeps the loaded weekday.
    void saveReachesEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0, 1, 2 }, Scheme { 0, 0, 6, 1, 1, 1 }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QWidget>("widget_datetime")->isVisible());
        p.Enable()->click();
        QVERIFY(p.Widget<QWidget>("widget_datetime")->isVisible());
        p.Date()->setCurrentIndex(p.Date()->findText("Evaryday"));
        p.Time(0)->clear(); // an empty hour saves 0
        p.Save();
        // Checked on a camera other than the page's own. Choosing every day sets everyday to 1 and
        // leaves week at the loaded 6, so the weekday is not lost.
        QCOMPARE(Writes(fleet, 1), QList<QByteArray> { Written(Scheme { 1, 1, 6, 0, 1, 1 }) });
        QTest::qWait(50);
        QCOMPARE(fleet.Camera(0).log().http(QLatin1String(kGet)).size(), 1); // no reload after a save

        // Reads back the scheme just saved: the cameras began with everyday 0 and week 6, which
        // would show as Saturday.
        p.page.Load();
        QCOMPARE(p.Date()->currentText(), QString("Evaryday"));
        p.Date()->setCurrentIndex(p.Date()->findText("Wednesday"));
        // setText skips the padding that leaving a field applies. The save must therefore send
        // numbers rather than the text: "05" goes out as 5.
        p.Time(0)->setText("4");
        p.Time(1)->setText("05");
        p.Time(2)->setText("0");
        p.Save();
        // Spelled out in full instead of built by Written, so a mistake in that helper cannot hide
        // one in the page.
        const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rebootscheme on='1' "
                                "everyday='0' week='3' hour='4' minute='5' second='0'>\n</rebootscheme>\n"
                                "</root>\n";
        // Each camera has two writes by now; the last is from this save.
        for (int position = 0; position < 3; ++position)
            QCOMPARE(Writes(fleet, position).last(), body);
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
    }

    // Keystrokes the validators refuse, and the two digits a field shows once left.
    void timeFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken"); // what the validator let in
        QTest::addColumn<QString>("left"); // after leaving the field
        // The 4 would make 24, above 23, so it is refused; the remaining 2 is padded to 02.
        QTest::newRow("hour 24") << 0 << "24"
                                 << "2"
                                 << "02";
        QTest::newRow("hour 23") << 0 << "23"
                                 << "23"
                                 << "23";
        QTest::newRow("minute 60") << 1 << "60"
                                   << "6"
                                   << "06";
        QTest::newRow("minute 59") << 1 << "59"
                                   << "59"
                                   << "59";
        QTest::newRow("second 60") << 2 << "60"
                                   << "6"
                                   << "06";
        // After a 0 the validator takes no further digit, so the 5 is lost and the field ends as
        // 00.
        QTest::newRow("leading zero") << 1 << "05"
                                      << "0"
                                      << "00";
        QTest::newRow("minute 5") << 1 << "5"
                                  << "5"
                                  << "05";
        QTest::newRow("second 7") << 2 << "7"
                                  << "7"
                                  << "07";
    }

    void timeFields()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, left);
        // No camera is needed for the validators. The braces matter: with empty parentheses
        // instead, the line would declare a function.
        Page p(QString {});
        QLineEdit *edit = p.Time(field);
        edit->clear();
        // Key events pass through the validator one by one, unlike setText.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), taken);
        // Return finishes the edit as leaving the field does, which triggers the padding.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), left);
    }

    // "Reset" sends the scheduled restart's reset to every ticked camera and reloads, also after
    // a refusal.
    void resetSendsModule60AndReloads_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }

    void resetSendsModule60AndReloads()
    {
        QFETCH(bool, refused);
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0, 1 }, Scheme { 1, 1, 0, 3, 0, 0 }));
        // Only the camera that is not shown on the page refuses, so the test covers a partial
        // failure: the tip must report it although the page's own camera accepted.
        if (refused)
            fleet.Camera(1).setFault(QLatin1String(kReset), *SimFault::parse("code:532274"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QPushButton>("pushButton_reset")->click();
        const QByteArray body
            = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<reset filter='' module='60' reboot='0' "
              "/>\n</root>\n";
        // The refusing camera logs the request too, so both must hold exactly one whatever the
        // outcome.
        for (int position = 0; position < 2; ++position) {
            const auto sent = fleet.Camera(position).log().http(QLatin1String(kReset));
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().data, body);
        }
        QCOMPARE(p.Tip()->text(), QString(refused ? "Configuration failure!" : "Configuration success!"));
        // One read from the load and one from the reload, which may arrive after the click
        // returns, hence the retrying check.
        QTRY_COMPARE(fleet.Camera(0).log().http(QLatin1String(kGet)).size(), 2);
    }

    // Nothing is written after a failed load; the current camera not logged in resets nothing.
    void refusals()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0, 1 }, Scheme { 1, 0, 3, 4, 5, 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Fails the next read on a page that has already loaded once: the earlier success must not
        // leave saving allowed.
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        p.page.Load();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        // Refused with a red tip on the page, not with a second box; the box count is still 1
        // further down.
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
        QTest::qWait(50);
        QCOMPARE(Writes(fleet, 0).size() + Writes(fleet, 1).size(), 0);

        // A password that differs from the others keeps this camera from being logged in. It joins
        // after the fleet has started, so everything is ticked again below to include it.
        const int offline = fleet.Add(3, [](SimCameraConfig &config) { config.password = "other"; });
        DeviceToolsApp::SetAllChecked(true);
        p.page.SetMac(fleet.Mac(offline));
        p.Widget<QPushButton>("pushButton_reset")->click();
        QTest::qWait(50);
        // Both logged-in cameras are ticked and still receive nothing, because the page's current
        // camera decides whether a reset may start.
        for (int position = 0; position < 2; ++position)
            QCOMPARE(fleet.Camera(position).log().http(QLatin1String(kReset)).size(), 0);
        QCOMPARE(boxes.count(), 1);

        // Nothing ticked: the box, and nothing sent.
        p.page.SetMac(fleet.Mac(0));
        DeviceToolsApp::SetAllChecked(false);
        p.Widget<QPushButton>("pushButton_reset")->click();
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Camera(0).log().http(QLatin1String(kReset)).size(), 0);
    }
};

QTEST_MAIN(ScheduledRestartPageTest)
#include "scheduled_restart_page_test.moc"
