// The "Digital Zoom" page: the multiples offered by the level count, values outside them, and the
// save to every ticked camera.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/ptz/formparamdigitalzoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same strings select the prepared answer, the injected fault and the log entries, so a
// request the page sends under another path would not be counted.
const char kGet[] = "/cgi/media.cgi?get=digitptz";
const char kSet[] = "/cgi/media.cgi?set=digitptz";

// Finds the controls by their object names, so renaming one in the form breaks these tests at run
// time, not at compile time.
struct Page : PageUnderTest<FormParamDigitalZoom>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Multiple() { return Widget<QComboBox>("comboBox_maxMultiple"); }
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_enable"); }
};

QByteArray Body(const QString &entries)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" + entries.toUtf8() + "\n</root>\n";
}

// enable is a number rather than a bool because the tests also need values other than 0 and 1,
// such as the 2 in "above the count".
QByteArray Entry(int ch, int enable, int multiple)
{
    return QString("<digitptz ch=\"%1\" enable=\"%2\" multiple=\"%3\"></digitptz>")
        .arg(ch)
        .arg(enable)
        .arg(multiple)
        .toUtf8();
}

// Both ends are included: Range(1, 4) gives "1", "2", "3", "4".
QStringList Range(int from, int to)
{
    QStringList items;
    for (int k = from; k <= to; ++k)
        items << QString::number(k);
    return items;
}

// One camera with this level count and this answer, current and ticked.
bool StartCamera(PageFleet &fleet, const QString &levels, const QByteArray &body)
{
    return fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
        config.capabilities["sys_cap_digitptz"] = "1";
        config.capabilities["sys_cap_digitptz_level_num"] = levels;
        config.fixtureBodies[kGet] = body;
    });
}

// (enable, multiple) of the last write the camera saw.
QPair<QString, QString> LastWrite(PageFleet &fleet, int position)
{
    const QList<SimLogEntry> writes = fleet.Camera(position).log().http(kSet);
    // Without a write, an empty pair is returned. It differs from any expected values, so the
    // comparison fails cleanly instead of calling last() on an empty list.
    if (writes.isEmpty())
        return {};
    return { WrittenAttribute(writes.last(), "enable"), WrittenAttribute(writes.last(), "multiple") };
}

} // namespace

class DigitalZoomPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Qt Test runs this once before the other test functions, so PUBLIC points to the temporary
    // folder before a page is created.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void multiplesOfLevelCount()
    {
        // Zero and negative counts give an empty list, and counts above 255 are cut to 255, so
        // 100000 cannot flood the combo box.
        QCOMPARE(FormParamDigitalZoom::Multiples(0).size(), 0);
        QCOMPARE(FormParamDigitalZoom::Multiples(-3).size(), 0);
        QCOMPARE(FormParamDigitalZoom::Multiples(5), QVector<quint32>({ 1, 2, 3, 4, 5 }));
        QCOMPARE(FormParamDigitalZoom::Multiples(100000).size(), 255);
    }

    // What the box shows for (level count, answer), and what an untouched save sends back.
    void shownAndSentUnchanged_data()
    {
        // The column names and types must match the QFETCH lines of the test function, which runs
        // once per row.
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("sentEnable");
        QTest::addColumn<QString>("sentMultiple");
        QTest::newRow("five levels") << "5" << Body(Entry(0, 1, 3)) << Range(1, 5) << "3" << true << "1"
                                     << "3";
        // With no levels to offer, the box holds just the camera's own value, so an untouched save
        // still sends 3 back.
        QTest::newRow("no levels") << "0" << Body(Entry(0, 1, 3)) << QStringList { "3" } << "3" << true << "1"
                                   << "3";
        // The answer 9 lies outside 1 to 4 and is appended to the list instead of being clamped.
        // An enable value of 2 shows as unticked, yet an untouched save must return 2 and not 0.
        QTest::newRow("above the count")
            << "4" << Body(Entry(0, 2, 9)) << (Range(1, 4) << "9") << "9" << false << "2"
            << "9";
        QTest::newRow("huge count") << "100000" << Body(Entry(0, 0, 200)) << Range(1, 255) << "200" << false
                                    << "0"
                                    << "200";
    }
    void shownAndSentUnchanged()
    {
        QFETCH(QString, levels);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        QFETCH(bool, enabled);
        QFETCH(QString, sentEnable);
        QFETCH(QString, sentMultiple);
        // Declared before the page so that it is destroyed after it; the simulated cameras thus
        // outlive the page that talks to them.
        PageFleet fleet;
        QVERIFY(StartCamera(fleet, levels, body));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(ComboItems(p.Multiple()), items);
        QCOMPARE(p.Multiple()->currentText(), current);
        QCOMPARE(p.Enable()->isChecked(), enabled);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(LastWrite(fleet, 0), qMakePair(sentEnable, sentMultiple));
    }

    // An answer without channel 0 is a failed read: nothing shown as zeros, nothing written.
    void missingChannelIsAFailedRead()
    {
        MessageBoxRecorder boxes;
        PageFleet fleet;
        // The answer is well formed but describes channel 1 alone, so the failure comes from the
        // missing channel and not from a broken reply.
        QVERIFY(StartCamera(fleet, "4", Body(Entry(1, 1, 2))));
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        // The request is answered later, so the message box is polled for while events keep
        // running.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QVERIFY(!p.page.IsLoaded());
        p.Save();
        // Gives an unwanted write time to reach the camera before the log is checked for being
        // empty.
        QTest::qWait(50);
        QVERIFY(fleet.Camera(0).log().http(kSet).isEmpty());
    }

    // Ticking "Enable" and picking "2" sends both, to every ticked camera.
    void changesReachEveryTickedCamera()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1, 2 }, [&](int position, SimCameraConfig &config) {
            config.capabilities["sys_cap_digitptz_level_num"] = "4";
            // The first camera starts at enable 0 and multiple 3, the other two at 1 and 4. The
            // expected pair of 1 and 2 matches none of them, so every camera must have received
            // the new values.
            config.fixtureBodies[kGet] = Body(position == 0 ? Entry(0, 0, 3) + Entry(1, 1, 3) : Entry(0, 1, 4));
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Enable()->setChecked(true);
        p.Multiple()->setCurrentText("2");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int position = 0; position < 3; ++position)
            QCOMPARE(LastWrite(fleet, position), qMakePair(QString("1"), QString("2")));
    }

    // "Refresh" replaces unsaved changes with the camera's values.
    void refreshReloads()
    {
        PageFleet fleet;
        QVERIFY(StartCamera(fleet, "5", Body(Entry(0, 1, 3))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Multiple()->setCurrentText("5");
        p.Enable()->setChecked(false);
        // Drops the read made by Load(), so the single read counted below belongs to the refresh
        // button.
        fleet.Camera(0).log().clear();
        p.Widget<QPushButton>("pushButton_refresh")->click();
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        // The camera logs the request before the page has shown the answer, so the text needs a
        // wait of its own.
        QTRY_COMPARE(p.Multiple()->currentText(), QString("3"));
        QVERIFY(p.Enable()->isChecked());
    }

    // A save after a failed load sends nothing.
    void saveAfterFailedLoadIsRefused()
    {
        PageFleet fleet;
        QVERIFY(StartCamera(fleet, "5", Body(Entry(0, 1, 3))));
        // Set before the page exists, so its very first read already fails.
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:532230"));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        // The refused save shows the read error as its tip, and the log confirms that no write
        // went out.
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Camera(0).log().http(kSet).size(), 0);
    }
};

// Supplies main() for the test class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(DigitalZoomPageTest)
#include "digital_zoom_page_test.moc"
