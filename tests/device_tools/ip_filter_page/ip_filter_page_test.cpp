// The "IP Address Filtering" page against simulated cameras: the table of addresses, the byte-exact
// write of all eight addresses, the address checks, the full list, deletion with its question, and
// writes refused without a successful load.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/network/formparamipfiltering.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char kGet[] = "/cgi/network.cgi?get=ipfilter";
const char kSet[] = "/cgi/network.cgi?set=ipfilter";

// A filter answer: open, type and the addresses by slot (addresses not given are empty).
QByteArray FilterBody(int open, int type, const QMap<int, QByteArray> &addresses)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ipfilter open=\""
        + QByteArray::number(open) + "\" type=\"" + QByteArray::number(type) + "\">\n";
    for (int slot = 0; slot < 8; ++slot)
        body += "<filter id=\"" + QByteArray::number(slot) + "\" ipaddr=\"" + addresses.value(slot)
            + "\" />\n";
    return body + "</ipfilter>\n</root>\n";
}

// The request a save writes.
QByteArray Written(int open, int type, const QMap<int, QByteArray> &addresses)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ipfilter open='"
        + QByteArray::number(open) + "' type='" + QByteArray::number(type) + "'>\n";
    for (int slot = 0; slot < 8; ++slot)
        body += "<filter id='" + QByteArray::number(slot) + "' ipaddr='" + addresses.value(slot) + "' />\n";
    return body + "</ipfilter>\n</root>\n";
}

struct Page : PageUnderTest<FormParamIpFiltering>
{
    using PageUnderTest::PageUnderTest;
    QTableView *Table() { return Widget<QTableView>("tableView"); }
    // The table as "id=address" rows.
    QStringList Rows()
    {
        QStringList rows;
        QAbstractItemModel *model = Table()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + "=" + model->index(r, 1).data().toString();
        return rows;
    }
    void Delete(int row)
    {
        auto *button = qobject_cast<QAbstractButton *>(Table()->indexWidget(Table()->model()->index(row, 2)));
        QVERIFY(button);
        button->click();
    }
    void SetType(int type) { Widget<QComboBox>("comboBox_filterType")->setCurrentIndex(type); }
};

bool StartWith(PageFleet &fleet, int count, const QByteArray &filter)
{
    QList<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes << i;
    return fleet.Start(indexes, [&](int position, SimCameraConfig &config) {
        // The other cameras hold a list of their own, which a save replaces.
        config.fixtureBodies[kGet] = position == 0 ? filter : FilterBody(0, 1, { { 3, "10.0.0.3" } });
    });
}

const QByteArray kTwo = FilterBody(1, 0, { { 0, "192.168.1.10" }, { 1, "fe80::1" } });

} // namespace

class IpFilterPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // An empty field writes the switch and the type alone, all eight addresses listed; a typed address
    // takes the first free slot; every ticked camera receives the current camera's list.
    void saveWritesCurrentList()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 2, kTwo));
        fleet.MakeCurrent(0);
        fleet.Device(1)->SetChecked(true);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Rows(), (QStringList { "0=192.168.1.10", "1=fe80::1" }));
        QVERIFY(p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        QCOMPARE(p.Widget<QComboBox>("comboBox_filterType")->currentText(), QString("Allow List"));

        p.SetType(1);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const QByteArray first = Written(1, 1, { { 0, "192.168.1.10" }, { 1, "fe80::1" } });
        for (int camera : { 0, 1 })
            QCOMPARE(fleet.Camera(camera).log().http(kSet).last().data, first);

        QVERIFY(WaitFor([&] { return fleet.Camera(0).log().http(kGet).size() == 2; }));
        QVERIFY(WaitFor([&] { return p.page.IsLoaded(); }));
        p.Type("lineEdit_ipAddress", "fe80::1%eth0");
        p.Save();
        const QByteArray second
            = Written(1, 1, { { 0, "192.168.1.10" }, { 1, "fe80::1" }, { 2, "fe80::1%eth0" } });
        for (int camera : { 0, 1 })
            QCOMPARE(fleet.Camera(camera).log().http(kSet).last().data, second);
        QVERIFY(WaitFor([&] { return p.Rows().size() == 3; }));
        QCOMPARE(p.Widget<QLineEdit>("lineEdit_ipAddress")->text(), QString());
    }

    // What the address field may hold; a refused text writes nothing.
    void addressChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        const QString error = "IP address error!";
        QTest::newRow("part above 255") << "256.1.1.1" << error;
        QTest::newRow("two gaps") << "1::2::3" << error;
        QTest::newRow("not hex") << "2001:db8::g" << error;
        QTest::newRow("empty zone") << "fe80::1%" << error;
        QTest::newRow("longer than a slot keeps") << "fe80::1%" + QString(41, 'z') << error;
        QTest::newRow("listed") << "192.168.1.10"
                                << "Address already exists in list!";
        QTest::newRow("leading zeros") << "010.001.001.001"
                                       << "Configuration success!";
        QTest::newRow("another text of a listed address") << "fe80:0::1"
                                                          << "Configuration success!";
        QTest::newRow("as long as a slot keeps") << "fe80::1%" + QString(40, 'z') << "Configuration success!";
    }
    void addressChecks()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, kTwo));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_ipAddress", text);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        const bool saved = tip == "Configuration success!";
        QCOMPARE(fleet.Writes(0, kSet), saved ? 1 : 0);
        if (saved)
            QVERIFY(fleet.Camera(0).log().http(kSet).last().data.contains("<filter id='2' ipaddr='"
                                                                          + text.toUtf8() + "' />"));
    }

    // Eight addresses: a ninth is refused and nothing is written; an empty field still saves.
    void fullList()
    {
        QMap<int, QByteArray> eight;
        for (int slot = 0; slot < 8; ++slot)
            eight[slot] = "10.0.0." + QByteArray::number(slot + 1);
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, FilterBody(1, 1, eight)));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Rows().size(), 8);
        p.Type("lineEdit_ipAddress", "10.0.0.9");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("The address list is full!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        p.Type("lineEdit_ipAddress", "");
        p.Save();
        QCOMPARE(fleet.Camera(0).log().http(kSet).last().data, Written(1, 1, eight));
    }

    // Filtering on with an empty allow list needs an address; a deny list does not.
    void emptyAllowList()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, FilterBody(0, 0, {})));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Widget<QCheckBox>("checkBox_enable")->setChecked(true);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Please enter the allowed IP address!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
        p.SetType(1);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(fleet.Camera(0).log().http(kSet).last().data, Written(1, 1, {}));
    }

    // The ID column shows addresses with their gaps; a row's button clears exactly its slot.
    void deleteClearsItsSlot()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 2,
                          FilterBody(1, 1, { { 0, "10.0.0.1" }, { 2, "10.0.0.3" }, { 5, "10.0.0.6" } })));
        fleet.MakeCurrent(0);
        fleet.Device(1)->SetChecked(true);
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Rows(), (QStringList { "0=10.0.0.1", "2=10.0.0.3", "5=10.0.0.6" }));
        p.Delete(1);
        const QByteArray expected = Written(1, 1, { { 0, "10.0.0.1" }, { 5, "10.0.0.6" } });
        for (int camera : { 0, 1 })
            QCOMPARE(fleet.Camera(camera).log().http(kSet).last().data, expected);
        QCOMPARE(p.Rows(), (QStringList { "0=10.0.0.1", "5=10.0.0.6" }));
        // The next row's button, moved up before the reload, still clears its own slot.
        p.Delete(1);
        QCOMPARE(fleet.Camera(0).log().http(kSet).last().data, Written(1, 1, { { 0, "10.0.0.1" } }));
    }

    // The only address of an active allow list: No keeps everything, Yes turns filtering off.
    void deleteLastAllowedAddress()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, FilterBody(1, 0, { { 3, "10.0.0.4" } })));
        MessageBoxRecorder boxes;
        boxes.answers << 1 << 0;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Delete(0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Warning"));
        QCOMPARE(boxes.last().text, QString("IP address filtering will be turned off! delete or not?"));
        QCOMPARE(boxes.last().type, 3);
        QCOMPARE(fleet.Writes(0, kSet), 0);
        QCOMPARE(p.Rows(), QStringList { "3=10.0.0.4" });
        p.Delete(0);
        QCOMPARE(fleet.Camera(0).log().http(kSet).last().data, Written(0, 0, {}));
    }

    // Save and delete write nothing until a load for the current camera succeeded.
    void writesNeedALoad()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, 1, kTwo));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        emit p.page.RequestParam();
        QVERIFY(WaitFor([&] { return boxes.count() == 1; }));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        p.Delete(0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }
};

QTEST_MAIN(IpFilterPageTest)
#include "ip_filter_page_test.moc"
