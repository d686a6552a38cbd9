// The site survey popup of the "WIFI" page: the order and texts of its rows, its retries, the
// one ticked row that "OK" hands to the page, and the station poller resting while it is open.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/network/clickablelineedit.h"
#include "device_tools/pages/network/formparamwifi.h"
#include "device_tools/pages/network/formparamwifiscan.h"
#include "device_tools/uihelper.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Surveys and station polls are separate requests, so their counts in the log tell retries of the
// survey apart from polling that should rest or resume.
const char kScan[] = "/cgi/network.cgi?get=wifi_scan";
const char kGetSta[] = "/cgi/network.cgi?get=wifista";
constexpr int kFastMs = 40;

// By default an item is a WPA network with cipher 3; tests name these two values when the texts
// depend on them. As the item is zeroed first and one byte is left free, the name always ends in a
// terminator.
NSD_WIFI_SCAN_ITEM_S Item(const char *ssid, int strength, int wpatype = 1, int cipher = 3)
{
    NSD_WIFI_SCAN_ITEM_S item {};
    std::strncpy(item.ssid, ssid, sizeof item.ssid - 1);
    item.strength = strength;
    item.wpatype = uint8_t(wpatype);
    item.cipher = uint8_t(cipher);
    return item;
}

int Requests(SimCamera &camera, const char *key)
{
    return camera.log().http(QLatin1String(key)).size();
}

// A connection closed without an answer, which the survey sees as a failed read. Queued with
// queueFaults, each one is used up by a single request.
SimFault Closed()
{
    return *SimFault::parse("close");
}

// The station page of the current camera, loaded, with its popup.
struct Station : PageUnderTest<FormParamWifi>
{
    explicit Station(const QString &mac)
        : PageUnderTest(mac)
    {
        // Fast polling makes both halves of the promise quick to check: no reads while the popup
        // is open, and new ones soon after it closes.
        page.OnlineThread().SetIntervalMs(kFastMs);
    }
    void Scan() { Widget<QPushButton>("pushButton_search")->click(); }
    // Returns nullptr when no popup is open and also when there are several, so a doubled popup
    // fails a test just as an absent one does.
    FormParamWifiScan *Popup()
    {
        const QList<FormParamWifiScan *> open = OpenPopups<FormParamWifiScan>();
        return open.size() == 1 ? open.first() : nullptr;
    }
};

QTableView *Table(FormParamWifiScan *popup)
{
    return PageWidget<QTableView>(popup, "tableView");
}

int Rows(FormParamWifiScan *popup)
{
    return Table(popup)->model()->rowCount();
}

// The texts live in line edits laid over the table, not in the model. Column 0 holds the tick, so
// entry i of CellTexts appears in column i + 1: the name in 1, the strength in 6. A cell without a
// line edit gives an empty string.
QString Cell(FormParamWifiScan *popup, int row, int column)
{
    QTableView *table = Table(popup);
    auto *edit = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, column)));
    return edit ? edit->text() : QString();
}

QStringList Ssids(FormParamWifiScan *popup)
{
    QStringList names;
    for (int row = 0; row < Rows(popup); ++row)
        names << Cell(popup, row, 1);
    return names;
}

// Changes the model item as a click on the box would, so the popup's own reaction, such as
// clearing the other tick, takes place too. The row must exist, because item() returns null past
// the end.
void Tick(FormParamWifiScan *popup, int row, bool on = true)
{
    auto *model = static_cast<QStandardItemModel *>(Table(popup)->model());
    model->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Lists all ticked rows rather than the first, so that a second tick left standing would be
// noticed.
QList<int> Ticked(FormParamWifiScan *popup)
{
    auto *model = static_cast<QStandardItemModel *>(Table(popup)->model());
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row, 0)->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

QString Tip(FormParamWifiScan *popup)
{
    return PageWidget<QLabel>(popup, "label_tipMessage")->text();
}

} // namespace

class WifiScanPopupTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

    // Starts cameras 0 and 1 and makes the first the current device. The result is returned for
    // the caller to check, since a QVERIFY in a helper would leave the helper but not the test.
    static bool StartTwo(PageFleet &fleet, const std::function<void(SimCameraConfig &)> &change = {})
    {
        const bool started = fleet.Start({ 0, 1 }, [&](int, SimCameraConfig &config) {
            // The default argument is an empty std::function, and calling one throws, so it is
            // tested first.
            if (change)
                change(config);
        });
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        return started;
    }

private slots:
    void initTestCase()
    {
        qputenv("PUBLIC", m_public.path().toUtf8());
        // The style and font the program sets: column widths are judged with them.
        UiHelper::setFusionStyle();
        // Text widths follow the font, so this has to come before any popup is measured in
        // columnsFit.
        UiHelper::setFont(13);
    }

    // Strongest first, equal strengths in the order received, at most 128.
    void sortedResult()
    {
        NSD_WIFI_SCAN_AP result {};
        result.count = 4;
        // A value outside the list, to see that sorting carries the rest of the structure over and
        // doesn't reorder the items alone.
        result.reserved[0] = 7;
        result.items[0] = Item("weak", -75);
        result.items[1] = Item("strong", -40);
        // The two equal strengths are told apart by name: a sort that isn't stable could swap
        // them.
        result.items[2] = Item("even-a", -60);
        result.items[3] = Item("even-b", -60);
        // Stored at index 4 while count is 4, so it isn't part of the result. With -10 it would
        // come first if the sort reached past the count.
        result.items[4] = Item("beyond count", -10);
        NSD_WIFI_SCAN_AP sorted = FormParamWifiScan::SortedResult(result);
        QCOMPARE(sorted.count, 4);
        QCOMPARE(sorted.reserved[0], 7u);
        QStringList order;
        for (int i = 0; i < sorted.count; ++i)
            order << sorted.items[i].ssid;
        QCOMPARE(order, QStringList({ "strong", "even-a", "even-b", "weak" }));

        // The count comes from outside and is brought into the range of the array: 130 becomes 128
        // and -1 becomes 0, so loops over the result stay within it.
        result.count = 130;
        QCOMPARE(FormParamWifiScan::SortedResult(result).count, 128);
        result.count = -1;
        QCOMPARE(FormParamWifiScan::SortedResult(result).count, 0);
    }

    void cellTexts_data()
    {
        QTest::addColumn<int>("wpatype");
        QTest::addColumn<int>("cipher");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("encryption");
        // The table reports what the survey found, so an absent cipher stays empty and 1 reads
        // WEP. The station page differs: for a WPA network it turns both into CCMP, an entry that
        // can be chosen there.
        QTest::newRow("no WPA, no cipher") << 0 << 0 << ""
                                           << "";
        QTest::newRow("WEP") << 0 << 1 << ""
                             << "WEP";
        QTest::newRow("TKIP") << 1 << 2 << "WPA-PSK WPA2-PSK"
                              << "TKIP";
        // WPA type 2 reads the same as 1, and a cipher above the known ones falls back to CCMP.
        QTest::newRow("cipher 7") << 2 << 7 << "WPA-PSK WPA2-PSK"
                                  << "CCMP";
    }
    void cellTexts()
    {
        QFETCH(int, wpatype);
        QFETCH(int, cipher);
        NSD_WIFI_SCAN_ITEM_S item = Item("Net", -48, wpatype, cipher);
        item.channel = 11;
        // The bytes 0x0 and 0x2 need a leading zero and the letters must be capitals, which the
        // expected text A0:63:91:00:02:30 checks together.
        const uint8_t mac[6] = { 0xa0, 0x63, 0x91, 0x0, 0x2, 0x30 };
        std::memcpy(item.mac, mac, sizeof mac);
        const QStringList texts = FormParamWifiScan::CellTexts(item);
        QCOMPARE(texts.at(0), QString("Net"));
        QCOMPARE(texts.at(1), QString("11"));
        QCOMPARE(texts.at(2), QString("A0:63:91:00:02:30"));
        QTEST(texts.at(3), "auth");
        QTEST(texts.at(4), "encryption");
        QCOMPARE(texts.at(5), QString("-48"));
    }

    // At the form's own width and at half of common screens every column shows whole: no
    // horizontal scroll bar, each header's text and each cell's text fit their column.
    void columnsFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("form, 742") << 742;
        QTest::newRow("half of 1600") << 800;
        QTest::newRow("half of 1920") << 960;
    }
    void columnsFit()
    {
        QFETCH(int, width);
        auto *popup = new FormParamWifiScan(nullptr);
        // The window is held by this pointer for the length of the test, which also closes it when
        // a check returns early.
        const std::unique_ptr<FramelessWindow> window(
            FramelessWindow::showPopup(popup, "WIFI Scan", QSize(width, 538), nullptr));
        // The result is handed straight to the popup's slot, so the layout can be judged without a
        // camera or a survey.
        auto result = QSharedPointer<NSD_WIFI_SCAN_AP>::create();
        result->count = 3;
        result->items[0] = Item("Office & Lab", -48, 1, 2);
        result->items[1] = Item("Guest", -85, 0, 0);
        result->items[2] = Item("Warehouse-2G", -62, 1, 4);
        // Three digits make a wide channel text, as the letters in the MAC below do for theirs, so
        // the columns are tried with demanding contents.
        result->items[2].channel = 165;
        const uint8_t mac[6] = { 0xa0, 0x63, 0x91, 0xdd, 0xee, 0xff };
        std::memcpy(result->items[0].mac, mac, sizeof mac);
        popup->OnUpdateWifiScanInfo(result);
        QTableView *table = Table(popup);
        QTRY_VERIFY(table->isVisible());
        // Lets pending layout and resize events run first; the widths measured below would
        // otherwise be those from before the layout.
        QCoreApplication::processEvents();
        QHeaderView *header = table->horizontalHeader();
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY2(header->length() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(table->viewport()->width())));
        for (int column = 0; column < header->count(); ++column) {
            const QString name = table->model()->headerData(column, Qt::Horizontal).toString();
            // The hint is the width the header wants for its own text. It is checked apart from
            // the cells, since a column of short values can still cut off its title.
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(name));
            // Column 0 has a tick and no text, so its cells are skipped and just its header is
            // measured.
            for (int row = 0; column > 0 && row < Rows(popup); ++row) {
                const QString text = Cell(popup, row, column);
                const int needed = table->fontMetrics().horizontalAdvance(text) + 8; // frame and margins
                QVERIFY2(header->sectionSize(column) >= needed, qPrintable(name + ": " + text));
            }
        }
    }

    // "Scan" opens one popup of the screen's share; the survey lists the camera's access points
    // strongest first; the station poller rests while it is open and polls again after "OK"
    // filled the page.
    void scanChooseAndResume()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet));
        MessageBoxRecorder boxes;
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        QVERIFY(popup);
        const QRect available = UiHelper::screenRect(true);
        // Half the available width and 60 percent of the height, rounded: an available area of
        // 1920 x 1040 gives a popup of 960 x 624.
        QCOMPARE(popup->size(), QSize(available.width() / 2, int(std::lround(available.height() * 0.6))));
        QCOMPARE(popup->window()->windowTitle(), QString("WIFI Scan"));
        // A second click while the popup is open must neither open another nor start a new survey;
        // the single request counted near the end confirms the latter.
        s.Scan();
        QCOMPARE(OpenPopups<FormParamWifiScan>().size(), 1);

        QTRY_COMPARE(Rows(popup), 3);
        QCOMPARE(Ssids(popup), QStringList({ "HomeNet", "Office & Lab", "Guest" }));
        QCOMPARE(Cell(popup, 0, 6), QString("-48"));
        QCOMPARE(Tip(popup), QString());
        // Counted once the rows are there, by which time the poller rests. A running one would add
        // several reads in the 8 * 40 = 320 ms that follow.
        const int reads = Requests(fleet.Camera(0), kGetSta);
        QTest::qWait(8 * kFastMs);
        QCOMPARE(Requests(fleet.Camera(0), kGetSta), reads);

        Tick(popup, 1);
        // Ticking row 2 must clear row 1, as the page can take over a single network. Unticking
        // the last one is allowed and leaves no choice.
        Tick(popup, 2);
        QCOMPARE(Ticked(popup), QList<int>({ 2 }));
        Tick(popup, 2, false);
        QCOMPARE(Ticked(popup), QList<int>());
        Tick(popup, 1);
        s.Widget<QLineEdit>("lineEdit_password")->setText("typed before");
        PageWidget<QPushButton>(popup, "pushButton_sava")->click();
        // The popup may go away after the click has returned, so its end is waited for. The fields
        // are read once it is gone.
        QTRY_VERIFY(OpenPopups<FormParamWifiScan>().isEmpty());
        QCOMPARE(s.Widget<QLineEdit>("lineEdit_ssid")->text(), QString("Office & Lab"));
        QCOMPARE(s.Widget<QComboBox>("comboBox_authType")->currentText(), QString("WPA-PSK WPA2-PSK"));
        QCOMPARE(s.Widget<QComboBox>("comboBox_encryptMethod")->currentText(), QString("TKIP"));
        QVERIFY(s.Widget<QLineEdit>("lineEdit_password")->text().isEmpty());
        // No load happens in between, so these reads show that closing the popup alone sets the
        // poller going again.
        QTRY_VERIFY(Requests(fleet.Camera(0), kGetSta) >= reads + 2);
        QCOMPARE(Requests(fleet.Camera(0), kScan), 1);
        QCOMPARE(boxes.count(), 0);

        // With no device ticked the button gives a message instead of a popup. This comes last
        // because the tick state belongs to the program, not to this page.
        DeviceToolsApp::SetAllChecked(false);
        s.Scan();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QVERIFY(OpenPopups<FormParamWifiScan>().isEmpty());
    }

    // "OK" with no row ticked closes the popup and changes nothing.
    void okWithoutChoice()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet));
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        QTRY_COMPARE(Rows(popup), 3);
        // Typed while the popup is open. With a row chosen the field would be emptied, so the kept
        // text shows that nothing was handed over.
        s.Widget<QLineEdit>("lineEdit_password")->setText("kept1234");
        PageWidget<QPushButton>(popup, "pushButton_sava")->click();
        QTRY_VERIFY(OpenPopups<FormParamWifiScan>().isEmpty());
        QCOMPARE(s.Widget<QLineEdit>("lineEdit_ssid")->text(), QString("HomeNet"));
        QCOMPARE(s.Widget<QLineEdit>("lineEdit_password")->text(), QString("kept1234"));
    }

    // Two failed reads are retried at once; a third failure lists nothing and clears the tip.
    void retries()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet));
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        // Each queued fault spoils one request, so the first two tries fail and the third gets the
        // fixture's three networks, which makes three requests in all.
        fleet.Camera(0).queueFaults(QLatin1String(kScan), { Closed(), Closed() });
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        QTRY_COMPARE(Rows(popup), 3);
        QCOMPARE(Requests(fleet.Camera(0), kScan), 3);
        QTRY_COMPARE(Tip(popup), QString());

        fleet.Camera(0).queueFaults(QLatin1String(kScan), { Closed(), Closed(), Closed() });
        PageWidget<QPushButton>(popup, "pushButton_refresh")->click();
        // Checked without waiting: the click itself must empty the old rows and set the tip,
        // before any answer can arrive.
        QCOMPARE(Rows(popup), 0);
        QCOMPARE(Tip(popup), QString("Scanning..."));
        // Three earlier requests plus three failed ones make six. The tip is cleared after the
        // last failure, and the short wait below shows that no fourth try follows.
        QTRY_COMPARE(Requests(fleet.Camera(0), kScan), 6);
        QTRY_COMPARE(Tip(popup), QString());
        QTest::qWait(100);
        QCOMPARE(Rows(popup), 0);
        QCOMPARE(Requests(fleet.Camera(0), kScan), 6);
    }

    // "Refresh" does nothing while a survey runs.
    void refreshWhileScanning()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet));
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        fleet.Camera(0).setFault(QLatin1String(kScan), *SimFault::parse("delay:400"));
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        // The survey must have reached the camera before the second click, or the test wouldn't
        // show a refresh during a running one.
        QTRY_COMPARE(Requests(fleet.Camera(0), kScan), 1);
        PageWidget<QPushButton>(popup, "pushButton_refresh")->click();
        QTRY_COMPARE(Rows(popup), 3);
        // Longer than the delay of 400 ms, so a second survey queued by the click would have
        // reached the log by now.
        QTest::qWait(600);
        QCOMPARE(Requests(fleet.Camera(0), kScan), 1);
    }

    // Closing the popup during a survey: no row comes later, and the station page polls again.
    void closeDuringScan()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet));
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        fleet.Camera(0).setFault(QLatin1String(kScan), *SimFault::parse("delay:300"));
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        QTRY_COMPARE(Requests(fleet.Camera(0), kScan), 1);
        // Turns null when the popup is destroyed, so the wait below is for its real end and not
        // just for a hidden window.
        QPointer<FormParamWifiScan> watched(popup);
        popup->window()->close();
        QTRY_VERIFY(!watched);
        // A fresh baseline after the popup is gone: two further reads can then come from nothing
        // but the resumed poller.
        const int reads = Requests(fleet.Camera(0), kGetSta);
        QTRY_VERIFY(Requests(fleet.Camera(0), kGetSta) >= reads + 2);
        QTest::qWait(500); // the survey's answer arrives and goes nowhere
        QCOMPARE(Requests(fleet.Camera(0), kScan), 1);
        // The abandoned survey must not block a later one, so the button has to open a popup
        // again.
        s.Scan();
        QVERIFY(s.Popup());
    }

    // A cell takes no typing, copies with Ctrl+C and offers only "Copy".
    void copyOnlyCell()
    {
        ClickableLineEdit cell;
        cell.setText("HomeNet");
        cell.show();
        QTest::keyClicks(&cell, "xyz");
        QCOMPARE(cell.text(), QString("HomeNet"));
        QTest::keyClick(&cell, Qt::Key_Backspace);
        QCOMPARE(cell.text(), QString("HomeNet"));

        // Sent by hand, as simulated mouse clicks don't produce a context menu event. The menu can
        // be examined because it opens without blocking, so sendEvent returns while it is still
        // up.
        QContextMenuEvent none(QContextMenuEvent::Mouse, QPoint(2, 2), cell.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&cell, &none);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QString("Copy"));
        // Nothing is selected yet, so "Copy" is listed but can't be used. After selectAll the same
        // entry must be enabled.
        QVERIFY(!menu->actions().first()->isEnabled());
        menu->close();

        cell.selectAll();
        QContextMenuEvent selected(QContextMenuEvent::Mouse, QPoint(2, 2), cell.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&cell, &selected);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(menu->actions().first()->isEnabled());
        menu->close();

        // Emptied first, so that "Home" can have come from this Ctrl+C alone. The selection covers
        // 4 of the 7 characters to show that the selected part is copied, not the whole cell.
        QApplication::clipboard()->clear();
        cell.setSelection(0, 4);
        QTest::keyClick(&cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("Home"));
        QCOMPARE(cell.text(), QString("HomeNet"));

        QSignalSpy doubled(&cell, &ClickableLineEdit::doubleClicked);
        // A double click consists of several mouse events, yet the signal must come exactly once.
        QTest::mouseDClick(&cell, Qt::LeftButton);
        QCOMPARE(doubled.count(), 1);
    }

    // More than 128 access points from the camera: 128 rows.
    void atMost128Rows()
    {
        PageFleet fleet;
        QVERIFY(StartTwo(fleet, [](SimCameraConfig &config) {
            QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
            // The strengths run from -30 to -79 and start again every 50 entries. Entries 128 and
            // 129 are -58 and -59, so they are not the weakest of the 130.
            for (int i = 0; i < 130; ++i)
                body += "<ap ssid=\"n" + QByteArray::number(i)
                    + "\" mac=\"a0:63:91:10:20:30\" wpatype=\"1\" "
                      "cipher=\"3\" channel=\"6\" strength=\"-"
                    + QByteArray::number(30 + i % 50) + "\" />\n";
            config.fixtureBodies[QLatin1String(kScan)] = body + "</root>\n";
        }));
        Station s(fleet.Mac(0));
        QVERIFY(s.Load());
        s.Scan();
        FormParamWifiScan *popup = s.Popup();
        QTRY_COMPARE(Rows(popup), 128);
        QCOMPARE(Cell(popup, 0, 6), QString("-30"));
        // The list is cut to the first 128 received and then sorted. Sorting all 130 first would
        // drop the two entries of -79, and the last row would read -78.
        QCOMPARE(Cell(popup, 127, 6), QString("-79"));
    }
};

QTEST_MAIN(WifiScanPopupTest)
#include "wifi_scan_popup_test.moc"
