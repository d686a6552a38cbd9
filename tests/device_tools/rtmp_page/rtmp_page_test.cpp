// The "RTMP" page: its address functions, the stream list from the camera's stream count, the
// address shown and sent, the input checks in their order, the save to the ticked cameras.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/formtabparam.h"
#include "device_tools/pages/platform/formparamrtmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks the page's address functions directly, and the page itself against simulated cameras.
// RtmpBody, UrlChild and SysBody build the answers a camera gives, Camera packs them into a change
// for the fleet, and SentEntry cuts the entry of one stream out of a logged write. Fields and
// SentEntry give an address in the same form, four pieces joined by spaces, so what is shown and
// what is sent read alike in the checks. A page test starts the fleet, loads the page, edits
// fields, saves, and then looks at the tip and the write log.
const char kGet[] = "/cgi/network.cgi?get=rtmp";
const char kSet[] = "/cgi/network.cgi?set=rtmp";
const char kGetSys[] = "/cgi/devicemanage.cgi?get=sysinfo";
const char kGetRtsp[] = "/cgi/network.cgi?get=rtsp";

// The entries are inserted as they are, so they must already be finished elements such as UrlChild
// makes.
QByteArray RtmpBody(const QByteArray &on, const QByteArray &urls)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<rtmp on=\"" + on + "\">\n" + urls
        + "</rtmp>\n</root>\n";
}

// The port is text and not a number, so a test writes it just as the camera would store it; an
// unused entry has "0" there and empty strings elsewhere.
QByteArray UrlChild(int type, const QByteArray &server, const QByteArray &port, const QByteArray &app,
                    const QByteArray &id)
{
    return "<url ch=\"0\" streamtype=\"" + QByteArray::number(type) + "\" serverip=\"" + server + "\" port=\""
        + port + "\" appname=\"" + app + "\" streamid=\"" + id + "\" />\n";
}

QByteArray SysBody(int streamnum)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo channelnum=\"1\" streamnum=\""
        + QByteArray::number(streamnum) + "\" externaltype=\"0\" />\n</root>\n";
}

// The values are captured by copy because the fleet runs the change after this function has
// returned. The camera index is ignored, so each camera of a fleet gets the same answers.
PageFleet::Change Camera(int streamnum, const QByteArray &rtmp)
{
    return [streamnum, rtmp](int, SimCameraConfig &config) {
        config.fixtureBodies[kGetSys] = SysBody(streamnum);
        config.fixtureBodies[kGet] = rtmp;
    };
}

// The url element of a stream type in a logged write: "serverip port appname streamid".
QString SentEntry(const SimLogEntry &write, int type)
{
    // The pattern depends on the form of the page's writes: single quotes and this order of
    // attributes, unlike the double quotes of the answers above. Each group may match nothing, so
    // empty pieces are found too.
    const QRegularExpression re(
        QStringLiteral("<url ch='0' streamtype='%1' serverip='([^']*)' port='([^']*)' "
                       "appname='([^']*)' streamid='([^']*)'")
            .arg(type));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(write.data));
    // Empty pieces keep their separators: an entry with just port 0 becomes a space, "0" and two
    // spaces. The other result cannot be mistaken for an entry, so a missing element fails the
    // comparison.
    return m.hasMatch()
        ? QStringList({ m.captured(1), m.captured(2), m.captured(3), m.captured(4) }).join(' ')
        : QStringLiteral("<none>");
}

struct Page : PageUnderTest<FormParamRtmp>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Streams() { return Widget<QComboBox>("comboBox_streamType"); }
    // An empty stream ID leaves a space at the end, which the expected strings have to include.
    QString Fields()
    {
        return QStringList({ Edit("lineEdit_server")->text(), Edit("lineEdit_port")->text(),
                             Edit("lineEdit_appName")->text(), Edit("lineEdit_streamID")->text() })
            .join(' ');
    }
};

} // namespace

class RtmpPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // The directory belongs to the test object, so the path stays valid for all tests of this run.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("three") << "a/b/c" << QStringList({ "a", "b", "c" });
        QTest::newRow("empty middle") << "a//c" << QStringList({ "a", "", "c" });
        QTest::newRow("empty last") << "a/b/" << QStringList({ "a", "b", "" });
        // An empty text yields no piece at all, while an empty part next to a delimiter counts as
        // a piece.
        QTest::newRow("empty text") << "" << QStringList();
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        // The list starts with an entry to show that the pieces are appended and earlier content
        // stays.
        QStringList list { "kept" };
        FormParamRtmp::SplitByDelimiter(text, "/", &list);
        QCOMPARE(list, QStringList({ "kept" }) + pieces);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("parts"); // "server port app stream" after the call
        // Without a colon the port becomes 1935.
        QTest::newRow("no port") << "rtmp://10.0.0.5/live/s1" << 0 << "10.0.0.5 1935 live s1";
        QTest::newRow("port") << "rtmp://10.0.0.5:1936/live/s1" << 0 << "10.0.0.5 1936 live s1";
        // A colon with nothing behind it gives port 0, not the default, and the call still
        // succeeds.
        QTest::newRow("empty port") << "rtmp://10.0.0.5:/live/s1" << 0 << "10.0.0.5 0 live s1";
        // The part behind the scheme must split into three pieces, and this one gives four. On
        // each failure row the outputs keep the values they had before the call.
        QTest::newRow("four pieces") << "rtmp://10.0.0.5/live/sub/s1" << -3 << "S 7 A I";
        QTest::newRow("empty") << "" << -1 << "S 7 A I";
        // The scheme with nothing behind it and a text shorter than the scheme share one result,
        // distinct from that of an empty text.
        QTest::newRow("scheme only") << "rtmp://" << -2 << "S 7 A I";
        QTest::newRow("short") << "rtmp" << -2 << "S 7 A I";
    }
    void parse()
    {
        QFETCH(QString, url);
        QFETCH(int, result);
        QFETCH(QString, parts);
        // Starting values that no address in the rows contains make it visible whether a failed
        // call wrote to its outputs.
        QString server = "S", app = "A", stream = "I";
        int port = 7;
        QCOMPARE(FormParamRtmp::ParseRtmpUrl(url, &server, &port, &app, &stream), result);
        QCOMPARE(QStringList({ server, QString::number(port), app, stream }).join(' '), parts);
    }

    // The rows ask whether pieces joined into an address would come back the same when the address
    // is split. Empty pieces survive that, but a separator inside a piece does not.
    void splitsBack_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<bool>("back");
        QTest::newRow("plain") << "live.example.com"
                               << "live2"
                               << "key" << true;
        QTest::newRow("empty stream ID") << "10.0.0.5"
                                         << "live"
                                         << "" << true;
        QTest::newRow("empty server") << ""
                                      << "live"
                                      << "s" << true;
        // The colons in the server would be taken for the one in front of the port.
        QTest::newRow("server with colon") << "fe80::1"
                                           << "live"
                                           << "s" << false;
        // The extra slash makes four pieces where three are expected.
        QTest::newRow("app with slash") << "h"
                                        << "live/x"
                                        << "s" << false;
        QTest::newRow("stream with slash") << "h"
                                           << "live"
                                           << "a/b" << false;
        // Each of the 64 characters is replaced by one outside the basic plane, which takes two
        // QChars and four UTF-8 bytes. The text is therefore 128 QChars or 256 bytes long,
        // although it shows 64 characters.
        QTest::newRow("cut by the field")
            << "h"
            << "live" << QString(64, QChar(0x4E2D)).replace(QChar(0x4E2D), QString::fromUcs4(U"\U0001F600"))
            << false;
    }
    void splitsBack()
    {
        QFETCH(QString, server);
        QFETCH(QString, app);
        QFETCH(QString, stream);
        QFETCH(bool, back);
        // The port is the same in all rows, so the three texts alone decide the result.
        QCOMPARE(FormParamRtmp::AddressSplitsBack(server, 1935, app, stream), back);
    }

    // In the Configurations tab of a main window of the default 1200 pixels the page, help text
    // included, needs no horizontal scroll bar.
    void fitsTheDefaultWindow()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        FormTabParam tab;
        tab.resize(1190, 650);
        ShowTabWithDevice(tab, fleet.Mac(0));
        auto *page = tab.findChild<FormParamRtmp *>();
        ShowPage(tab, page);
        QVERIFY(WaitFor([&] { return page->IsLoaded(); }));
        // Pending layout events have to run first, otherwise the scroll bar's state could be that
        // of an earlier size.
        QCoreApplication::processEvents();
        auto *scroll = PageWidget<QScrollArea>(page, "scrollArea");
        // Without this check a hidden scroll area would pass, since its scroll bar is not visible
        // either.
        QVERIFY(scroll->isVisible());
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("content %1 wide in %2")
                                .arg(scroll->widget()->minimumSizeHint().width())
                                .arg(scroll->viewport()->width())));
    }

    // Stream 2 holds the only address: it is current and shown; a save sends each ticked camera
    // the stream-2 pieces and an empty stream-1 entry.
    void storedStreamShownAndSaved()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start(
            { 0, 1 },
            Camera(3,
                   RtmpBody("1",
                            UrlChild(1, "", "0", "", "") + UrlChild(2, "10.0.0.5", "1936", "live", "s1")))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_streamType"), QStringList({ "Stream1=1", "Stream2=2" }));
        // The entry of stream 1 has no server and port 0, so it does not count as a stored address
        // and the page moves on to stream 2.
        QCOMPARE(p.Streams()->currentText(), QString("Stream2"));
        QCOMPARE(p.Fields(), QString("10.0.0.5 1936 live s1"));
        QVERIFY(p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        // One field is edited, so the other three pieces in the write must come from the address
        // that was loaded.
        p.Type("lineEdit_streamID", "s9");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const SimLogEntry write = fleet.Camera(camera).log().http(kSet).last();
            QCOMPARE(SentEntry(write, 2), QString("10.0.0.5 1936 live s9"));
            // The stream that is not shown still has its entry in the write, with the empty pieces
            // and port 0 it was read with.
            QCOMPARE(SentEntry(write, 1), QString(" 0  "));
            QCOMPARE(WrittenAttribute(write, "on"), QString("1"));
        }
    }

    // Nothing stored: Stream1 with the defaults; an unchanged save sends the entry empty as read,
    // and a typed stream ID sends the address shown.
    void defaultsNotSentUntouched()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Camera(3, RtmpBody("0", UrlChild(1, "", "0", "", "")))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Streams()->currentText(), QString("Stream1"));
        // The defaults are display values; the camera's entry is empty, with port 0.
        QCOMPARE(p.Fields(), QString("live.example.com 1935 live2 "));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // Had the defaults been taken for input, this entry would hold the server, port and app
        // name shown above.
        QCOMPARE(SentEntry(fleet.Camera(0).log().http(kSet).last(), 1), QString(" 0  "));
        QTest::qWait(200); // the reload after the save
        // Typing one field makes the whole displayed address count, so the defaults in the other
        // three fields are now sent as well.
        p.Type("lineEdit_streamID", "abc");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        QCOMPARE(SentEntry(fleet.Camera(0).log().http(kSet).last(), 1),
                 QString("live.example.com 1935 live2 abc"));
    }

    // Only stream types 1 and 2 can be pushed: other streams are refused, nothing is sent.
    void streamsThatCannotBePushed_data()
    {
        QTest::addColumn<int>("streamnum");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("chosen");
        // The list is empty and -1 means that the test chooses nothing. The save is refused
        // although the camera has an address stored for stream 1.
        QTest::newRow("one stream") << 1 << QStringList() << -1;
        QTest::newRow("no stream count") << 0 << QStringList() << -1;
        // Eight streams give five entries, and index 2 is Stream3, the first one that cannot be
        // pushed.
        QTest::newRow("eight streams, Stream3")
            << 8 << QStringList({ "Stream1=1", "Stream2=2", "Stream3=3", "Stream4=4", "Stream5=5" }) << 2;
    }
    void streamsThatCannotBePushed()
    {
        QFETCH(int, streamnum);
        QFETCH(QStringList, items);
        QFETCH(int, chosen);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 },
                            Camera(streamnum, RtmpBody("1", UrlChild(1, "10.0.0.5", "1935", "live", "s")))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Items("comboBox_streamType"), items);
        if (chosen >= 0)
            p.Streams()->setCurrentIndex(chosen);
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("This stream cannot be pushed!"));
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // The checks in their order; nothing is sent on a refusal.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("tip");
        const QString han = QString(QChar(0x4E2D));
        // A row may contain faults that later checks would find as well, which is how the order is
        // tested. Here the server, app name and stream ID are all bad and the port is empty, yet
        // the tip names the server.
        QTest::newRow("CJK everywhere")
            << "a" + han << "" << han << han << "Server special characters exist!";
        // The character stands between two letters, so the check has to look at the whole text and
        // not just at its start.
        QTest::newRow("CJK app, stream")
            << "a"
            << ""
            << "l" + han + "x" << han << "The app name special characters exist!";
        QTest::newRow("CJK stream") << "a"
                                    << ""
                                    << "live"
                                    << "x" + QString(QChar(0x9FA5))
                                    << "The stream ID special characters exist!";
        // The same empty port stood in the rows above without being reported, so the character
        // checks come before the port check.
        QTest::newRow("empty port") << "a"
                                    << ""
                                    << "live"
                                    << "s"
                                    << "Port in error!";
        // Every field is acceptable by itself; the slash matters once the pieces are joined, as in
        // splitsBack.
        QTest::newRow("app with slash") << "a"
                                        << "1935"
                                        << "live/x"
                                        << "s"
                                        << "The push address is invalid!";
        QTest::newRow("server with colon") << "a:1"
                                           << "1935"
                                           << "live"
                                           << "s"
                                           << "The push address is invalid!";
        QTest::newRow("port in use") << "a"
                                     << "554"
                                     << "live"
                                     << "s"
                                     << "Port in use!";
        // Text outside ASCII is not refused as such, so these letters must get through and be
        // sent.
        QTest::newRow("kana and accents pass")
            << QString::fromUtf8("caf\xc3\xa9") << "1936" << QString::fromUtf8("\xe3\x81\x8b") << "s"
            << "Configuration success!";
    }
    void inputChecks()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, app);
        QFETCH(QString, stream);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Camera(3, RtmpBody("1", UrlChild(1, "10.0.0.5", "1935", "live", "s")))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_server", server);
        p.Type("lineEdit_port", port);
        p.Type("lineEdit_appName", app);
        p.Type("lineEdit_streamID", stream);
        // The load has made requests of its own; clearing the log leaves those of the save to be
        // counted.
        fleet.Camera(0).log().clear();
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        const bool sent = tip == "Configuration success!";
        QCOMPARE(fleet.Writes(0, kSet), sent ? 1 : 0);
        // For this refusal the page has to ask the camera for its RTSP settings, and it should do
        // so once per save.
        if (tip == "Port in use!")
            QCOMPARE(fleet.Camera(0).log().http(kGetRtsp).size(), 1);
    }

    // An "on" other than 1 shows off and goes back as read while the box is untouched.
    void onTwoSentBack()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, Camera(3, RtmpBody("2", UrlChild(1, "10.0.0.5", "1935", "live", "s")))));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Widget<QCheckBox>("checkBox_enable")->isChecked());
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        const SimLogEntry write = fleet.Camera(0).log().http(kSet).last();
        // The box has two states and cannot show a 2. Writing its state back would turn the value
        // into 0, so an untouched box must leave the read value alone.
        QCOMPARE(WrittenAttribute(write, "on"), QString("2"));
        QCOMPARE(SentEntry(write, 1), QString("10.0.0.5 1935 live s"));
    }

    // A save without a load of the current camera is refused.
    void saveAfterFailedLoad()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }));
        fleet.Camera(0).setFault(kGet, *SimFault::parse("code:1"));
        // The recorder has to exist before the load, because the failure is reported in a message
        // box during that call.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        p.page.Load();
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // The refusal must come before any request, so the tip alone is not enough and the write
        // log is checked too.
        QCOMPARE(fleet.Writes(0, kSet), 0);
    }

    // The help labels are rich text whose links all lead to example.com.
    void helpLabels()
    {
        // No camera is needed here, since the help texts are in place as soon as the page is
        // constructed.
        FormParamRtmp page;
        const QString steps = PageWidget<QLabel>(&page, "label_inputTips")->text();
        QCOMPARE(PageWidget<QLabel>(&page, "label_inputTips")->textFormat(), Qt::RichText);
        QVERIFY(steps.startsWith("<br><br><br>"));
        QRegularExpressionMatchIterator links = QRegularExpression("href=\"([^\"]*)\"").globalMatch(steps);
        int count = 0;
        while (links.hasNext()) {
            QVERIFY(links.next().captured(1).startsWith("https://example.com/"));
            ++count;
        }
        // The count also catches a text without links, for which the loop above would check
        // nothing.
        QCOMPARE(count, 2);
        QCOMPARE(PageWidget<QLabel>(&page, "label_inputTips2")->text(),
                 QString("1)Server:<br>2)Port:<br>3)App Name:<br>4)Stream ID:"));
        // The help names the same server, port and app name that defaultsNotSentUntouched expects
        // in the fields, so a changed default has to be changed in both places.
        QVERIFY(PageWidget<QLabel>(&page, "label_inputTips3")
                    ->text()
                    .startsWith("live.example.com<br>The default is 1935<br>live2<br>"));
    }
};

QTEST_MAIN(RtmpPageTest)
#include "rtmp_page_test.moc"
