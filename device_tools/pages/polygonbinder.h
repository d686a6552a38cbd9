#pragma once

#include "device_tools/pages/fieldbinder.h"

#include "device_protocol/eventtypes.h"

#include <QPointF>
#include <QSize>
#include <QVector>

#include <array>
#include <functional>

class FFmpegWidget;

// The eight points of one area, in percent of the picture; (-1, -1) for an empty place.
using AreaPoints = std::array<NSD_POINT_S, 8>;

// One area of a record, read and written by value.
struct AreaAccess
{
    std::function<AreaPoints()> get;
    std::function<void(const AreaPoints &)> set;
};

// One area of a record drawn as a polygon over a preview. The widget holds its points in its
// drawing space (widget pixels times its screen ratio); an area of three points or more is shown
// closed and locked, anything less leaves the preview open for drawing. Stored: the drawn points
// once the user redrew the polygon, else the area as read (no pixel round trip).
class PolygonBinder : public PageBinder
{
public:
    // Which points of an area are not drawn: those at (-1, -1), or (face and intrusion areas)
    // every point after the first at (0, 0) or (-1, -1).
    enum class Skip {
        Empty,
        LaterZeroOrEmpty,
    };

    PolygonBinder(const ShowingGuard &showing, FFmpegWidget *preview, AreaAccess area, Skip skip);

    // Empties the preview's polygon and opens it for drawing; the next store writes the area
    // without points.
    void Clear();

    // W = qRound(width × ratio), H = qRound(height × ratio).
    static QSize DrawingSize(const QSize &widget, double ratio);
    static QPointF ToPoint(const NSD_POINT_S &percent, const QSize &space);
    static NSD_POINT_S ToPercent(const QPointF &point, const QSize &space);
    // What the preview shows of an area: nothing (fewer than three points, a first point with a
    // -1, or a space of no size), or the points closed by repeating the first.
    static QVector<QPointF> Shown(const AreaPoints &area, Skip skip, const QSize &space);
    // The area after a save of what the preview holds: no points, all empty; a closed list (a
    // single point included), its points but the last and the rest empty; a polygon still being
    // drawn, or a space of no size, the area as read.
    static AreaPoints Saved(const QVector<QPointF> &drawn, const AreaPoints &asRead, const QSize &space);

protected:
    void Load() override;
    void Save(bool touched) override;

private:
    QSize Space() const;

    FFmpegWidget *m_preview;
    AreaAccess m_area;
    Skip m_skip;
    AreaPoints m_loaded {};
    QVector<QPointF> m_shown; // what the last show handed the preview
    bool m_cleared = false;
};
