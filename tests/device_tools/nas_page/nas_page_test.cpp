// The "NAS" page against simulated cameras on loopback: server and path loaded and saved to the
// ticked cameras, their checks, and the storage capacity polled from a load until a stop.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/formparamnas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// StartFleet files the canned answers under these request keys, setFault breaks a read by them,
// and Count and Writes search the camera log by them. A key that differs from the request the page
// sends would give a count of 0 and an empty list of writes.
const char kGet[] = "/cgi/network.cgi?get=nas";
const char kSet[] = "/cgi/network.cgi?set=nas";
const char kInfo[] = "/cgi/storage.cgi?get=nasinfo";
// Default polling interval of Page. The tests that count single polls pass a longer one.
constexpr int kFastMs = 40;

// The texts go in unescaped, so a caller must pass what is already valid inside a double-quoted
// XML attribute.
QByteArray NasAnswer(const QByteArray &server, const QByteArray &path, int fileSystem)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<nas ch=\"0\" server=\"" + server
        + "\" path=\"" + path + "\" file_system=\"" + QByteArray::number(fileSystem) + "\"></nas>\n</root>\n";
}

// Compared byte for byte with the logged request, so the single quotes, the space before ">" and
// the line breaks all count. Server and path must be passed already escaped, as in "a&amp;b".
QByteArray Written(const QByteArray &server, const QByteArray &path, int fileSystem)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<nas ch='0' server='" + server + "' path='"
        + path + "' file_system='" + QByteArray::number(fileSystem) + "' >\n</nas>\n</root>\n";
}

// The two numbers come back through Capacity as "total/free", here "1000/400".
QByteArray InfoAnswer(int total, int free)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<nas total=\"" + QByteArray::number(total)
        + "\" free=\"" + QByteArray::number(free) + "\" />\n</root>\n";
}

// Cameras with a share on "nfs.local" of file system 2 and 1000 M of which 400 M are free.
bool StartFleet(PageFleet &fleet, const QList<int> &indexes)
{
    // The position is ignored: each camera gets the same answers, so one expected body can serve
    // for both cameras of a save.
    return fleet.Start(indexes, [](int, SimCameraConfig &config) {
        config.fixtureBodies[QLatin1String(kGet)] = NasAnswer("nfs.local", "/export/cam", 2);
        config.fixtureBodies[QLatin1String(kInfo)] = InfoAnswer(1000, 400);
    });
}

// Request bodies in log order. A camera that was never written to gives an empty list, which is
// how a refused save is proved.
QList<QByteArray> Writes(PageFleet &fleet, int position)
{
    QList<QByteArray> bodies;
    for (const SimLogEntry &entry : fleet.Camera(position).log().http(QLatin1String(kSet)))
        bodies << entry.data;
    return bodies;
}

// Looks at camera 0 alone, the one whose MAC the tests here give to the page.
int Count(PageFleet &fleet, const char *key)
{
    return fleet.Camera(0).log().http(QLatin1String(key)).size();
}

struct Page : PageUnderTest<FormParamNas>
{
    // The interval is set here, before a test can call Load and so start the polling with another
    // one.
    explicit Page(const QString &mac, int intervalMs = kFastMs)
        : PageUnderTest(mac)
    {
        page.UpdateThread().SetIntervalMs(intervalMs);
    }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    // Joins both fields so that a single waiting comparison covers total and free space together.
    QString Capacity()
    {
        return Edit("lineEdit_totalSize")->text() + '/' + Edit("lineEdit_freeSpace")->text();
    }
};

} // namespace

class NasPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // Qt Test runs this once before the first test function, so the variable is set before a page
    // exists.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // A load shows server and path and "0" in both capacity fields until the first answer,
    // which comes at once.
    void loadShowsZeroUntilTheFirstAnswer()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }));
        // The page's own interval, not kFastMs: at 40 ms a second poll could slip in before the
        // count of 1 is checked.
        Page p(fleet.Mac(0), CUpdateNasInfoThread::kIntervalMs);
        p.page.Load();
        QCOMPARE(p.Edit("lineEdit_server")->text(), QString("nfs.local"));
        QCOMPARE(p.Edit("lineEdit_path")->text(), QString("/export/cam"));
        // A plain comparison, not a waiting one, because the zeros stand only until the first
        // answer is shown.
        QCOMPARE(p.Capacity(), QString("0/0"));
        QTRY_COMPARE_WITH_TIMEOUT(p.Capacity(), QString("1000/400"), 500);
        QCOMPARE(Count(fleet, kInfo), 1);
    }

    // What a save sends: the path with one leading "/", the loaded file system.
    void saveWritesEveryTickedCamera_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shownPath");
        // An empty body marks a text that must be refused; otherwise it is the exact request
        // expected at both cameras.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("share") << "10.0.0.9"
                               << "share"
                               << "/share" << Written("10.0.0.9", "/share", 2);
        // An empty path is not refused but becomes the root "/".
        QTest::newRow("empty path") << "10.0.0.9"
                                    << ""
                                    << "/" << Written("10.0.0.9", "/", 2);
        QTest::newRow("rooted path") << "nas"
                                     << "/x"
                                     << "/x" << Written("nas", "/x", 2);
        // Escaping touches the request only: the field keeps "/x'y" while "&apos;" is sent, since
        // a bare apostrophe would end the single-quoted attribute.
        QTest::newRow("escaped") << "a&b"
                                 << "/x'y"
                                 << "/x'y" << Written("a&amp;b", "/x&apos;y", 2);
        // 63 and 127 bytes at most; a longer text is refused, never cut (no body: nothing written).
        QTest::newRow("long server") << QString(64, 'a') << "/p"
                                     << "/p" << QByteArray();
        // U+00E9 takes two bytes in UTF-8, so this path is 1 + 40 * 2 = 81 bytes and fits.
        QTest::newRow("long path") << "s" << QString(40, QChar(0xe9)) << "/" + QString(40, QChar(0xe9))
                                   << Written("s", "/" + QString(40, QChar(0xe9)).toUtf8(), 2);
        // 1 + 63 * 2 = 127 bytes, exactly the limit, so the path goes out whole.
        QTest::newRow("long path cut") << "s"
                                       << "/" + QString(63, QChar(0xe9)) << "/" + QString(63, QChar(0xe9))
                                       << Written("s", "/" + QString(63, QChar(0xe9)).toUtf8(), 2);
        // Only 71 characters but 1 + 70 * 2 = 141 bytes: the limit is counted in bytes.
        QTest::newRow("path over 127 bytes")
            << "s"
            << "/" + QString(70, QChar(0xe9)) << "/" + QString(70, QChar(0xe9)) << QByteArray();
    }

    void saveWritesEveryTickedCamera()
    {
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(QString, shownPath);
        QFETCH(QByteArray, body);
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0, 1 }));
        // The page is loaded from camera 0 alone, yet the save must reach camera 1 as well.
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Edit("lineEdit_server")->setText(server);
        p.Edit("lineEdit_path")->setText(path);
        p.Save();
        QCOMPARE(p.Edit("lineEdit_path")->text(), shownPath);
        if (body.isEmpty()) {
            QCOMPARE(p.Tip()->text(), QString("The text is too long!"));
            // One text that is too long stops the save for both cameras, not just for the current
            // one.
            for (int position = 0; position < 2; ++position)
                QVERIFY(Writes(fleet, position).isEmpty());
            return;
        }
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int position = 0; position < 2; ++position)
            QCOMPARE(Writes(fleet, position), QList<QByteArray> { body });
        // Gives a reload time to reach the camera log; without the wait the count below would be 1
        // even if one followed.
        QTest::qWait(50);
        QCOMPARE(Count(fleet, kGet), 1); // no reload after a save
        // A save leaves the polling begun by the load running.
        QVERIFY(p.page.UpdateThread().isRunning());
    }

    // CJK ideographs are refused, the server's before the path is looked at; a save before a
    // successful load is refused; nothing ticked shows the box after the checks.
    void refusals()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }));
        // Recording starts before the first save, so the count of 1 further down also proves that
        // the refusals before it showed a tip and no box.
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QVERIFY(p.Load());

        struct Case
        {
            // pathAfter is what the field must hold after the refusal: "x" stays "x", because the
            // leading "/" is not added once the server has failed.
            QString server, path, tip, pathAfter;
        };
        // The first case has both texts wrong and expects the server's tip; the last shows that
        // one ideograph among ASCII letters is enough.
        const QList<Case> cases {
            { QString::fromUtf8("服务器"), QString::fromUtf8("路径"), "Server url special characters exist!",
              QString::fromUtf8("路径") },
            { "10.0.0.9", QString::fromUtf8("/共享"), "Path special characters exist!",
              QString::fromUtf8("/共享") },
            { QString::fromUtf8("a\u4e00"), "x", "Server url special characters exist!", "x" },
        };
        for (const Case &c : cases) {
            p.Edit("lineEdit_server")->setText(c.server);
            p.Edit("lineEdit_path")->setText(c.path);
            p.Save();
            QCOMPARE(p.Tip()->text(), c.tip);
            QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(255,0,0);}"));
            QCOMPARE(p.Edit("lineEdit_path")->text(), c.pathAfter);
        }

        // With no camera ticked the path still turns from "share" into "/share", which shows that
        // the texts are handled before the ticks are looked at.
        DeviceToolsApp::SetAllChecked(false);
        p.Edit("lineEdit_server")->setText("nas");
        p.Edit("lineEdit_path")->setText("share");
        p.Save();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(p.Edit("lineEdit_path")->text(), QString("/share"));

        // Ticked again, so that the next refusal can come only from the failed load.
        DeviceToolsApp::SetAllChecked(true);
        // The page has been loaded once by now; the failed read must take that state away again,
        // so the save after it is refused.
        fleet.Camera(0).setFault(QLatin1String(kGet), *SimFault::parse("close"));
        p.page.Load();
        QCOMPARE(boxes.last().text, QString("Failed to get parameters!"));
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        // A write sent late would still reach the log before it is counted.
        QTest::qWait(50);
        QCOMPARE(Writes(fleet, 0).size(), 0);
    }

    // "Refresh" while polling reads the settings again and polls on; a stop ends the reads within
    // one cycle and the next load starts them again.
    void refreshAndStop()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }));
        // 200 ms leaves time to see a count of exactly 1 before the next poll.
        Page p(fleet.Mac(0), 200);
        QVERIFY(p.Load());
        QTRY_COMPARE(Count(fleet, kInfo), 1);
        p.Widget<QPushButton>("pushButton_refresh")->click();
        QTRY_COMPARE(Count(fleet, kGet), 2);
        QVERIFY(p.page.UpdateThread().isRunning());
        // Two polls beyond this count are needed, as a single one could be just the immediate read
        // that a load makes.
        const int afterRefresh = Count(fleet, kInfo);
        QTRY_VERIFY(Count(fleet, kInfo) >= afterRefresh + 2);

        emit p.page.StopUpdateNasInfo(); // returns at once; the thread ends after its cycle
        QTRY_VERIFY_WITH_TIMEOUT(!p.page.UpdateThread().isRunning(), 1000);
        // Taken only once the thread has ended, since the cycle under way at the stop may still
        // send a request.
        const int stopped = Count(fleet, kInfo);
        // Two and a half intervals of 200 ms, enough for a surviving thread to give itself away.
        QTest::qWait(500);
        QCOMPARE(Count(fleet, kInfo), stopped);

        p.page.Load();
        QTRY_COMPARE(Count(fleet, kInfo), stopped + 1);
    }

    // A camera going offline ends the polling without a word; the fields keep their values.
    void offlineEndsPollingSilently()
    {
        PageFleet fleet;
        QVERIFY(StartFleet(fleet, { 0 }));
        MessageBoxRecorder boxes;
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Waits for real values first; otherwise the check that they are kept could not tell them
        // from the initial zeros.
        QTRY_COMPARE(p.Capacity(), QString("1000/400"));
        // The event is handed straight to the device object; the simulated camera itself is not
        // stopped here.
        fleet.Device(0)->OnNetEvent(nullptr, fleet.Camera(0).httpPort(), 0);
        QTRY_VERIFY(!p.page.UpdateThread().isRunning());
        QCOMPARE(p.Capacity(), QString("1000/400"));
        QCOMPARE(boxes.count(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below or the program does not link.
QTEST_MAIN(NasPageTest)
#include "nas_page_test.moc"
