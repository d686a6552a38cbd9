// The video widget's area editors: loading and reading back, the geometry they rest on, editing
// with the mouse, and both drawings of the overlays.
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramosd.h"
#include "device_tools/video/ffmpegwidget.h"
#include "widgetmouse.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <map>

namespace {

using State = FFmpegWidget::AreaState;

// Builds a state with no widget behind it, for the static functions that work on a State alone.
// Width and height are in device pixels and serve as the limits of the picture; fields not set
// here keep the defaults of State.
State stateOf(int w, int h, double ratio = 1.0)
{
    State s;
    s.width = w;
    s.height = h;
    s.screenRatio = ratio;
    return s;
}

// Coordinates are percentages of the picture. The rule is value-initialised, so forbidden_direct
// starts at 0 and a test that wants another value has to set it afterwards.
NSD_LINE_S lineRule(int x1, int y1, int x2, int y2, int direction)
{
    NSD_LINE_S rule {};
    rule.start_point.x = x1;
    rule.start_point.y = y1;
    rule.end_point.x = x2;
    rule.end_point.y = y2;
    rule.double_direct = uint8_t(direction);
    return rule;
}

// Counts the pixels of one colour, ignoring alpha on both sides. The area is clipped to the image
// first, so a rectangle that reaches past the border is allowed, and one wholly outside gives 0.
int countColour(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    return n;
}

// Returns the most frequent colour with its alpha bits cleared, so an expected value must be
// masked with 0xffffff before comparing. Unlike countColour it does not clip: the area has to lie
// inside the image. On a tie the numerically lowest colour wins, because the map is ordered and
// the comparison is strict.
QRgb commonestColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    QRgb best = 0;
    int most = 0;
    for (const auto &entry : counts) {
        if (entry.second > most) {
            best = entry.first;
            most = entry.second;
        }
    }
    return best;
}

// A widget of the given size, editing in one mode.
struct Editor
{
    // With the default size and ratio one percent is 4 pixels across and 3 pixels down, which is
    // what the pixel positions in the mouse tests rest on. The ratio multiplies the size: 400 x
    // 300 at 2.0 is edited as 800 x 600.
    explicit Editor(QSize size = QSize(400, 300), double ratio = 1.0)
    {
        widget.resize(size);
        widget.setScreenRatio(ratio);
        widget.show();
    }
    FFmpegWidget widget;
    // Returns a copy, not a live view. A test has to call it again after each mouse event to see
    // the effect.
    State state() const { return widget.areaState(); }
};

// These two are globals because the callback is a plain function. They keep their values between
// tests, so a test resets the counter before it starts counting.
int osdMoves = 0;
QVector<OsdItem> osdMoved;
// Copies the items out during the call, so the checks made later do not depend on how long the
// widget's pointer stays valid.
int recordMove(int, QVector<OsdItem> *items, void *)
{
    ++osdMoves;
    osdMoved = *items;
    return 0;
}

} // namespace

// Each test builds its own Editor or a bare State, so the order of the tests does not matter.
// Mouse tests send events through the helpers of widgetmouse.h and then read the state back; the
// geometry and drawing tests mostly call static functions of the widget with a State. A slot
// ending in _data supplies the rows for the slot of the same name, which runs once for each row.
class FFmpegWidgetAreaTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test.
    void initTestCase() { quietGrabWarnings(); }
    void pressPointIsInDevicePixels();
    void areaRectCornersFromPercent();
    void areaRectRoundTrip_data();
    void areaRectRoundTrip();
    void normalizeAreaRect_data();
    void normalizeAreaRect();
    void lineArrowCode_data();
    void lineArrowCode();
    void areaLineReadBack();
    void polygonCrosses_data();
    void polygonCrosses();
    void osdItemsFromTheRecord();
    void motionGridText();
    void polygonByMouse();
    void polygonRightClickAndDoubleClick();
    void polygonRefusesACrossingPoint();
    void gridByMouse();
    void rectangleAndLineByMouse();
    void osdItemDrag();
    void nothingChangesWhenNotEditable();
    void dateTimeBoxColourInBothTwins();
    void crossingLineLabelsAndArrows_data();
    void crossingLineLabelsAndArrows();
    void shortLineDrawsNoLabels();
};

void FFmpegWidgetAreaTest::pressPointIsInDevicePixels()
{
    Editor e(QSize(400, 300), 2.0);
    press(&e.widget, QPoint(10, 20));
    QCOMPARE(e.state().pressPoint, QPoint(20, 40));
    QCOMPARE(e.widget.targetPixelSize(), QSize(800, 600));
}

// setAreaRect takes left, top, width and height in percent, but the state holds two corners in
// device pixels. On 800 x 600 the left edge is 50 percent of 800 = 400 and the right edge is (50 +
// 25) percent of 800 = 600; in the same way the top is 300 and the bottom 450.
void FFmpegWidgetAreaTest::areaRectCornersFromPercent()
{
    Editor e(QSize(400, 300), 2.0);
    e.widget.setAreaRect(50, 50, 25, 25);
    const State s = e.state();
    QCOMPARE(QPointF(s.areaRect[0], s.areaRect[1]), QPointF(400, 300));
    QCOMPARE(QPointF(s.areaRect[2], s.areaRect[3]), QPointF(600, 450));
}

// Sixteen rows: each of the four rotations with each of the four mirror modes.
void FFmpegWidgetAreaTest::areaRectRoundTrip_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<int>("mirror");
    for (int rotate = 0; rotate < 4; ++rotate)
        for (int mirror = 0; mirror < 4; ++mirror)
            QTest::addRow("rotate %d mirror %d", rotate, mirror) << rotate << mirror;
}

// A rectangle set in percent must come back the same under every rotation and mirroring, so the
// mapping on the way out has to undo the one on the way in.
void FFmpegWidgetAreaTest::areaRectRoundTrip()
{
    QFETCH(int, rotate);
    QFETCH(int, mirror);
    // An awkward size on purpose: 333 x 217 at 1.25 does not give a whole number of pixels per
    // percent, so the conversion has to round.
    Editor e(QSize(333, 217), 1.25);
    e.widget.setRotateMode(rotate, mirror);
    e.widget.setAreaRect(12, 23, 31, 44);
    int l = 0, t = 0, r = 0, b = 0;
    e.widget.getAreaRect(&l, &t, &r, &b);
    // Reading back gives the right and bottom edges, not width and height: 12 + 31 = 43 and 23 +
    // 44 = 67. One percent of rounding is tolerated on each edge.
    QVERIFY2(qAbs(l - 12) <= 1 && qAbs(t - 23) <= 1 && qAbs(r - 43) <= 1 && qAbs(b - 67) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(l).arg(t).arg(r).arg(b)));
}

// Drags in each direction on a picture of 200 x 150. The result must have its corners in order,
// left before right and top before bottom, and lie within the picture. A drag straight down keeps
// its zero width.
void FFmpegWidgetAreaTest::normalizeAreaRect_data()
{
    QTest::addColumn<QRectF>("drag"); // from topLeft() to bottomRight() as given
    QTest::addColumn<QRectF>("result");
    // A QRectF made from two points keeps them as given, with a negative width or height when the
    // second lies left of or above the first. That lets one value carry the direction of the drag.
    auto d
        = [](double x1, double y1, double x2, double y2) { return QRectF(QPointF(x1, y1), QPointF(x2, y2)); };
    QTest::newRow("right and down, clamped") << d(100, 100, 250, 300) << d(100, 100, 200, 150);
    QTest::newRow("right and up") << d(100, 100, 150, 40) << d(100, 40, 150, 100);
    QTest::newRow("left and down") << d(100, 100, 40, 400) << d(40, 100, 100, 150);
    QTest::newRow("left and up, clamped") << d(100, 100, -20, 50) << d(0, 50, 100, 100);
    QTest::newRow("straight down") << d(100, 100, 100, 130) << d(100, 100, 100, 130);
}

// The corners go into the state in the order start, end, as a drag leaves them, and are put in
// order in place.
void FFmpegWidgetAreaTest::normalizeAreaRect()
{
    QFETCH(QRectF, drag);
    QFETCH(QRectF, result);
    State s = stateOf(200, 150);
    s.areaRect[0] = drag.left();
    s.areaRect[1] = drag.top();
    s.areaRect[2] = drag.right();
    s.areaRect[3] = drag.bottom();
    FFmpegWidget::normalizeAreaRect(&s);
    QCOMPARE(QRectF(QPointF(s.areaRect[0], s.areaRect[1]), QPointF(s.areaRect[2], s.areaRect[3])), result);
}

// The code depends on where the line heads: 1 left and up, 2 left and down, 3 right and down, 4
// right and up. The ties are fixed too: a level line to the right counts as going up, straight
// down counts with right and down, and straight up with left and up. In the sloped and vertical
// rows the backward code equals the forward code of the reversed line.
void FFmpegWidgetAreaTest::lineArrowCode_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("forward"); // direction 0
    QTest::addColumn<int>("backward"); // direction 1, and any other value but 2
    QTest::newRow("right and down") << QLine(10, 10, 50, 50) << 3 << 1;
    QTest::newRow("right and up") << QLine(10, 50, 50, 10) << 4 << 2;
    QTest::newRow("right, level") << QLine(10, 10, 50, 10) << 4 << 2;
    QTest::newRow("left and up") << QLine(50, 50, 10, 10) << 1 << 3;
    QTest::newRow("left and down") << QLine(50, 10, 10, 50) << 2 << 4;
    QTest::newRow("straight down") << QLine(10, 10, 10, 50) << 3 << 1;
    QTest::newRow("straight up") << QLine(10, 50, 10, 10) << 1 << 3;
}

void FFmpegWidgetAreaTest::lineArrowCode()
{
    QFETCH(QLine, line);
    QFETCH(int, forward);
    QFETCH(int, backward);
    State s;
    s.lineStart = line.p1();
    s.lineEnd = line.p2();
    // Pairs of direction and expected code. Direction 2 means both ways and gives 0 whatever the
    // heading; the 7 shows that an unknown direction is treated like 1.
    const int expected[4][2] = { { 0, forward }, { 1, backward }, { 2, 0 }, { 7, backward } };
    for (const auto &row : expected) {
        s.lineDirection = row[0];
        QCOMPARE(FFmpegWidget::lineArrowCode(s), row[1]);
    }
}

// Checks the line record in both directions: an empty line is written as -1 coordinates, and such
// a record read in again means that no line is set.
void FFmpegWidgetAreaTest::areaLineReadBack()
{
    Editor e;
    // The record is filled with other values first, so the checks prove that reading an empty line
    // overwrites the fields instead of leaving them alone.
    NSD_LINE_S rule = lineRule(5, 5, 6, 6, 1);
    rule.forbidden_direct = 3;
    e.widget.clearAreaLine();
    e.widget.getAreaLine(&rule);
    QCOMPARE(rule.start_point.x, -1);
    QCOMPARE(rule.end_point.y, -1);
    QCOMPARE(int(rule.double_direct), 0);
    QCOMPARE(rule.forbidden_direct, 0);
    QVERIFY(e.state().lineDrawable);

    // Expected forbidden_direct for directions 0, 1 and 2. The line from (10, 10) to (90, 50) runs
    // right and down, so these are the codes 3, 1 and 0 from the arrow table.
    const int codes[3] = { 3, 1, 0 };
    for (int direction = 0; direction < 3; ++direction) {
        const NSD_LINE_S in = lineRule(10, 10, 90, 50, direction);
        e.widget.setAreaLine(&in);
        // Once a line is set, the mouse may not draw another until it is cleared. The start of 10
        // percent each way is pixel (40, 30) on 400 x 300.
        QVERIFY(!e.state().lineDrawable);
        QCOMPARE(e.state().lineStart, QPoint(40, 30));
        NSD_LINE_S out {};
        e.widget.getAreaLine(&out);
        QCOMPARE(out.start_point.x, 10);
        QCOMPARE(out.start_point.y, 10);
        QCOMPARE(out.end_point.x, 90);
        QCOMPARE(out.end_point.y, 50);
        QCOMPARE(int(out.double_direct), direction);
        QCOMPARE(out.forbidden_direct, codes[direction]);
    }
    // Loading a record without a line releases the lock left by the last pass of the loop.
    const NSD_LINE_S none = lineRule(-1, -1, -1, -1, 0);
    e.widget.setAreaLine(&none);
    QVERIFY(e.state().lineDrawable);
}

// The three points are an open path that ends at (50, 250). In the crossing row the new edge to
// (250, 250) meets nothing; it is the closing edge from there back to (50, 50) that cuts the edge
// from (250, 50) to (50, 250), at (150, 150). The check therefore has to cover the closing edge as
// well. Touching an edge, reusing a point and lying on one straight line do not count as crossing.
void FFmpegWidgetAreaTest::polygonCrosses_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QPoint>("next");
    QTest::addColumn<bool>("crosses");
    const QVector<QPointF> tri = { { 50, 50 }, { 250, 50 }, { 50, 250 } };
    QTest::newRow("crossing") << tri << QPoint(250, 250) << true;
    QTest::newRow("convex") << tri << QPoint(20, 150) << false;
    QTest::newRow("touching an edge") << tri << QPoint(150, 150) << false;
    QTest::newRow("shared point") << tri << QPoint(250, 50) << false;
    QTest::newRow("collinear") << QVector<QPointF> { { 0, 0 }, { 50, 0 }, { 100, 0 } } << QPoint(150, 0)
                               << false;
}

void FFmpegWidgetAreaTest::polygonCrosses()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QPoint, next);
    QFETCH(bool, crosses);
    QCOMPARE(FFmpegWidget::polygonCrosses(points, next.x(), next.y()), crosses);
}

// Only the entries switched on become items, so the date is left out. Positions are percentages
// limited to 95: the title's 200 and the alarm's 96 both end at 95, while the title's 30 stays. A
// null record returns -1.
void FFmpegWidgetAreaTest::osdItemsFromTheRecord()
{
    Editor e;
    QCOMPARE(e.widget.setOsdItems(nullptr), -1);
    NSD_OSD_CFG_S record {};
    record.title.on = 1;
    record.title.x = 200;
    record.title.y = 30;
    record.alarm.on = 1;
    record.alarm.x = 95;
    record.alarm.y = 96;
    record.date.on = 0;
    QCOMPARE(e.widget.setOsdItems(&record), 0);
    const QVector<OsdItem> items = e.state().osdItems;
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].kind, 1);
    QCOMPARE(QByteArray(items[0].label), QByteArray("[Title]"));
    QCOMPARE(items[0].x, 95);
    QCOMPARE(items[0].y, 30);
    QCOMPARE(items[0].width, 15);
    QCOMPARE(items[0].height, 7);
    QCOMPARE(items[1].kind, 4);
    QCOMPARE(items[1].x, 95);
    QCOMPARE(items[1].y, 95);
    QCOMPARE(items[1].color, 0x00C1B6FFu);
    // A refused call leaves the items loaded before as they were.
    QCOMPARE(e.widget.setOsdItems(nullptr), -1);
    QCOMPARE(e.state().osdItems.size(), 2);
}

// The text holds two hexadecimal digits for each cell, and the grid has 22 x 18 = 396 cells, hence
// 792 characters. Setting a text replaces the whole grid; an empty or null text clears it.
void FFmpegWidgetAreaTest::motionGridText()
{
    Editor e;
    QCOMPARE(e.widget.getMotionGridText(), QString(792, QLatin1Char('0')));

    QByteArray pattern;
    for (int i = 0; i < FFmpegWidget::kGridCells; ++i)
        pattern += i % 5 == 0 ? "01" : "00";
    e.widget.setMotionGridText(pattern.constData());
    QCOMPARE(e.widget.getMotionGridText(), QString::fromLatin1(pattern));

    e.widget.setMotionGridText("");
    QCOMPARE(e.widget.getMotionGridText(), QString(792, QLatin1Char('0')));
    // Marks the cells again, since otherwise the null call would start from a grid that is already
    // clear and prove nothing.
    e.widget.setMotionGridText(pattern.constData());
    e.widget.setMotionGridText(nullptr);
    QCOMPARE(e.widget.getMotionGridText(), QString(792, QLatin1Char('0')));

    // Longer than the grid: exactly the 396 cells are set, nothing beyond.
    const QByteArray longText = QByteArray("01").repeated(1000);
    e.widget.setMotionGridText(longText.constData());
    QCOMPARE(e.widget.getMotionGridText(), QString::fromLatin1(QByteArray("01").repeated(396)));

    // An odd last digit is ignored; lower case is read.
    e.widget.setMotionGridText("0a01f");
    QCOMPARE(e.widget.getMotionGridText().left(6), QStringLiteral("0A0100"));
}

// Clicks eight corners of an octagon around (200, 150). The polygon stays open through the seventh
// corner; the eighth closes it without a further click and ends the editing.
void FFmpegWidgetAreaTest::polygonByMouse()
{
    Editor e;
    e.widget.setAreaPolygonEnable(true);
    QVector<QPoint> points;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * 2 * M_PI / 8;
        points << QPoint(200 + int(100 * std::cos(angle)), 150 + int(100 * std::sin(angle)));
    }
    for (int i = 0; i < 7; ++i)
        click(&e.widget, points[i]);
    QCOMPARE(e.state().polygon.size(), 7);
    QVERIFY(e.state().drawing);
    // A move between clicks updates mousePoint but adds no corner.
    moveTo(&e.widget, QPoint(123, 77));
    QCOMPARE(e.state().mousePoint, QPoint(123, 77));
    click(&e.widget, points[7]);
    const State s = e.state();
    // Eight corners plus a copy of the first, which closes the ring.
    QCOMPARE(s.polygon.size(), 9);
    QCOMPARE(s.polygon.first(), s.polygon.last());
    QVERIFY(!s.drawing);
    QVERIFY(!s.editable);
    QCOMPARE(e.widget.getAreaPolygon(), s.polygon);

    // Closing had switched editing off, so clearing has to switch it on again for a new polygon to
    // be drawn.
    e.widget.clearAreaPolygon();
    QVERIFY(e.state().editable);
    QVERIFY(e.widget.getAreaPolygon().isEmpty());
}

// The two ways to finish a polygon early. Both need three corners; what happens with fewer
// differs: a right click is ignored and keeps the points, while a double click discards them.
void FFmpegWidgetAreaTest::polygonRightClickAndDoubleClick()
{
    Editor e;
    e.widget.setAreaPolygonEnable(true);
    click(&e.widget, QPoint(50, 50));
    click(&e.widget, QPoint(250, 50));
    // With only two points the right click neither closes the polygon nor adds a corner at its own
    // position.
    click(&e.widget, QPoint(200, 200), Qt::RightButton);
    QCOMPARE(e.state().polygon.size(), 2);
    QVERIFY(e.state().editable);
    click(&e.widget, QPoint(50, 250));
    click(&e.widget, QPoint(200, 200), Qt::RightButton);
    // Three corners and the closing copy of the first; the place of the right click is not among
    // them.
    QCOMPARE(e.state().polygon.size(), 4);
    QVERIFY(!e.state().editable);

    // A double click after one point leaves three entries: the polygon is emptied.
    e.widget.clearAreaPolygon();
    click(&e.widget, QPoint(50, 50));
    doubleClick(&e.widget, QPoint(250, 50));
    QVERIFY(e.state().polygon.isEmpty());
    QVERIFY(e.state().editable);
    QVERIFY(!e.state().drawing);

    // After two points it closes a triangle.
    click(&e.widget, QPoint(50, 50));
    click(&e.widget, QPoint(250, 50));
    doubleClick(&e.widget, QPoint(50, 250));
    QCOMPARE(e.state().polygon.size(), 4);
    QVERIFY(!e.state().editable);
}

// The same triangle as in the crossing table, this time by mouse. The click at (250, 250) is
// dropped without ending the drawing, so the next click, which only touches an edge, is still
// accepted as the fourth point.
void FFmpegWidgetAreaTest::polygonRefusesACrossingPoint()
{
    Editor e;
    e.widget.setAreaPolygonEnable(true);
    for (const QPoint &p : { QPoint(50, 50), QPoint(250, 50), QPoint(50, 250) })
        click(&e.widget, p);
    click(&e.widget, QPoint(250, 250));
    QCOMPARE(e.state().polygon.size(), 3);
    click(&e.widget, QPoint(150, 150));
    QCOMPARE(e.state().polygon.size(), 4);
    QCOMPARE(e.state().polygon.last(), QPointF(150, 150));
}

// At 440 x 360 the 22 columns and 18 rows have cells of exactly 20 pixels, so border positions are
// whole numbers and the expected cells can be read off the coordinates.
void FFmpegWidgetAreaTest::gridByMouse()
{
    Editor e(QSize(440, 360)); // cells of 20 x 20
    e.widget.setMotionGridEnable(true);
    // Cells are stored row by row, 22 to a row: column 3 of row 4 is index 4 * 22 + 3 = 91. Both
    // lambdas fetch the state anew on each call.
    auto cell = [&](int c, int r) { return int(e.state().gridCells[size_t(r * 22 + c)]); };
    auto marked = [&] {
        int n = 0;
        for (char v : e.state().gridCells)
            n += v ? 1 : 0;
        return n;
    };
    // A click on the border line between two cells inverts both, and again.
    click(&e.widget, QPoint(20, 10));
    QCOMPARE(cell(0, 0), 1);
    QCOMPARE(cell(1, 0), 1);
    QCOMPARE(marked(), 2);
    click(&e.widget, QPoint(20, 10));
    QCOMPARE(marked(), 0);

    // A drag marks every cell the swept rectangle touches.
    drag(&e.widget, QPoint(65, 65), QPoint(105, 85));
    for (int r = 3; r <= 4; ++r)
        for (int c = 3; c <= 5; ++c)
            QVERIFY2(cell(c, r) == 1, qPrintable(QStringLiteral("%1,%2").arg(c).arg(r)));
    QCOMPARE(marked(), 6);
    // Counting the pair in the running text works because a marked cell is written 01 and a clear
    // one 00, so each 1 belongs to exactly one cell.
    QCOMPARE(e.widget.getMotionGridText().count(QStringLiteral("01")), 6);
    e.widget.clearMotionGrid();
    QCOMPARE(marked(), 0);
}

// A drag up and to the left that leaves the picture must still give ordered corners within it: x
// -50 becomes 0 and the start at 300 becomes the right edge.
void FFmpegWidgetAreaTest::rectangleAndLineByMouse()
{
    Editor e;
    e.widget.setAreaRectEnable(true);
    drag(&e.widget, QPoint(300, 200), QPoint(-50, 100));
    State s = e.state();
    QCOMPARE(QRectF(QPointF(s.areaRect[0], s.areaRect[1]), QPointF(s.areaRect[2], s.areaRect[3])),
             QRectF(QPointF(0, 100), QPointF(300, 200)));
    int l = 0, t = 0, r = 0, b = 0;
    e.widget.getAreaRect(&l, &t, &r, &b);
    // Percentages are cut, not rounded: 100 of 300 gives 33 and 200 of 300 gives 66.
    QCOMPARE(QRect(QPoint(l, t), QPoint(r, b)), QRect(QPoint(0, 33), QPoint(75, 66)));

    Editor line;
    line.widget.setAreaLineEnable(true);
    line.widget.clearAreaLine();
    drag(&line.widget, QPoint(40, 30), QPoint(500, 150));
    s = line.state();
    QCOMPARE(s.lineStart, QPoint(40, 30));
    QCOMPARE(s.lineEnd, QPoint(400, 150)); // clamped into the picture
    QVERIFY(!s.lineDrawable);
    drag(&line.widget, QPoint(10, 10), QPoint(20, 20)); // a fixed line stays
    QCOMPARE(line.state().lineStart, QPoint(40, 30));
}

// Follows one item through press, move and release. The item keeps its distance from the mouse and
// stays between 0 and 95 percent, and the callback runs once, on release, and only if the item was
// moved.
void FFmpegWidgetAreaTest::osdItemDrag()
{
    Editor e;
    int user = 0;
    e.widget.setOsdMoveCallback(recordMove, nullptr); // not stored without a user value
    e.widget.setOsdMoveCallback(recordMove, &user);
    e.widget.setOsdItemsEnable(true);
    NSD_OSD_CFG_S record {};
    record.date.on = 1;
    record.date.x = 10;
    record.date.y = 10;
    record.title.on = 1;
    record.title.x = 60;
    record.title.y = 60;
    e.widget.setOsdItems(&record);
    osdMoves = 0;

    // A press and release without moving calls nothing; the held item goes on top.
    click(&e.widget, QPoint(50, 35));
    QCOMPARE(osdMoves, 0);
    // Kind 0 is the date. The last entry of the list is the topmost, so pressing an item moves it
    // to the end.
    QCOMPARE(e.state().osdItems.last().kind, 0);

    press(&e.widget, QPoint(50, 35)); // 2 and 1 percent from the item's corner
    moveTo(&e.widget, QPoint(250, 150), Qt::LeftButton);
    // The held point stays under the mouse. Vertically, 150 of 300 is 50 percent, less the 1
    // percent between the item's corner and the press, which gives 49.
    QCOMPARE(e.state().osdItems.last().x, 61);
    QCOMPARE(e.state().osdItems.last().y, 49);
    moveTo(&e.widget, QPoint(-100, -100), Qt::LeftButton);
    QCOMPARE(e.state().osdItems.last().x, 0);
    QCOMPARE(e.state().osdItems.last().y, 0);
    moveTo(&e.widget, QPoint(1000, 1000), Qt::LeftButton);
    release(&e.widget, QPoint(1000, 1000));
    // Three moves were sent while the button was down, yet there is a single call, with the final
    // positions of both items.
    QCOMPARE(osdMoves, 1);
    QCOMPARE(osdMoved.size(), 2);
    QCOMPARE(osdMoved.last().kind, 0);
    QCOMPARE(osdMoved.last().x, 95);
    QCOMPARE(osdMoved.last().y, 95);
    QCOMPARE(osdMoved.first().x, 60); // the other kind stayed
}

// With three modes switched on but editing off, neither a click nor a drag may leave a trace.
void FFmpegWidgetAreaTest::nothingChangesWhenNotEditable()
{
    Editor e;
    e.widget.setAreaPolygonEnable(true);
    e.widget.setMotionGridEnable(true);
    e.widget.setAreaRectEnable(true);
    e.widget.setAreaEditable(false);
    click(&e.widget, QPoint(50, 50));
    drag(&e.widget, QPoint(60, 60), QPoint(200, 200));
    const State s = e.state();
    QVERIFY(s.polygon.isEmpty());
    QCOMPARE(e.widget.getMotionGridText(), QString(792, QLatin1Char('0')));
    QCOMPARE(s.areaRect[2], 0.0);
    // Not even the press position is recorded.
    QCOMPARE(s.pressPoint, QPoint(0, 0));
}

// Both drawing paths must fill the date box with the same half-dark colour. Blending 0x00E6D8AD
// with black at 128 halves each byte: E6 to 73, D8 to 6C, AD to 56. Red is the lowest byte in this
// layout, so the pixel expected on screen is (86, 108, 115).
void FFmpegWidgetAreaTest::dateTimeBoxColourInBothTwins()
{
    Editor e;
    NSD_OSD_CFG_S record {};
    record.date.on = 1;
    record.date.x = 10;
    record.date.y = 20;
    e.widget.setOsdItems(&record);
    e.widget.setOsdItemsEnable(true);
    const State s = e.state();
    QCOMPARE(FFmpegWidget::blendColor(0x00E6D8AD, 0, 128), 0x00736C56u);

    QImage gdi(400, 300, QImage::Format_RGB32);
    gdi.fill(Qt::black);
    {
        QPainter painter(&gdi);
        PlayLibDrawContext context { &painter, gdi.size(), &gdi };
        e.widget.drawOnDeviceContext(&context);
    }
    // The date at 10 and 20 percent starts at pixel (40, 60), and 7 percent of 300 makes it 21
    // pixels high.
    const QRect gdiBox(40, 60, 60, 21); // the label is wider than 60 pixels in either font
    QCOMPARE(commonestColour(gdi, gdiBox), qRgb(86, 108, 115) & 0xffffff);

    QImage qt(400, 300, QImage::Format_RGB32);
    qt.fill(Qt::black);
    {
        QPainter painter(&qt);
        FFmpegWidget::drawOverlaysQt(&painter, s, true);
    }
    const QRgb box = commonestColour(qt, QRect(40, 60, 60, 20));
    // The Qt path may differ by one step in each channel from the integer blend.
    QVERIFY2(qAbs(qRed(box) - 86) <= 1 && qAbs(qGreen(box) - 108) <= 1 && qAbs(qBlue(box) - 115) <= 1,
             qPrintable(QColor(box).name()));
}

void FFmpegWidgetAreaTest::crossingLineLabelsAndArrows_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("down"); // an arrow toward the three-quarter point, below the line
    QTest::addColumn<bool>("up");
    QTest::newRow("A to B") << 0 << true << false;
    QTest::newRow("B to A") << 1 << false << true;
    QTest::newRow("both") << 2 << true << true;
}

// A level line at y 150 with its middle at x 200 puts the labels above and below it and makes the
// side of each arrow easy to tell.
void FFmpegWidgetAreaTest::crossingLineLabelsAndArrows()
{
    QFETCH(int, direction);
    QFETCH(bool, down);
    QFETCH(bool, up);
    State s = stateOf(400, 300);
    s.lineEnable = true;
    s.lineStart = QPoint(100, 150);
    s.lineEnd = QPoint(300, 150);
    s.lineDirection = direction;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        FFmpegWidget::drawOverlaysGdi(&painter, &picture, s);
    }
    const QRgb label = qRgb(206, 251, 0);
    const QRgb arrow = qRgb(255, 27, 27);
    // "A" at (200, 125) and "B" at (200, 175), each at its top-left corner.
    QVERIFY(countColour(picture, QRect(201, 125, 16, 18), label) > 0);
    QVERIFY(countColour(picture, QRect(201, 175, 16, 18), label) > 0);
    // The rows from 148 to 151, next to the line, are left out, so only an arrow that really
    // reaches to one side is counted. Comparing with the expected flag also catches an arrow that
    // should not be there.
    QCOMPARE(countColour(picture, QRect(0, 152, 400, 148), arrow) > 0, down);
    QCOMPARE(countColour(picture, QRect(0, 0, 400, 148), arrow) > 0, up);
}

void FFmpegWidgetAreaTest::shortLineDrawsNoLabels()
{
    // Quarter points that coincide (a line one pixel long, drawn to the left) leave only the line;
    // four pixels give labels and arrows.
    const QRgb label = qRgb(206, 251, 0);
    const QRgb arrow = qRgb(255, 27, 27);
    // The short line has dx -1, too little for separate quarter points; with dx 4 they fall at x
    // 101 and 103.
    for (const QLine &line : { QLine(101, 150, 100, 150), QLine(100, 150, 104, 150) }) {
        State s = stateOf(400, 300);
        s.lineEnable = true;
        s.lineStart = line.p1();
        s.lineEnd = line.p2();
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::black);
        {
            QPainter painter(&picture);
            FFmpegWidget::drawOverlaysGdi(&painter, &picture, s);
        }
        const bool long4 = line.dx() == 4;
        // The line has the same colour as the labels, so labels are searched for only from row 153
        // down.
        QCOMPARE(countColour(picture, QRect(0, 153, 400, 147), label) > 0, long4);
        QCOMPARE(countColour(picture, picture.rect(), arrow) > 0, long4);
        // The line itself must appear in both cases.
        QVERIFY(countColour(picture, QRect(99, 148, 8, 4), label) > 0);
    }
}

// The class with Q_OBJECT is defined in this source file, so the generated moc file has to be
// included after it.
QTEST_MAIN(FFmpegWidgetAreaTest)
#include "ffmpeg_widget_area_test.moc"
