/*
 * Converts an area between stored percent points and the pixel polygon drawn on a preview. Load
 * keeps both the area as read and the polygon it handed to the widget, and Save compares the
 * widget's polygon with that copy to tell whether the user redrew it. Load therefore has to run
 * before Save, and Clear sets a flag that overrides the comparison until the next Load.
 */
#include "device_tools/pages/polygonbinder.h"

#include "device_tools/video/ffmpegwidget.h"

#include <algorithm>

namespace {

constexpr NSD_POINT_S kEmpty { -1, -1 };

bool IsEmpty(const NSD_POINT_S &point)
{
    return point.x == -1 && point.y == -1;
}

} // namespace

PolygonBinder::PolygonBinder(const ShowingGuard &showing, FFmpegWidget *preview, AreaAccess area, Skip skip)
    : PageBinder(showing)
    , m_preview(preview)
    , m_area(std::move(area))
    , m_skip(skip)
{
}

void PolygonBinder::Clear()
{
    m_preview->clearAreaPolygon();
    m_cleared = true;
}

QSize PolygonBinder::DrawingSize(const QSize &widget, double ratio)
{
    return QSize(qRound(widget.width() * ratio), qRound(widget.height() * ratio));
}

QPointF PolygonBinder::ToPoint(const NSD_POINT_S &percent, const QSize &space)
{
    // Rounding to whole pixels loses detail in a small space: at 50 pixels wide, 33 percent
    // becomes pixel 17, which ToPercent reads back as 34.
    return QPointF(qRound(percent.x / 100.0 * space.width()), qRound(percent.y / 100.0 * space.height()));
}

NSD_POINT_S PolygonBinder::ToPercent(const QPointF &point, const QSize &space)
{
    return { qRound(point.x() / space.width() * 100), qRound(point.y() / space.height() * 100) };
}

QVector<QPointF> PolygonBinder::Shown(const AreaPoints &area, Skip skip, const QSize &space)
{
    QVector<QPointF> points;
    if (space.width() <= 0 || space.height() <= 0 || area[0].x == -1 || area[0].y == -1)
        return points;
    for (size_t i = 0; i < area.size(); ++i) {
        const NSD_POINT_S &point = area[i];
        // With Skip::Empty a point at (0, 0) is drawn as a real corner; in the other mode only the
        // first point may lie there.
        const bool skipped = skip == Skip::Empty
            ? IsEmpty(point)
            : i > 0 && (IsEmpty(point) || (point.x == 0 && point.y == 0));
        if (!skipped)
            points << ToPoint(point, space);
    }
    if (points.size() < 3)
        return {};
    points << points.first();
    return points;
}

AreaPoints PolygonBinder::Saved(const QVector<QPointF> &drawn, const AreaPoints &asRead, const QSize &space)
{
    if (space.width() <= 0 || space.height() <= 0)
        return asRead;
    AreaPoints area;
    area.fill(kEmpty);
    if (drawn.isEmpty())
        return area;
    const QPointF &first = drawn.first();
    const QPointF &last = drawn.last();
    if (first.x() != last.x() || first.y() != last.y())
        return asRead; // still being drawn
    // The closing point is not stored: five drawn points give four stored ones, and a longer
    // outline is cut to eight.
    const int count = std::min(int(drawn.size()) - 1, int(area.size()));
    for (int i = 0; i < count; ++i)
        area[size_t(i)] = ToPercent(drawn[i], space);
    return area;
}

void PolygonBinder::Load()
{
    m_loaded = m_area.get();
    m_cleared = false;
    m_shown = Shown(m_loaded, m_skip, Space());
    if (m_shown.isEmpty()) {
        m_preview->clearAreaPolygon();
        m_preview->setAreaEditable(true);
    } else {
        m_preview->setAreaEditable(false);
        m_preview->setAreaPolygon(m_shown);
    }
}

void PolygonBinder::Save(bool)
{
    const QVector<QPointF> drawn = m_preview->getAreaPolygon();
    // The flag matters when Load showed nothing, say for an area of two points: after Clear the
    // empty polygon still equals m_shown, and the old points would be written back.
    if (!m_cleared && drawn == m_shown) {
        m_area.set(m_loaded); // not redrawn: as read
        return;
    }
    m_area.set(Saved(drawn, m_loaded, Space()));
}

QSize PolygonBinder::Space() const
{
    return DrawingSize(m_preview->size(), m_preview->getScreenRatio());
}
