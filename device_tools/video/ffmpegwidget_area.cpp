// The area editors of the video widget: loading, reading back and editing with the mouse.
#include "device_tools/video/ffmpegwidget.h"

#include "core_base/strutil.h"
#include "device_protocol/paramlinecrossing.h"
#include "device_protocol/paramosd.h"
#include "device_tools/uihelper.h"

#include <QMouseEvent>

#include <cstring>

namespace {

struct OsdKind
{
    const char *label;
    uint32_t color;
};

// Labels and colours of the five OSD items, in the record's order.
constexpr OsdKind kOsdKinds[5] = {
    { "[DateTime]", 0x00E6D8ADu }, { "[Title]", 0x00EE9090u }, { "[Custom1]", 0x0080F080u },
    { "[Custom2]", 0x00D2FAFAu },  { "[Alarm]", 0x00C1B6FFu },
};

int clampPercent(int value)
{
    return qBound(0, value, 95);
}

// The hit box of an item in device pixels for a picture of w x h device pixels.
QRect osdHitBox(const OsdItem &item, double w, double h)
{
    const int left = int(item.x * 0.01 * w);
    const int top = int(item.y * 0.01 * h);
    const int right = left + int(item.width * 0.01 * w);
    const int bottom = top + int(item.height * 0.01 * h);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool hitsItem(const OsdItem &item, const QPoint &point, double w, double h)
{
    const QRect box = osdHitBox(item, w, h);
    return point.x() >= box.left() && point.x() <= box.right() && point.y() >= box.top()
        && point.y() <= box.bottom();
}

// A mouse position in device pixels, as it is and rounded.
struct DevicePosition
{
    DevicePosition(const QMouseEvent *event, double ratio)
        : exact(event->pos().x() * ratio, event->pos().y() * ratio)
        , rounded(qRound(exact.x()), qRound(exact.y()))
    {
    }
    QPointF exact;
    QPoint rounded;
};

// The mirror step shared by loading and reading back a rectangle.
void mirrorRect(int rotate, int mirror, int *l, int *t, int wd, int hd)
{
    const bool flipsX = rotate == 0 || rotate == 2;
    auto mirrorX = [&] { *l = 100 - wd - *l; };
    auto mirrorY = [&] { *t = 100 - hd - *t; };
    if (mirror == 1 || mirror == 3)
        flipsX ? mirrorX() : mirrorY();
    if (mirror == 2 || mirror == 3)
        flipsX ? mirrorY() : mirrorX();
}

} // namespace

FFmpegWidget::AreaState FFmpegWidget::areaState() const
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    AreaState copy = m_area;
    // Buffers of its own: the drawing thread reads the copy while the window's thread edits the
    // original in place, which it may once no copy shares its buffer any more.
    copy.polygon.detach();
    copy.osdItems.detach();
    return copy;
}

// ---- motion grid ------------------------------------------------------------------------------

void FFmpegWidget::setMotionGridEnable(bool enable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.gridEnable = enable;
}

void FFmpegWidget::clearMotionGrid()
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.gridCells.fill(0);
}

void FFmpegWidget::setMotionGridText(const char *text)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.gridCells.fill(0);
    if (!text || !*text)
        return;
    // The camera's text: two digits a cell, anything beyond the grid ignored.
    const int count = int(strnlen(text, kGridCells * 2));
    MERZAN::HexToBytes(text, m_area.gridCells.data(), count, kGridCells);
}

QString FFmpegWidget::getMotionGridText() const
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    return QString::fromStdString(MERZAN::BytesToHex(m_area.gridCells.data(), kGridCells));
}

void FFmpegWidget::selectMotionGrid(AreaState *state, const QPoint &point)
{
    const int cw = state->wp() / kGridColumns;
    const int ch = state->hp() / kGridRows;
    const QPoint &press = state->pressPoint;
    const int dl = qMin(press.x(), point.x());
    const int dt = qMin(press.y(), point.y());
    const int dr = qMax(press.x(), point.x());
    const int db = qMax(press.y(), point.y());
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int x0 = c * cw;
            const int x1 = x0 + cw;
            const int y0 = r * ch;
            const int y1 = y0 + ch;
            char &cell = state->gridCells[size_t(r * kGridColumns + c)];
            if (state->moved) {
                if (x0 <= dr && dl <= x1 && y0 <= db && dt <= y1)
                    cell = 1;
            } else if (point.x() >= x0 && point.x() <= x1 && point.y() >= y0 && point.y() <= y1) {
                cell = cell ? 0 : 1;
            }
        }
    }
}

// ---- rectangle --------------------------------------------------------------------------------

void FFmpegWidget::setAreaRectEnable(bool enable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.rectEnable = enable;
}

void FFmpegWidget::setRotateMode(int rotate, int mirror)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.rotateMode = rotate;
    m_area.mirrorMode = mirror;
}

void FFmpegWidget::setAreaRect(int x, int y, int w, int h)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    AreaState &a = m_area;
    int l = 0, t = 0, wd = 0, hd = 0;
    switch (a.rotateMode) {
    case 0:
        l = x, t = y, wd = w, hd = h;
        break;
    case 1:
        l = 100 - y - h, t = x, wd = h, hd = w;
        break;
    case 2:
        l = 100 - x - w, t = 100 - y - h, wd = w, hd = h;
        break;
    case 3:
        l = y, t = 100 - x - w, wd = h, hd = w;
        break;
    default:
        break;
    }
    mirrorRect(a.rotateMode, a.mirrorMode, &l, &t, wd, hd);
    const double r = a.screenRatio;
    a.areaRect[0] = qRound(l * a.width / 100.0 * r);
    a.areaRect[1] = qRound(t * a.height / 100.0 * r);
    a.areaRect[2] = a.areaRect[0] + qRound(a.width * wd / 100.0 * r);
    a.areaRect[3] = a.areaRect[1] + qRound(a.height * hd / 100.0 * r);
}

void FFmpegWidget::getAreaRect(int *left, int *top, int *right, int *bottom) const
{
    const AreaState a = areaState();
    const double wr = a.wr() > 0 ? a.wr() : 1.0;
    const double hr = a.hr() > 0 ? a.hr() : 1.0;
    int l = qRound(a.areaRect[0] / wr * 100);
    int t = qRound(a.areaRect[1] / hr * 100);
    const int wd = qRound((a.areaRect[2] - a.areaRect[0]) / wr * 100);
    const int hd = qRound((a.areaRect[3] - a.areaRect[1]) / hr * 100);
    mirrorRect(a.rotateMode, a.mirrorMode, &l, &t, wd, hd);
    int out[4] = { 0, 0, 0, 0 };
    switch (a.rotateMode) {
    case 0:
        out[0] = l, out[1] = t, out[2] = l + wd, out[3] = t + hd;
        break;
    case 1:
        out[0] = t, out[1] = 100 - l - wd, out[2] = t + hd, out[3] = 100 - l;
        break;
    case 2:
        out[0] = 100 - l - wd, out[1] = 100 - t - hd, out[2] = 100 - l, out[3] = 100 - t;
        break;
    case 3:
        out[0] = 100 - t - hd, out[1] = l, out[2] = 100 - t, out[3] = l + wd;
        break;
    default:
        break;
    }
    *left = out[0];
    *top = out[1];
    *right = out[2];
    *bottom = out[3];
}

void FFmpegWidget::clearAreaRect()
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    std::fill(std::begin(m_area.areaRect), std::end(m_area.areaRect), 0.0);
}

void FFmpegWidget::normalizeAreaRect(AreaState *state)
{
    double &x1 = state->areaRect[0];
    double &y1 = state->areaRect[1];
    double &x2 = state->areaRect[2];
    double &y2 = state->areaRect[3];
    const double wr = state->wr();
    const double hr = state->hr();
    const double oldX1 = x1;
    const double oldY1 = y1;
    if (x2 > x1 && y2 > y1) {
        x2 = qMin(x2, wr);
        y2 = qMin(y2, hr);
    } else if (x2 > x1 && y2 < y1) {
        y1 = qMax(y2, 0.0);
        y2 = oldY1;
        x2 = qMin(x2, wr);
    } else if (x2 < x1 && y2 > y1) {
        x1 = qMax(x2, 0.0);
        x2 = oldX1;
        y2 = qMin(y2, hr);
    } else if (x2 < x1 && y2 < y1) {
        x1 = qMax(x2, 0.0);
        y1 = qMax(y2, 0.0);
        x2 = oldX1;
        y2 = oldY1;
    }
}

// ---- crossing line ----------------------------------------------------------------------------

void FFmpegWidget::setAreaLineEnable(bool enable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.lineEnable = enable;
}

void FFmpegWidget::setAreaLine(const NSD_LINE_S *rule)
{
    if (!rule)
        return;
    std::lock_guard<std::mutex> locker(m_areaLock);
    AreaState &a = m_area;
    a.lineDrawable = rule->start_point.x == -1 && rule->start_point.y == -1 && rule->end_point.x == -1
        && rule->end_point.y == -1;
    a.lineDirection = rule->double_direct;
    const double wp = a.wp();
    const double hp = a.hp();
    a.lineStart = QPoint(qRound(rule->start_point.x / 100.0 * wp), qRound(rule->start_point.y / 100.0 * hp));
    a.lineEnd = QPoint(qRound(rule->end_point.x / 100.0 * wp), qRound(rule->end_point.y / 100.0 * hp));
}

void FFmpegWidget::getAreaLine(NSD_LINE_S *rule) const
{
    if (!rule)
        return;
    const AreaState a = areaState();
    if (a.lineStart == a.lineEnd) {
        rule->start_point.x = rule->start_point.y = rule->end_point.x = rule->end_point.y = -1;
        rule->double_direct = 0;
        rule->forbidden_direct = 0;
        return;
    }
    const double wp = a.wp() > 0 ? a.wp() : 1;
    const double hp = a.hp() > 0 ? a.hp() : 1;
    auto percent = [](int c, double size) { return c == -1 ? -1 : qRound(c / size * 100); };
    rule->start_point.x = percent(a.lineStart.x(), wp);
    rule->start_point.y = percent(a.lineStart.y(), hp);
    rule->end_point.x = percent(a.lineEnd.x(), wp);
    rule->end_point.y = percent(a.lineEnd.y(), hp);
    rule->double_direct = uint8_t(a.lineDirection);
    rule->forbidden_direct = lineArrowCode(a);
}

void FFmpegWidget::setAreaLineDirection(int direction)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.lineDirection = direction;
}

void FFmpegWidget::clearAreaLine()
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.lineStart = QPoint(-1, -1);
    m_area.lineEnd = QPoint(-1, -1);
    m_area.lineDrawable = true;
    m_area.lineDirection = 0;
}

int FFmpegWidget::lineArrowCode(const AreaState &state)
{
    const int x1 = state.lineStart.x(), y1 = state.lineStart.y();
    const int x2 = state.lineEnd.x(), y2 = state.lineEnd.y();
    if (state.lineDirection == 2)
        return 0;
    // Codes for direction 0; direction 1 (and any other value) points the other way.
    int code = 0;
    if (x1 < x2)
        code = y1 < y2 ? 3 : 4;
    else if (x1 > x2)
        code = y1 > y2 ? 1 : 2;
    else
        code = y1 < y2 ? 3 : 1;
    if (state.lineDirection == 0)
        return code;
    static const int kReverse[5] = { 0, 3, 4, 1, 2 };
    return kReverse[code];
}

QPoint FFmpegWidget::clampAreaPoint(const AreaState &state, const QPoint &point)
{
    return QPoint(qBound(0, point.x(), state.wp()), qBound(0, point.y(), state.hp()));
}

// ---- polygon ----------------------------------------------------------------------------------

void FFmpegWidget::setAreaPolygonEnable(bool enable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.polygonEnable = enable;
}

void FFmpegWidget::setAreaPolygon(const QVector<QPointF> &polygon)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.polygon = polygon;
}

QVector<QPointF> FFmpegWidget::getAreaPolygon() const
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    return m_area.polygon;
}

void FFmpegWidget::clearAreaPolygon()
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.polygon.clear();
    m_area.editable = true;
}

void FFmpegWidget::setAreaEditable(bool editable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.editable = editable;
}

bool FFmpegWidget::segmentsCross(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    auto cross = [](const QPointF &a, const QPointF &b, const QPointF &c) {
        return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    };
    return cross(p3, p4, p1) * cross(p3, p4, p2) < 0 && cross(p1, p2, p3) * cross(p1, p2, p4) < 0;
}

bool FFmpegWidget::polygonCrosses(const QVector<QPointF> &points, int x, int y)
{
    QVector<QPointF> closed = points;
    closed.append(QPointF(x, y));
    const int n = closed.size();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (segmentsCross(closed[i], closed[(i + 1) % n], closed[j], closed[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

// ---- OSD items --------------------------------------------------------------------------------

void FFmpegWidget::setOsdItemsEnable(bool enable)
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.osdItemsEnable = enable;
}

int FFmpegWidget::setOsdItems(const NSD_OSD_CFG_S *record)
{
    if (!record)
        return -1;
    const NSD_OSD_ITEM_S *blocks[5]
        = { &record->date, &record->title, &record->custom1, &record->custom2, &record->alarm };
    QVector<OsdItem> items;
    for (int kind = 0; kind < 5; ++kind) {
        const NSD_OSD_ITEM_S &block = *blocks[kind];
        if (!block.on)
            continue;
        OsdItem item;
        item.x = block.x < 96 ? block.x : 95;
        item.y = block.y < 96 ? block.y : 95;
        item.width = 15;
        item.height = 7;
        item.kind = kind;
        qstrncpy(item.label, kOsdKinds[kind].label, sizeof(item.label));
        item.color = kOsdKinds[kind].color;
        items.append(item);
    }
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.osdItems = items;
    return 0;
}

void FFmpegWidget::setOsdMoveCallback(OsdMoveCallback callback, void *user)
{
    if (!callback || !user)
        return;
    osdMoveCallback = callback;
    osdMoveUser = user;
}

// ---- mouse ------------------------------------------------------------------------------------

bool FFmpegWidget::anyModeLocked() const
{
    const AreaState &a = m_area;
    return a.polygonEnable || a.gridEnable || a.rectEnable || a.lineEnable || a.osdItemsEnable;
}

void FFmpegWidget::apply(const MouseOutcome &outcome)
{
    if (outcome.sizeAllCursor)
        setCursor(Qt::SizeAllCursor);
    if (outcome.arrowCursor)
        setCursor(Qt::ArrowCursor);
    if (outcome.releaseGrab)
        releaseMouse();
    if (outcome.update)
        updateWidget();
}

void FFmpegWidget::mousePressEvent(QMouseEvent *event)
{
    bool grab = false;
    MouseOutcome outcome;
    {
        std::lock_guard<std::mutex> locker(m_areaLock);
        if (m_area.editable) {
            grab = anyModeLocked();
            outcome = pressLocked(event);
        }
    }
    if (grab && !outcome.releaseGrab)
        grabMouse();
    apply(outcome);
    QWidget::mousePressEvent(event);
}

FFmpegWidget::MouseOutcome FFmpegWidget::pressLocked(const QMouseEvent *event)
{
    AreaState &a = m_area;
    MouseOutcome out;
    const DevicePosition at(event, a.screenRatio);
    const QPointF &exact = at.exact;
    const QPoint &rounded = at.rounded;
    if (event->button() == Qt::LeftButton) {
        if (exact.x() < 0 || exact.y() < 0 || exact.x() > a.wr() || exact.y() > a.hr())
            return out;
        a.pressed = true;
        a.pressPoint = rounded;
        if (a.polygonEnable) {
            a.mousePoint = a.pressPoint;
            if (!a.drawing) {
                a.polygon.clear();
                a.drawing = true;
            }
            if (a.polygon.size() < 3 || !polygonCrosses(a.polygon, int(exact.x()), int(exact.y())))
                a.polygon.append(exact);
            if (a.polygon.size() >= 8) {
                a.drawing = false;
                a.polygon.append(a.polygon.first());
                a.editable = false;
                out.releaseGrab = true;
            }
            out.update = true;
        }
        if (a.gridEnable) {
            selectMotionGrid(&a, a.pressPoint);
            out.update = true;
        }
        if (a.rectEnable) {
            a.areaRect[0] = a.areaRect[2] = exact.x();
            a.areaRect[1] = a.areaRect[3] = exact.y();
        }
        if (a.lineEnable && a.lineDrawable) {
            a.lineStart = clampAreaPoint(a, rounded);
            a.lineEnd = a.lineStart;
        }
        if (a.osdItemsEnable) {
            a.pressed = false;
            for (int i = 0; i < a.osdItems.size(); ++i) {
                const OsdItem &item = a.osdItems[i];
                if (!hitsItem(item, rounded, a.wr(), a.hr()))
                    continue;
                a.pressed = true;
                const int wt = qMax(1, int(a.wr()));
                const int ht = qMax(1, int(a.hr()));
                a.dragItem.x = int(double(rounded.x()) / wt * 100 - item.x);
                a.dragItem.y = int(double(rounded.y()) / ht * 100 - item.y);
                a.dragItem.kind = item.kind;
                out.sizeAllCursor = true;
                if (i != a.osdItems.size() - 1)
                    std::swap(a.osdItems[i], a.osdItems.last());
                break;
            }
        }
    } else if (event->button() == Qt::RightButton) {
        if (a.polygonEnable && a.polygon.size() >= 3) {
            a.polygon.append(a.polygon.first());
            a.editable = false;
            a.drawing = false;
            out.update = true;
        }
        if (!(a.polygonEnable && a.polygon.size() < 3)) {
            out.arrowCursor = true;
            out.releaseGrab = true;
        }
    }
    return out;
}

void FFmpegWidget::mouseMoveEvent(QMouseEvent *event)
{
    MouseOutcome outcome;
    {
        std::lock_guard<std::mutex> locker(m_areaLock);
        if (m_area.editable)
            outcome = moveLocked(event);
    }
    apply(outcome);
    QWidget::mouseMoveEvent(event);
}

FFmpegWidget::MouseOutcome FFmpegWidget::moveLocked(const QMouseEvent *event)
{
    AreaState &a = m_area;
    MouseOutcome out;
    const DevicePosition at(event, a.screenRatio);
    const QPointF &exact = at.exact;
    const QPoint &rounded = at.rounded;
    if (a.gridEnable) {
        a.moved = true;
        if (a.pressed) {
            selectMotionGrid(&a, rounded);
            out.update = true;
        }
    }
    if (a.polygonEnable && a.drawing) {
        a.mousePoint = rounded;
        out.update = true;
    }
    if (a.rectEnable) {
        a.moved = true;
        if (a.pressed) {
            a.areaRect[2] = exact.x();
            a.areaRect[3] = exact.y();
        }
    }
    if (a.lineEnable && a.lineDrawable) {
        a.moved = true;
        if (a.pressed)
            a.lineEnd = clampAreaPoint(a, rounded);
    }
    if (a.osdItemsEnable) {
        if (a.pressed) {
            const int wp = qMax(1, a.wp());
            const int hp = qMax(1, a.hp());
            for (OsdItem &item : a.osdItems) {
                if (item.kind != a.dragItem.kind)
                    continue;
                item.x = clampPercent(qRound(double(rounded.x()) / wp * 100) - a.dragItem.x);
                item.y = clampPercent(qRound(double(rounded.y()) / hp * 100) - a.dragItem.y);
            }
            out.sizeAllCursor = true;
            a.moved = true;
        } else {
            const double w = int(a.wr()) - 1;
            const double h = int(a.hr()) - 1;
            bool over = false;
            for (const OsdItem &item : a.osdItems)
                over = over || hitsItem(item, rounded, w, h);
            (over ? out.sizeAllCursor : out.arrowCursor) = true;
        }
    }
    return out;
}

void FFmpegWidget::mouseReleaseEvent(QMouseEvent *event)
{
    MouseOutcome outcome;
    QVector<OsdItem> moved;
    {
        std::lock_guard<std::mutex> locker(m_areaLock);
        if (m_area.editable) {
            outcome = releaseLocked(event);
            if (outcome.callback)
                moved = m_area.osdItems;
        }
    }
    apply(outcome);
    // Called outside the lock with the moved list, so the page may call back into the widget.
    if (outcome.callback)
        osdMoveCallback(0, &moved, osdMoveUser);
    QWidget::mouseReleaseEvent(event);
}

FFmpegWidget::MouseOutcome FFmpegWidget::releaseLocked(const QMouseEvent *event)
{
    AreaState &a = m_area;
    MouseOutcome out;
    const bool left = event->button() == Qt::LeftButton;
    if (a.gridEnable)
        out.releaseGrab = true;
    if (a.rectEnable) {
        if (left) {
            a.areaRect[2] = event->pos().x() * a.screenRatio;
            a.areaRect[3] = event->pos().y() * a.screenRatio;
            normalizeAreaRect(&a);
        }
        out.releaseGrab = true;
    }
    if (a.lineEnable) {
        if (left && a.lineDrawable) {
            const double s = UiHelper::screenScale();
            const QPoint end(qRound(event->pos().x() * s), qRound(event->pos().y() * s));
            a.lineEnd = clampAreaPoint(a, end);
            if (a.lineEnd != a.lineStart)
                a.lineDrawable = false;
        }
        out.releaseGrab = true;
    }
    if (a.osdItemsEnable) {
        out.callback = left && a.moved && osdMoveCallback;
        out.arrowCursor = true;
        out.releaseGrab = true;
    }
    a.moved = false;
    a.pressed = false;
    return out;
}

void FFmpegWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    MouseOutcome outcome;
    bool editable = false;
    bool editing = false;
    {
        std::lock_guard<std::mutex> locker(m_areaLock);
        editable = m_area.editable;
        editing = m_area.polygonEnable || m_area.gridEnable || m_area.lineEnable || m_area.osdItemsEnable;
        if (editable)
            outcome = doubleClickLocked(event);
    }
    if (!editable) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    releaseMouse();
    apply(outcome);
    // The default handling would press again and start a new polygon.
    if (event->button() == Qt::LeftButton && (windowDelegate || editing || !dbClickFullWnd))
        return;
    if (event->button() == Qt::LeftButton)
        toggleFullScreen();
    QWidget::mouseDoubleClickEvent(event);
}

FFmpegWidget::MouseOutcome FFmpegWidget::doubleClickLocked(const QMouseEvent *event)
{
    AreaState &a = m_area;
    MouseOutcome out;
    if (!a.polygonEnable || event->button() != Qt::LeftButton)
        return out;
    a.drawing = false;
    if (!a.polygon.isEmpty())
        a.polygon.append(a.polygon.first());
    if (a.polygon.size() < 4)
        a.polygon.clear();
    else
        a.editable = false;
    out.update = true;
    return out;
}
