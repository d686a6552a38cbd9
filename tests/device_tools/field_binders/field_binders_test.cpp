// The field binders: each moves one field of a packed record to its widget and back, and a field
// the user did not change goes back exactly as it was loaded.
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/ipv4binder.h"
#include "device_tools/pages/numberbinder.h"
#include "device_tools/pages/sliderbinder.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/pages/uintvalidator.h"
#include "device_tools/pages/utf8lengthvalidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QtTest>

#include <cstring>
#include <functional>

#pragma pack(push, 1)
struct PackedRecord
{
    uint8_t flag;
    uint32_t choice; // misaligned on purpose
    uint8_t small;
    uint16_t wide;
    uint32_t level;
    uint32_t ip;
    char name[8];
    char password[4];
};
#pragma pack(pop)

// Types text one character at a time, as the keyboard would, through the edit's validator
// (QTest::keyClicks takes ASCII only).
static void TypeInto(QLineEdit *edit, const QString &text)
{
    // insert() validates the text it would produce and keeps the old text when the result is
    // refused, so one refused character does not stop the later ones from being tried. setText()
    // does not hold text back this way, which is why tests of typing limits come through here.
    // Each step is one UTF-16 unit, so the texts must stay with characters that need no surrogate
    // pair.
    for (const QChar c : text)
        edit->insert(QString(c));
}

// Drives real widgets against one record in memory. The usual course is to put a value in the
// record, show it through a binder, act on the widget as the user would, overwrite the record
// field with something else, store, and compare. The overwrite matters: without it an untouched
// field would look right even if Store wrote nothing. Qt Test runs the private slots, and a slot
// whose name ends in _data supplies the rows for the slot it is named after.
class FieldBindersTest : public QObject
{
    Q_OBJECT

private:
    // Binders are built on fields of this member, often before the test gives the field its value,
    // so the value to show must be read at Show and not at construction.
    PackedRecord rec {};
    // Shared by the binders of a test. It is active while a Scope on it lives, which is how a
    // signal handler tells a fill from a change by the user.
    ShowingGuard showing;

    // Filling a widget raises the same signals as a user's edit, so the fill runs inside a Scope.
    // The Scope ends on return, and whatever the test does to the widget afterwards counts as the
    // user's change.
    template<class Binder> void Show(Binder &binder)
    {
        ShowingGuard::Scope scope(showing);
        binder.Show();
    }

private slots:
    // Qt Test calls this before each test and each data row, so no row sees bytes left by the one
    // before.
    void init() { rec = PackedRecord {}; }

    void checkBox_data()
    {
        QTest::addColumn<uint>("loaded");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<uint>("stored");
        QTest::newRow("0 untouched") << 0u << false << false << 0u;
        QTest::newRow("0 toggled") << 0u << true << false << 1u;
        QTest::newRow("1 untouched") << 1u << false << true << 1u;
        QTest::newRow("1 toggled") << 1u << true << true << 0u;
        // Only 1 shows as checked. A flag of 2 shows unchecked and goes back as 2 when untouched;
        // a click then checks the box and stores 1, so the odd value survives only until the user
        // acts.
        QTest::newRow("2 untouched") << 2u << false << false << 2u;
        QTest::newRow("2 toggled") << 2u << true << false << 1u;
    }
    void checkBox()
    {
        QFETCH(uint, loaded);
        QFETCH(bool, toggle);
        QCheckBox box;
        CheckBinder binder(showing, &box, PAGE_FIELD(rec.flag));
        rec.flag = uint8_t(loaded);
        Show(binder);
        QTEST(box.isChecked(), "shown");
        if (toggle)
            box.click();
        // 77 appears in no row, so a Store that skipped the write would be caught.
        rec.flag = 77; // the store decides alone
        binder.Store();
        QTEST(uint(rec.flag), "stored");
    }

    void comboBox_data()
    {
        QTest::addColumn<QVector<quint32>>("list");
        QTest::addColumn<uint>("loaded");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<int>("pick"); // item the user picks, -1 none
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        QTest::addColumn<uint>("stored");
        const QVector<quint32> g711 { 3, 6, 4 }; // 6 has no name and is left out
        QTest::newRow("listed") << g711 << 4u << true << -1 << QStringList { "G711A", "G711U" } << "G711U"
                                << 4u;
        QTest::newRow("listed, other picked")
            << g711 << 4u << true << 0 << QStringList { "G711A", "G711U" } << "G711A" << 3u;
        // 5 is not in the list, so its item is added after the listed ones and made current. It
        // takes the name from the table, here PCM; a value with no name, such as 9 below, is shown
        // as its number.
        QTest::newRow("missing") << g711 << 5u << true << -1 << QStringList { "G711A", "G711U", "PCM" }
                                 << "PCM" << 5u;
        QTest::newRow("missing, other picked")
            << g711 << 5u << true << 0 << QStringList { "G711A", "G711U", "PCM" } << "G711A" << 3u;
        QTest::newRow("missing, no name")
            << g711 << 9u << true << -1 << QStringList { "G711A", "G711U", "9" } << "9" << 9u;
        QTest::newRow("empty list") << QVector<quint32>() << 4u << true << -1 << QStringList { "G711U" }
                                    << "G711U" << 4u;
        // With no extra item the box cannot show 5 and stands on its first item, G711A. What the
        // box shows is then not what is stored: untouched, the field still gets 5 and not 3.
        QTest::newRow("extra off") << g711 << 5u << false << -1 << QStringList { "G711A", "G711U" } << "G711A"
                                   << 5u;
        // The pick is item 1 because the box already stands on item 0. Setting the same index
        // again raises no currentIndexChanged, and the count of user changes would stay 0.
        QTest::newRow("extra off, other picked")
            << g711 << 5u << false << 1 << QStringList { "G711A", "G711U" } << "G711U" << 4u;
        QTest::newRow("extra off, empty list")
            << QVector<quint32>() << 5u << false << -1 << QStringList() << "" << 5u;
    }
    void comboBox()
    {
        QFETCH(QVector<quint32>, list);
        QFETCH(uint, loaded);
        QFETCH(int, pick);
        QComboBox box;
        int userChanges = 0;
        // Counts index changes made outside a fill. It is connected before the list is set, so it
        // also sees the signals raised by adding the first items.
        connect(&box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [&] {
            if (!showing.active())
                ++userChanges;
        });
        ChoiceBinder binder(showing, &box, PAGE_FIELD(rec.choice),
                            ChoiceBinder::FromNames({ { "G711A", 3 }, { "G711U", 4 }, { "PCM", 5 } }));
        QFETCH(bool, extra);
        binder.SetExtraItem(extra);
        rec.choice = loaded;
        {
            // One Scope covers both calls, since SetList changes the items and may move the
            // current index just as Show does. The list goes in first so that Show can look for
            // the loaded value in it.
            ShowingGuard::Scope scope(showing);
            binder.SetList(list);
            binder.Show();
        }
        QCOMPARE(userChanges, 0); // filling is never the user's change
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        QTEST(items, "items");
        if (pick >= 0) {
            // No Scope is alive here, so the change counts as the user's.
            box.setCurrentIndex(pick);
            QCOMPARE(userChanges, 1);
        }
        QTEST(box.currentText(), "current");
        rec.choice = 0;
        binder.Store();
        QTEST(uint(rec.choice), "stored");
    }

    // A later fill takes the extra item of an earlier one away.
    void comboBoxRefill()
    {
        QComboBox box;
        ChoiceBinder binder(showing, &box, PAGE_FIELD(rec.choice), ChoiceBinder::Decimal());
        {
            ShowingGuard::Scope scope(showing);
            binder.SetList({ 9600, 19200 });
        }
        rec.choice = 14400;
        Show(binder);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.currentText(), QString("14400"));
        // 19200 is in the list, so the 14400 item must go and the count falls from 3 to 2. SetList
        // is not called again: the binder keeps its list between shows.
        rec.choice = 19200;
        Show(binder);
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.currentText(), QString("19200"));
    }

    void utf8Cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("cut");
        QTest::newRow("fits") << "abc" << 7 << QByteArray("abc");
        QTest::newRow("ascii cut") << "abcdefghij" << 7 << QByteArray("abcdefg");
        // "é" is two bytes, "中" three: never half a character.
        QTest::newRow("inside a two-byte character")
            << QString::fromUtf8("abcdefé") << 7 << QByteArray("abcdef");
        // "ab" and "中" take 2 + 3 = 5 bytes, one over the limit of 4, so the cut falls back to 2
        // bytes. With a limit of 5 in the next row the character fits exactly.
        QTest::newRow("inside a three-byte character")
            << QString::fromUtf8("ab中文") << 4 << QByteArray("ab");
        QTest::newRow("on a boundary") << QString::fromUtf8("ab中文") << 5 << QByteArray("ab\xe4\xb8\xad");
        QTest::newRow("nothing") << "abc" << 0 << QByteArray();
    }
    void utf8Cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QTEST(TextBinder::Utf8Cut(text, size_t(limit)), "cut");
    }

    // A byte limit counts UTF-8 bytes, not characters: one more letter than fits is refused whole.
    void utf8Length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ascii at the limit") << "abcdef" << true;
        QTest::newRow("ascii over") << "abcdefg" << false;
        QTest::newRow("two-byte letters at the limit") << QString::fromUtf8("ééé") << true;
        // Six characters but 5 + 2 = 7 bytes, so a limit that counted characters would let it
        // through.
        QTest::newRow("a two-byte letter over") << QString::fromUtf8("abcdeé") << false;
        QTest::newRow("three-byte letters over") << QString::fromUtf8("中文中") << false;
        QTest::newRow("empty") << QString() << true;
    }
    void utf8Length()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Utf8LengthValidator validator(6);
        int pos = 0;
        // The validator is asked about the whole text first; then the same text is typed into an
        // edit. Both ways must agree, and a refused text must leave at most 6 bytes in the edit.
        QCOMPARE(validator.validate(text, pos) == QValidator::Acceptable, accepted);
        QLineEdit edit;
        edit.setValidator(&validator);
        TypeInto(&edit, text);
        QCOMPARE(edit.text() == text, accepted);
        QVERIFY(edit.text().toUtf8().size() <= 6);
    }

    // Untouched bytes go back as loaded, past the zero too; a typed text is cut to width - 1 (a
    // password to the whole width) with zeros after it.
    void text()
    {
        QLineEdit edit;
        TextBinder binder(showing, &edit, PAGE_TEXT(rec.name));
        // The literal has seven characters and its closing zero, which makes exactly 8 bytes. The
        // edit shows only what stands before the first zero, so "junk" can come back only from the
        // bytes the binder kept at Show.
        std::memcpy(rec.name, "ab\0junk", 8);
        Show(binder);
        QCOMPARE(edit.text(), QString("ab"));
        std::memset(rec.name, 'x', sizeof rec.name);
        binder.Store();
        QCOMPARE(QByteArray(rec.name, 8), QByteArray("ab\0junk", 8));

        // 6 + 3 = 9 bytes against room for 7. setText() does not refuse it, so Store makes the
        // cut: "中" is dropped whole and two zeros fill the field.
        edit.setText(QString::fromUtf8("abcdef中"));
        binder.Store();
        QCOMPARE(QByteArray(rec.name, 8), QByteArray("abcdef\0\0", 8));

        QLineEdit secret;
        TextBinder password(showing, &secret, PAGE_TEXT(rec.password), TextBinder::Kind::Password);
        QCOMPARE(secret.echoMode(), QLineEdit::Password);
        std::memcpy(rec.password, "abcd", 4); // no terminator: the whole width
        Show(password);
        QCOMPARE(secret.text(), QString("abcd"));
        secret.setText("wxyz1");
        password.Store();
        QCOMPARE(QByteArray(rec.password, 4), QByteArray("wxyz"));
        // Shorter than the text stored before it: without the zero fill, "xyz" would remain after
        // the q.
        secret.setText("q");
        password.Store();
        QCOMPARE(QByteArray(rec.password, 4), QByteArray("q\0\0\0", 4));
    }

    // A text field takes no more UTF-8 bytes than its record field: typing stops there, and a
    // field's own validator still applies.
    void textByteLimit()
    {
        QLineEdit edit;
        TextBinder binder(showing, &edit, PAGE_TEXT(rec.name)); // 7 bytes and a zero
        Show(binder);
        // 5 + 2 = 7 bytes fill the room exactly, so the next letter, even a one-byte one, is
        // refused.
        TypeInto(&edit, QString::fromUtf8("abcdeé"));
        QCOMPARE(edit.text(), QString::fromUtf8("abcdeé"));
        TypeInto(&edit, "x");
        QCOMPARE(edit.text(), QString::fromUtf8("abcdeé"));

        QLineEdit secret;
        TextBinder password(showing, &secret, PAGE_TEXT(rec.password), TextBinder::Kind::Password);
        secret.setMaxLength(4); // characters, as a form may set it: bytes still decide
        // Four characters pass the maximum length but make 5 bytes, so "é" is refused and the
        // fourth byte stays zero.
        TypeInto(&secret, QString::fromUtf8("abcé"));
        QCOMPARE(secret.text(), QString::fromUtf8("abc"));
        password.Store();
        QCOMPARE(QByteArray(rec.password, 4), QByteArray("abc\0", 4));

        QLineEdit digits;
        // An edit holds one validator at a time, so this one is set before the binder is built.
        // Both rules then apply: "a" is refused by the pattern, and "8" because seven bytes are
        // already there. The edit owns the validator as its parent.
        digits.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &digits));
        TextBinder own(showing, &digits, PAGE_TEXT(rec.name));
        TypeInto(&digits, "12a345678");
        QCOMPARE(digits.text(), QString("1234567"));
    }

    // A loaded number outside the typed range shows whole, however narrow the range.
    void numberShownWhole()
    {
        QLineEdit minutes;
        NumberBinder interval(showing, &minutes, PAGE_FIELD(rec.level), 1, 60);
        // The upper bound 60 has two digits. A maximum length of 2 would cut the loaded 1440 to
        // "14", so Show has to make room for it.
        QCOMPARE(minutes.maxLength(), 2);
        rec.level = 1440;
        Show(interval);
        QCOMPARE(minutes.text(), QString("1440"));
        rec.level = 0;
        interval.Store();
        QCOMPARE(uint(rec.level), 1440u);
    }

    void ipv4_data()
    {
        QTest::addColumn<QString>("typed"); // empty: untouched
        QTest::addColumn<uint>("stored");
        // The first number of the address is the high byte: C0 A8 01 14 reads 192.168.1.20.
        QTest::newRow("untouched") << "" << 0xC0A80114u;
        QTest::newRow("typed") << "10.0.0.1" << 0x0A000001u;
        // "010" gives 10 (0A); read as octal it would give 8.
        QTest::newRow("leading zeros are decimal") << "192.168.001.010" << 0xC0A8010Au;
        QTest::newRow("08 is 8") << "8.8.8.08" << 0x08080808u;
        QTest::newRow("not an address keeps the loaded value") << "256.1.1.1" << 0xC0A80114u;
    }
    void ipv4()
    {
        QFETCH(QString, typed);
        QLineEdit edit;
        Ipv4Binder binder(showing, &edit, PAGE_FIELD(rec.ip));
        rec.ip = 0xC0A80114u;
        Show(binder);
        QCOMPARE(edit.text(), QString("192.168.1.20"));
        if (!typed.isEmpty())
            edit.setText(typed);
        rec.ip = 0;
        binder.Store();
        QTEST(uint(rec.ip), "stored");
    }

    // Levels counted from 0 read from "1"; an extra level k reads k + 1.
    void comboBoxDecimalTexts()
    {
        QComboBox box;
        ChoiceBinder binder(showing, &box, PAGE_FIELD(rec.level), ChoiceBinder::Decimal(1));
        rec.level = 4;
        {
            ShowingGuard::Scope scope(showing);
            binder.SetList({ 0, 1, 2 });
            binder.Show();
        }
        QCOMPARE(box.count(), 4);
        QCOMPARE(box.itemText(0), QString("1"));
        QCOMPARE(box.currentText(), QString("5"));
        // The item's data holds the field value 4, while its text reads 5. Only the text is
        // shifted.
        QCOMPARE(box.currentData().toUInt(), 4u);
    }

    void unsignedTextValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("256") << "256" << int(QValidator::Invalid);
        QTest::newRow("-1") << "-1" << int(QValidator::Invalid);
        // Leading zeros are refused although the value 7 is in range; a single "0" is accepted.
        QTest::newRow("007") << "007" << int(QValidator::Invalid);
        QTest::newRow("1000") << "1000" << int(QValidator::Invalid);
        QTest::newRow("7a") << "7a" << int(QValidator::Invalid);
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("0") << "0" << int(QValidator::Acceptable);
        QTest::newRow("7") << "7" << int(QValidator::Acceptable);
        QTest::newRow("255") << "255" << int(QValidator::Acceptable);
    }
    void unsignedTextValidator()
    {
        QFETCH(QString, text);
        UIntValidator validator(0, 255);
        int pos = 0;
        QTEST(int(validator.validate(text, pos)), "state");
        UIntValidator from10(10, 255);
        // validate() takes its text by non-const reference, so a named string is needed. "9" can
        // still grow into 90 to 99; calling it Invalid would keep the user from typing those
        // numbers.
        QString nine("9");
        QCOMPARE(from10.validate(nine, pos), QValidator::Intermediate); // below the range, may grow
    }

    // Width from the range and the field; typing stops at what the range allows; untouched text
    // keeps the loaded value, even one outside the range.
    void unsignedText()
    {
        QLineEdit edit;
        NumberBinder binder(showing, &edit, PAGE_FIELD(rec.small), 0, 255);
        QCOMPARE(edit.maxLength(), 3);
        QLineEdit wideEdit;
        // The upper bound has six digits, but a 16-bit field ends at 65535, so the width is five.
        NumberBinder wide(showing, &wideEdit, PAGE_FIELD(rec.wide), 0, 100000); // the field holds 65535
        QCOMPARE(wideEdit.maxLength(), 5);

        rec.wide = 300;
        NumberBinder narrow(showing, &wideEdit, PAGE_FIELD(rec.wide), 0, 255);
        Show(narrow);
        QCOMPARE(wideEdit.text(), QString("300"));
        // HasValue speaks of the text in the edit: 300 is outside 0 to 255, so there is no usable
        // value, yet Store still puts the untouched 300 back.
        QVERIFY(!narrow.HasValue());
        rec.wide = 0;
        narrow.Store();
        QCOMPARE(int(rec.wide), 300);

        rec.small = 200;
        Show(binder);
        edit.clear();
        // "256" has an allowed length of three, so it is the range and not the width that refuses
        // the 6.
        QTest::keyClicks(&edit, "256");
        QCOMPARE(edit.text(), QString("25"));
        QTest::keyClicks(&edit, "x");
        QCOMPARE(edit.text(), QString("25"));
        binder.Store();
        QCOMPARE(int(rec.small), 25);
        edit.clear();
        QVERIFY(!binder.HasValue());
        {
            // Restore fills the edit, so it runs in a Scope like Show. It brings back the 200 read
            // at the last Show, not the 25 that Store has since written to the record.
            ShowingGuard::Scope scope(showing);
            binder.Restore();
        }
        QCOMPARE(edit.text(), QString("200"));
    }

    void slider()
    {
        QSlider slider;
        slider.setRange(0, 100);
        QLabel label;
        SliderBinder binder(showing, &slider, &label, PAGE_FIELD(rec.level));
        rec.level = 150; // clamped by the slider
        Show(binder);
        QCOMPARE(slider.value(), 100);
        // The label takes the record's value and not the slider's position, so the user sees 150
        // while the handle stands at 100. Storing without a move must write 150 as well.
        QCOMPARE(label.text(), QString("150"));
        binder.Store();
        QCOMPARE(rec.level, 150u);

        slider.setValue(40);
        QCOMPARE(label.text(), QString("40"));
        binder.Store();
        QCOMPARE(rec.level, 40u);

        // A fresh show forgets the move.
        rec.level = 150;
        // If the earlier move to 40 were still remembered, Store would take the slider's clamped
        // 100 instead of 150.
        Show(binder);
        binder.Store();
        QCOMPARE(rec.level, 150u);
    }

    // An inactive binder neither fills its widget nor writes its field.
    void inactive()
    {
        QCheckBox box;
        CheckBinder binder(showing, &box, PAGE_FIELD(rec.flag));
        binder.SetActive(false);
        rec.flag = 1;
        Show(binder);
        QVERIFY(!box.isChecked());
        // The click checks the box, so an active binder would have something to write. The field
        // is then set to 2, which neither the loaded value nor the checked box would give, and
        // must stay so.
        box.click();
        rec.flag = 2;
        binder.Store();
        QCOMPARE(int(rec.flag), 2);
    }
};

// Supplies main() with the application object that widgets need before they are created. The moc
// file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(FieldBindersTest)
#include "field_binders_test.moc"
