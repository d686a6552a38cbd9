// The "Account" page against simulated cameras: the table, who may change it, the checks of the
// editor and the commands each ticked camera gets.
#include "tests/device_tools/page_support/pagefleet.h"
#include "tests/device_tools/support/messageboxrecorder.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/system/formparamaccount.h"

#include "core_base/strcipher.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {

// These keys select canned answers, faults and logged requests in the simulated camera. They have
// to match the path and query that the page sends, or the log lookups find nothing.
const char kGetUser[] = "/cgi/devicemanage.cgi?get=user";
const char kDelete[] = "/cgi/devicemanage.cgi?act=user_del";
const char kAdd[] = "/cgi/devicemanage.cgi?act=user_add";
const char kModify[] = "/cgi/devicemanage.cgi?act=user_edit";
// Compared with the tip character for character, so spacing and punctuation matter, including the
// missing space after "letters,".
const char kRuleText[] = "Password length is 9-16 characters and must include letters,numbers and special "
                         "characters (~! @ # $ % ^ & *)";

// The name is held as the raw bytes of the list answer, not as display text.
struct User
{
    int id;
    QByteArray name;
    int groupid;
};

// The camera's list answer.
QByteArray UserBody(const QList<User> &users)
{
    // Names are inserted without escaping, so a test has to pass them already escaped, as modify()
    // does with o&apos;neil.
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    for (const User &u : users)
        body += "<user id=\"" + QByteArray::number(u.id) + "\" name=\"" + u.name + "\" groupid=\""
            + QByteArray::number(u.groupid) + "\" used=\"1\" />\n";
    return body + "</root>\n";
}

QList<User> EightUsers()
{
    // Ids 0 to 7 are all taken, which is the full list that addToSeveral() needs.
    QList<User> users { { 0, "admin", 0 } };
    for (int id = 1; id < 8; ++id)
        users << User { id, "user" + QByteArray::number(id), 1 };
    return users;
}

QByteArray Attribute(const QByteArray &xml, const char *name)
{
    // The leading \s keeps a search for id from matching inside groupid. Only single-quoted values
    // match, as in the page's requests, and the value comes back with its XML escapes untouched.
    const QRegularExpression re(QStringLiteral("\\s%1='([^']*)'").arg(QLatin1String(name)));
    const auto m = re.match(QString::fromLatin1(xml));
    // The marker separates a missing attribute from an empty one; modify() uses it to show that no
    // id is sent.
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray("<none>");
}

// Turns the hex text of a password field back into clear text, so that tests compare the password
// itself and not the cipher's output.
QString Decipher(const QByteArray &hex)
{
    std::string text;
    MERZAN::DecryptFieldText(hex.toStdString(), &text);
    return QString::fromStdString(text);
}

// Starts cameras whose lists are given, the first one current; all ticked.
bool StartWith(PageFleet &fleet, const QList<QList<User>> &lists)
{
    // Camera i gets lists[i], so the position used with fleet and Sent() is also the index into
    // the lists.
    QList<int> indexes;
    for (int i = 0; i < lists.size(); ++i)
        indexes << i;
    if (!fleet.Start(indexes, [&](int position, SimCameraConfig &config) {
            config.fixtureBodies[kGetUser] = UserBody(lists[position]);
        }))
        return false;
    // Both settings are static to the application and not part of the fleet, so they are set again
    // for each new fleet.
    DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
    DeviceToolsApp::SetAllChecked(true);
    return true;
}

// Gives the body of the newest request logged under the key, or an empty array when there was
// none. After a second add it no longer shows the first.
QByteArray Sent(PageFleet &fleet, int position, const char *key)
{
    const auto entries = fleet.Camera(position).log().http(key);
    return entries.isEmpty() ? QByteArray() : entries.last().data;
}

// Reaches the page's widgets by object name, and the table cells through their index widgets,
// since the tests check and click those widgets and not model data.
struct AccountPage : PageUnderTest<FormParamAccount>
{
    using PageUnderTest::PageUnderTest;

    QTableView *Table() { return Widget<QTableView>("tableView"); }
    // Null where the page placed no widget, which table() relies on for an unknown group.
    QWidget *Cell(int row, int column) { return Table()->indexWidget(Table()->model()->index(row, column)); }
    // Null for an empty cell and also for a cell that holds some other widget, such as column 2 of
    // the row that cannot be deleted.
    QPushButton *RowButton(int row, int column) { return qobject_cast<QPushButton *>(Cell(row, column)); }
    QLineEdit *Edit(const char *name) { return Widget<QLineEdit>(name); }
    QComboBox *Authority() { return Widget<QComboBox>("comboBox_authority"); }
    QWidget *Editor() { return Widget<QWidget>("widget_account"); }
    void Click(const char *name) { Widget<QPushButton>(name)->click(); }
    void Fill(const QString &account, const QString &old, const QString &password, const QString &confirm)
    {
        // setText() also changes a read-only field, so without this test a modify would overwrite
        // the name that the page filled in.
        if (!Edit("lineEdit_account")->isReadOnly())
            Edit("lineEdit_account")->setText(account);
        Edit("lineEdit_oldPassword")->setText(old);
        Edit("lineEdit_password")->setText(password);
        Edit("lineEdit_confirm")->setText(confirm);
    }
    int Rows() { return Table()->model()->rowCount(); }
};

} // namespace

// Each test builds its own fleet and page, so changes to one test's user list do not reach the
// next.
class AccountPageTest : public QObject
{
    Q_OBJECT

private slots:
    // This is the common user that permissions() looks for in the lists: the name "admin" decides
    // there, not the id.
    void initTestCase() { DeviceToolsApp::SetAccount("admin", "secret"); }

    // Rows in id order, numbered from 0; the first entry cannot be deleted; unknown groups blank.
    void table()
    {
        PageFleet fleet;
        // The ids 0, 2 and 5 have gaps, so the row numbers 0, 1 and 2 expected below cannot be
        // confused with them.
        QVERIFY(StartWith(fleet,
                          { { { 0, "admin", 0 }, { 2, "bob", 1 }, { 5, "eve", 2 } },
                            { { 1, "admin", 0 }, { 3, "odd", 3 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        QCOMPARE(p.Rows(), 3);
        const QStringList names { "admin", "bob", "eve" };
        const QStringList groups { "Administrator", "Operator", "Media User" };
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(qobject_cast<QLineEdit *>(p.Cell(row, 0))->text(), names[row]);
            QCOMPARE(qobject_cast<QLineEdit *>(p.Cell(row, 1))->text(), groups[row]);
            for (int column = 0; column < 4; ++column)
                QCOMPARE(p.Cell(row, column)->property("id").toInt(), row);
            // Row 0 does have a widget in column 2, as the loop above reads its property, but it
            // is not a button.
            QCOMPARE(p.RowButton(row, 2) != nullptr, row != 0);
            QVERIFY(p.RowButton(row, 3));
        }
        QCOMPARE(p.RowButton(1, 2)->text(), QString(QChar(0xF056)));
        QCOMPARE(p.RowButton(1, 3)->text(), QString(QChar(0xF044)));

        // The current camera and the page's own MAC are separate settings, and both have to move
        // before the reload.
        fleet.MakeCurrent(1);
        p.page.SetMac(fleet.Mac(1));
        QVERIFY(p.Load());
        QCOMPARE(p.Rows(), 2);
        // The first row here has id 1 and does get a delete button, so id 0 is what protects an
        // entry, not its place at the top.
        QVERIFY(p.RowButton(0, 2) && p.RowButton(1, 2));
        // Group 3 has no name, so its cell has no widget at all.
        QVERIFY(!p.Cell(1, 1));
        QVERIFY(!p.Editor()->isVisible());
    }

    // Delete and modify need the common user listed as administrator; "Add" does not.
    void permissions()
    {
        // In the first list "admin" is present but in group 1; in the second it is missing. Both
        // must be refused, although "root" is an administrator in each.
        for (const QList<User> &list : { QList<User> { { 0, "root", 0 }, { 1, "admin", 1 } },
                                         QList<User> { { 0, "root", 0 }, { 1, "guest", 2 } } }) {
            PageFleet fleet;
            QVERIFY(StartWith(fleet, { list }));
            AccountPage p(fleet.Mac(0));
            QVERIFY(p.Load());
            // Has to exist before the clicks, because it collects the boxes that they raise.
            MessageBoxRecorder boxes;
            // One delete and two modify clicks, each of which must raise its own box.
            p.RowButton(1, 2)->click();
            p.RowButton(0, 3)->click();
            p.RowButton(1, 3)->click();
            QCOMPARE(boxes.count(), 3);
            for (const auto &box : boxes.boxes) {
                QCOMPARE(box.title, QString("Error"));
                QCOMPARE(box.text, QString("Insufficient Permissions!"));
            }
            QVERIFY(!p.Editor()->isVisible());
            QCOMPARE(p.Rows(), 2);
            p.Click("pushButton_add");
            QVERIFY(p.Editor()->isVisible());
            QCOMPARE(fleet.Writes(0, kDelete), 0);
        }
    }

    // The editor's checks in order, with the fields each failure empties; nothing is sent.
    void checks()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { { { 0, "admin", 0 }, { 1, "bob", 1 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        const QString cjk = QString::fromUtf8("\xe4\xb8\xad");
        struct Case
        {
            // Chooses the editor mode; the last three strings are what the fields must hold after
            // the failed submit.
            bool modify;
            QString account, old, password, confirm;
            QString tip;
            QString oldAfter, passwordAfter, confirmAfter;
        };
        // Inputs that break two rules fix the order of the checks: an add with the foreign
        // character and "x" as confirmation reports the character, not the mismatch. "BOB" passes
        // the repeat check against "bob", so case counts. "abcdefgh1" is long enough but lacks a
        // special character. For the old password, "abcd" fails at four characters, while the five
        // characters with the foreign one pass the length check and fail the next.
        const QList<Case> cases {
            { false, "", "", "abcdefg1!", "abcdefg1!", "Username is empty!", "", "abcdefg1!", "abcdefg1!" },
            { false, "bob", "", "abcdefg1!", "abcdefg1!", "Username is repeated, please re-enter!", "", "",
              "" },
            { false, "BOB", "", "abcdefg1!", "Abcdefg1!", "Password inconsistency!", "", "abcdefg1!", "" },
            { false, "carl", "", "abcde" + cjk + "g1!", "x", "Password special characters exist!", "",
              "abcde" + cjk + "g1!", "x" },
            { false, "carl", "", "abcdefgh1", "abcdefgh1", kRuleText, "", "", "" },
            { true, "", "abcd", "abcdefg1!", "abcdefg1!", "OldPassword length less than 5 chartacters!", "",
              "", "" },
            { true, "", "ab" + cjk + "cd", "abcdefg1!", "abcdefg1!", "OldPassword special characters exist!",
              "", "", "" },
            { true, "", "abcde", "abc" + cjk + "defg1!", "x", "Password special characters exist!", "abcde",
              "", "" },
            { true, "", "abcde", "abcdefgh1", "abcdefgh1", kRuleText, "abcde", "", "" },
            { true, "", "abcde", "abcdefg1!", "abcdefg1?", "Password inconsistency!", "abcde", "abcdefg1!",
              "" },
        };
        // The editor stays open after a failure, so each case clicks its opening button again to
        // set the mode and then overwrites the fields.
        for (const Case &c : cases) {
            if (c.modify)
                p.RowButton(1, 3)->click();
            else
                p.Click("pushButton_add");
            p.Fill(c.account, c.old, c.password, c.confirm);
            p.Click(c.modify ? "pushButton_mod" : "pushButton_submit");
            QCOMPARE(p.Tip()->text(), c.tip);
            QCOMPARE(p.Edit("lineEdit_oldPassword")->text(), c.oldAfter);
            QCOMPARE(p.Edit("lineEdit_password")->text(), c.passwordAfter);
            QCOMPARE(p.Edit("lineEdit_confirm")->text(), c.confirmAfter);
            QVERIFY(p.Editor()->isVisible());
        }
        QCOMPARE(fleet.Writes(0, kAdd) + fleet.Writes(0, kModify), 0);
    }

    // An add: the first free id, the request's exact text, the password through the cipher.
    void add()
    {
        PageFleet fleet;
        // Ids 0 and 1 are taken, so the add must use 2.
        QVERIFY(StartWith(fleet, { { { 0, "admin", 0 }, { 1, "ann", 1 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Click("pushButton_add");
        p.Fill("bob", "", "Abcdefg1!", "Abcdefg1!");
        // Item 1 of the list has to go out as groupid 1.
        p.Authority()->setCurrentIndex(1);
        p.Click("pushButton_submit");
        // The request is already logged when click() returns, so no wait is needed here. Closing
        // the editor and reloading the table come later and are polled for.
        const QByteArray sent = Sent(fleet, 0, kAdd);
        // The hex is copied from the request into the expected text, so the comparison below fixes
        // the layout, and deciphering it afterwards proves the password.
        const QByteArray hex = Attribute(sent, "password");
        QCOMPARE(sent,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<user id='2' username='bob' password='"
                     + hex + "' groupid='1' used='1'/>\n</root>\n");
        QCOMPARE(Decipher(hex), QString("Abcdefg1!"));
        QTRY_VERIFY(!p.Editor()->isVisible());
        // The reload lists the camera's new user, who can log in.
        QTRY_COMPARE(p.Rows(), 3);
        // The digest covers name and clear-text password, so the login is refused if the camera
        // ended up with a different password.
        QVERIFY(fleet.Camera(0).users().acceptsLogin(MERZAN::Md5Hex("bob:Abcdefg1!").toLatin1()));

        // A 31-character name goes whole, a 32nd cannot be typed; 16 password characters give 32 digits.
        p.Click("pushButton_add");
        const QString name(31, QLatin1Char('n'));
        QTest::keyClicks(p.Edit("lineEdit_account"), name + "x");
        QCOMPARE(p.Edit("lineEdit_account")->text(), name);
        QTest::keyClicks(p.Edit("lineEdit_account"), "");
        // Sixteen characters is the longest password the rule allows. Its 32 hex digits are 16
        // bytes, so the cipher adds no further padding block.
        p.Fill(name, "", "Abcdefghijk123#$", "Abcdefghijk123#$");
        p.Click("pushButton_submit");
        QTRY_COMPARE(fleet.Writes(0, kAdd), 2);
        QCOMPARE(Attribute(Sent(fleet, 0, kAdd), "username"), name.toLatin1());
        QCOMPARE(Attribute(Sent(fleet, 0, kAdd), "password").size(), 32);
    }

    // A full list refuses the add; each ticked camera gets its own free id or nothing.
    void addToSeveral()
    {
        PageFleet fleet;
        // The four cameras differ on purpose: the first has id 2 free, the second id 3, the third
        // is full, and the fourth already lists "bob" although its id 1 is free.
        QVERIFY(StartWith(fleet,
                          { { { 0, "admin", 0 }, { 1, "ann", 1 } },
                            { { 0, "admin", 0 }, { 1, "ann", 1 }, { 2, "cid", 1 } },
                            EightUsers(),
                            { { 0, "admin", 0 }, { 2, "bob", 1 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Click("pushButton_add");
        p.Fill("bob", "", "Abcdefg1!", "Abcdefg1!");
        // Taken before the submit so that the first status found afterwards belongs to this add.
        fleet.probe.Take();
        p.Click("pushButton_submit");
        QCOMPARE(Attribute(Sent(fleet, 0, kAdd), "id"), QByteArray("2"));
        QCOMPARE(Attribute(Sent(fleet, 1, kAdd), "id"), QByteArray("3"));
        QCOMPARE(fleet.Writes(2, kAdd), 0);
        QCOMPARE(fleet.Writes(3, kAdd), 0);
        QTRY_VERIFY(!fleet.probe.Matching("ShowConfigureStatus").isEmpty());
        const QString status = fleet.probe.Matching("ShowConfigureStatus").first();
        // The number of cameras that failed comes first, then their MACs. The full camera and the
        // one with the repeated name count as failures although neither was sent a request.
        QCOMPARE(status, QString("ShowConfigureStatus 2 %1 %2").arg(fleet.Mac(2), fleet.Mac(3)));

        // With the full camera on show, the refusal appears as a tip in the editor.
        fleet.MakeCurrent(2);
        p.page.SetMac(fleet.Mac(2));
        QVERIFY(p.Load());
        p.Click("pushButton_add");
        p.Fill("zed", "", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_submit");
        QCOMPARE(p.Tip()->text(), QString("User list is full!"));
        QCOMPARE(fleet.Writes(2, kAdd), 0);
    }

    // A modify names the listed bytes (escaped), carries both passwords and the group, never an id.
    void modify()
    {
        PageFleet fleet;
        // The rows cover the special cases: row 0 is the protected id 0, row 2 has an escaped name
        // and row 3 a group without a name.
        QVERIFY(StartWith(
            fleet, { { { 0, "admin", 0 }, { 2, "jose", 1 }, { 3, "o&apos;neil", 2 }, { 5, "odd", 7 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());

        p.RowButton(0, 3)->click();
        // The group of id 0 is locked. The next click checks that the lock is lifted again for
        // another row, since both use the same combo box.
        QVERIFY(!p.Authority()->isEnabled());
        p.RowButton(2, 3)->click();
        QVERIFY(p.Authority()->isEnabled());
        QCOMPARE(p.Authority()->currentText(), QString("Media User"));
        QVERIFY(p.Edit("lineEdit_account")->isReadOnly());

        p.RowButton(1, 3)->click();
        p.Fill("", "Old12345", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_mod");
        QByteArray sent = Sent(fleet, 0, kModify);
        QCOMPARE(Attribute(sent, "username"), QByteArray("jose"));
        QCOMPARE(Decipher(Attribute(sent, "oldpwd")), QString("Old12345"));
        QCOMPARE(Decipher(Attribute(sent, "newpwd")), QString("Abcdefg1!"));
        QCOMPARE(Attribute(sent, "groupid"), QByteArray("1"));
        QCOMPARE(Attribute(sent, "used"), QByteArray("1"));
        QCOMPARE(Attribute(sent, "id"), QByteArray("<none>"));
        QTRY_VERIFY(!p.Editor()->isVisible());

        p.RowButton(2, 3)->click();
        p.Fill("", "Old12345", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_mod");
        // The name must return exactly as the camera listed it. Escaping it again would send
        // &amp;apos; and name a user that the camera does not have.
        QVERIFY(Sent(fleet, 0, kModify).contains("username='o&apos;neil'"));
        QTRY_VERIFY(!p.Editor()->isVisible());

        // A group outside the list is one extra item, selected and sent back.
        p.RowButton(3, 3)->click();
        // The unknown group is shown by its number. Falling back to a listed group would change
        // the user's rights along with the password.
        QCOMPARE(p.Authority()->currentText(), QString("7"));
        p.Fill("", "Old12345", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_mod");
        QCOMPARE(Attribute(Sent(fleet, 0, kModify), "groupid"), QByteArray("7"));
    }

    // A camera that took the change answers 532376: a success, as 0 is; any other code fails.
    void modifyAnswers()
    {
        PageFleet fleet;
        // Answer i goes to camera i, so only the third camera may appear in the status below.
        const char *answers[] = { "code:532376", "code:0", "code:532227" };
        QList<QList<User>> lists;
        for (int i = 0; i < 3; ++i)
            lists << QList<User> { { 0, "admin", 0 }, { 1, "ann", 1 } };
        // StartWith() sets list bodies only. The faults have to be in the configuration as well,
        // so its steps are repeated here.
        QVERIFY(fleet.Start({ 0, 1, 2 }, [&](int position, SimCameraConfig &config) {
            config.fixtureBodies[kGetUser] = UserBody(lists[position]);
            config.faults[kModify] = *SimFault::parse(answers[position]);
        }));
        DeviceToolsApp::SetCurrentMac(fleet.Mac(0));
        DeviceToolsApp::SetAllChecked(true);
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        fleet.probe.Take();
        p.RowButton(1, 3)->click();
        p.Fill("", "Old12345", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_mod");
        for (int position : { 0, 1, 2 })
            QCOMPARE(fleet.Writes(position, kModify), 1);
        QTRY_VERIFY(!fleet.probe.Matching("ShowConfigureStatus").isEmpty());
        QCOMPARE(fleet.probe.Matching("ShowConfigureStatus").first(),
                 QString("ShowConfigureStatus 1 %1").arg(fleet.Mac(2)));
        // The device itself reports 0 for the camera that answered 532376, so the code is already
        // turned into a success below the page.
        QCOMPARE(fleet.Device(0)->GetLastResult(), 0);

        // Only the password change reads the code so: a delete answered with it fails.
        QTRY_VERIFY(p.page.IsLoaded());
        fleet.Camera(0).setFault(kDelete, *SimFault::parse("code:532376"));
        fleet.probe.Take();
        p.RowButton(1, 2)->click();
        QCOMPARE(fleet.Writes(0, kDelete), 1);
        QTRY_VERIFY(!fleet.probe.Matching("ShowConfigureStatus").isEmpty());
        QCOMPARE(fleet.probe.Matching("ShowConfigureStatus").first(),
                 QString("ShowConfigureStatus 1 %1").arg(fleet.Mac(0)));
    }

    // Delete: the ticked check keeps the row; sent to each ticked camera by name, then a reload.
    void remove()
    {
        PageFleet fleet;
        // "bob" has id 2 on one camera and id 4 on the other, so the delete can reach both only by
        // name.
        QVERIFY(StartWith(fleet,
                          { { { 0, "admin", 0 }, { 1, "ann", 1 }, { 2, "bob", 1 } },
                            { { 0, "admin", 0 }, { 4, "bob", 1 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        MessageBoxRecorder boxes;
        // With no camera ticked the click must end at the message box, with the row and its number
        // unchanged.
        DeviceToolsApp::SetAllChecked(false);
        p.RowButton(2, 2)->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("Setup Parameters"));
        QCOMPARE(boxes.last().text, QString("Please check the device!"));
        QCOMPARE(p.Rows(), 3);
        QCOMPARE(p.Cell(2, 2)->property("id").toInt(), 2);

        DeviceToolsApp::SetAllChecked(true);
        // Writes() counts the requests logged under a key, here the list reads, so a higher number
        // later proves the reload.
        const int reads = fleet.Writes(0, kGetUser);
        p.RowButton(2, 2)->click();
        for (int position : { 0, 1 })
            QCOMPARE(Attribute(Sent(fleet, position, kDelete), "username"), QByteArray("bob"));
        QTRY_VERIFY(fleet.Writes(0, kGetUser) > reads);
        // Still the one box from the unticked attempt: the successful delete raises none.
        QCOMPARE(boxes.count(), 1);
        QTRY_COMPARE(p.Rows(), 2); // the camera no longer lists bob
    }

    // Nothing is written before the list was read; "Cancel" reloads and closes the editor.
    void noWriteWithoutRead()
    {
        PageFleet fleet;
        QVERIFY(StartWith(fleet, { { { 0, "admin", 0 }, { 1, "bob", 1 } } }));
        AccountPage p(fleet.Mac(0));
        QVERIFY(p.Load());
        p.Click("pushButton_add");
        QVERIFY(p.Editor()->isVisible());
        const int reads = fleet.Writes(0, kGetUser);
        p.Click("pushButton_cancel");
        QTRY_VERIFY(!p.Editor()->isVisible());
        QVERIFY(fleet.Writes(0, kGetUser) > reads);

        MessageBoxRecorder boxes;
        // Makes the next read of the list fail, although the table still shows the rows of the
        // earlier one.
        fleet.Camera(0).setFault(kGetUser, *SimFault::parse("close"));
        // Calls the page directly, because this load is meant to fail while the helper's Load() is
        // expected to succeed.
        p.page.Load();
        QVERIFY(!p.page.IsLoaded());
        // The old row buttons can still be clicked, so the refusal has to come from the page's
        // loaded state and not from an empty table.
        p.RowButton(1, 2)->click();
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        p.Click("pushButton_add");
        // These values pass the editor's own checks, which leaves the unread list as the only
        // reason for the tip.
        p.Fill("carl", "", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_submit");
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        p.RowButton(1, 3)->click();
        p.Fill("", "Old12345", "Abcdefg1!", "Abcdefg1!");
        p.Click("pushButton_mod");
        QCOMPARE(p.Tip()->text(), QString("Failed to get parameters!"));
        QCOMPARE(fleet.Writes(0, kAdd) + fleet.Writes(0, kModify) + fleet.Writes(0, kDelete), 0);
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(AccountPageTest)
#include "account_page_test.moc"
