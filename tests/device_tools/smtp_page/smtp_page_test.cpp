// The "SMTP" page against two simulated cameras, both ticked: the input checks in their order,
// the server port against the current camera's ports, texts that reach the camera intact, the SSL
// value shown but not written back, and the cameras' own e-mail test.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/pages/network/formparamsmtp.h"

#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Request paths as the simulated cameras log them. kGet also names the answer that a test replaces
// through fixtureBodies, and kStatus the scripted answers to the polls.
const char kGet[] = "/cgi/network.cgi?get=smtp";
const char kSet[] = "/cgi/network.cgi?set=smtp";
const char kCommand[] = "/cgi/network.cgi?act=smtp_test";
const char kStatus[] = "/cgi/network.cgi?get=smtp_test";
// One ideograph, three bytes in UTF-8. The server, sender, account, password and recipient checks
// refuse it; the title accepts it, but counts its bytes and not its characters.
const QString kCjk = QString::fromUtf8("\xe4\xb8\xad");

// Wraps the attributes in a whole answer document. They are pasted in unescaped, so the caller
// supplies them already quoted and valid as XML.
QByteArray SmtpAnswer(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<smtp ch=\"0\" " + attributes
        + " />\n</root>\n";
}

QByteArray StatusAnswer(int status)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<smtptest status=\""
        + QByteArray::number(status) + "\" />\n</root>\n";
}

// Takes one attribute out of a logged request body by pattern, without parsing the XML. The
// leading \s keeps "port" from matching the tail of a longer attribute name. The value comes back
// still escaped and ends at the first apostrophe; a missing attribute gives an empty string.
QString Written(const SimLogEntry &entry, const QString &name)
{
    const QRegularExpression re("\\s" + name + "='([^']*)'");
    return re.match(QString::fromUtf8(entry.data)).captured(1);
}

struct Page : PageUnderTest<FormParamSmtp>
{
    using PageUnderTest::PageUnderTest;
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QCheckBox *Ssl() { return Widget<QCheckBox>("checkBox_enableSsl"); }
    // insert() lets the field's validator reject the text, as typing does, while setText() would
    // put it in place regardless. clear() comes first because insert() adds at the cursor and
    // would otherwise extend the loaded text.
    void Type(const char *name, const QString &text)
    {
        Edit(name)->clear();
        Edit(name)->insert(text);
    }
    void Test() { Widget<QPushButton>("pushButton_test")->click(); }
    // Loads again from the current camera, waiting for the read.
    bool Reload()
    {
        // The page gets the address it already has, so the fields compared afterwards hold what
        // this camera answers and not what the test typed.
        page.SetMac(page.GetMac());
        return Load();
    }
};

// The change, when given, edits the cameras' configuration as part of the start, so fixtures and
// answer scripts belong there. The result has to be checked before Mac() or Camera() is used.
bool StartCameras(PageFleet &fleet, const PageFleet::Change &change = {})
{
    return fleet.Start({ 0, 1 }, change);
}

} // namespace

class SmtpPageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_public;

private slots:
    // The environment is process-wide, so this runs once ahead of the first page. The directory is
    // removed together with the test object.
    void initTestCase() { qputenv("PUBLIC", m_public.path().toUtf8()); }

    // The common mail ports pass; the reserved ones and the camera's own are in use.
    void serverPort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("tip");
        QTest::newRow("25") << "25"
                            << "Configuration success!";
        QTest::newRow("465") << "465"
                             << "Configuration success!";
        QTest::newRow("587") << "587"
                             << "Configuration success!";
        QTest::newRow("reserved 443") << "443"
                                      << "Port in use!";
        QTest::newRow("reserved 8200") << "8200"
                                       << "Port in use!";
        // A placeholder: the simulated camera's HTTP port is known only once the fleet runs, so
        // the test puts the number in.
        QTest::newRow("camera's HTTP") << "http"
                                       << "Port in use!";
        QTest::newRow("camera's RTSP") << "554"
                                       << "Port in use!";
    }
    void serverPort()
    {
        QFETCH(QString, port);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        if (port == "http")
            port = QString::number(fleet.Device(0)->GetNetConfig().http);
        p.Type("lineEdit_serverPort", port);
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        const bool saved = tip == "Configuration success!";
        // A good port is written once to both ticked cameras; a refused one is written to neither.
        // For "587" both logs hold one write with port='587'; for "443" both counts are 0.
        for (int camera : { 0, 1 }) {
            QCOMPARE(fleet.Writes(camera, kSet), saved ? 1 : 0);
            if (saved)
                QCOMPARE(Written(fleet.Camera(camera).log().http(kSet).first(), "port"), port);
        }
    }

    // Refusals in their order, and the title's byte limit; nothing is sent for a refusal.
    void inputChecks_data()
    {
        // The texts stand in the order of the edits array in the test, and the title has to stay
        // last because the test reads it with texts.last().
        QTest::addColumn<QStringList>("texts"); // port, server, sender, account, password, recipients, title
        QTest::addColumn<QString>("tip");
        const QString all = kCjk;
        // Several fields are wrong at once, so the tip tells which check runs first. The rows
        // below make one more field valid at a time, which moves the tip on to the next check.
        QTest::newRow("empty port") << QStringList { "", all, all, all, all, all, QString(40, 'x') }
                                    << "The server port in error!";
        QTest::newRow("server first") << QStringList { "25", "s" + all, all, all, all, all, "t" }
                                      << "Server url special characters exist!";
        QTest::newRow("sender next") << QStringList { "25", "s", "a" + all, all, all, all, "t" }
                                     << "Sender addr special characters exist!";
        QTest::newRow("account next")
            << QStringList { "25", "s", "a", all, all, all, "t" } << "Account special characters exist!";
        QTest::newRow("password next")
            << QStringList { "25", "s", "a", "u", all, all, "t" } << "Password special characters exist!";
        // The first recipient is acceptable and the second is not, so the check has to look past
        // the first entry of the list.
        QTest::newRow("recipients next")
            << QStringList { "25", "s", "a", "u", "p", "a@x;" + all, QString(40, 'x') }
            << "Recipient addr special characters exist!";
        // Past the title's bytes the field takes nothing (no tip: the text never arrives).
        QTest::newRow("32 ASCII in the title")
            << QStringList { "25", "s", "a", "u", "p", "r", QString(32, 'x') } << QString();
        // 11 ideographs are 33 bytes, over the limit of 31, although they are far fewer characters
        // than the ASCII title that fits.
        QTest::newRow("11 ideographs in the title")
            << QStringList { "25", "s", "a", "u", "p", "r", kCjk.repeated(11) } << QString();
        QTest::newRow("31 ASCII in the title")
            << QStringList { "25", "s", "a", "u", "p", "r", QString(31, 'x') } << "Configuration success!";
        // 10 ideographs are 30 bytes. An eleventh would not fit, so this is the longest title made
        // of them alone.
        QTest::newRow("10 ideographs in the title")
            << QStringList { "25", "s", "a", "u", "p", "r", kCjk.repeated(10) } << "Configuration success!";
    }
    void inputChecks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        const char *const edits[]
            = { "lineEdit_serverPort", "lineEdit_serverAddr",   "lineEdit_sendEmailAddr", "lineEdit_account",
                "lineEdit_password",   "lineEdit_recEmailAddr", "lineEdit_title" };
        for (int i = 0; i < texts.size(); ++i)
            p.Type(edits[i], texts[i]);
        // An empty tip marks the rows whose title does not fit. The checks hold whether the field
        // stays empty or keeps a shortened text, and Save is not pressed, since what remains could
        // be a valid title.
        if (tip.isEmpty()) {
            QVERIFY(p.Edit("lineEdit_title")->text() != texts.last());
            QVERIFY(p.Edit("lineEdit_title")->text().toUtf8().size() <= 31);
            return;
        }
        p.Save();
        QCOMPARE(p.Tip()->text(), tip);
        // Refusing an empty port also puts 465 into the field.
        if (texts[0].isEmpty())
            QCOMPARE(p.Edit("lineEdit_serverPort")->text(), QString("465"));
        const int writes = tip == "Configuration success!" ? 1 : 0;
        QCOMPARE(fleet.Writes(0, kSet), writes);
        QCOMPARE(fleet.Writes(1, kSet), writes);
        // The title is compared after a new read, which shows that the full 31 or 30 bytes
        // survived the way to the camera and back.
        if (writes)
            QVERIFY(p.Reload() && p.Edit("lineEdit_title")->text() == texts.last());
    }

    // Recipients and a subject with an apostrophe, "<" and "&" reach the camera as typed.
    void textsReachTheCameraIntact()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Edit("lineEdit_serverAddr")->text(), QString("smtp.example.com"));
        QCOMPARE(p.Edit("lineEdit_recEmailAddr")->text(), QString("a@example.com;b@example.com"));
        p.Type("lineEdit_recEmailAddr", "a@x;b@y");
        p.Type("lineEdit_title", "it's <ok> & fine");
        p.Type("lineEdit_sendEmailAddr", "o'neil&co@example.com");
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration success!"));
        // These recipients need no XML escaping, so the logged body can be compared directly. The
        // title and the sender contain apostrophes, at which Written() would stop or return the
        // escaped form, so they are checked through a reload instead.
        QCOMPARE(Written(fleet.Camera(1).log().http(kSet).first(), "recipient_addr"), QString("a@x;b@y"));
        QVERIFY(p.Reload());
        QCOMPARE(p.Edit("lineEdit_recEmailAddr")->text(), QString("a@x;b@y"));
        QCOMPARE(p.Edit("lineEdit_title")->text(), QString("it's <ok> & fine"));
        QCOMPARE(p.Edit("lineEdit_sendEmailAddr")->text(), QString("o'neil&co@example.com"));
    }

    // SSL 2 shows unticked and goes back as 2 unless the user ticks the box.
    void sslValueGoesBackUntouched()
    {
        PageFleet fleet;
        // Both cameras answer with enable_ssl 2, a value that a box with two states cannot show.
        // The page has to remember the number beside the box.
        QVERIFY(StartCameras(fleet, [](int, SimCameraConfig &config) {
            config.fixtureBodies[kGet] = SmtpAnswer("hub=\"mail\" port=\"25\" enable_ssl=\"2\"");
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        QVERIFY(!p.Ssl()->isChecked());
        p.Save();
        // last() picks the newest write, because the second Save below adds another entry to the
        // same log. An untouched box gives 2 here; ticking it gives 1.
        QCOMPARE(Written(fleet.Camera(0).log().http(kSet).last(), "enable_ssl"), QString("2"));
        p.Ssl()->setChecked(true);
        p.Save();
        QCOMPARE(Written(fleet.Camera(0).log().http(kSet).last(), "enable_ssl"), QString("1"));
    }

    // The current camera gone after the load: the failure tip, and nothing reaches the other.
    void currentCameraOffline()
    {
        PageFleet fleet;
        QVERIFY(StartCameras(fleet));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // Stopped only after the load, which needs this camera. The other one keeps running and
        // stays ticked, so its zero writes show that the page gave up after the current camera
        // failed.
        fleet.Camera(0).stop();
        p.Save();
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        QCOMPARE(fleet.Writes(1, kSet), 0);
    }

    // The test command reaches both cameras; the current one is polled to its result.
    void testRunsToItsResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("tip");
        QTest::newRow("success") << 0 << "Smtp test success!";
        // A non-zero result other than NSD_CODE_EXECUTING ends the polling with the failure tip.
        QTest::newRow("failure") << 9 << "Smtp test failure!";
    }
    void testRunsToItsResult()
    {
        QFETCH(int, result);
        QFETCH(QString, tip);
        PageFleet fleet;
        QVERIFY(StartCameras(fleet, [&](int, SimCameraConfig &config) {
            // The first poll finds the test still running and the second gets the result, so the
            // page has to ask more than once.
            config.answerScripts[kStatus] = { StatusAnswer(NSD_CODE_EXECUTING), StatusAnswer(result) };
        }));
        Page p(fleet.Mac(0));
        QVERIFY(p.Load());
        // A short interval keeps the two polls well within the default timeout of QTRY_COMPARE.
        p.page.Poller().SetInterval(100);
        p.Test();
        // The interim tip has to be there as soon as the click returns, before the polls bring the
        // result.
        QCOMPARE(p.Tip()->text(), QString("Smtp Testing..."));
        QTRY_COMPARE(p.Tip()->text(), tip);
        for (int camera : { 0, 1 }) {
            const QList<SimLogEntry> commands = fleet.Camera(camera).log().http(kCommand);
            QCOMPARE(commands.size(), 1);
            QCOMPARE(commands.first().command, 737);
        }
        // Writes() counts the logged requests for a path, here the status polls: one answered as
        // executing and one with the result. A third would mean that polling went on after the
        // end.
        QCOMPARE(fleet.Writes(0, kStatus), 2);
        QCOMPARE(fleet.Writes(1, kStatus), 0);
        // The test has already finished here, so this shows that stopping also clears a result tip
        // left on the page.
        emit p.page.StopSmtpTest();
        QCOMPARE(p.Tip()->text(), QString());
    }
};

// The test class is declared in a .cpp, so its moc output has to be included below for the
// Q_OBJECT members to be defined.
QTEST_MAIN(SmtpPageTest)
#include "smtp_page_test.moc"
