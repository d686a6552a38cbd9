/*
 * Calls the UiHelper functions one by one and compares them with worked results: text and
 * checksums, random values, paths, image geometry, and the set-up of widgets and the application.
 * A slot ending in _data fills a table first, and Qt Test then runs the slot of the same name once
 * per row, where QFETCH reads the columns by name and type. Slots run in the order they are
 * declared, which matters for state shared by the process. The PUBLIC variable and the folder made
 * beside the program are put back, while the style and font set by applicationSetUp stay in force
 * for the slots after it.
 */
#include "device_tools/appsettings.h"
#include "device_tools/uihelper.h"

#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

class UiHelperTest : public QObject
{
    Q_OBJECT

private slots:
    // The name is date, underscore and time with leading zeros: 8 + 1 + 6 = 15 characters. Without
    // an argument just the length is checked, since the value depends on the clock.
    void timeFileName()
    {
        const QDateTime time(QDate(2025, 8, 19), QTime(14, 3, 7));
        QCOMPARE(UiHelper::timeFileName(time), QStringLiteral("20250819_140307"));
        QCOMPARE(UiHelper::timeFileName().size(), 15);
    }

    // The text is first reduced to the part before its first dot, and the length limit applies to
    // that part. "abcdefghij" has 10 characters: with a limit of 6 it keeps two at each end around
    // "..", with a limit of 10 it is left whole. The extension is lost even when nothing is cut.
    void cutString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        QTest::newRow("long name cut") << "abcdefghij.txt" << 6 << "ab..ij";
        QTest::newRow("fits") << "abcdefghij.txt" << 10 << "abcdefghij";
        QTest::newRow("no extension") << "abcdefghij" << 6 << "ab..ij";
        QTest::newRow("only the part before the first dot") << "ab.cdefghijkl.txt" << 6 << "ab";
    }

    void cutString()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        QCOMPARE(UiHelper::cutString(text, maxLength, 2, 2, QStringLiteral("..")), expected);
    }

    void byteSums()
    {
        // The sum is kept to 8 bits: 300 bytes of 1 give 300 - 256 = 44.
        QCOMPARE(int(UiHelper::byteSum(QByteArray(300, 1))), 44);
        QCOMPARE(int(UiHelper::byteSum(QByteArray())), 0);
        // 0x0F ^ 0xF0 = 0xFF, and 0xFF ^ 0x01 = 0xFE. The cast to int lets QCOMPARE print a number
        // and also shows that the result is not negative.
        QCOMPARE(int(UiHelper::xorSum(QByteArray("\x0F\xF0\x01", 3))), 0xFE);
        QCOMPARE(int(UiHelper::xorSum(QByteArray())), 0);
    }

    void xorText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        // 0x101 is cut to its low byte 1, and 0x41 ^ 1 = 0x40, which is "@".
        QTest::newRow("low byte of key") << "A" << 0x101 << "@";
        QTest::newRow("key capped at 127") << "A" << 200 << QString(QChar(0x41 ^ 127));
        // 0xC1 ^ 1 = 0xC0, which as a signed 8-bit value is negative, so widening it to 16 bits
        // fills the high byte: 0xFFC0.
        QTest::newRow("result above 127 widens") << QString(QChar(0xC1)) << 1 << QString(QChar(0xFFC0));
        // A character with no 8-bit form counts as 0, and 0 ^ 5 leaves the key itself.
        QTest::newRow("wide character becomes the key") << QString(QChar(0x4E2D)) << 5 << QString(QChar(5));
        // Key 0 changes no character, so the row shows the removal of the wrapper alone.
        QTest::newRow("@String wrapper removed") << "@String(AB)" << 0 << "AB";
    }

    void xorText()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QCOMPARE(UiHelper::xorText(text, key), expected);
    }

    // A square bracket includes the bound and a round one leaves it out; low and high are the
    // smallest and largest whole numbers that may then appear.
    void randomIntBounds_data()
    {
        QTest::addColumn<bool>("includeMin");
        QTest::addColumn<bool>("includeMax");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("[0,15)") << true << false << 0 << 14;
        QTest::newRow("[0,15]") << true << true << 0 << 15;
        QTest::newRow("(0,15]") << false << true << 1 << 15;
    }

    void randomIntBounds()
    {
        QFETCH(bool, includeMin);
        QFETCH(bool, includeMax);
        QFETCH(int, low);
        QFETCH(int, high);
        QSet<int> seen;
        // With at most 16 possible values, 4000 draws make it practically certain that each one
        // turns up. The size of the set can therefore prove that both ends are reached, not just
        // respected.
        for (int i = 0; i < 4000; ++i) {
            const double value = UiHelper::randomInt(0, 15, includeMin, includeMax);
            QCOMPARE(value, double(int(value)));
            QVERIFY(value >= low && value <= high);
            seen.insert(int(value));
        }
        QCOMPARE(seen.size(), high - low + 1);
    }

    void randomFloatSteps()
    {
        for (int i = 0; i < 200; ++i) {
            // The second argument is the width of the range, not its upper end: 2.0 with width 1.0
            // gives values from 2.0 up to, but not including, 3.0.
            const float value = UiHelper::randomFloat(2.0f, 1.0f);
            QVERIFY(value >= 2.0f && value < 3.0f);
        }
    }

    void appendMsgKeepsAtMostMaxCount()
    {
        QTextEdit edit;
        // The caller owns the counter and passes the same one each time; appendMsg changes it in
        // step with the text.
        int count = 0;
        // Line breaks inside a message are removed, so one message stays one block and blockCount
        // can be compared with count.
        const QString first = UiHelper::appendMsg(&edit, 0, QStringLiteral("a\r\nb"), 3, count);
        QVERIFY(first.startsWith(QStringLiteral("时间[")));
        QVERIFY(first.endsWith(QStringLiteral("] 发送: ab")));
        UiHelper::appendMsg(&edit, 1, QStringLiteral("two"), 3, count);
        // A type without a label still adds the message, with nothing between the bracket and the
        // colon.
        UiHelper::appendMsg(&edit, 9, QStringLiteral("three"), 3, count);
        QCOMPARE(count, 3);
        QCOMPARE(edit.document()->blockCount(), 3);
        QVERIFY(edit.toPlainText().contains(QStringLiteral("] : three")));
        // The limit of 3 was reached, so this call empties the text first and then adds its
        // message: one block remains, not the latest three.
        UiHelper::appendMsg(&edit, 4, QStringLiteral("four"), 3, count);
        QCOMPARE(count, 1);
        QCOMPARE(edit.document()->blockCount(), 1);
        // With the last argument true nothing is added and the counter stays at 1.
        QVERIFY(UiHelper::appendMsg(&edit, 0, QStringLiteral("x"), 3, count, false, true).isEmpty());
        QCOMPARE(count, 1);
        // With the sixth argument true the text is emptied and the counter reset. An empty
        // document still has one block, so the plain text is checked here instead of blockCount.
        QVERIFY(UiHelper::appendMsg(&edit, 0, QStringLiteral("x"), 3, count, true).isEmpty());
        QCOMPARE(count, 0);
        QVERIFY(edit.toPlainText().isEmpty());
    }

    void makePath()
    {
        QTemporaryDir temp;
        // Neither x nor y exists yet, so the missing parent has to be created too.
        const QString absolute = temp.filePath(QStringLiteral("x/y"));
        UiHelper::makePath(absolute);
        QVERIFY(QDir(absolute).exists());

        // A relative path is resolved against the program's folder, not the working directory. The
        // folder is removed at the end, as a leftover would let the next run pass without creating
        // anything.
        const QString relative = QStringLiteral("made_by_ui_helper_test/snap");
        UiHelper::makePath(relative);
        const QString underApp = UiHelper::appPath() + QStringLiteral("/") + relative;
        QVERIFY(QDir(underApp).exists());
        QDir(UiHelper::appPath() + QStringLiteral("/made_by_ui_helper_test")).removeRecursively();
    }

    // The settings' documents folder, also without PUBLIC (then never empty).
    void publicDocumentsPath()
    {
        // Whether PUBLIC was set is remembered apart from its value, because qgetenv alone does
        // not clearly tell an unset variable from an empty one.
        const bool hadPublic = qEnvironmentVariableIsSet("PUBLIC");
        const QByteArray saved = qgetenv("PUBLIC");
        qputenv("PUBLIC", "/srv/public");
        QCOMPARE(UiHelper::publicDocumentsPath(), QStringLiteral("/srv/public/Documents"));
        qunsetenv("PUBLIC");
        QVERIFY(!UiHelper::publicDocumentsPath().isEmpty());
        QCOMPARE(UiHelper::publicDocumentsPath(), AppSettings::DocumentsPath());
        if (hadPublic)
            qputenv("PUBLIC", saved);
    }

    void checkIniFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        // A value may itself contain "=" or end in it: "B=x=y=" passes, while "B=" with nothing
        // after it fails.
        QTest::newRow("all values") << QByteArray("[BaseConfig]\r\nA=1\r\nB=x=y=\r\n") << true;
        QTest::newRow("key without value") << QByteArray("[BaseConfig]\nA=1\nB=\nC=3\n") << false;
        QTest::newRow("empty file") << QByteArray() << false;
        // The length 13 is given because the constructor would otherwise stop at the NUL and the
        // tail would not reach the file.
        QTest::newRow("text after NUL ignored") << QByteArray("A=1\nB=2\0tail\n", 13) << true;
    }

    void checkIniFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QTemporaryDir temp;
        const QString name = temp.filePath(QStringLiteral("config.ini"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes; checkIniFile opens the file by name and could
        // otherwise find it empty.
        file.close();
        QCOMPARE(UiHelper::checkIniFile(name), ok);
        QVERIFY(!UiHelper::checkIniFile(temp.filePath(QStringLiteral("missing.ini"))));
    }

    void centerRect_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("expected");
        // Widget (0, 0, 204, 104) with a border of 2: inner 200 x 100, centre (101, 51).
        QTest::newRow("small image kept") << QSize(50, 20) << 0 << QRect(76, 41, 50, 20);
        // 400 x 100 is halved to 200 x 50 to fit the width, then centred: x = 101 - 100 = 1 and y
        // = 51 - 25 = 26.
        QTest::newRow("large image fitted") << QSize(400, 100) << 0 << QRect(1, 26, 200, 50);
        QTest::newRow("mode 1 scales up") << QSize(50, 50) << 1 << QRect(51, 1, 100, 100);
        QTest::newRow("other mode fills") << QSize(50, 50) << 2 << QRect(1, 1, 200, 100);
    }

    void centerRect()
    {
        QFETCH(QSize, image);
        QFETCH(int, mode);
        QFETCH(QRect, expected);
        QCOMPARE(UiHelper::centerRect(image, QRect(0, 0, 204, 104), 2, mode), expected);
    }

    void scaleImage()
    {
        QImage image(400, 100, QImage::Format_RGB32);
        // The image is changed in place, so each step starts from the size left by the one before.
        // Mode 0 shrinks but does not enlarge, hence 200 x 50 stays when 300 x 300 is offered;
        // mode 2 fills the size and gives up the proportions.
        UiHelper::scaleImage(image, QSize(200, 200), 0);
        QCOMPARE(image.size(), QSize(200, 50));
        UiHelper::scaleImage(image, QSize(300, 300), 0);
        QCOMPARE(image.size(), QSize(200, 50));
        UiHelper::scaleImage(image, QSize(300, 300), 2);
        QCOMPARE(image.size(), QSize(300, 300));
    }

    void centerWidgetOnAvailableArea()
    {
        QWidget widget;
        // Odd sizes show the rounding: 301 / 2 = 150 and 201 / 2 = 100.
        widget.resize(301, 201);
        UiHelper::centerWidget(&widget);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(widget.pos(),
                 QPoint(area.left() + area.width() / 2 - 150, area.top() + area.height() / 2 - 100));
        QCOMPARE(UiHelper::screenWidth(), area.width());
        QCOMPARE(UiHelper::screenIndex(), 0);
    }

    void keptLists()
    {
        const QList<QColor> colors = UiHelper::colors();
        QCOMPARE(colors.size(), 15);
        QCOMPARE(colors.first(), QColor(0, 176, 180));
        QCOMPARE(colors.last(), QColor(250, 170, 20));
        // The names are the same colours in hexadecimal: b0 is 176 and b4 is 180, as in the first
        // colour above.
        QCOMPARE(UiHelper::colorNames().first(), QStringLiteral("#00b0b4"));
        QVERIFY(colors.contains(UiHelper::randomColor()));
        QVERIFY(!UiHelper::localIPs().contains(QStringLiteral("127.0.0.1")));
        // 32 hexadecimal digits and 4 hyphens, without the braces that QUuid adds by default.
        QCOMPARE(UiHelper::uuid().size(), 36);
        QVERIFY(!UiHelper::appName().contains('.'));
        QVERIFY(UiHelper::appName().startsWith(QStringLiteral("test_ui_helper")));
    }

    void randomPointsFormat()
    {
        const QStringList points = UiHelper::randomPoints(3, 10.0f, 20.0f, 1.0f, 1.0f);
        QCOMPARE(points.size(), 3);
        // Start 10 with width 1 and start 20 with width 1 allow the whole parts 10 or 11 and 20 or
        // 21, each with exactly eight decimals.
        const QRegularExpression form(QStringLiteral("^1[01]\\.\\d{8},2[01]\\.\\d{8}$"));
        for (const QString &point : points)
            QVERIFY2(form.match(point).hasMatch(), qPrintable(point));
    }

    void applicationSetUp()
    {
        UiHelper::initApplication(false, true, 13);
        QCOMPARE(QApplication::style()->objectName().toLower(), QStringLiteral("fusion"));
        QCOMPARE(QApplication::palette().color(QPalette::Inactive, QPalette::Window), QColor("#F0F0F0"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("MicroSoft Yahei"));
        QCOMPARE(QApplication::font().pixelSize(), 13);
        // Chinese text has a font on this system.
        QVERIFY(QFontMetrics(QApplication::font()).inFont(QChar(0x4E2D)));
    }

    void tableViewSetUp()
    {
        QTableView view;
        UiHelper::initTableView(&view, 28, false, true, true);
        // QTableView declares no property of this name, so it is a dynamic one; reading it under a
        // wrong name would give false.
        QCOMPARE(view.property("model").toBool(), true);
        QCOMPARE(view.verticalHeader()->defaultSectionSize(), 28);
        QCOMPARE(view.horizontalHeader()->height(), 28);
        QVERIFY(view.verticalHeader()->isHidden());
        QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view.editTriggers(), QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked);
    }

    void framelessForm()
    {
        QWidget widget;
        UiHelper::setFramelessForm(&widget, true, true, false);
        QVERIFY(widget.property("canMove").toBool());
        QVERIFY(widget.property("form").toBool());
        QVERIFY(widget.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(widget.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(widget.windowFlags() & Qt::WindowSystemMenuHint));
    }
};

QTEST_MAIN(UiHelperTest)
#include "ui_helper_test.moc"
