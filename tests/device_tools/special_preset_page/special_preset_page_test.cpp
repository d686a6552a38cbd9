// The "Special Preset" page: the rows each module type shows, when the type name is read, and how
// it is read.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/pages/ptz/formparamspecialpreset.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

using Page = PageUnderTest<FormParamSpecialPreset>;

// The number of logged requests for this path tells whether the page asked the camera for its type
// name.
const char kGetType[] = "/cgi/ptz.cgi?get=ptz_type";
const char kGetSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";
// The same version built one day apart, on either side of the point from which the type name is
// read.
const char kOldFw[] = "V1.0.3.24-build:20250422080009";
const char kNewFw[] = "V1.0.3.24-build:20250423080009";

// Indexed by Line::row, so the order has to follow the row values of FormParamSpecialPreset. The
// names are also the endings of the page's "widget_" and "lineEdit_" object names; renaming one
// here breaks the lookup in Shown().
const char *const kRowNames[]
    = { "tracking_on",    "tracking_off", "autotour",      "idleactionon", "idleactionoff",
        "idleactiontype", "lensinit",     "reset_default", "wiper" };

// The type goes out in decimal, so 0x10000 is sent as externaltype="65536".
QByteArray SysInfoBody(quint32 externalType)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" streamnum=\"3\" "
           "rs485=\"1\" hwplatform=\"1\" externaltype=\""
        + QByteArray::number(externalType) + "\" />\n</root>\n";
}

// "row=text" for each row of the function's answer.
QStringList Described(const QVector<FormParamSpecialPreset::Line> &lines)
{
    // Keeps the order in which Lines() returns the rows, while Shown() walks kRowNames. The two
    // lists are equal only if Lines() follows the table's order.
    QStringList out;
    for (const auto &line : lines)
        out << QString("%1=%2").arg(kRowNames[line.row]).arg(line.text);
    return out;
}

// "row=text" for each visible row of the page.
QStringList Shown(Page &p)
{
    QStringList out;
    for (const char *name : kRowNames) {
        auto *row = p.Widget<QWidget>(qPrintable(QString("widget_%1").arg(name)));
        auto *edit = p.Widget<QLineEdit>(qPrintable(QString("lineEdit_%1").arg(name)));
        // isHidden() reports the row's own state. isVisible() would be false for the rows of a
        // page that is not on screen, whatever the page had decided.
        if (!row->isHidden())
            out << QString("%1=%2").arg(name, edit->text());
        else if (!edit->text().isEmpty())
            out << QString("hidden %1 holds text").arg(name);
    }
    return out;
}

QStringList RowsOf(quint32 type, const QString &name)
{
    QStringList rows;
    for (const auto &line : FormParamSpecialPreset::Lines(type, name))
        rows << kRowNames[line.row];
    return rows;
}

} // namespace

class SpecialPresetPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void rowsByModule_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("lensInit");
        // The nine rows without "idleactiontype"; the list below lacks "wiper" instead. With bit
        // 16 set, the type name decides between the two.
        const QStringList eightNoType = { "tracking_on",   "tracking_off", "autotour",      "idleactionon",
                                          "idleactionoff", "lensinit",     "reset_default", "wiper" };
        const QStringList eightNoWiper = { "tracking_on",   "tracking_off",   "autotour", "idleactionon",
                                           "idleactionoff", "idleactiontype", "lensinit", "reset_default" };
        const QString unsharp = "set 253 + call 252 (if lens still unsharp : set 106 + call 64)";
        QTest::newRow("bit16 default name") << 0x10000u << "KT67N-WB9" << eightNoType << "set 253 + call 252";
        // The name is compared with regard to case, so this spelling counts as another type and
        // gets the other rows and lens text.
        QTest::newRow("bit16 other case") << 0x10000u << "kt67n-wb9" << eightNoWiper << unsharp;
        QTest::newRow("bit16 empty name") << 0x10000u << "" << eightNoWiper << unsharp;
        // 0x30000 is 0x10000 plus 0x20000. The answer is that of bit 16 alone, so bit 16 is tested
        // before bit 17.
        QTest::newRow("bit16 wins over 17") << 0x30000u << "KT67N-WB9" << eightNoType << "set 253 + call 252";
        QTest::newRow("bit17") << 0x20000u << "KT67N-WB9"
                               << QStringList { "idleactionon", "idleactionoff", "lensinit", "reset_default" }
                               << "set 253 + call 252";
        QTest::newRow("bit18") << 0x40000u << "" << QStringList { "lensinit" } << "set 253 + call 252";
        QTest::newRow("bit19") << 0x80000u << "KT67N-WB9" << eightNoWiper << unsharp;
        QTest::newRow("bit20") << 0x100000u << "" << QStringList { "lensinit" } << "call 111";
        // This module has no lens row, so the expected lens text is empty.
        QTest::newRow("bit21") << 0x200000u << ""
                               << QStringList { "tracking_on",  "tracking_off",  "autotour",
                                                "idleactionon", "idleactionoff", "idleactiontype",
                                                "reset_default" }
                               << "";
        QTest::newRow("none of them")
            << 0x1u << "KT67N-WB9" << QStringList { "lensinit" } << "call 111 + call 222";
    }
    void rowsByModule()
    {
        QFETCH(quint32, type);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        QFETCH(QString, lensInit);
        QCOMPARE(RowsOf(type, name), rows);
        // Stays empty when no lens row is returned, which compares equal to the "" of the bit 21
        // row.
        QString lens;
        for (const auto &line : FormParamSpecialPreset::Lines(type, name))
            if (line.row == FormParamSpecialPreset::LensInit)
                lens = line.text;
        QCOMPARE(lens, lensInit);
    }

    void firmwareGate()
    {
        QVERIFY(!FormParamSpecialPreset::ReadsTypeName(kOldFw));
        QVERIFY(FormParamSpecialPreset::ReadsTypeName(kNewFw));
        // Without a build part the answer is no, even though the version number is higher than
        // that of the accepted firmware.
        QVERIFY(!FormParamSpecialPreset::ReadsTypeName("V1.0.4.5"));
    }

    // A full 32-byte field without a zero byte is read as those bytes and no further.
    void typeNameIsBounded()
    {
        // Puts known bytes behind the record, so a read running past its end would add visible
        // letters to the name.
        struct
        {
            NSD_PTZ_TYPE_S record;
            char after[8];
        } buffer;
        std::memset(buffer.record.type, 'A', sizeof buffer.record.type);
        // Eight bytes take in the terminating zero of "TRAILER". A read that ran on would stop
        // there and fail the comparison with a longer text.
        std::memcpy(buffer.after, "TRAILER", 8);
        QCOMPARE(FormParamSpecialPreset::TypeName(buffer.record), QString(32, 'A'));
        NSD_PTZ_TYPE_S shortName {};
        // 13 bytes are the nine of the name, the zero and "XYZ". What follows the zero must not
        // become part of the name.
        std::memcpy(shortName.type, "KT67N-WB9\0XYZ", 13);
        QCOMPARE(FormParamSpecialPreset::TypeName(shortName), QString("KT67N-WB9"));
    }

    // The page against cameras: (module type, firmware, type answer) -> rows shown, and whether
    // kind 190 was read.
    void pageShowsTheModule_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("ptzType");
        QTest::addColumn<bool>("readsType");
        // The camera would answer "OTHER", which has different rows, so showing the default rows
        // proves that its answer was not used.
        QTest::newRow("old firmware, default table") << 0x10000u << kOldFw << "OTHER" << false;
        QTest::newRow("new firmware, default name") << 0x10000u << kNewFw << "KT67N-WB9" << true;
        // One character longer than the default name, so a comparison of the beginning alone would
        // wrongly match.
        QTest::newRow("new firmware, other name") << 0x10000u << kNewFw << "KT67N-WB9X" << true;
        QTest::newRow("40 characters") << 0x10000u << kNewFw << QString(40, 'K') << true;
        // An empty answer is still an answer: the page uses the rows for a foreign name and does
        // not return to the default one.
        QTest::newRow("empty answer") << 0x10000u << kNewFw << "" << true;
        QTest::newRow("no build text") << 0x10000u << "V1.0.4.5"
                                       << "OTHER" << false;
        // The read depends on the firmware and not on the module bit.
        QTest::newRow("bit20 still reads") << 0x100000u << kNewFw << "OTHER" << true;
    }
    void pageShowsTheModule()
    {
        QFETCH(quint32, type);
        QFETCH(QString, firmware);
        QFETCH(QString, ptzType);
        QFETCH(bool, readsType);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.firmware = firmware;
            config.ptzTypeName = ptzType;
            config.fixtureBodies[kGetSysInfo] = SysInfoBody(type);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(fleet.Camera(0).log().http(kGetType).size(), readsType ? 1 : 0);
        // A name that was read arrives with at most 31 characters, so 40 times "K" becomes 31.
        // Without a read the page takes "KT67N-WB9".
        const QString name = readsType ? ptzType.left(31) : QString("KT67N-WB9");
        // The expected rows come from Lines(), which rowsByModule checks against written-out
        // lists. This comparison is about the type and name the page passes to it and about what
        // it displays.
        QCOMPARE(Shown(p), Described(FormParamSpecialPreset::Lines(type, name)));
        QVERIFY(p.Widget<QLineEdit>("lineEdit_lensinit")->isReadOnly());
    }

    // A refused type read: one box, and the page empty even after an earlier full load.
    void refusedTypeReadEmptiesThePage()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
            config.firmware = kNewFw;
            config.ptzTypeName = "KT67N-WB9";
            config.fixtureBodies[kGetSysInfo] = SysInfoBody(0x10000);
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Shows that the page was filled first; otherwise the empty list at the end would prove
        // nothing.
        QCOMPARE(Shown(p).size(), 8);
        MessageBoxRecorder boxes;
        // Set after the first load and for the type read alone, so the system information is still
        // answered and the failure comes from the second request.
        fleet.Camera(0).setFault(kGetType, *SimFault::parse("code:532230"));
        emit p.page.RequestParam();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Get Parameters"));
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        QCOMPARE(Shown(p), QStringList());
        QVERIFY(!p.page.IsLoaded());
    }
};

QTEST_MAIN(SpecialPresetPageTest)
#include "special_preset_page_test.moc"
