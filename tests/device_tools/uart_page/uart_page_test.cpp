// The "RS485" page against simulated cameras: its port list, the port it reads and writes, and
// values outside its lists.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamuart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each path serves twice: as the key of a canned answer in fixtureBodies and as the filter that
// picks requests out of a camera's log. A path that differs from what the page requests would
// leave the log counts below at zero.
const char kGet[] = "/cgi/network.cgi?get=uart";
const char kSet[] = "/cgi/network.cgi?set=uart";
const char kGetSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";

// The port count travels in the rs485 attribute. The page takes its layout from it: 0 hides the
// page, 1 hides the port list, 3 gives three entries.
QByteArray SysInfoBody(int ports)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" streamnum=\"3\" "
           "rs485=\""
        + QByteArray::number(ports) + "\" hwplatform=\"1\" />\n</root>\n";
}

// One uart element per port; port k has the baud rate of bauds[k] and the other values given.
QByteArray UartBody(const QStringList &bauds,
                    const QString &rest = "databit=\"3\" stopbit=\"1\" parity=\"0\" "
                                          "useptz=\"1\"")
{
    // Ports are numbered from 0 in ch, while the page labels them from 1, so ch="1" is "Channel
    // 2". The attribute name buadrate has to stay spelled this way, because the written records
    // are searched for the same spelling.
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    for (int port = 0; port < bauds.size(); ++port)
        body += "<uart ch=\"" + QByteArray::number(port) + "\" buadrate=\"" + bauds[port].toUtf8() + "\" "
            + rest.toUtf8() + " flowctrl=\"0\" devname=\"/dev/ttyS1\" gpio=\"0\" />\n";
    return body + "</root>\n";
}

// Takes one attribute from a written record, whose values stand in single quotes, unlike the
// double quotes of the answers above. The leading \s keeps a short name such as ch from matching
// the end of a longer one. A missing attribute gives an empty string, so a comparison with a real
// value fails.
QString Written(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re("\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

QStringList Items(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Finds the controls by their object names in the form, so renaming one there breaks these lookups
// at run time and not at compile time.
struct Page : PageUnderTest<FormParamUart>
{
    using PageUnderTest::PageUnderTest;
    QComboBox *Combo(const char *name) { return Widget<QComboBox>(name); }
    QCheckBox *Enable() { return Widget<QCheckBox>("checkBox_enable"); }
    QWidget *Row() { return Widget<QWidget>("widget_channel"); }
};

// Cameras with these port counts and answers, all ticked.
bool StartCameras(PageFleet &fleet, const QList<int> &ports, const QList<QByteArray> &uarts)
{
    QList<int> indexes;
    // Indexes run from 0 without gaps, so a camera's position in the lists is also its number in
    // fleet.Camera() and fleet.Mac().
    for (int i = 0; i < ports.size(); ++i)
        indexes << i;
    return fleet.Start(indexes, [&](int position, SimCameraConfig &config) {
        config.fixtureBodies[kGetSysInfo] = SysInfoBody(ports[position]);
        config.fixtureBodies[kGet] = uarts[position];
    });
}

} // namespace

class UartPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // PUBLIC decides where the documents folder lies. It is set before the first page exists, so
    // that settings stay in a temporary folder, which goes away with this object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // No ports hides the page without a read; three ports show it with a list; one port hides the list.
    void portListFollowsTheCamera()
    {
        PageFleet fleet;
        // Camera 0 offers a port record although it reports no ports, so the hidden page must
        // follow from the count and not from an absent answer.
        QVERIFY(StartCameras(
            fleet, { 0, 3, 1 },
            { UartBody({ "9600" }), UartBody({ "9600", "19200", "38400" }), UartBody({ "4800" }) }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(p.page.isHidden());
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 0);

        // The same page moves on to another camera, which proves that the hidden state is undone
        // and the old list replaced.
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        QVERIFY(!p.page.isHidden());
        QCOMPARE(Items(p.Combo("comboBox_channel")), QStringList({ "Channel 1", "Channel 2", "Channel 3" }));
        QVERIFY(p.Row()->isVisible());
        QCOMPARE(p.Combo("comboBox_baudRate")->currentText(), QString("9600"));

        p.page.SetMac(fleet.Mac(2));
        QVERIFY(p.Load());
        // With a single port the entry reads "Channel1" without a space, unlike the entries of a
        // longer list.
        QCOMPARE(Items(p.Combo("comboBox_channel")), QStringList({ "Channel1" }));
        QVERIFY(!p.Row()->isVisible());
        QCOMPARE(p.Combo("comboBox_baudRate")->currentText(), QString("4800"));
    }

    // Choosing a port reads its own record; a save writes that port and reads it again.
    void chosenPortIsReadAndWritten()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, { 3 }, { UartBody({ "9600", "19200", "38400" }) }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Drops the read made by Load, so the counts below start at zero: one read for the chosen
        // port, a second after the save.
        fleet.Camera(0).log().clear();
        p.Combo("comboBox_channel")->setCurrentIndex(1);
        // Must come straight after the choice: the answer arrives through the event loop, which
        // first runs again in the QTRY_VERIFY below.
        QVERIFY(!p.page.IsLoaded()); // until the chosen port was read
        QTRY_VERIFY(p.page.IsLoaded());
        QCOMPARE(fleet.Camera(0).log().http(kGet).size(), 1);
        QCOMPARE(p.Combo("comboBox_channel")->currentText(), QString("Channel 2"));
        QCOMPARE(p.Combo("comboBox_baudRate")->currentText(), QString("19200"));

        p.Combo("comboBox_baudRate")->setCurrentText("57600");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // The write is already logged when Save returns and can be compared at once; the read that
        // follows it comes later and has to be awaited.
        const QList<SimLogEntry> writes = fleet.Camera(0).log().http(kSet);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(Written(writes.first(), "ch"), QString("1"));
        QCOMPARE(Written(writes.first(), "buadrate"), QString("57600"));
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 2);
        QTRY_COMPARE(p.Combo("comboBox_baudRate")->currentText(), QString("57600"));
        QCOMPARE(p.Combo("comboBox_channel")->currentText(), QString("Channel 2"));
    }

    // Codes shown by name; a baud rate and a PTZ use outside the lists go back unchanged until
    // the user changes them.
    void valuesOutsideTheLists()
    {
        PageFleet fleet;
        // The cameras differ on purpose. The page is loaded from camera 0 alone, so finding 14400
        // and useptz 2 in camera 1's write shows that a save sends the loaded values to each
        // ticked camera.
        QVERIFY(StartCameras(fleet, { 1, 1 },
                             { UartBody({ "14400" }, "databit=\"3\" stopbit=\"2\" parity=\"3\" useptz=\"2\""),
                               UartBody({ "9600" }) }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Combo("comboBox_date")->currentText(), QString("8"));
        QCOMPARE(p.Combo("comboBox_parity")->currentText(), QString("Constant 1"));
        QCOMPARE(p.Combo("comboBox_baudRate")->currentText(), QString("14400"));
        // useptz 2 looks the same as 0 in the check box, so the box alone cannot supply the value
        // to write back.
        QVERIFY(!p.Enable()->isChecked());

        p.Save();
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            QCOMPARE(Written(writes.first(), "ch"), QString("0"));
            QCOMPARE(Written(writes.first(), "buadrate"), QString("14400"));
            QCOMPARE(Written(writes.first(), "useptz"), QString("2"));
            QCOMPARE(Written(writes.first(), "databit"), QString("3"));
            QCOMPARE(Written(writes.first(), "parity"), QString("3"));
        }
        // One read from Load and one after the save. The request is logged before the page has
        // taken in the answer, so IsLoaded is awaited as well; an edit made earlier could be
        // overwritten by that answer.
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 2);
        QTRY_VERIFY(p.page.IsLoaded());

        p.Combo("comboBox_baudRate")->setCurrentText("115200");
        // Two clicks leave the box looking as before, but count as a change by the user: the next
        // save writes 0 where the untouched box kept 2.
        p.Enable()->click();
        p.Enable()->click(); // unchecked again, but now the user's
        p.Save();
        const SimLogEntry last = fleet.Camera(0).log().http(kSet).last();
        QCOMPARE(Written(last, "buadrate"), QString("115200"));
        QCOMPARE(Written(last, "useptz"), QString("0"));
        QTRY_COMPARE(fleet.Camera(0).log().http(kGet).size(), 3);
    }

    // Without a load, or with nothing ticked, a save sends nothing.
    void saveRefusals()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, { 1 }, { UartBody({ "9600" }) }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        // Nothing has been loaded yet, so there are no values to write. This refusal shows in the
        // tip line and opens no box, which is why the count below is 1 after both saves.
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());
        DeviceToolsApp::SetAllChecked(false);
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included after the class.
QTEST_MAIN(UartPageTest)
#include "uart_page_test.moc"
