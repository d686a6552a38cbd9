// The "FTP" page against two simulated cameras, both ticked: load and save with the input checks,
// and the cameras' own FTP test followed by the poller until a result, a stop, the deadline or the
// camera's loss.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/pages/network/formparamftp.h"

#include "device_protocol/netsdk_def.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

const char kSet[] = "/cgi/network.cgi?set=ftp";
const char kCommand[] = "/cgi/network.cgi?act=ftp_test";
const char kStatus[] = "/cgi/network.cgi?get=ftp_test";
constexpr int kPollMs = 30; // the poller's pause in these tests
const QString kCjk = QString::fromUtf8("\xe4\xb8\xad");

// An answer to the test status read; without status, an answer that carries none.
QByteArray StatusAnswer(int status = -1)
{
    const QByteArray attribute
        = status == -1 ? QByteArray() : " status=\"" + QByteArray::number(status) + "\"";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ftptest" + attribute + " />\n</root>\n";
}

QList<QByteArray> Script(const QList<int> &statuses)
{
    QList<QByteArray> answers;
    for (int status : statuses)
        answers << StatusAnswer(status);
    return answers;
}

const QList<int> kNeverEnds = { NSD_CODE_EXECUTING };

QString Written(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re("\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

struct Page : PageUnderTest<FormParamFtp>
{
    explicit Page(const QString &mac)
        : PageUnderTest(mac)
    {
        page.Poller().SetInterval(kPollMs);
    }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    void Type(const char *name, const QString &text)
    {
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
    void Test() { Widget<QPushButton>("pushButton_test")->click(); }
};

// Two cameras, the first one answering its test status from script.
bool StartCameras(PageFleet &fleet, const QList<int> &script = {})
{
    return fleet.Start({ 0, 1 }, [&](int position, SimCameraConfig &config) {
        if (position == 0 && !script.isEmpty())
            config.answerScripts[kStatus] = Script(script);
    });
}

int Reads(PageFleet &fleet, int position)
{
    return fleet.Writes(position, kStatus);
}

// No further status read for a few poll intervals.
bool ReadsStay(PageFleet &fleet, int position)
{
    const int reads = Reads(fleet, position);
    QTest::qWait(5 * kPollMs);
    return Reads(fleet, position) == reads;
}

int Commands(PageFleet &fleet, int position)
{
    int count = 0;
    for (const SimLogEntry &entry : fleet.Camera(position).log().http(kCommand))
        count += entry.command == 736 ? 1 : 0;
    return count;
}

} // namespace

class FtpPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // What one test status means.
    void statusJudgement_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("verdict");
        using V = CServiceTestThread::Verdict;
        QTest::newRow("success") << 0 << int(V::Success);
        QTest::newRow("executing") << NSD_CODE_EXECUTING << int(V::Pending);
        QTest::newRow("idle, or no status") << NSD_CODE_IDLE << int(V::Pending);
        QTest::newRow("camera's failure") << 7 << int(V::Failure);
        QTest::newRow("neighbour of executing") << NSD_CODE_EXECUTING - 1 << int(V::Failure);
        QTest::newRow("negative") << -1 << int(V::Failure);
    }
    void statusJudgement()
    {
        QFETCH(int, status);
        QFETCH(int, verdict);
        QCOMPARE(int(CServiceTestThread::Judge(status)), verdict);
    }

    // The loaded settings reach both ticked cameras; a path with an ideograph, an apostrophe, "<"
    // and "&" comes back unchanged, and the password travels enciphered at its full width.
    void saveReachesBothCameras()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_serverUrl")->text(), QString("192.168.1.50"));
        QCOMPARE(p.Edit("lineEdit_serverPath")->text(), QString("/cam/$DATE"));
        QCOMPARE(p.Edit("lineEdit_serverPort")->text(), QString("21"));
        QCOMPARE(p.Edit("lineEdit_account")->text(), QString("uploader"));
        QCOMPARE(p.Edit("lineEdit_password")->echoMode(), QLineEdit::Password);

        const QString path = "/it's <" + kCjk + "> & $IP";
        p.Type("lineEdit_serverPath", path);
        p.Type("lineEdit_password", "0123456789abcdef");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> writes = fleet.Camera(camera).log().http(kSet);
            QCOMPARE(writes.size(), 1);
            QCOMPARE(Written(writes.first(), "url"), QString("192.168.1.50"));
            QCOMPARE(Written(writes.first(), "port"), QString("21"));
            QCOMPARE(Written(writes.first(), "user"), QString("uploader"));
            QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(Written(writes.first(), "psw")).hasMatch());
        }
        p.Edit("lineEdit_serverPath")->clear();
        p.page.SetMac(fleet.Mac(1)); // the loaded mark off, so that Load() waits for the read
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_serverPath")->text(), path);
        QCOMPARE(p.Edit("lineEdit_password")->text(), QString("0123456789abcdef"));
    }

    // Refusals in their order; nothing is sent for any of them.
    void inputRefusals_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("portAfter");
        QTest::newRow("empty port") << "" << kCjk << kCjk << kCjk << "The server port in error!"
                                    << "21";
        QTest::newRow("address first")
            << "2121"
            << "ftp." + kCjk << kCjk << kCjk << "Server url special characters exist!"
            << "2121";
        QTest::newRow("account next") << "2121"
                                      << "ftp.example.com"
                                      << "a" + kCjk << kCjk << "Account special characters exist!"
                                      << "2121";
        QTest::newRow("password last") << "2121"
                                       << "ftp.example.com"
                                       << "uploader"
                                       << "p" + kCjk << "Password special characters exist!"
                                       << "2121";
    }
    void inputRefusals()
    {
        QFETCH(QString, port);
        QFETCH(QString, url);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, tip);
        QFETCH(QString, portAfter);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Type("lineEdit_serverPort", port);
        p.Type("lineEdit_serverUrl", url);
        p.Type("lineEdit_account", account);
        p.Type("lineEdit_password", password);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        QCOMPARE(p.Edit("lineEdit_serverPort")->text(), portAfter);
        QCOMPARE(fleet.Writes(0, kSet), 0);
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // The command reaches both cameras; only the current one is polled, until its final status.
    // An answer without a status is no result yet.
    void testRunsToItsResult_data()
    {
        QTest::addColumn<QList<int>>("script");
        QTest::addColumn<QString>("result");
        QTest::newRow("success after running")
            << QList<int> { NSD_CODE_EXECUTING, NSD_CODE_EXECUTING, NSD_CODE_EXECUTING, 0 }
            << "Ftp test success!";
        QTest::newRow("idle, then the camera's failure")
            << QList<int> { NSD_CODE_IDLE, 7 } << "Ftp test failure!";
        QTest::newRow("no status, then success") << QList<int> { -1, -1, 0 } << "Ftp test success!";
    }
    void testRunsToItsResult()
    {
        QFETCH(QList<int>, script);
        QFETCH(QString, result);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, script));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.page.Poller().SetInterval(200); // long enough to see the tip while it runs
        p.Test();
        QCOMPARE(Commands(fleet, 0), 1);
        QCOMPARE(Commands(fleet, 1), 1);
        QCOMPARE(p.Tip()->text(), QString("FTP Testing..."));
        QCOMPARE(p.Tip()->styleSheet(), QString("#label_tipMessage{color:rgb(0,170,255);}"));
        QTRY_COMPARE(p.Tip()->text(), result);
        QCOMPARE(Reads(fleet, 0), script.size());
        QVERIFY(ReadsStay(fleet, 0));
        QCOMPARE(Reads(fleet, 1), 0);
    }

    // A camera that never finishes: the deadline passing ends the test as a failure.
    void deadlineEndsTheTest()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, kNeverEnds));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        std::atomic<qint64> now { 1000 };
        p.page.Poller().SetClock([&now] { return now.load(); });
        p.Test();
        QTRY_VERIFY(Reads(fleet, 0) >= 3);
        now += CServiceTestThread::kDeadlineMs; // due once more than that has passed
        QVERIFY(!ReadsStay(fleet, 0));
        QCOMPARE(p.Tip()->text(), QString("FTP Testing..."));
        now += 1;
        QTRY_COMPARE(p.Tip()->text(), QString("Ftp test failure!"));
        QVERIFY(ReadsStay(fleet, 0));
    }

    // A camera that refuses the command fails the test; no poller starts.
    void refusedCommand()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, kNeverEnds));
        fleet.Camera(1).setFault(kCommand, *SimFault::parse("code:532225"));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Test();
        QCOMPARE(p.Tip()->text(), QString("Ftp test failure!"));
        QVERIFY(!p.page.Poller().isRunning());
        QVERIFY(ReadsStay(fleet, 0));
        QCOMPARE(Reads(fleet, 0), 0);
    }

    // The stop signal ends polling and clears the tip; a status queued before it changes
    // nothing. A second test while one runs sends the command again and keeps the run.
    void stopAndSecondTest()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, kNeverEnds));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QSignalSpy statuses(&p.page, &FormParamFtp::FtpTestStatus);
        p.Test();
        QTRY_VERIFY(statuses.size() >= 2);
        const int run = statuses.first().at(1).toInt();
        p.Test();
        QCOMPARE(Commands(fleet, 0), 2);
        QCOMPARE(Commands(fleet, 1), 2);
        const int seen = statuses.size();
        QTRY_VERIFY(statuses.size() >= seen + 2);
        for (const QList<QVariant> &status : qAsConst(statuses))
            QCOMPARE(status.at(1).toInt(), run);

        QMetaObject::invokeMethod(
            &p.page, [&p, run] { emit p.page.FtpTestStatus(0, run); }, Qt::QueuedConnection);
        emit p.page.StopFtpTest();
        QCOMPARE(p.Tip()->text(), QString());
        QVERIFY(ReadsStay(fleet, 0)); // the queued status arrives meanwhile
        QCOMPARE(p.Tip()->text(), QString());
        QVERIFY(!p.page.Poller().isRunning());
    }

    // The current camera logging out ends the test as a failure.
    void logoutDuringTest()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, kNeverEnds));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Test();
        QTRY_VERIFY(Reads(fleet, 0) >= 1);
        fleet.Device(0)->OnNetEvent(nullptr, fleet.Camera(0).httpPort(), 0);
        QTRY_COMPARE(p.Tip()->text(), QString("Ftp test failure!"));
        QVERIFY(!p.page.Poller().isRunning());
    }

    // A page destroyed while its poller runs waits for it; nothing reaches the page after.
    void destroyedDuringTest()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, kNeverEnds));
        auto p = std::make_unique<Page>(fleet.Mac(0));
        QVERIFY(p->Load());
        p->Test();
        QTRY_VERIFY(Reads(fleet, 0) >= 2);
        p.reset();
        QVERIFY(ReadsStay(fleet, 0));
    }
};

QTEST_MAIN(FtpPageTest)
#include "ftp_page_test.moc"
