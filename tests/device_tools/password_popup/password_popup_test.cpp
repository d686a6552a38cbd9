// The batch password popup: the password rule, the order of its checks, and the password change it
// sends to each camera of its list.
#include "tests/device_tools/page_support/pagefleet.h"

#include "device_tools/appstopping.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/framelesswindow.h"
#include "device_tools/pages/pagechecks.h"
#include "device_tools/pages/system/formparampassword.h"
#include "device_tools/writelog.h"

#include "core_base/strcipher.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/sdkcontext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Serves both as the key under which a simulated camera logs the request and as the key under
// which a fault for it is set, so one spelling decides what the tests provoke and what they count.
const char kUserEdit[] = "/cgi/devicemanage.cgi?act=user_edit";
// Compared verbatim with the tip after a refusal and with the permanent hint label. It does not
// list ( ) and the dot, which passwordRule() expects to count as special characters as well.
const char kRuleText[] = "Password length is 9-16 characters and must include letters,numbers and special "
                         "characters (~! @ # $ % ^ & *)";

QString Attribute(const QByteArray &xml, const char *name)
{
    // The leading \s makes the whole name match: "used" finds used='1' but not the tail of a
    // longer name that ends in "used".
    const QRegularExpression re(QStringLiteral("\\s%1='([^']*)'").arg(QLatin1String(name)));
    const auto m = re.match(QString::fromLatin1(xml));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

// The passwords travel enciphered inside the XML, so the tests turn them back into plain text
// before comparing.
QString Decipher(const QString &hex)
{
    std::string text;
    MERZAN::DecryptFieldText(hex.toStdString(), &text);
    return QString::fromStdString(text);
}

// A popup in a host window, for one list of cameras.
// The program's log, fresh while it lives; the log folder made for it goes with it.
class FreshLog
{
public:
    // m_made has to be settled before mkpath() runs, because afterwards the folder exists in
    // either case. An old log is removed too, so counts of log lines cover one test only.
    FreshLog()
        : m_folder(DeviceToolsApp::GetUserFolder() + "/log")
        , m_made(!QDir(m_folder).exists())
    {
        QDir().mkpath(m_folder);
        QFile::remove(LogFilePath());
    }
    // Removes the whole folder only if the constructor found none; a folder that was there before
    // loses just the log file.
    ~FreshLog()
    {
        QFile::remove(LogFilePath());
        if (m_made)
            QDir(m_folder).removeRecursively();
    }
    // A log that cannot be opened reads as empty text. Tests therefore check that the text is not
    // empty first, since a check that something is absent would pass on an empty log.
    QString Text() const
    {
        QFile log(LogFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }

private:
    // Must stay declared before m_made: members are initialised in declaration order, and m_made
    // is computed from this path.
    const QString m_folder;
    const bool m_made;
};

// The host is a plain member, so after the popup closes it the window is only hidden, and tests
// can still read the tip. The QPointer turns null once the popup is deleted, whether by a test or
// along with the host.
struct Popup
{
    explicit Popup(const QStringList &macs = {})
    {
        popup = new FormParamPassword(&host);
        popup->SetDeviceList(macs);
        host.show();
    }
    template<class W> W *Widget(const char *name) { return PageWidget<W>(popup, name); }
    QLineEdit *Password() { return Widget<QLineEdit>("lineEdit_password"); }
    QLineEdit *Verify() { return Widget<QLineEdit>("lineEdit_verifyPassword"); }
    QLabel *Tip() { return Widget<QLabel>("label_tipMessage"); }
    // Sets the text directly, with no key events; fieldsAndView() covers real typing.
    void Type(const QString &first, const QString &second)
    {
        Password()->setText(first);
        Verify()->setText(second);
    }

    QWidget host;
    QPointer<FormParamPassword> popup;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name without that ending.
class PasswordPopupTest : public QObject
{
    Q_OBJECT

private slots:
    // The lengths 8, 9, 16 and 17 pin both ends of the range. The other refused rows are 9 or 10
    // characters long, so their length cannot be the reason for the refusal.
    void passwordRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("nine with letter digit special") << "abcdefg1!" << true;
        QTest::newRow("sixteen") << "Abcdefghijk123#$" << true;
        QTest::newRow("eight") << "abcdef1!" << false;
        QTest::newRow("seventeen") << "Abcdefghijk123#$x" << false;
        QTest::newRow("no digit") << "abcdefgh!" << false;
        QTest::newRow("no special") << "abcdefgh1" << false;
        QTest::newRow("no letter") << "12345678!" << false;
        // Letter, digit and special character are all present in this row and the next, so only
        // the blank, or the comma, can cause the refusal.
        QTest::newRow("blank") << "abcdef1! x" << false;
        QTest::newRow("comma") << "abcdef1!,x" << false;
        // The underscore is the only candidate for a special character here, so the refusal shows
        // that it does not count as one.
        QTest::newRow("underscore") << "abcdef1_x" << false;
        QTest::newRow("open parenthesis counts") << "abcdefg1(" << true;
        QTest::newRow("close parenthesis counts") << "abcdefg1)" << true;
        QTest::newRow("dot counts") << "abcdefg1." << true;
        // The accepted nine characters of the first row plus one outside ASCII: ten in all, so the
        // added character alone makes the difference.
        QTest::newRow("CJK") << QString::fromUtf8("abcdefg1!\xe4\xb8\xad") << false;
    }
    void passwordRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QCOMPARE(PageChecks::IsPasswordAllowed(text), allowed);
    }

    // The checks in order, and which of them empty the fields; nothing is sent for a refusal.
    void checks_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("rule") << "abcdefgh1"
                              << "abcdefgh1" << kRuleText << true;
        // Breaks two checks at once: both texts have four characters, and they differ. The tip
        // tells which check came first.
        QTest::newRow("rule before confirmation") << "ab1!"
                                                  << "xy2@" << kRuleText << true;
        QTest::newRow("confirmation") << "abcdefg1!"
                                      << "abcdefg1@"
                                      << "Password inconsistency!" << false;
        // Passes the rule and the confirmation, and equals the password that checks() puts into
        // the account, so only the last check is left to refuse it.
        QTest::newRow("old password") << "Secret12#"
                                      << "Secret12#"
                                      << "Same as old password!" << false;
    }
    void checks()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, tip);
        QFETCH(bool, emptied);
        DeviceToolsApp::SetAccount("admin", "Secret12#");
        Popup p;
        p.Type(first, second);
        // Calls the check directly instead of clicking confirm, so no camera is needed.
        QVERIFY(!p.popup->VerifyData());
        QCOMPARE(p.Tip()->text(), tip);
        QVERIFY(p.Tip()->styleSheet().contains("rgb(255,0,0)"));
        // A broken rule empties both fields; after the other two refusals the typed text stays for
        // correcting.
        QCOMPARE(p.Password()->text(), emptied ? QString() : first);
        QCOMPARE(p.Verify()->text(), emptied ? QString() : second);
        QVERIFY(p.host.isVisible());
    }

    void fieldsAndView()
    {
        Popup p;
        QCOMPARE(p.Password()->maxLength(), 16);
        QCOMPARE(p.Verify()->maxLength(), 16);
        // Types 17 characters into a field limited to 16, so the final x is dropped.
        QTest::keyClicks(p.Password(), "Abcdefghijk123#$x");
        QCOMPARE(p.Password()->text(), QString("Abcdefghijk123#$"));
        QVERIFY(p.Widget<QWidget>("widget_passwordTip")->isVisible());
        QCOMPARE(p.Widget<QLabel>("label_passwordTip")->text(), QString(kRuleText));
        // The password is readable only while the button is held: the press switches the field to
        // Normal, the release back to Password.
        for (const auto &[button, edit] :
             { std::pair("pushButton_vewPassword", "lineEdit_password"),
               std::pair("pushButton_vewVerifyPassword", "lineEdit_verifyPassword") }) {
            auto *view = p.Widget<QPushButton>(button);
            QCOMPARE(p.Widget<QLineEdit>(edit)->echoMode(), QLineEdit::Password);
            QTest::mousePress(view, Qt::LeftButton);
            QCOMPARE(p.Widget<QLineEdit>(edit)->echoMode(), QLineEdit::Normal);
            QTest::mouseRelease(view, Qt::LeftButton);
            QCOMPARE(p.Widget<QLineEdit>(edit)->echoMode(), QLineEdit::Password);
        }
        p.Widget<QPushButton>("pushButton_cancel")->click();
        QVERIFY(!p.host.isVisible());
    }

    // Logged in (532376), logged in with an insecure password (532376), offline: the first two get
    // the change and the popup closes after the last.
    void batch()
    {
        PageFleet fleet;
        const QString changed = QString::number(NSD_CODE_PERMISSION_CHANGED);
        QVERIFY(fleet.Start({ 0 }));
        const int weak = fleet.Add(1, [&](SimCameraConfig &config) { config.weakPassword = true; });
        // The loops further down address this camera as position 1, so the index is checked here.
        QVERIFY(weak == 1);
        // The insecure state has to be known before the batch starts, otherwise the test would
        // just cover a second ordinary camera.
        QVERIFY(WaitFor([&] { return fleet.Device(weak) && fleet.Device(weak)->IsWeakPassword(); }));
        // Its password differs from the account's, so the login fails and the camera stays
        // offline.
        const int offline = fleet.Add(2, [](SimCameraConfig &config) { config.password = "other"; });
        QVERIFY(offline >= 0);
        Popup p({ fleet.Mac(0), fleet.Mac(1), fleet.Mac(offline) });
        p.Type("NewPass1(", "NewPass1(");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        // The batch goes on after click() returns; the hidden host marks its end.
        QTRY_VERIFY(!p.host.isVisible());
        // The offline camera failed.
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        for (int position : { 0, 1 }) {
            const auto edits = fleet.Camera(position).log().http(kUserEdit);
            QCOMPARE(edits.size(), 1);
            const QByteArray xml = edits.first().data;
            QCOMPARE(Attribute(xml, "username"), QString("admin"));
            QCOMPARE(Decipher(Attribute(xml, "oldpwd")), QString("secret"));
            QCOMPARE(Decipher(Attribute(xml, "newpwd")), QString("NewPass1("));
            QCOMPARE(Attribute(xml, "groupid"), QString("0"));
            QCOMPARE(Attribute(xml, "used"), QString("1"));
            // The result may reach the probe after the window has closed, hence the retry instead
            // of a single look.
            QTRY_VERIFY(
                !fleet.probe.Matching(QString("FactoryResult %1 5 %2").arg(fleet.Mac(position), changed))
                     .isEmpty());
        }
        QCOMPARE(fleet.Writes(offline, kUserEdit), 0);
        // The batch changes the cameras only; the password the program holds for its own logins
        // stays as it was.
        QCOMPARE(DeviceToolsApp::GetPassword(), QString("secret"));
        // The cameras took it: the new password logs in, the old one no longer.
        for (int position : { 0, 1 }) {
            // The simulated camera checks a login by the MD5 hex of "user:password", so the digest
            // is built here in the same form.
            QVERIFY(
                fleet.Camera(position).users().acceptsLogin(MERZAN::Md5Hex("admin:NewPass1(").toLatin1()));
            QVERIFY(!fleet.Camera(position).users().acceptsLogin(MERZAN::Md5Hex("admin:secret").toLatin1()));
        }
    }

    // Any answer but 532376 is a failure, and the tip says so although another camera took it.
    void answerZeroFails()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            // Camera 0 gives the one code that counts as success and camera 1 gives 0, so a single
            // run holds both outcomes.
            config.faults[kUserEdit] = *SimFault::parse(position == 0 ? "code:532376" : "code:0");
        }));
        Popup p({ fleet.Mac(0), fleet.Mac(1) });
        p.Type("NewPass1.", "NewPass1.");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        QTRY_VERIFY(!p.host.isVisible());
        QCOMPARE(p.Tip()->text(), QString("Configuration failure!"));
        // The request did arrive, so the failure in the tip comes from the answer and not from a
        // change that was never sent.
        QCOMPARE(fleet.Writes(1, kUserEdit), 1);
    }

    // The popup closed while its write waits for the camera's answer: it goes without waiting, and
    // the answer arriving afterwards reaches nothing (the host stays open, no tip anywhere).
    void closedDuringTheWrite()
    {
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0 }, [](int, SimCameraConfig &config) {
            config.faultQueues[kUserEdit] = { *SimFault::parse("delay:3000") };
        }));
        Popup p({ fleet.Mac(0) });
        p.Type("NewPass1(", "NewPass1(");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        // Deleting the popup before the request has reached the camera would test a batch that has
        // not begun, so the test waits for the log entry first.
        QVERIFY(fleet.Camera(0).log().waitForCount([](const SimLogEntry &e) { return e.key == kUserEdit; }, 1,
                                                   5000));
        QElapsedTimer clock;
        clock.start();
        // Deletes the object outright, since an ordinary close is refused while the batch runs.
        delete p.popup;
        // The limit is half the camera's delay of 3000 ms, so a destructor that waited for the
        // answer would exceed it.
        QVERIFY2(clock.elapsed() < 1500, "the popup waited for the camera");
        // The override cursor belongs to the whole application and would outlast the popup if it
        // were not restored.
        QVERIFY(!QGuiApplication::overrideCursor());
        // Waits until the late answer has really come in; before that, the checks below would
        // prove nothing.
        QVERIFY(WaitFor([&] {
            return !fleet.probe.Matching(QString("FactoryResult %1 5 ").arg(fleet.Mac(0))).isEmpty();
        }));
        // Gives events still queued behind the answer time to be delivered.
        QTest::qWait(200);
        QVERIFY(p.host.isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A stop signal while the second of three cameras holds its answer: the shut-down waits for
    // that answer before it stops the devices, each camera's outcome is in the log (never the
    // password), the third is sent nothing. An answer that never comes is logged as unknown.
    void stopDuringTheBatch_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<int>("timeoutMs"); // the request time-out; 0: the program's own
        QTest::addColumn<QString>("outcome");
        QTest::newRow("late answer") << "delay:1500" << 0 << "done";
        // The camera never answers, so the short time-out of 2000 ms decides when the shut-down
        // can go on.
        QTest::newRow("no answer") << "silence" << 2000 << "unknown: no answer, the camera may have taken it";
    }
    void stopDuringTheBatch()
    {
        QFETCH(QString, hold);
        QFETCH(int, timeoutMs);
        QFETCH(QString, outcome);
        PageFleet fleet;
        const FreshLog log;
        // A failed check returns from the function at once. The guard still clears the signal and
        // the time-out, which are shared by the whole process and would disturb the tests that
        // follow.
        const auto cleanup = qScopeGuard([&] {
            AppStopping::ClearSignal();
            NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(0);
        });
        QVERIFY(fleet.Start({ 0, 1, 2 }, [&](int position, SimCameraConfig &config) {
            if (position == 1)
                config.faultQueues[kUserEdit] = { *SimFault::parse(hold) };
        }));
        // Set only after Start(), so the shortened time-out does not apply while the fleet is
        // starting.
        NETSDK::CSdkContext::Instance().SetRequestTimeoutForTest(timeoutMs);
        Popup p({ fleet.Mac(0), fleet.Mac(1), fleet.Mac(2) });
        p.Type("NewPass1(", "NewPass1(");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        // From here the batch is held at camera 1: camera 0 is finished and camera 2 has not had
        // its turn.
        QVERIFY(fleet.Camera(1).log().waitForCount([](const SimLogEntry &e) { return e.key == kUserEdit; }, 1,
                                                   5000));
        // Taken before the signal, so that each logged change can be shown to have been sent
        // before the stop.
        const qint64 stopMs = SimRequestLog::nowMs();
        AppStopping::MarkSignal(SIGTERM);
        DeviceToolsApp::Shutdown(); // as the window's close runs it

        // Read without any retry: all three outcomes have to be in the log by the time Shutdown()
        // returns.
        const QString text = log.Text();
        QVERIFY(!text.isEmpty());
        const QString line("Batch Set Passwd ip:%1 mac:%2 %3");
        QVERIFY2(text.contains(line.arg(fleet.Camera(0).ip(), fleet.Mac(0), "done")), qPrintable(text));
        QVERIFY2(text.contains(line.arg(fleet.Camera(1).ip(), fleet.Mac(1), outcome)), qPrintable(text));
        QVERIFY2(text.contains(line.arg(fleet.Camera(2).ip(), fleet.Mac(2), "not sent")), qPrintable(text));
        QCOMPARE(text.count("Batch Set Passwd"), 3);
        // Searches for the password without its last character, so it would be found even if the
        // parenthesis were written differently.
        QVERIFY(!text.contains("NewPass1"));
        QCOMPARE(fleet.Writes(2, kUserEdit), 0);
        for (int position : { 0, 1 }) {
            const auto edits = fleet.Camera(position).log().http(kUserEdit);
            QCOMPARE(edits.size(), 1);
            QVERIFY(edits.first().timeMs <= stopMs);
        }
    }

    // While its batch runs the popup stays, busy: its window's ✖, a close from the window system
    // and Cancel do nothing, and a second popup starts no batch beside it. It closes after the last
    // camera, each of which got one change.
    void staysDuringTheBatch_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("close button") << "close button";
        QTest::newRow("window close") << "window close";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("second popup") << "second popup";
    }
    void staysDuringTheBatch()
    {
        QFETCH(QString, attempt);
        PageFleet fleet;
        QVERIFY(fleet.Start({ 0, 1 }, [](int position, SimCameraConfig &config) {
            if (position == 0)
                config.faultQueues[kUserEdit] = { *SimFault::parse("delay:3000") };
        }));
        // Uses the real popup window instead of the Popup helper, because its title bar and its
        // handling of a close are under test. The QPointer shows when the window is deleted.
        QPointer<FramelessWindow> window = FramelessWindow::makePopup("User password settings", nullptr);
        auto *popup = new FormParamPassword(window);
        window->showPopupContent(popup, QSize(500, 280));
        popup->SetDeviceList({ fleet.Mac(0), fleet.Mac(1) });
        PageWidget<QLineEdit>(popup, "lineEdit_password")->setText("NewPass1(");
        PageWidget<QLineEdit>(popup, "lineEdit_verifyPassword")->setText("NewPass1(");
        PageWidget<QPushButton>(popup, "pushButton_confirm")->click();
        QVERIFY(fleet.Camera(0).log().waitForCount([](const SimLogEntry &e) { return e.key == kUserEdit; }, 1,
                                                   5000));
        std::unique_ptr<Popup> second;
        if (attempt == "close button") {
            // The button must be disabled, and the click after it must have no effect; Qt ignores
            // click() on a disabled button.
            QVERIFY(!window->titleBar()->closeButton()->isEnabled());
            window->titleBar()->closeButton()->click();
        } else if (attempt == "window close") {
            // close() returns false when the window refuses the close event.
            QVERIFY(!window->close());
        } else if (attempt == "cancel") {
            // Calls the slot by name, so the refusal is tested in the slot itself, whatever state
            // the button is in. A wrong name would make invokeMethod() return false.
            QVERIFY(QMetaObject::invokeMethod(popup, "on_pushButton_cancel_clicked"));
        } else {
            // Aims at camera 1, which the first batch has not reached yet, with a password that
            // meets the rule. Only the running batch can be the reason for the refusal, and a
            // change sent anyway would show in the write count below.
            second = std::make_unique<Popup>(QStringList { fleet.Mac(1) });
            second->Type("Other12#x", "Other12#x");
            second->Widget<QPushButton>("pushButton_confirm")->click();
            QCOMPARE(second->Tip()->text(), QString("Configuration failure!"));
        }
        // A close that was merely postponed would take effect during this pause.
        QTest::qWait(100);
        QVERIFY(window && window->isVisible());
        // Camera 0 alone holds its answer for 3000 ms, so the wait is longer than the 5 seconds
        // QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!window, 10000);
        for (int position : { 0, 1 })
            QCOMPARE(fleet.Writes(position, kUserEdit), 1);
        // Camera 1 has the first popup's password, not the one typed into the second.
        QVERIFY(fleet.Camera(1).users().acceptsLogin(MERZAN::Md5Hex("admin:NewPass1(").toLatin1()));
    }

    // A camera whose connection cannot be made was sent nothing, and its line says so, apart from
    // an answer that never came.
    void connectionNeverMade()
    {
        PageFleet fleet;
        const FreshLog log;
        QVERIFY(fleet.Start({ 0, 1 }));
        // Noted before the camera is stopped, for the log line expected below.
        const QString gone = fleet.Camera(1).ip();
        // Stopped only after the fleet has started, so the batch still has this camera in its list
        // and fails on connecting to it.
        fleet.Camera(1).stop();
        Popup p({ fleet.Mac(0), fleet.Mac(1) });
        p.Type("NewPass1(", "NewPass1(");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        QTRY_VERIFY(!p.host.isVisible());
        const QString text = log.Text();
        QVERIFY(!text.isEmpty());
        const QString line("Batch Set Passwd ip:%1 mac:%2 %3");
        QVERIFY2(text.contains(line.arg(fleet.Camera(0).ip(), fleet.Mac(0), "done")), qPrintable(text));
        QVERIFY2(text.contains(line.arg(gone, fleet.Mac(1), "failed: not sent (no connection)")),
                 qPrintable(text));
    }

    // A common user name of 32 bytes arrives whole, with nothing of the password after it.
    void longUserName()
    {
        const QString name(32, QLatin1Char('u'));
        PageFleet fleet;
        DeviceToolsApp::SetAccount(name, "secret");
        // The camera needs the same user name as the account, otherwise the login fails and no
        // change is sent.
        QVERIFY(fleet.Start({ 0 }, [&](int, SimCameraConfig &config) { config.user = name; }));
        Popup p({ fleet.Mac(0) });
        p.Type("NewPass1~", "NewPass1~");
        p.Widget<QPushButton>("pushButton_confirm")->click();
        QTRY_VERIFY(!p.host.isVisible());
        const auto edits = fleet.Camera(0).log().http(kUserEdit);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(Attribute(edits.first().data, "username"), name);
        // The account is shared by the whole program, so the usual name and password are put back.
        DeviceToolsApp::SetAccount("admin", "secret");
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(PasswordPopupTest)
#include "password_popup_test.moc"
