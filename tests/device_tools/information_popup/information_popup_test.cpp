// The device information popup: its eight tables, the value texts, the cell drawing, the loads
// from simulated cameras on loopback (opened from the Search tab's row menu) and the resource
// monitor.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"
#include "tests/device_tools/support/searchtabroute.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/formtabsearch.h"
#include "device_tools/pages/system/delegateinfo.h"
#include "device_tools/pages/system/formparaminformation.h"
#include "device_tools/skin/skinloader.h"

#include "device_protocol/paramkindtable.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

using Info = FormParamInformation;

// These strings do double duty: they are keys in the simulator's fault table and the text compared
// with the keys of its request log, so a changed query part would break both the injected error
// and the counting.
const char kResource[] = "/cgi/devicemanage.cgi?get=resource_monitor";
const char kDownload[] = "/cgi/event.cgi?act=download_file";
const char kPrologue[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

// An answer with an error code; the code of a missing option would count as an answer.
SimFault Refused()
{
    SimFault fault;
    fault.code = 532228;
    return fault;
}

// Turns a parameter kind number into the request path that the simulator uses as key for canned
// bodies, for faults and in its log. The lookup result is dereferenced unchecked, so the kind has
// to exist in the table.
QString KeyOf(int kind)
{
    return QString::fromLatin1(NETSDK::FindParamKind(kind)->getPath);
}

// The prologue already opens the root element, which is why only the closing tag is added here.
// Callers pass just the inner elements.
QByteArray Body(const QByteArray &elements)
{
    return kPrologue + elements + "\n</root>\n";
}

// Builds the system record. The text in `more` is spliced into the open tag, so it must be
// attributes such as wifi="1" and not child elements. The stream count given here is one higher
// than what the popup shows: 4 gives "3".
QByteArray SysInfo(int channels, int streams, int platform = 1, const QByteArray &more = {})
{
    return Body(
        "<sysinfo channelnum=\"" + QByteArray::number(channels) + "\" streamnum=\""
        + QByteArray::number(streams) + "\" hwplatform=\"" + QByteArray::number(platform)
        + "\" alarmin=\"1\" alarmout=\"1\" rs485=\"1\" enable_ain=\"1\" enable_talk=\"1\" disknum=\"1\" "
        + more + " />");
}

// Video streams 1 to 5, each with its own size so that the entries can be told apart.
QByteArray Video()
{
    QByteArray venc;
    // Every number is derived from the stream id, so a wrong entry shows up in any cell. Stream 1
    // gets qulity 55, br_type 0, interval 10, 1001 x 501, bitrate 1024 and 21 frames; stream 2
    // gets br_type 1, interval 20 and 1002 x 502. Stream 2 alone has enc_type 2, which reads as
    // MJPEG, while the others have 6, H265.
    for (int s = 1; s <= 5; ++s)
        venc += "<venc streamid=\"" + QByteArray::number(s) + "\" qulity=\"" + QByteArray::number(50 + s * 5)
            + "\" br_type=\"" + QByteArray::number(s - 1) + "\" enc_type=\"" + QByteArray(s == 2 ? "2" : "6")
            + "\" keyinterval=\"" + QByteArray::number(10 * s) + "\" width=\"" + QByteArray::number(1000 + s)
            + "\" height=\"" + QByteArray::number(500 + s) + "\" bitrate=\"" + QByteArray::number(1024 * s)
            + "\" fr_numerator=\"" + QByteArray::number(20 + s) + "\" fr_denominator=\"1\" />\n";
    // Rotation and mirror sit on the outer element and hold for the whole channel: rotate 2 is
    // expected as 180° and mirror 3 as "Horizontal & Vertical".
    return Body("<video ch=\"0\" rotate=\"2\" mirror=\"3\">\n" + venc + "</video>");
}

// The Search tab over a fleet of simulated cameras, with the row menu as the user opens it.
struct Fixture
{
    // The order of these members matters: they are destroyed in reverse, so the tab goes before
    // the fleet whose probe it is routed to.
    PageFleet fleet;
    FormTabSearch tab;
    MessageBoxRecorder boxes;

    // The routing is done in the constructor so that it is in place before Start() brings up a
    // camera.
    Fixture() { RouteToSearchTab(&fleet.probe, &tab); }

    // Starts the fleet, lets the test adjust the camera's configuration first, and succeeds once
    // Row() finds the camera in the tab. Waiting for the row is needed because Choose() works on
    // it. `change` may be left out; calling an empty std::function would throw, hence the check.
    bool Start(const std::function<void(SimCameraConfig &)> &change = {})
    {
        if (!fleet.Start({ 0 }, [&](int, SimCameraConfig &config) {
                if (change)
                    change(config);
            }))
            return false;
        return WaitFor([this] { return Row() >= 0; });
    }
    // Finds the camera by its MAC text on every call instead of keeping a row number, so a
    // reordered list does no harm. A cell without an item yields null and is skipped; -1 means the
    // camera is not listed yet.
    int Row() const
    {
        for (int row = 0; row < tab.model()->rowCount(); ++row) {
            const QStandardItem *mac = tab.model()->item(row, FormTabSearch::ColMac);
            if (mac && mac->text() == fleet.Mac(0))
                return row;
        }
        return -1;
    }
    // Chooses a row menu entry as the user does.
    bool Choose(const QString &text)
    {
        // The menu is built for the centre of the camera's IP cell, so the camera must be listed
        // before this is called. Triggering the action directly avoids a modal menu loop, and the
        // menu is deleted on return.
        auto *view = tab.findChild<QTreeView *>("treeView");
        const QRect cell = view->visualRect(tab.model()->index(Row(), FormTabSearch::ColIp));
        std::unique_ptr<QMenu> menu(tab.BuildContextMenu(cell.center()));
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            // Entries are matched by their exact text, so a renamed entry makes this return false.
            if (action->text() == text) {
                action->trigger();
                return true;
            }
        }
        return false;
    }
    // Opens the popup and waits for its load (one callback of the event loop).
    Info *Open()
    {
        if (!Choose("Information"))
            return nullptr;
        Info *page = tab.informationPopup();
        // The chip cell serves as the sign that the load has run. A code without a chip name still
        // ends the wait, because valueTexts() expects "Unknown" for such codes, which differs from
        // the placeholder "Unknow". With an offline camera the cell keeps the placeholder and
        // Open() would return null, so offline() uses Choose() instead.
        if (!page || !WaitFor([page] { return page->Value(Info::System, 0, 4) != "Unknow"; }))
            return nullptr;
        return page;
    }
    QStringList Keys()
    {
        // Lists the logged requests in order, leaving out login and keep-alive traffic. Those
        // belong to the session and come at their own times, so they would upset the exact
        // comparisons of the tests.
        QStringList keys;
        for (const SimLogEntry &entry : fleet.Camera(0).log().http()) {
            if (!entry.key.startsWith("/cgi/auth.cgi") && !entry.key.contains("keep_alive")
                && !entry.key.contains("heartbeat"))
                keys << entry.key;
        }
        return keys;
    }
    // Closes the top-level window that holds the page, not just the page widget inside it.
    void Close(Info *page) { page->window()->close(); }
};

// Gives the label positions of a table. A label at column c has its value at column c + 1, and
// FormParamInformation::Value() is addressed by the label's column, so these pairs serve both to
// read the label items and to ask for the values.
QList<QPair<int, int>> Labels(int table)
{
    // Row and label column of every label, in the layout's order.
    static const QList<QList<QPair<int, int>>> cells = {
        { { 0, 0 },
          { 0, 2 },
          { 0, 4 },
          { 0, 6 },
          { 1, 0 },
          { 1, 2 },
          { 1, 4 },
          { 1, 6 },
          { 2, 0 },
          { 2, 2 },
          { 2, 4 },
          { 2, 6 },
          { 3, 0 },
          { 3, 2 },
          { 3, 4 },
          { 3, 6 } },
        { { 0, 0 }, { 0, 2 }, { 0, 4 }, { 0, 6 }, { 1, 0 } },
        { { 0, 0 },
          { 0, 2 },
          { 0, 4 },
          { 0, 6 },
          { 1, 0 },
          { 1, 2 },
          { 1, 4 },
          { 1, 6 },
          { 2, 0 },
          { 2, 2 },
          { 2, 4 } },
        { { 0, 0 }, { 0, 2 }, { 0, 4 }, { 1, 0 }, { 1, 2 }, { 1, 4 } },
        { { 0, 0 },
          { 0, 2 },
          { 0, 4 },
          { 1, 0 },
          { 1, 2 },
          { 1, 4 },
          { 2, 0 },
          { 2, 2 },
          { 3, 0 },
          { 3, 2 },
          { 3, 4 },
          { 4, 0 },
          { 4, 2 },
          { 5, 0 },
          { 5, 2 },
          { 5, 4 },
          { 6, 0 },
          { 6, 2 },
          { 6, 4 } },
        { { 0, 0 }, { 0, 2 }, { 0, 4 }, { 0, 6 }, { 1, 0 } },
        { { 0, 0 }, { 0, 2 }, { 0, 4 }, { 1, 0 }, { 1, 2 } },
        { { 0, 0 }, { 0, 2 } },
    };
    // The outer list is indexed by the number of an Info::Table value, so its order must follow
    // that enumeration, and a new table needs an entry here. The index is not range checked.
    return cells[table];
}

QColor Pixel(const QImage &image, const QPoint &at)
{
    return image.pixelColor(at);
}

// Compares the three colour channels with a tolerance of 2, because blending a half transparent
// fill rounds: for an expected 237, values from 235 to 239 pass. Alpha is ignored.
bool Near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

} // namespace

// The tests work at three levels: static functions called without a page, a bare page without a
// camera, and a Fixture with a simulated camera behind the Search tab. Each camera test builds its
// own Fixture, so logs, faults and message boxes do not carry over from one test to the next.
class InformationPopupTest : public QObject
{
    Q_OBJECT

private:
    // The directory lives as long as the test object and is removed with it, so it outlasts all
    // test functions.
    QTemporaryDir m_public;

private slots:
    // Runs before the other test functions, so code that reads the PUBLIC variable during them
    // gets the temporary directory and not the machine's real public folder.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // Sizes, labels and "Unknow" values of the eight tables; each view is as high as its rows.
    void tables_data()
    {
        // The column names must match the QFETCH names in tables(), and each row has to supply its
        // values in this order and with these types.
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("labels");
        // Here 16 labels with 16 values fill all 32 cells of the 4 x 8 grid. The labels are listed
        // row by row, in the same order as the positions in Labels().
        QTest::newRow("system") << int(Info::System) << "tableView_systemInfo" << 4 << 8
                                << QStringList { "CPU(real-time)", "Memory(real-time)",
                                                 "Chip",           "Sensor",
                                                 "Channel num",    "Stream num",
                                                 "Alarm in",       "Alarm out",
                                                 "RS232",          "RS485",
                                                 "Audio in",       "Audio out",
                                                 "SD card",        "Light",
                                                 "Face",           "WIFI" };
        // Five labels take 10 of the 16 cells; the other six must have no item at all, which
        // tables() checks by counting.
        QTest::newRow("net") << int(Info::Net) << "tableView_netInfo" << 2 << 8
                             << QStringList { "DHCP", "HTTP port", "Listen port", "Update port", "NTP" };
        QTest::newRow("media") << int(Info::Media) << "tableView_mediaInfo" << 3 << 8
                               << QStringList { "Rotation",     "Mirror",        "Main Stream", "Sub Stream",
                                                "Third Stream", "Encode Type",   "GOP",         "Frame Rate",
                                                "Bitrate Type", "Bitrate Value", "Quality" };
        QTest::newRow("alarm") << int(Info::Alarm) << "tableView_alarmInfo" << 2 << 6
                               << QStringList { "Motion Detection",        "I/O Alarm",
                                                "Human Vehicle Detection", "Cross Line Detection",
                                                "Perimeter Protection",    "Face Detection" };
        // "Port" occurs three times and "Authentication" twice, so a label text does not identify
        // a cell here; its position in the list does.
        QTest::newRow("platform") << int(Info::Platform) << "tableView_platformInfo" << 7 << 6
                                  << QStringList { "ONVIF",
                                                   "ONVIF Metadata",
                                                   "ONVIF Time sync",
                                                   "ONVIF Param sync",
                                                   "ONVIF Authentication",
                                                   "IP compatible mode",
                                                   "RTSP Authentication",
                                                   "RTSP Port",
                                                   "RTP",
                                                   "IP",
                                                   "Port",
                                                   "RTMP",
                                                   "Mobile view",
                                                   "Private1",
                                                   "Authentication",
                                                   "Port",
                                                   "Meari",
                                                   "Authentication",
                                                   "Port" };
        QTest::newRow("storage") << int(Info::Storage) << "tableView_storageInfo" << 2 << 8
                                 << QStringList { "SD Total", "SD Available", "Recording", "FTP Url",
                                                  "NAS Url" };
        QTest::newRow("user links") << int(Info::UserLink) << "tableView_userLinkInfo" << 2 << 6
                                    << QStringList { "RTMP", "RTSP", "NetSdk", "H5", "Meari" };
        QTest::newRow("dome") << int(Info::Dome) << "tableView_domeInfo" << 1 << 6
                              << QStringList { "PTZ Type", "Custom Info" };
    }
    void tables()
    {
        QFETCH(int, table);
        QFETCH(QString, view);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QStringList, labels);
        // The page is built with a null argument and without any camera, so what is checked is its
        // state before a load.
        Info page(nullptr);
        page.resize(1280, 720);
        page.show();
        QStandardItemModel *model = page.Model(Info::Table(table));
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->columnCount(), columns);
        const auto cells = Labels(table);
        // Checking the sizes first protects the loop below from reading past the end of `labels`,
        // since a failing QCOMPARE leaves the function.
        QCOMPARE(cells.size(), labels.size());
        int filled = 0;
        for (int i = 0; i < cells.size(); ++i) {
            QCOMPARE(model->item(cells[i].first, cells[i].second)->text(), labels[i]);
            QCOMPARE(page.Value(Info::Table(table), cells[i].first, cells[i].second), QString("Unknow"));
            filled += 2;
        }
        // Each label accounts for two items, itself and its value. Equal totals therefore prove
        // that no item exists outside the listed pairs; for the net table 10 are expected.
        int items = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                items += model->item(r, c) ? 1 : 0;
        QCOMPARE(items, filled);
        auto *tableView = page.findChild<QTableView *>(view);
        QVERIFY(tableView);
        QCOMPARE(tableView->model(), model);
        int height = 0;
        for (int r = 0; r < rows; ++r)
            height += tableView->rowHeight(r);
        // The height must equal the sum of the row heights exactly. A view that is lower would
        // need a scroll bar, and a higher one would leave a gap below its last row.
        QCOMPARE(tableView->height(), height);
        QVERIFY(!tableView->verticalScrollBar()->isVisible());
        QVERIFY(!tableView->horizontalScrollBar()->isVisible());
        QCOMPARE(tableView->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The cast gives null for any other delegate, so this proves that the view draws its cells
        // with DelegateInfo.
        QVERIFY(qobject_cast<DelegateInfo *>(tableView->itemDelegate()));
        // Both selectors start empty.
        QCOMPARE(page.findChild<QComboBox *>("comboBox_chn")->count(), 0);
        QCOMPARE(page.findChild<QComboBox *>("comboBox_stream")->count(), 0);
    }

    // The value texts of the tables.
    void valueTexts()
    {
        // The names are in the order of the codes, starting at 21: code 21 is the first entry and
        // code 32 the twelfth. The codes just outside, 20 and 33, must give "Unknown".
        const char *const chips[]
            = { "NVT9852X", "NVT9856X", "SSC335", "SSC30KQ",        "SSC359G", "SSC339G",
                "SSC378DE", "SSC377D",  "SSC377", "SSC359G_STITCH", "SSC373",  "SSC379G" };
        for (int code = 21; code <= 32; ++code)
            QCOMPARE(Info::ChipName(code, "IPC"), QString(chips[code - 21]));
        QCOMPARE(Info::ChipName(20, "IPC"), QString("Unknown"));
        QCOMPARE(Info::ChipName(33, "IPC"), QString("Unknown"));
        // The module name can change the chip of code 27. RZK03 gives SSC377D and wins when RZK02
        // is present too; RZK02 alone gives SSC378QE. The match is case sensitive, as "x-rzk03"
        // keeps the plain SSC378DE. Code 28 is not affected by the module.
        QCOMPARE(Info::ChipName(27, "X-RZK03-RZK02"), QString("SSC377D"));
        QCOMPARE(Info::ChipName(27, "X-RZK02"), QString("SSC378QE"));
        QCOMPARE(Info::ChipName(27, "x-rzk03"), QString("SSC378DE"));
        QCOMPARE(Info::ChipName(28, "RZK02"), QString("SSC377D"));

        QCOMPARE(Info::SensorName(18), QString("imx307"));
        QCOMPARE(Info::SensorName(54), QString("sc4336p_5m"));
        QCOMPARE(Info::SensorName(58), QString("imx662"));
        // Code 19 lies between known codes, so the sensor numbers have gaps and a name cannot be
        // found by a simple range check.
        QCOMPARE(Info::SensorName(19), QString("Unknown"));

        // The value is a set of bits: 0x02 is infrared, 0x04 is white, and both together make
        // "Smart Light". 0x107 still counts as 0x06 because the remaining bits are ignored. With
        // neither bit set the text is empty, not a placeholder.
        QCOMPARE(Info::LightText(0x00), QString(""));
        QCOMPARE(Info::LightText(0x02), QString("Infrared"));
        QCOMPARE(Info::LightText(0x04), QString("White"));
        QCOMPARE(Info::LightText(0x06), QString("Smart Light"));
        QCOMPARE(Info::LightText(0x107), QString("Smart Light")); // dome bit and high byte aside

        QCOMPARE(Info::EncodeText(1), QString("H264"));
        QCOMPARE(Info::EncodeText(2), QString("MJPEG"));
        QCOMPARE(Info::EncodeText(6), QString("H265"));
        // The fallback texts differ and must be kept as they are: an unlisted encoding gives
        // "Unknow", chips and sensors give "Unknown", and bitrate type, rotation and mirror give
        // an empty text.
        QCOMPARE(Info::EncodeText(3), QString("Unknow"));
        const char *const bitrates[] = { "None", "CBR", "VBR", "VBR+" };
        for (int type = 0; type < 4; ++type)
            QCOMPARE(Info::BitrateTypeText(type), QString(bitrates[type]));
        QCOMPARE(Info::BitrateTypeText(5), QString(""));
        QCOMPARE(Info::RotationText(3), QString::fromUtf8("270°"));
        QCOMPARE(Info::RotationText(4), QString(""));
        QCOMPARE(Info::MirrorText(3), QString("Horizontal & Vertical"));
        QCOMPARE(Info::MirrorText(9), QString(""));

        // 0x30000 contains the bit of 0x20000 but has a name of its own, so testing for that
        // single bit would take a Kestrel for an Osprey.
        QCOMPARE(Info::DomeTypeText(0x30000), QString("Kestrel"));
        QCOMPARE(Info::DomeTypeText(0x20000), QString("Osprey"));
        QCOMPARE(Info::DomeTypeText(0x40000), QString("Heron"));
        QCOMPARE(Info::DomeTypeText(0x80000), QString("Plover"));
        QCOMPARE(Info::DomeTypeText(0x100000), QString("Merlin"));
        QCOMPARE(Info::DomeTypeText(0x200001), QString("Unknow"));

        QCOMPARE(Info::CpuText(12.5f), QString("12.5 %"));
        // A whole number is shown without decimals, so 7.0 becomes "7 %", while 12.5 keeps its
        // fraction. Memory below stays in KB and is not scaled to MB.
        QCOMPARE(Info::CpuText(7.0f), QString("7 %"));
        QCOMPARE(Info::MemoryText(10240), QString("10240 KB"));
    }

    // Rotation is shown by the capability's rotate flag when the camera sent one, else for every
    // module and platform that is not restricted.
    void rotationShown()
    {
        // Three cases are told apart: no flag sent (present is 0), flag sent and on, flag sent and
        // off. In the last case rotate stays 0 from the zero initialisation.
        SysCapability without {};
        SysCapability on {};
        on.present = 1;
        on.rotate = 1;
        SysCapability off {};
        off.present = 1;
        // These modules are restricted, so without a flag rotation is hidden. A flag that is on
        // overrides the restriction, here and for the platforms in the next loop.
        for (const char *module : { "IPC-RZN1", "RZT", "A-RZV" }) {
            QVERIFY(!Info::ShowsRotation(module, 1, without));
            QVERIFY(Info::ShowsRotation(module, 1, on));
            QVERIFY(!Info::ShowsRotation(module, 1, off));
        }
        for (int platform : { 25, 26, 29 }) {
            QVERIFY(!Info::ShowsRotation("IPC", platform, without));
            QVERIFY(Info::ShowsRotation("IPC", platform, on));
        }
        // Lower case "rzn" does not count as the restricted module name, and platform 27 is not
        // restricted either, so rotation shows without a flag. The line after it proves that a
        // flag that is off hides rotation even where nothing restricts it.
        QVERIFY(Info::ShowsRotation("IPC-rzn", 27, without));
        QVERIFY(!Info::ShowsRotation("IPC", 27, off));
    }

    // The first recording action counts when a scheme that is on links it.
    void recordingArmed()
    {
        NSD_SCHEME_CFG_S schemes {};
        NSD_ACTION_CFG_S actions {};
        // A link entry holds the index of an action, so the zeros of the initialisation would all
        // point at action 0. Filling with -1 makes every scheme start without links.
        for (auto &scheme : schemes.scheme)
            std::fill(std::begin(scheme.link.index), std::end(scheme.link.index), -1);
        QVERIFY(!Info::RecordingArmed(schemes, actions));
        // Action 4 becomes a recording action and scheme 3 links it through its sixth slot. The
        // scheme is still off, so the result stays false until `on` is set.
        actions.action[4].action_type = 2;
        schemes.scheme[3].link.index[5] = 4;
        QVERIFY(!Info::RecordingArmed(schemes, actions));
        schemes.scheme[3].on = 1;
        QVERIFY(Info::RecordingArmed(schemes, actions));
        // Only the first recording action counts.
        actions.action[1].action_type = 2;
        // Action 1 is now the first recording action and no scheme links it. The answer turns
        // false although scheme 3 is on and still links action 4.
        QVERIFY(!Info::RecordingArmed(schemes, actions));
    }

    // The label fill and the border of a value cell, in the default skin and in another.
    void cellColours_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        // The default fill is drawn at alpha 200 over the white base.
        QTest::newRow("default") << 0 << QColor(220, 220, 220) << QColor(237, 237, 237);
        // Border and fill are the two colours that cellColours() puts into SkinLoader, chosen so
        // that they cannot be mistaken for the default greys.
        QTest::newRow("black") << 1 << QColor("#123456") << QColor("#654321");
    }
    void cellColours()
    {
        QFETCH(int, skin);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        // Skin type and colours are global, so the old values are kept here and put back as soon
        // as the page exists. This happens before the first check, because a failing check leaves
        // the function and would pass the changed skin on to later tests.
        const int oldSkin = AppSettings::SkinType;
        const QString oldPanel = SkinLoader::panelColor;
        const QString oldDark = SkinLoader::darkColorStart;
        AppSettings::SkinType = skin;
        SkinLoader::panelColor = "#123456";
        SkinLoader::darkColorStart = "#654321";
        // The page must take its colours while it is being constructed: the globals are restored
        // before it is shown and drawn.
        Info page(nullptr);
        AppSettings::SkinType = oldSkin;
        SkinLoader::panelColor = oldPanel;
        SkinLoader::darkColorStart = oldDark;
        page.resize(1280, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *view = page.findChild<QTableView *>("tableView_systemInfo");
        // The viewport is grabbed, not the whole view, because visualRect() gives viewport
        // coordinates and can then be used directly as image positions.
        const QImage image = view->viewport()->grab().toImage();
        const QRect label = view->visualRect(view->model()->index(1, 2));
        const QRect value = view->visualRect(view->model()->index(1, 3));
        // The sample is taken near the lower edge of the cell, away from the text in the middle.
        // In a cell 30 pixels high the centre is row 14, and adding 15 - 1 gives row 28, just
        // above the last one.
        QVERIFY2(Near(Pixel(image, label.center() + QPoint(0, label.height() / 2 - 1)), fill),
                 qPrintable(Pixel(image, label.center()).name()));
        QVERIFY(!Near(Pixel(image, QPoint(value.center().x(), value.bottom() - 1)), fill));
        // The border is looked for in the leftmost pixel column of the value cell, at half its
        // height so that the corners play no part.
        QVERIFY2(Near(Pixel(image, QPoint(value.left(), value.center().y())), border),
                 qPrintable(Pixel(image, QPoint(value.left(), value.center().y())).name()));
    }

    // A full load: the reads in order and every table filled with the camera's values.
    void fullLoad()
    {
        Fixture f;
        QVERIFY(f.Start([](SimCameraConfig &config) {
            // Platform 27 with sensor type 35 must come out as SSC378DE and imx415, and the 4
            // streams as 3 listed ones.
            config.fixtureBodies[KeyOf(0)] = SysInfo(1, 4, 27, "sensortype=\"35\" facetype=\"6\" wifi=\"1\"");
            config.fixtureBodies[KeyOf(3)] = Video();
            config.fixtureBodies[KeyOf(179)]
                = Body("<rtmplink><av>3</av></rtmplink><rtsplink><av>2</av></rtsplink>"
                       "<netsdklink><av>1</av></netsdklink><h5link><av>4</av></h5link>"
                       "<mearilink><av>5</av></mearilink>");
            config.files["/customer/fixed/ptz_preset.xml"] = Body("<brushstart id=\"1\" />");
            // The same answer is set for three spellings of the stream query, so the result does
            // not depend on which of them is sent.
            for (const char *query : { "stream=", "stream=0", "stream=1" })
                config.abilityAnswers[query] = "<ai_vg>0</ai_vg>";
        }));
        // Drops the requests made while the camera was found and logged in, so that the list
        // compared below holds the popup's own reads.
        f.fleet.Camera(0).log().clear();
        Info *page = f.Open();
        QVERIFY(page);
        QCOMPARE(f.boxes.count(), 0);
        QStringList expected;
        // The order is part of the test, and repeats count: kind 25 is read as the second request
        // and again after 179. The wiper file download comes last.
        for (int kind : { 27, 25, 28, 3,  9,   52, 101, 105, 106, 75,  76, 78,
                          80, 79, 81, 82, 170, 51, 50,  29,  33,  179, 25 })
            expected << KeyOf(kind);
        expected << kDownload;
        // Joining the keys compares number, order and content in one step and prints both lists in
        // full when they differ.
        QCOMPARE(f.Keys().join('\n'), expected.join('\n'));

        QCOMPARE(page->Value(Info::System, 0, 4), QString("SSC378DE"));
        QCOMPARE(page->Value(Info::System, 0, 6), QString("imx415"));
        QCOMPARE(page->Value(Info::System, 1, 2), QString("3"));
        QCOMPARE(page->Value(Info::System, 3, 2), QString("Smart Light"));
        QCOMPARE(page->Value(Info::System, 3, 4), QString("Support"));
        QCOMPARE(page->Value(Info::System, 3, 6), QString("1"));
        // The CPU cell stays at the placeholder after a full load, as the list of reads above has
        // no request for the resource monitor.
        QCOMPARE(page->Value(Info::System, 0, 0), QString("Unknow"));
        QCOMPARE(page->Value(Info::Net, 0, 0), QString("Disable"));
        // The port is asked from the running simulator rather than written as a number.
        QCOMPARE(page->Value(Info::Net, 0, 2), QString::number(f.fleet.Camera(0).httpPort()));
        QCOMPARE(page->Value(Info::Net, 1, 0), QString("Enable"));
        // Streams 1 to 3; the media table from stream 1.
        auto *streams = page->findChild<QComboBox *>("comboBox_stream");
        QCOMPARE(streams->count(), 3);
        QCOMPARE(streams->itemText(2), QString("Stream3"));
        // The item data is the stream id counted from 1, while the index in the list counts from
        // 0.
        QCOMPARE(streams->itemData(2).toInt(), 3);
        // With a single channel there is nothing to choose, so the channel selector is expected to
        // be hidden.
        QVERIFY(page->findChild<QComboBox *>("comboBox_chn")->isHidden());
        QCOMPARE(page->Value(Info::Media, 0, 0), QString::fromUtf8("180°"));
        QCOMPARE(page->Value(Info::Media, 0, 2), QString("Horizontal & Vertical"));
        QCOMPARE(page->Value(Info::Media, 0, 4), QString("1001 x 501"));
        QCOMPARE(page->Value(Info::Media, 0, 6), QString("1002 x 502"));
        QCOMPARE(page->Value(Info::Media, 1, 0), QString("1003 x 503"));
        QCOMPARE(page->Value(Info::Media, 1, 2), QString("H265"));
        QCOMPARE(page->Value(Info::Media, 1, 4), QString("10"));
        QCOMPARE(page->Value(Info::Media, 1, 6), QString("21"));
        QCOMPARE(page->Value(Info::Media, 2, 0), QString("None"));
        QCOMPARE(page->Value(Info::Media, 2, 2), QString("1024"));
        // Quality is not shown as sent: the record holds 55 for stream 1 and the cell shows "5".
        QCOMPARE(page->Value(Info::Media, 2, 4), QString("5"));
        QCOMPARE(page->Value(Info::Alarm, 0, 0), QString("Disable"));
        QCOMPARE(page->Value(Info::Alarm, 1, 0), QString("Not support"));
        QCOMPARE(page->Value(Info::Platform, 0, 0), QString("Enable"));
        QCOMPARE(page->Value(Info::Platform, 2, 2), QString("554"));
        QCOMPARE(page->Value(Info::Platform, 3, 2), QString("239.0.0.1"));
        QCOMPARE(page->Value(Info::Platform, 5, 4), QString("7660"));
        QCOMPARE(page->Value(Info::Platform, 6, 0), QString("Enable"));
        QCOMPARE(page->Value(Info::Platform, 6, 4), QString("8000"));
        QCOMPARE(page->Value(Info::Storage, 0, 0), QString("30436 M"));
        QCOMPARE(page->Value(Info::Storage, 0, 6), QString("192.168.1.50"));
        QCOMPARE(page->Value(Info::Storage, 1, 0), QString("NULL"));
        QCOMPARE(page->Value(Info::UserLink, 0, 0), QString("3"));
        QCOMPARE(page->Value(Info::UserLink, 1, 2), QString("5"));
        QCOMPARE(page->Value(Info::Dome, 0, 0), QString("Unknow"));
        QCOMPARE(page->Value(Info::Dome, 0, 2), QString("Wiper"));

        // Choosing Stream2 reads the video record again and refills from stream 2.
        f.fleet.Camera(0).log().clear();
        // Index 1 is Stream2. The log is compared straight after this call with no wait, so the
        // new read has to finish inside the selection change.
        streams->setCurrentIndex(1);
        QCOMPARE(f.Keys(), QStringList { KeyOf(3) });
        QCOMPARE(page->Value(Info::Media, 1, 2), QString("MJPEG"));
        QCOMPARE(page->Value(Info::Media, 2, 0), QString("CBR"));
        // The resolution cells do not follow the selector: main stream still shows stream 1, while
        // encoding and bitrate type now come from stream 2.
        QCOMPARE(page->Value(Info::Media, 0, 4), QString("1001 x 501"));
        f.Close(page);
        // Polled rather than checked once, because the event loop may have to run before the popup
        // is gone.
        QTRY_VERIFY(!f.tab.informationPopup());
    }

    // Stream counts: the list and the resolutions that are supported; the list stops at Stream5.
    void streamCounts_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("sub");
        // The list has one entry less than streamnum: 2 gives one entry and no sub stream. 9 would
        // give eight, but the list is cut to five, which is also the number of streams that
        // Video() supplies.
        QTest::newRow("2") << 2 << 1 << "Not support";
        QTest::newRow("9") << 9 << 5 << "1002 x 502";
    }
    void streamCounts()
    {
        QFETCH(int, streamnum);
        QFETCH(int, listed);
        QFETCH(QString, sub);
        Fixture f;
        QVERIFY(f.Start([&](SimCameraConfig &config) {
            config.fixtureBodies[KeyOf(0)] = SysInfo(1, streamnum);
            config.fixtureBodies[KeyOf(3)] = Video();
        }));
        Info *page = f.Open();
        QVERIFY(page);
        auto *streams = page->findChild<QComboBox *>("comboBox_stream");
        QCOMPARE(streams->count(), listed);
        QCOMPARE(streams->itemText(listed - 1), QString("Stream%1").arg(listed));
        QCOMPARE(page->Value(Info::Media, 0, 6), sub);
        streams->setCurrentIndex(listed - 1);
        // The interval of stream n is 10 * n, so the last of five entries must show "50". With one
        // entry the index does not change and the "10" comes from the first load.
        QCOMPARE(page->Value(Info::Media, 1, 4), QString::number(10 * listed));
        f.Close(page);
    }

    // A failed read shows one box per table after the cells before it were written; 179, 190 and
    // the wiper read stay silent.
    void failures()
    {
        Fixture f;
        QVERIFY(f.Start([](SimCameraConfig &config) {
            // Of these four refused reads only kind 82 may raise a box, so the count of one below
            // also proves that the other three are silent.
            for (const QString &key : { KeyOf(82), KeyOf(179), KeyOf(190), QString(kDownload) })
                config.faults[key] = Refused();
            // The firmware has to be new enough for the popup to ask for kind 190 and for the
            // wiper file; otherwise their faults would not be met.
            config.firmware = "V1.0.3.30-build:20250601000000";
        }));
        DeviceSearchRecord record {};
        // The search record is read, changed in one field and written back, so the rest of it is
        // kept. It must be done before the popup opens, since the load takes the dome type from
        // it.
        f.fleet.Device(0)->GetSearchInfo(&record);
        record.externalType = 0x20000;
        f.fleet.Device(0)->UpdateSearchInfo(&record, 0);
        Info *page = f.Open();
        QVERIFY(page);
        QCOMPARE(f.boxes.count(), 1);
        QCOMPARE(f.boxes.last().title, QString("Get Parameters"));
        QCOMPARE(f.boxes.last().text, QString("Failed to get parameters!"));
        // Row 5 was written before the read of kind 82 failed and keeps its value; the three cells
        // of row 6 that depend on it keep the placeholder.
        QCOMPARE(page->Value(Info::Platform, 5, 0), QString("Disable"));
        QCOMPARE(page->Value(Info::Platform, 6, 0), QString("Unknow"));
        QCOMPARE(page->Value(Info::Platform, 6, 2), QString("Unknow"));
        QCOMPARE(page->Value(Info::Platform, 6, 4), QString("Unknow"));
        QCOMPARE(page->Value(Info::Storage, 0, 0), QString("30436 M")); // the next table filled
        QCOMPARE(page->Value(Info::UserLink, 0, 2), QString("Unknow"));
        // With kind 190 refused, the name falls back to the one derived from externalType 0x20000.
        QCOMPARE(page->Value(Info::Dome, 0, 0), QString("Osprey"));
        QCOMPARE(page->Value(Info::Dome, 0, 2), QString("Unknow"));
        // Shows that the request for the type name was really sent, so "Osprey" above is the
        // fallback after a failure and not the result of a skipped read.
        QCOMPARE(f.fleet.Camera(0).log().http(KeyOf(190)).size(), 1);
        f.Close(page);
    }

    // An answer without channel 1's element: that table shows empty, no box, the load goes on.
    void missingChannelEmptiesItsTable()
    {
        Fixture f;
        QVERIFY(f.Start([](SimCameraConfig &config) {
            // The ch attribute counts from 0, so an element with ch="1" belongs to channel 2 and
            // nothing in this answer is for channel 1.
            config.fixtureBodies[KeyOf(9)] = Body("<motion ch=\"1\" on=\"1\" />");
        }));
        Info *page = f.Open();
        QVERIFY(page);
        QTRY_COMPARE(page->Value(Info::Storage, 0, 0), QString("30436 M")); // a later table filled
        QCOMPARE(f.boxes.count(), 0);
        // An empty text and the placeholder mean different things: empty stands for an answer that
        // lacked the channel, "Unknow" for a value that was not obtained.
        QCOMPARE(page->Value(Info::Alarm, 0, 0), QString());
        QCOMPARE(page->Value(Info::Alarm, 0, 2), QString());
        QCOMPARE(page->Value(Info::Net, 1, 0), QString("Enable"));
        f.Close(page);
    }

    // The PTZ type name on newer firmware; the wiper file's gate and answers.
    void dome_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<int>("downloads");
        // The rows cover two limits. The wiper file is not requested for the 17 builds of 20241205
        // but is for the 18 build. The type name sent by the camera is used for the 25 build,
        // while the 18 build still takes the name from externalType.
        QTest::newRow("gate") << "V1.0.3.17-build:20241205154401" << Body("<brushstart />") << "Osprey"
                              << "Unknow" << 0;
        // The time of day does not count: a build from the same date but hours later is still held
        // back.
        QTest::newRow("same day") << "V1.0.3.17-build:20241205235959" << Body("<brushstart />") << "Osprey"
                                  << "Unknow" << 0;
        QTest::newRow("wiper") << "V1.0.3.18-build:20241210000000" << Body("<brushstart />") << "Osprey"
                               << "Wiper" << 1;
        QTest::newRow("no wiper") << "V1.0.3.25-build:20250514000000" << Body("<preset />") << "SD-9X"
                                  << "Non-Wiper" << 1;
        // The bytes contain the searched word but are no XML document, so finding the text alone
        // must not be enough for "Wiper".
        QTest::newRow("not xml") << "V1.0.3.25-build:20250514000000" << QByteArray("brushstart") << "SD-9X"
                                 << "Unknow" << 1;
        // This file is well formed and has the element, but the padding alone is 512 * 1024 =
        // 524288 bytes. It is requested and then not used, so the cell keeps the placeholder.
        QTest::newRow("too large") << "V1.0.3.25-build:20250514000000"
                                   << Body("<brushstart />" + QByteArray(512 * 1024, ' ')) << "SD-9X"
                                   << "Unknow" << 1;
    }
    void dome()
    {
        QFETCH(QString, firmware);
        QFETCH(QByteArray, file);
        QFETCH(QString, type);
        QFETCH(QString, custom);
        QFETCH(int, downloads);
        Fixture f;
        QVERIFY(f.Start([&](SimCameraConfig &config) {
            config.firmware = firmware;
            config.ptzTypeName = "SD-9X";
            config.files["/customer/fixed/ptz_preset.xml"] = file;
        }));
        DeviceSearchRecord record {};
        f.fleet.Device(0)->GetSearchInfo(&record);
        record.externalType = 0x20000;
        f.fleet.Device(0)->UpdateSearchInfo(&record, 0);
        Info *page = f.Open();
        QVERIFY(page);
        QCOMPARE(page->Value(Info::Dome, 0, 0), type);
        QCOMPARE(page->Value(Info::Dome, 0, 2), custom);
        // Tells a blocked request from a useless answer: both leave "Unknow" in the cell, but the
        // first must log 0 downloads and the second 1.
        QCOMPARE(f.fleet.Camera(0).log().http(kDownload).size(), downloads);
        QCOMPARE(f.boxes.count(), 0);
        f.Close(page);
    }

    // A camera that is offline: "Unknow" everywhere and no box.
    void offline()
    {
        Fixture f;
        QVERIFY(f.Start());
        f.fleet.Camera(0).stop();
        // The device notices the loss of the camera with a delay, hence the long limit. Opening
        // the popup earlier would test a camera that still counts as logged in.
        QVERIFY(WaitFor([&] { return !f.fleet.Device(0)->IsLogin(); }, 15000));
        QVERIFY(f.Choose("Information"));
        Info *page = f.tab.informationPopup();
        QVERIFY(page);
        // Gives the load callback time to run; without the pause the placeholders would be checked
        // before anything could have replaced them.
        QTest::qWait(100);
        for (int table = 0; table < Info::TableCount; ++table) {
            for (const auto &cell : Labels(table))
                QCOMPARE(page->Value(Info::Table(table), cell.first, cell.second), QString("Unknow"));
        }
        QCOMPARE(f.boxes.count(), 0);
        f.Close(page);
    }

    // The monitor: values within one request, reads at the interval only while ticked, the
    // cells kept after unticking, an error answer leaves "Unknow", a closed popup waits for it.
    void resourceMonitor()
    {
        Fixture f;
        QVERIFY(f.Start());
        Info *page = f.Open();
        QVERIFY(page);
        auto *box = page->findChild<QCheckBox *>("checkBox_resourceMonitor");
        SimRequestLog &log = f.fleet.Camera(0).log();
        box->click();
        // The state is compared without waiting, so the click has to switch the monitor to polling
        // before it returns.
        QCOMPARE(page->ResourceMonitor().GetState(), CUpdateResourceMonitorThread::State::Polling);
        QTRY_COMPARE_WITH_TIMEOUT(page->Value(Info::System, 0, 0), QString("12.5 %"), 5000);
        QCOMPARE(page->Value(Info::System, 0, 2), QString("20480 KB"));
        QVERIFY(log.waitForCount([](const SimLogEntry &e) { return e.key == kResource; }, 2, 5000));
        const QList<SimLogEntry> reads = log.http(kResource);
        // No interval has been set yet, so this measures the default one. Only a lower bound is
        // tested, because a slow machine can delay a read but not bring it forward.
        QVERIFY2(reads[1].timeMs - reads[0].timeMs >= 1400,
                 qPrintable(QString::number(reads[1].timeMs - reads[0].timeMs)));

        box->click(); // unticked: the pause ends at once
        QTRY_COMPARE(page->ResourceMonitor().GetState(), CUpdateResourceMonitorThread::State::Idle);
        // The count is taken once the monitor is idle, so a read that was under way when the box
        // was unticked is already included.
        const int count = log.http(kResource).size();
        QTest::qWait(300);
        QCOMPARE(log.http(kResource).size(), count);
        QCOMPARE(page->Value(Info::System, 0, 0), QString("12.5 %"));

        // Closing while polling returns after the thread ended.
        page->ResourceMonitor().SetIntervalMs(50);
        box->click();
        QVERIFY(log.waitForCount([](const SimLogEntry &e) { return e.key == kResource; }, count + 2, 5000));
        // The guard is set before closing, because it becomes null when the page is destroyed,
        // while the plain pointer would be left dangling.
        QPointer<Info> guard(page);
        f.Close(page);
        QTRY_VERIFY(guard.isNull());
    }

    void resourceErrors()
    {
        Fixture f;
        QVERIFY(f.Start([](SimCameraConfig &config) { config.faults[kResource] = Refused(); }));
        Info *page = f.Open();
        QVERIFY(page);
        page->ResourceMonitor().SetIntervalMs(50);
        page->findChild<QCheckBox *>("checkBox_resourceMonitor")->click();
        // Waiting for the third request shows that polling goes on after an error answer, and that
        // earlier refused answers have come back before the cells are checked.
        QVERIFY(f.fleet.Camera(0).log().waitForCount([](const SimLogEntry &e) { return e.key == kResource; },
                                                     3, 5000));
        QTest::qWait(50);
        QCOMPARE(page->Value(Info::System, 0, 0), QString("Unknow"));
        QCOMPARE(page->Value(Info::System, 0, 2), QString("Unknow"));

        // The camera goes offline: the reads stop, the box stays ticked.
        f.fleet.Camera(0).stop();
        // The monitor stops by itself once the camera counts as offline, which takes a while, so
        // the limit is generous.
        QTRY_COMPARE_WITH_TIMEOUT(page->ResourceMonitor().GetState(),
                                  CUpdateResourceMonitorThread::State::Idle, 20000);
        QVERIFY(page->findChild<QCheckBox *>("checkBox_resourceMonitor")->isChecked());
        f.Close(page);
    }
};

// Creates the application object that the widgets need and runs the test slots. The include after
// it is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(InformationPopupTest)
#include "information_popup_test.moc"
