/*
 * Checks the icon helper: which of its four font instances answers for a character, that the
 * embedded fonts hold the needed glyphs, and how glyphs end up as text, pixmaps and
 * state-dependent button icons. The font index is static state shared by the tests, so a test sets
 * it before it asks for an instance, and cleanup puts it back to -1. Icon colours are judged from
 * rendered pixels: inkOf reads the colour of a pixmap, and navStyle gives the button states
 * different text colours, so the ink tells which state's pixmap is in place.
 */
#include "device_tools/widgets/iconhelper.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPainterPath>
#include <QRawFont>
#include <QToolButton>
#include <QtTest>

namespace {

// Leaves the font index at the given value, so a caller that wants another index must set it after
// this call. With an index from 0 to 3 the index alone picks the instance and the character 0x41
// has no influence.
IconHelper *instanceAt(int index)
{
    IconHelper::setFontIndex(index);
    return IconHelper::iconFor(0x41);
}

// The colour of the pixmap's most opaque pixel.
QColor inkOf(const QIcon &icon)
{
    const QImage image = icon.pixmap(15, 15).toImage();
    // Qt::transparent is black with alpha 0. An empty pixmap leaves it untouched, and the function
    // then returns opaque black, which matches none of the colours the tests expect.
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Antialiased edge pixels have a low alpha and a less exact colour, so the most opaque
            // pixel is the best sample. Among equals the first one found stays.
            if (c.alpha() > best.alpha())
                best = c;
        }
    }
    // QColor compares the alpha too, so a glyph whose strongest pixel has alpha 250 would differ
    // from Qt::red without this.
    best.setAlpha(255);
    return best;
}

// Normal is red, hover green, pressed blue and checked yellow. The sizes and background colours
// come back in the style sheet text that styledButtonsSwapPixmaps expects, so a change here needs
// the same change there.
NavStyle navStyle()
{
    NavStyle style;
    style.position = QStringLiteral("left");
    style.iconSize = 14;
    style.iconWidth = 15;
    style.iconHeight = 15;
    style.borderWidth = 3;
    style.borderColor = QStringLiteral("#029FEA");
    style.normalBgColor = QStringLiteral("#292F38");
    style.normalTextColor = QStringLiteral("#FF0000");
    style.hoverBgColor = QStringLiteral("#40444D");
    style.hoverTextColor = QStringLiteral("#00FF00");
    style.pressedBgColor = QStringLiteral("#404244");
    style.pressedTextColor = QStringLiteral("#0000FF");
    style.checkedBgColor = QStringLiteral("#44494F");
    style.checkedTextColor = QStringLiteral("#FFFF00");
    return style;
}

// Tells how many slots listen to its toggled signal.
class CountingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // QObject::receivers is protected, hence the subclass. It counts connections, so one slot
    // connected twice gives 2.
    int toggledReceivers() const { return receivers(SIGNAL(toggled(bool))); }
};

} // namespace

class IconFontsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. Without it the static index of one test
    // would decide the instance in the next.
    void cleanup() { IconHelper::setFontIndex(-1); }

    void instancesAreMadeOnce()
    {
        IconHelper::initFonts();
        IconHelper *first = instanceAt(1);
        IconHelper::initFonts();
        QCOMPARE(instanceAt(1), first);
        QList<IconHelper *> all;
        // A set drops duplicates, so a size of 4 proves that the indexes 0 to 3 give four
        // different instances.
        for (int index = 0; index < 4; ++index)
            all << instanceAt(index);
        QCOMPARE(QSet<IconHelper *>(all.begin(), all.end()).size(), 4);
    }

    void selection_data()
    {
        QTest::addColumn<int>("fontIndex");
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("instance");
        // By range at -1: 0xE502..0xE792 and 0xE8D6..0xEA5C come from iconfont (0), the rest from FontAwesome
        // (1).
        QTest::newRow("-1 first of range") << -1 << 0xE502 << 0;
        // Both ranges include their ends: 0xE792 still gives instance 0, while 0xE793 further down
        // gives 1.
        QTest::newRow("-1 last of first range") << -1 << 0xE792 << 0;
        QTest::newRow("-1 first of second range") << -1 << 0xE8D6 << 0;
        QTest::newRow("-1 last of second range") << -1 << 0xEA5C << 0;
        QTest::newRow("-1 before range") << -1 << 0xE501 << 1;
        QTest::newRow("-1 after first range") << -1 << 0xE793 << 1;
        QTest::newRow("-1 between ranges") << -1 << 0xE8D5 << 1;
        QTest::newRow("-1 FontAwesome glyph") << -1 << 0xF00D << 1;
        // A negative index other than -1 also selects by range: 0xE600 lies in the first range and
        // gives 0.
        QTest::newRow("-5 by range too") << -5 << 0xE600 << 0;
        // From here on the index is forced and the ranges are ignored. 0xF00D would give
        // FontAwesome by range, yet index 0 answers with iconfont.
        QTest::newRow("0 iconfont") << 0 << 0xF00D << 0;
        QTest::newRow("1 FontAwesome") << 1 << 0xE600 << 1;
        QTest::newRow("2 Font Awesome 6") << 2 << 0xF00D << 2;
        QTest::newRow("3 weather") << 3 << 0xF00D << 3;
        // An index past 3 falls back to FontAwesome, even for 0xE600, which the range rule would
        // give to iconfont.
        QTest::newRow("4 FontAwesome") << 4 << 0xE600 << 1;
        QTest::newRow("7 FontAwesome") << 7 << 0xE600 << 1;
    }

    void selection()
    {
        QFETCH(int, fontIndex);
        QFETCH(int, character);
        QFETCH(int, instance);
        // Must come before setFontIndex, because instanceAt changes the static index itself.
        IconHelper *expected = instanceAt(instance);
        IconHelper::setFontIndex(fontIndex);
        QCOMPARE(IconHelper::iconFor(character), expected);
    }

    void fontAwesomeIsEmbedded()
    {
        IconHelper::initFonts();
        QVERIFY(QFile::exists(QStringLiteral(":/font/fontawesome-webfont.ttf")));
        const QFont font = IconHelper::fontAwesomeFont();
        QCOMPARE(font.family(), QStringLiteral("FontAwesome"));
        QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
        const QFontMetrics metrics(font);
        // Every glyph the program draws.
        for (uint glyph : { 0xF00D, 0xF096, 0xF068, 0xF0C9, 0xF2D2, 0xF056, 0xF144, 0xF044, 0xF110, 0xF060,
                            0xF061, 0xF062, 0xF063, 0xF04D, 0xF067 })
            QVERIFY2(metrics.inFontUcs4(glyph), qPrintable(QString::number(glyph, 16)));
    }

    void drawnGlyphsExist_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("family");
        QTest::addColumn<uint>("glyph");
        const QString iconfont = QStringLiteral(":/font/iconfont.ttf");
        // The video widget's tool bar.
        QTest::newRow("iconfont video") << iconfont << "iconfont" << 0xE68Du;
        // The u suffix is needed: the column is declared as uint, and QTest rejects a value of
        // another type.
        QTest::newRow("iconfont snapshot") << iconfont << "iconfont" << 0xE672u;
        QTest::newRow("iconfont sound") << iconfont << "iconfont" << 0xE674u;
        QTest::newRow("iconfont alarm") << iconfont << "iconfont" << 0xEA36u;
        QTest::newRow("iconfont close") << iconfont << "iconfont" << 0xE74Cu;
        // Nothing draws from the weather font; its one glyph.
        QTest::newRow("weather placeholder")
            << QStringLiteral(":/font/pe-icon-set-weather.ttf") << "pe-icon-set-weather" << 0xE900u;
    }

    void drawnGlyphsExist()
    {
        QFETCH(QString, file);
        QFETCH(QString, family);
        QFETCH(uint, glyph);
        // QRawFont reads the file directly, so no substitute font from the system can supply a
        // missing glyph.
        const QRawFont font(file, 17);
        QVERIFY2(font.isValid(), qPrintable(file));
        QCOMPARE(font.familyName(), family);
        QVERIFY(font.supportsCharacter(glyph));
        // A glyph with ink, not an empty box.
        const quint32 index = font.glyphIndexesForString(QString::fromUcs4(&glyph, 1)).value(0);
        // Index 0 is the font's glyph for missing characters. An empty index list gives 0 as well
        // through value(0), so both cases fail here.
        QVERIFY(index != 0);
        QVERIFY(!font.pathForGlyph(index).isEmpty());
    }

    void iconFamiliesLoad()
    {
        IconHelper::initFonts();
        QCOMPARE(IconHelper::iconfontFont().family(), QStringLiteral("iconfont"));
        QCOMPARE(IconHelper::weatherFont().family(), QStringLiteral("pe-icon-set-weather"));
        QCOMPARE(IconHelper::iconfontFont().hintingPreference(), QFont::PreferNoHinting);
    }

    void labelsAndButtonsTakeTheGlyph()
    {
        IconHelper::setFontIndex(1);
        QLabel label;
        IconHelper::setLabelIcon(&label, 0xF110, 18);
        QCOMPARE(label.text(), QString(QChar(0xF110)));
        QCOMPARE(label.font().family(), QStringLiteral("FontAwesome"));
        QCOMPARE(label.font().pixelSize(), 18);

        QPushButton button;
        IconHelper::setButtonIcon(&button, 0xF044, 14);
        QCOMPARE(button.text(), QString(QChar(0xF044)));
        QCOMPARE(button.font().pixelSize(), 14);
    }

    void pixmapDrawsInTheColour()
    {
        IconHelper::setFontIndex(1);
        const QPixmap pixmap = IconHelper::iconPixmap(QColor(Qt::red), 0xF04D, 14, 15, 15, 132);
        QCOMPARE(pixmap.size(), QSize(15, 15));
        QCOMPARE(inkOf(QIcon(pixmap)), QColor(Qt::red));
        // The area around the glyph must stay transparent, or the icon would cover the button's
        // background colour with a box.
        QCOMPARE(pixmap.toImage().pixelColor(0, 0).alpha(), 0);

        QPushButton button;
        IconHelper::setButtonPixmap(&button, QColor(Qt::blue), 0xF067, 14, 15, 15, 132);
        QCOMPARE(inkOf(button.icon()), QColor(Qt::blue));
    }

    void styledButtonsSwapPixmaps()
    {
        IconHelper::setFontIndex(1);
        QWidget container;
        // The name becomes part of the generated rule QWidget#navBar, which is checked below.
        container.setObjectName(QStringLiteral("navBar"));
        auto *first = new CountingButton(&container);
        auto *second = new CountingButton(&container);
        // setChecked has no effect on a button that is not checkable. The second button is checked
        // before setStyle runs, so its first icon must already be the checked one.
        first->setCheckable(true);
        second->setCheckable(true);
        second->setChecked(true);
        const QList<QPushButton *> buttons { first, second };
        const QList<int> characters { 0xF060, 0xF061 };

        IconHelper::setStyle(&container, buttons, characters, navStyle());
        // A second run over the same buttons holds each once, with one connection.
        IconHelper::setStyle(&container, buttons, characters, navStyle());
        // With the index forced to 1 this is the instance that styled the buttons and keeps them
        // in its list.
        IconHelper *instance = IconHelper::iconFor(0xF060);
        QCOMPARE(instance->styledButtons(), (QList<QAbstractButton *> { first, second }));
        QCOMPARE(first->toggledReceivers(), 1);
        QCOMPARE(second->toggledReceivers(), 1);
        QCOMPARE(first->iconSize(), QSize(15, 15));
        QVERIFY(container.styleSheet().contains(QStringLiteral("QWidget#navBar{background:#292F38;}")));
        QVERIFY(container.styleSheet().startsWith(QStringLiteral(
            "QWidget[flag=\"left\"] QAbstractButton{border-style:none;border-radius:0px;padding:5px;"
            "color:#FF0000;background:#292F38;}")));
        // Style sheets list border widths as top, right, bottom, left, so the left position fills
        // the fourth value. Border 3 plus left padding 3 equals the right padding of 6, which
        // keeps the content centred.
        QVERIFY(container.styleSheet().contains(
            QStringLiteral("border-width:0px 0px 0px 3px;padding-left:3px;padding-right:6px;")));

        QCOMPARE(inkOf(first->icon()), QColor(Qt::red));
        QCOMPARE(inkOf(second->icon()), QColor(Qt::yellow)); // checked at once

        // sendEvent delivers before it returns, so the icon can be compared at once without
        // running the event loop.
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(first, &enter);
        QCOMPARE(inkOf(first->icon()), QColor(Qt::green));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(first, &press);
        QCOMPARE(inkOf(first->icon()), QColor(Qt::blue));
        // No release was sent after the press. Leaving alone must bring back the normal pixmap.
        QApplication::sendEvent(first, &leave);
        QCOMPARE(inkOf(first->icon()), QColor(Qt::red));

        QApplication::sendEvent(second, &enter);
        QCOMPARE(inkOf(second->icon()), QColor(Qt::yellow)); // hover keeps the checked pixmap

        // The last mouse event on this button was an enter without a leave, yet unchecking shows
        // the normal pixmap and not the hover one.
        second->setChecked(false);
        QCOMPARE(inkOf(second->icon()), QColor(Qt::red));
        first->setChecked(true);
        QCOMPARE(inkOf(first->icon()), QColor(Qt::yellow));

        // A deleted button leaves the lists.
        delete first;
        QCOMPARE(instance->styledButtons(), (QList<QAbstractButton *> { second }));
    }

    void mismatchedListsDoNothing()
    {
        IconHelper::setFontIndex(1);
        QWidget container;
        auto *button = new QPushButton(&container);
        // One button against two characters: the sizes differ, so the call must change nothing.
        IconHelper::setStyle(&container, QList<QPushButton *> { button }, QList<int> { 0xF060, 0xF061 },
                             navStyle());
        // Here the sizes agree at 0, which makes the empty list a case of its own. It also covers
        // the overload for tool buttons.
        IconHelper::setStyle(&container, QList<QToolButton *> {}, QList<int> {}, navStyle());
        QVERIFY(container.styleSheet().isEmpty());
        QVERIFY(button->icon().isNull());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(IconFontsTest)
#include "icon_fonts_test.moc"
