/*
 * Drives the four-field IP address widget with simulated key presses and checks its text, its
 * focus moves and its joined address, then checks the state a locker button keeps. Each test works
 * on a fresh widget that init() has shown, activated and focused on the first field. The typing
 * and setIP tests run once per data row, and the fields are reached by object name, so those names
 * are part of what is tested.
 */
#include "device_tools/widgets/ipaddress.h"
#include "device_tools/widgets/lockerbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class AddressEditTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<IPAddress> edit;

    // Takes n from 1 to 4, the numbering of the object names; a name that is not found gives null.
    QLineEdit *field(int n) const { return edit->findChild<QLineEdit *>(QStringLiteral("txtIP%1").arg(n)); }

private slots:
    // Runs before each test and each data row. The window has to be active first, because
    // QApplication::focusWidget() reports a field only inside the active window.
    void init()
    {
        edit.reset(new IPAddress);
        edit->show();
        QApplication::setActiveWindow(edit.get());
        QVERIFY(QTest::qWaitForWindowActive(edit.get()));
        field(1)->setFocus();
    }

    void cleanup() { edit.reset(); }

    void builtWithItsNames()
    {
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(field(n));
            QCOMPARE(field(n)->alignment(), Qt::AlignCenter);
        }
        QVERIFY(edit->findChild<QFrame *>(QStringLiteral("frameIP")));
        QCOMPARE(edit->findChildren<QLabel *>().size(), 3);
        QCOMPARE(edit->sizeHint(), QSize(250, 20));
        QCOMPARE(edit->minimumSizeHint(), QSize(30, 10));
        // A new widget gives an empty address, whereas a cleared one gives "...".
        QVERIFY(edit->getIP().isEmpty());
    }

    void typingMovesFocus_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("ip");
        QTest::newRow("192 advances at once") << "192" << 2 << "192...";
        QTest::newRow("99 stays") << "99" << 1 << "99...";
        QTest::newRow("255 advances") << "255" << 2 << "255...";
        QTest::newRow("dot advances") << "10." << 2 << "10...";
        // 192 and 168 fill their fields and move on by themselves, the dot after 1 moves on early,
        // and the last 1 lands in field 4.
        QTest::newRow("full address") << "1921681.1" << 4 << "192.168.1.1";
        QTest::newRow("dots between short octets") << "10.0.0.7" << 4 << "10.0.0.7";
        QTest::newRow("256 is refused after 25") << "256" << 1 << "25...";
        QTest::newRow("leading zero three digits refused") << "012" << 1 << "01...";
        QTest::newRow("letters refused") << "1a2" << 1 << "12...";
    }

    void typingMovesFocus()
    {
        QFETCH(QString, keys);
        QFETCH(int, focused);
        QFETCH(QString, ip);
        // The focus widget is looked up again for every key, so a key typed after a move goes to
        // the new field.
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCOMPARE(QApplication::focusWidget(), field(focused));
        QCOMPARE(edit->getIP(), ip);
    }

    void backspaceReturnsToThePreviousField()
    {
        edit->setIP(QStringLiteral("10.1.2.3"));
        field(2)->setFocus();
        // One key press both deletes the single digit of field 2 and moves the focus back to field
        // 1.
        QTest::keyClick(field(2), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), field(1));
        QCOMPARE(field(2)->text(), QString());
        QCOMPARE(edit->getIP(), QStringLiteral("10..2.3"));
        // A longer field keeps the focus.
        field(1)->setText(QStringLiteral("10"));
        QTest::keyClick(field(1), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), field(1));
    }

    void setIP_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("valid") << "10.0.0.1"
                               << "10.0.0.1";
        QTest::newRow("octet above 255") << "256.1.1.1"
                                         << "1.2.3.4";
        QTest::newRow("three parts") << "1.2.3"
                                     << "1.2.3.4";
        QTest::newRow("trailing text") << "1.2.3.4x"
                                       << "1.2.3.4";
        QTest::newRow("empty") << ""
                               << "1.2.3.4";
    }

    void setIP()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        edit->setIP(QStringLiteral("1.2.3.4"));
        edit->setIP(address);
        QCOMPARE(edit->getIP(), expected);
        const QStringList parts = expected.split('.');
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(field(n)->text(), parts.at(n - 1));
        QCOMPARE(edit->property("ip").toString(), expected);
    }

    void clearEmptiesAndFocusesTheFirst()
    {
        edit->setIP(QStringLiteral("10.0.0.1"));
        // Focus starts away from field 1, so the later check proves that clear() moved it.
        field(3)->setFocus();
        edit->clear();
        for (int n = 1; n <= 4; ++n)
            QVERIFY(field(n)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), field(1));
        QCOMPARE(edit->getIP(), QStringLiteral("..."));
    }

    void lockerButtonKeepsItsState()
    {
        LockerButton button;
        QCOMPARE(button.isExpanded(), 0);
        button.setExpanded(1);
        QCOMPARE(button.isExpanded(), 1);
        button.setExpanded(0);
        QCOMPARE(button.isExpanded(), 0);
        button.setLabelText(QStringLiteral("Exposure"));
        QCOMPARE(button.textLabel()->text(), QStringLiteral("Exposure"));
        QPixmap pixmap(10, 10);
        pixmap.fill(Qt::red);
        button.setIconPixmap(pixmap);
        QVERIFY(!button.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(button.iconLabel()->maximumWidth(), 20);
    }
};

QTEST_MAIN(AddressEditTest)
#include "address_edit_test.moc"
