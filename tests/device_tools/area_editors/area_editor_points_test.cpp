// The area editors' arithmetic by table: percent and drawing-space points with qRound's halves,
// the round trip, what a preview shows of an area, the save rule, the rule list's length; and the
// binders the editors add (bit words, a switch read as non-zero, a fractional score).
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/event/formparamareabase.h"
#include "device_tools/pages/polygonbinder.h"
#include "device_tools/pages/sliderbinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

using Skip = PolygonBinder::Skip;

// Lets a QVariant hold an AreaPoints, which the table columns of that type and QFETCH need. It has
// to stand at global scope, outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(AreaPoints)

namespace {

// Slots not listed in points take rest, by default the empty mark (-1, -1). The copy has no bound
// of its own, so points must not be longer than the area.
AreaPoints Area(std::initializer_list<NSD_POINT_S> points, NSD_POINT_S rest = { -1, -1 })
{
    AreaPoints area;
    area.fill(rest);
    std::copy(points.begin(), points.end(), area.begin());
    return area;
}

bool operator==(const NSD_POINT_S &a, const NSD_POINT_S &b)
{
    return a.x == b.x && a.y == b.y;
}

// Comparing areas as text makes a failed QCOMPARE print every point of both.
QString Text(const AreaPoints &area)
{
    QStringList parts;
    for (const NSD_POINT_S &p : area)
        parts << QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs each private slot as a test; a slot named with _data fills the table for its
// namesake, which then runs once per row.
class AreaEditorPointsTest : public QObject
{
    Q_OBJECT

private slots:
    void drawingSize()
    {
        QCOMPARE(PolygonBinder::DrawingSize(QSize(401, 301), 1.25), QSize(501, 376)); // 501.25, 376.25
        QCOMPARE(PolygonBinder::DrawingSize(QSize(5, 3), 1.5), QSize(8, 5)); // halves up: 7.5, 4.5
    }

    // A point is percent * side / 100, rounded. The empty mark gets no special treatment here: -1
    // on 400 becomes -4, so empty slots have to be dropped before the conversion.
    void percentAndPoint_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("point");
        QTest::newRow("half up") << 50 << 5 << 3; // 2.5
        QTest::newRow("negative half up") << -50 << 5 << -2; // -2.5, which std::round makes -3
        QTest::newRow("empty mark") << -1 << 400 << -4;
        QTest::newRow("beyond 100 is not clamped") << 150 << 200 << 300;
    }
    void percentAndPoint()
    {
        QFETCH(int, percent);
        QFETCH(int, side);
        QFETCH(int, point);
        // Same percent and side on both axes, so one expected number checks x and y.
        const QPointF shown = PolygonBinder::ToPoint({ percent, percent }, QSize(side, side));
        QCOMPARE(shown, QPointF(point, point));
    }

    // Every whole percent comes back unchanged on a scaled side of 100 and more.
    void roundTrip()
    {
        // From a side of 100 up, rounding to a whole point moves it by less than half a percent,
        // so the way back rounds to the same number: 33 on 137 is 45.21, drawn at 45, and 45 * 100
        // / 137 = 32.8 gives 33. On a shorter side neighbouring percents can share a point.
        for (int side : { 100, 101, 137, 333, 400, 1999 }) {
            for (int percent = 0; percent <= 100; ++percent) {
                // Unequal sides, so that taking the width for the height in one direction shows
                // up.
                const QSize space(side, side + 7);
                const NSD_POINT_S back
                    = PolygonBinder::ToPercent(PolygonBinder::ToPoint({ percent, percent }, space), space);
                QVERIFY2(back.x == percent && back.y == percent,
                         qPrintable(QStringLiteral("%1 on %2").arg(percent).arg(side)));
            }
        }
        QCOMPARE(PolygonBinder::ToPercent(QPointF(1, 1), QSize(200, 200)).x, 1); // 0.5 up
    }

    // On this space x doubles and y stays as it is. The first slot decides whether there is an
    // area at all: a -1 in either coordinate hides it, even with three usable points after it.
    void shown_data()
    {
        QTest::addColumn<AreaPoints>("area");
        QTest::addColumn<int>("skip");
        QTest::addColumn<QVector<QPointF>>("points"); // on a 200 x 100 space
        // The rule travels as an int, so the enum needs no metatype declaration; shown() casts it
        // back.
        const int empty = int(Skip::Empty), later = int(Skip::LaterZeroOrEmpty);
        const QVector<QPointF> none;
        QTest::newRow("first x -1") << Area({ { -1, 10 }, { 10, 10 }, { 20, 20 }, { 30, 10 } }) << empty
                                    << none;
        QTest::newRow("first y -1") << Area({ { 10, -1 }, { 10, 10 }, { 20, 20 }, { 30, 10 } }) << later
                                    << none;
        // The empty slot between them is passed over, which leaves two points, too few for a
        // polygon.
        QTest::newRow("two usable points") << Area({ { 10, 10 }, { -1, -1 }, { 20, 20 } }) << empty << none;
        QTest::newRow("three: closed")
            << Area({ { 10, 10 }, { 50, 10 }, { 50, 50 } }) << empty
            << QVector<QPointF> { { 20, 10 }, { 100, 10 }, { 100, 50 }, { 20, 10 } };
        // Three corners, five zero slots and the repeated first point make nine.
        QTest::newRow("later (0, 0) drawn in human/vehicle rules")
            << Area({ { 10, 10 }, { 50, 10 }, { 50, 50 } }, { 0, 0 }) << empty
            << QVector<QPointF> { { 20, 10 }, { 100, 10 }, { 100, 50 }, { 0, 0 },  { 0, 0 },
                                  { 0, 0 },   { 0, 0 },    { 0, 0 },    { 20, 10 } };
        QTest::newRow("later (0, 0) skipped in face and intrusion rules")
            << Area({ { 10, 10 }, { 50, 10 }, { 50, 50 } }, { 0, 0 }) << later
            << QVector<QPointF> { { 20, 10 }, { 100, 10 }, { 100, 50 }, { 20, 10 } };
        QTest::newRow("a first (0, 0) is drawn")
            << Area({ { 0, 0 }, { 50, 10 }, { 50, 50 } }, { 0, 0 }) << later
            << QVector<QPointF> { { 0, 0 }, { 100, 10 }, { 100, 50 }, { 0, 0 } };
        // A later slot is empty only when both coordinates are -1, unlike the first slot.
        QTest::newRow("(-1, 5) is a point of its own")
            << Area({ { 10, 10 }, { -1, 5 }, { 50, 50 } }) << empty
            << QVector<QPointF> { { 20, 10 }, { -2, 5 }, { 100, 50 }, { 20, 10 } };
    }
    void shown()
    {
        QFETCH(AreaPoints, area);
        QFETCH(int, skip);
        QTEST(PolygonBinder::Shown(area, Skip(skip), QSize(200, 100)), "points");
    }

    void noSizeConvertsNothing()
    {
        // One zero side is enough: nothing is shown, and saving hands back the area as read. The
        // drawn polygon is closed, so with a real size it would replace the square.
        const AreaPoints square = Area({ { 10, 10 }, { 90, 10 }, { 90, 90 } });
        QVERIFY(PolygonBinder::Shown(square, Skip::Empty, QSize(0, 100)).isEmpty());
        const QVector<QPointF> drawn { { 1, 1 }, { 5, 1 }, { 5, 5 }, { 1, 1 } };
        QCOMPARE(Text(PolygonBinder::Saved(drawn, square, QSize(100, 0))), Text(square));
    }

    void saved_data()
    {
        QTest::addColumn<QVector<QPointF>>("drawn"); // on a 200 x 100 space
        QTest::addColumn<AreaPoints>("stored");
        // Must stay equal to the area in saved(), as the row for an unfinished drawing expects it
        // back.
        const AreaPoints read = Area({ { 1, 2 }, { 3, 4 }, { 5, 6 } });
        QTest::newRow("no points: all empty") << QVector<QPointF>() << Area({});
        QTest::newRow("single point: all empty") << QVector<QPointF> { { 40, 40 } } << Area({});
        // The repeated first point marks the polygon as closed and is not stored itself.
        QTest::newRow("closed: points then empty")
            << QVector<QPointF> { { 20, 10 }, { 100, 10 }, { 100, 50 }, { 20, 10 } }
            << Area({ { 10, 10 }, { 50, 10 }, { 50, 50 } });
        QTest::newRow("still being drawn: as read")
            << QVector<QPointF> { { 20, 10 }, { 100, 10 }, { 100, 50 } } << read;
        // Point i lies at (2i, i), which is i percent on both axes; the ninth, (8, 8), is cut off.
        QVector<QPointF> nine;
        for (int i = 0; i < 9; ++i)
            nine << QPointF(2 * i, i);
        nine << nine.first();
        QTest::newRow("never more than eight")
            << nine
            << Area({ { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 }, { 7, 7 } });
    }
    void saved()
    {
        QFETCH(QVector<QPointF>, drawn);
        QFETCH(AreaPoints, stored);
        const AreaPoints read = Area({ { 1, 2 }, { 3, 4 }, { 5, 6 } });
        QCOMPARE(Text(PolygonBinder::Saved(drawn, read, QSize(200, 100))), Text(stored));
    }

    void ruleEntries_data()
    {
        // The expected lengths for limits of 8 and 4; a negative count gives 0.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("eight");
        QTest::addColumn<int>("four");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("-3") << -3 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("4") << 4 << 4 << 4;
        QTest::newRow("12") << 12 << 8 << 4;
    }
    void ruleEntries()
    {
        QFETCH(int, count);
        QTEST(FormParamAreaBase::RuleEntries(count, 8), "eight");
        QTEST(FormParamAreaBase::RuleEntries(count, 4), "four");
    }

    // A bit word goes back as read until a box changes; then it is built from the boxes alone.
    void bitsAndSwitch()
    {
        ShowingGuard showing;
        QCheckBox human, vehicle, enable;
        // 0x41 belongs to neither box, so it shows whether the word was kept or rebuilt.
        quint32 word = 0x41 | 0x02;
        // Non-zero but not 1: a rewrite from the ticked box would turn it into 1.
        quint8 on = 2;
        FieldAccess wordField { [&] { return word; }, [&](quint32 v) { word = v; }, 0xFFFFFFFFu };
        FieldAccess onField { [&] { return quint32(on); }, [&](quint32 v) { on = quint8(v); }, 255 };
        CheckBitsBinder bits(showing, { { &human, 0x02 }, { &vehicle, 0x04 } }, wordField);
        CheckBinder enabled(showing, &enable, onField, CheckBinder::On::NonZero);
        {
            ShowingGuard::Scope scope(showing);
            bits.Show();
            enabled.Show();
        }
        QVERIFY(human.isChecked() && !vehicle.isChecked() && enable.isChecked());
        bits.Store();
        enabled.Store();
        QCOMPARE(word, 0x43u);
        QCOMPARE(int(on), 2);
        // Now only the boxes count: 0x02 | 0x04 = 0x06, and 0x41 is gone.
        vehicle.setChecked(true);
        // Off and on again ends where it began, yet counts as a change, so 1 replaces the 2.
        enable.setChecked(false);
        enable.setChecked(true);
        bits.Store();
        enabled.Store();
        QCOMPARE(word, 0x06u);
        QCOMPARE(int(on), 1);
    }

    void score()
    {
        ShowingGuard showing;
        QSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        QLabel label;
        // Shown as 37, the fraction cut off rather than rounded; storing without a move keeps
        // 37.9.
        float stored = 37.9f;
        ScoreSliderBinder binder(showing, &slider, &label,
                                 { [&] { return stored; }, [&](float v) { stored = v; } });
        {
            ShowingGuard::Scope scope(showing);
            binder.Show();
        }
        QCOMPARE(label.text(), QString("37"));
        binder.Store();
        QCOMPARE(stored, 37.9f);
        // The slider already stands at 37, and setting the same value emits no change, hence the
        // detour over 36.
        slider.setValue(36);
        slider.setValue(37);
        binder.Store();
        QCOMPARE(stored, 37.0f);
        // Cut towards zero, not down to -1; a score beyond the int range is held at INT_MAX.
        QCOMPARE(ScoreSliderBinder::Shown(-0.5f), 0);
        QCOMPARE(ScoreSliderBinder::Shown(1e12f), INT_MAX);
    }
};

// Creates the application object that the check boxes, slider and label above need.
QTEST_MAIN(AreaEditorPointsTest)
#include "area_editor_points_test.moc"
