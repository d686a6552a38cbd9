// The overlays of the video widget, twice: as Qt paints them over an MJPEG picture (widget
// pixels), and as they are drawn into the playback layer's pictures (device pixels).
#include "device_tools/video/ffmpegwidget.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

const QColor kGridLine(200, 200, 200);
const QColor kMarked(206, 251, 0);
const QColor kArrowGdi(255, 27, 27);
constexpr double kPi = 3.1415926;
constexpr int kBoxAlpha = 128;

QPen solidPen(const QColor &color, int width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPoint half(const QPoint &a, const QPoint &b)
{
    return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

// Colour reference (red in the low byte) to a Qt colour.
QColor fromColorRef(uint32_t c, int alpha)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff), alpha);
}

// The quarter points of the line turned about its middle; false when they coincide.
bool quarterPoints(const QPoint &p1, const QPoint &p2, QPoint *q1, QPoint *q3)
{
    const QPoint m = half(p1, p2);
    const double dx = p2.x() - m.x();
    const double dy = p2.y() - m.y();
    const QPoint a(int(m.x() + dy + 1.1924881e-8 * dx), int(m.y() - dx - 1.1924881e-8 * dy));
    const QPoint b(int(m.x() - dy + 7.54979e-8 * dx), int(m.y() + dx - 7.54979e-8 * dy));
    const QPoint n = half(a, b);
    *q1 = half(a, n);
    *q3 = half(n, b);
    return *q1 != *q3;
}

void drawArrow(QPainter *painter, const QPoint &tail, const QPoint &tip, double headLength)
{
    painter->drawLine(half(tail, tip), tip);
    const double vx = tail.x() - tip.x();
    const double vy = tail.y() - tip.y();
    const double length = std::sqrt(vx * vx + vy * vy);
    if (length <= 0)
        return;
    for (double degrees : { 60.0, -60.0 }) {
        const double angle = degrees * kPi / 180.0;
        const double rx = vx * std::cos(angle) - vy * std::sin(angle);
        const double ry = vx * std::sin(angle) + vy * std::cos(angle);
        painter->drawLine(
            tip, QPoint(int(tip.x() + rx / length * headLength), int(tip.y() + ry / length * headLength)));
    }
}

// Line, labels and arrows; the label pen and font are the caller's.
void drawCrossingLine(QPainter *painter, const QPoint &p1, const QPoint &p2, int direction,
                      const QPen &linePen, const QPen &arrowPen, double headLength, bool labelTopLeft)
{
    painter->setPen(linePen);
    painter->drawLine(p1, p2);
    QPoint q1, q3;
    if (!quarterPoints(p1, p2, &q1, &q3))
        return;
    const QPoint c = half(q1, q3);
    const QPoint labels[2] = { half(q1, c), half(q3, c) };
    const QString texts[2] = { QStringLiteral("A"), QStringLiteral("B") };
    const QFontMetrics metrics(painter->font());
    for (int i = 0; i < 2; ++i) {
        if (labelTopLeft)
            painter->drawText(QRect(labels[i], metrics.size(Qt::TextSingleLine, texts[i])),
                              Qt::AlignLeft | Qt::AlignTop, texts[i]);
        else
            painter->drawText(labels[i], texts[i]);
    }
    painter->setPen(arrowPen);
    if (direction == 0 || direction == 2)
        drawArrow(painter, q1, q3, headLength);
    if (direction == 1 || direction == 2)
        drawArrow(painter, q3, q1, headLength);
}

void drawGrid(QPainter *painter, const FFmpegWidget::AreaState &a, int w, int h)
{
    const int cw = w / FFmpegWidget::kGridColumns;
    const int ch = h / FFmpegWidget::kGridRows;
    const int hw = w / (2 * FFmpegWidget::kGridColumns);
    const int hh = h / (2 * FFmpegWidget::kGridRows);
    painter->setPen(solidPen(kGridLine, 1));
    for (int k = 1; k <= FFmpegWidget::kGridColumns - 1; ++k)
        painter->drawLine(k * cw, 0, k * cw, h);
    for (int k = 1; k <= FFmpegWidget::kGridRows - 1; ++k)
        painter->drawLine(0, k * ch, w, k * ch);
    painter->setPen(solidPen(kMarked, 1));
    for (int r = 0; r < FFmpegWidget::kGridRows; ++r) {
        for (int c = 0; c < FFmpegWidget::kGridColumns; ++c) {
            if (!a.gridCells[size_t(r * FFmpegWidget::kGridColumns + c)])
                continue;
            const int x0 = c * cw, x1 = x0 + cw, y0 = r * ch, y1 = y0 + ch;
            painter->drawLine(x0, y0 + hh, x0 + hw, y0);
            painter->drawLine(x0, y1, x1, y0);
            painter->drawLine(x0 + hw, y1, x1, y0 + hh);
        }
    }
}

void blendRect(QImage *picture, const QRect &box, uint32_t color, int alpha)
{
    const QRect clipped = box.intersected(picture->rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture->scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb p = line[x];
            // The pixel as a colour reference, blended, and back.
            const uint32_t ref = uint32_t(qRed(p)) | uint32_t(qGreen(p)) << 8 | uint32_t(qBlue(p)) << 16;
            const uint32_t mixed = FFmpegWidget::blendColor(color, ref, alpha);
            line[x] = qRgb(int(mixed & 0xff), int((mixed >> 8) & 0xff), int((mixed >> 16) & 0xff));
        }
    }
}

QFont osdFontGdi()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    font.setWeight(QFont::Thin);
    return font;
}

QFont labelFontGdi()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    return font;
}

QFont osdFontQt()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    font.setWeight(QFont::Thin);
    return font;
}

} // namespace

uint32_t FFmpegWidget::blendColor(uint32_t c, uint32_t p, int a)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cb = (c >> shift) & 0xff;
        const uint32_t pb = (p >> shift) & 0xff;
        out |= ((cb * uint32_t(a) + pb * uint32_t(255 - a)) / 255) << shift;
    }
    return out;
}

void FFmpegWidget::drawOnDeviceContext(PlayLibDrawContext *context)
{
    if (!context || !context->painter || !context->picture || thread->IsMjpegFormat())
        return;
    drawOverlaysGdi(context->painter, context->picture, areaState());
}

void FFmpegWidget::drawOverlaysGdi(QPainter *painter, QImage *picture, const AreaState &a)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    if (a.polygonEnable && !a.polygon.isEmpty()) {
        painter->setPen(solidPen(kMarked, 2));
        QPoint last(int(a.polygon.first().x()), int(a.polygon.first().y()));
        for (int i = 1; i < a.polygon.size(); ++i) {
            const QPoint next(int(a.polygon[i].x()), int(a.polygon[i].y()));
            painter->drawLine(last, next);
            last = next;
        }
        if (a.drawing) {
            painter->drawLine(last, a.mousePoint);
            painter->drawLine(a.mousePoint, QPoint(int(a.polygon.first().x()), int(a.polygon.first().y())));
        }
    }
    if (a.gridEnable)
        drawGrid(painter, a, a.wp(), a.hp());
    if (a.rectEnable) {
        painter->setPen(solidPen(Qt::red, 2));
        const int x1 = qRound(a.areaRect[0]), y1 = qRound(a.areaRect[1]);
        const int x2 = qRound(a.areaRect[2]), y2 = qRound(a.areaRect[3]);
        painter->drawLine(x1, y1, x2, y1);
        painter->drawLine(x1, y2, x2, y2);
        painter->drawLine(x1, y1, x1, y2);
        painter->drawLine(x2, y1, x2, y2);
    }
    if (a.lineEnable && a.lineStart != a.lineEnd) {
        painter->setFont(labelFontGdi());
        drawCrossingLine(painter, a.lineStart, a.lineEnd, a.lineDirection, solidPen(kMarked, 2),
                         solidPen(kArrowGdi, 2), 10, true);
    }
    if (a.osdItemsEnable && !a.osdItems.isEmpty()) {
        const int wt = int(a.width * a.screenRatio);
        const int ht = int(a.height * a.screenRatio);
        const QFont font = osdFontGdi();
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(Qt::black);
        for (const OsdItem &item : a.osdItems) {
            const QString label
                = QString::fromLatin1(item.label, int(qstrnlen(item.label, sizeof(item.label))));
            const int left = int(wt * item.x * 0.01);
            const int top = int(ht * item.y * 0.01);
            const int bottom = top + int(ht * item.height * 0.01);
            const QRect box(left, top, metrics.horizontalAdvance(label), bottom - top);
            if (picture)
                blendRect(picture, box, item.color, kBoxAlpha);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
        }
    }
    painter->restore();
}

void FFmpegWidget::paintOverlays(QPainter *painter)
{
    if (!faceRects.isEmpty()) {
        painter->save();
        painter->setPen(solidPen(faceColor, faceBorder));
        painter->setBrush(Qt::NoBrush);
        for (const QRect &rect : faceRects)
            painter->drawRect(rect);
        painter->restore();
    }
    drawOverlaysQt(painter, areaState(), true);
}

void FFmpegWidget::drawOverlaysQt(QPainter *painter, const AreaState &a, bool withOsd)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    const double r = a.screenRatio > 0 ? a.screenRatio : 1.0;
    if (a.polygonEnable) {
        painter->setPen(solidPen(kMarked, 2));
        for (int i = 0; i + 1 < a.polygon.size(); ++i)
            painter->drawLine(a.polygon[i] / r, a.polygon[i + 1] / r);
        if (a.drawing && !a.polygon.isEmpty())
            painter->drawLine(a.polygon.last() / r,
                              QPointF(qRound(a.mousePoint.x() / r), qRound(a.mousePoint.y() / r)));
    }
    if (a.gridEnable)
        drawGrid(painter, a, a.width, a.height);
    if (a.rectEnable) {
        painter->setPen(solidPen(Qt::red, 2));
        painter->drawRect(QRectF(a.areaRect[0] / r, a.areaRect[1] / r, (a.areaRect[2] - a.areaRect[0]) / r,
                                 (a.areaRect[3] - a.areaRect[1]) / r));
    }
    if (a.lineEnable && a.lineStart != a.lineEnd) {
        const QPoint p1(qRound(a.lineStart.x() / r), qRound(a.lineStart.y() / r));
        const QPoint p2(qRound(a.lineEnd.x() / r), qRound(a.lineEnd.y() / r));
        if (p1 != p2)
            drawCrossingLine(painter, p1, p2, a.lineDirection, solidPen(kMarked, 2), solidPen(Qt::red, 2), 20,
                             false);
    }
    if (withOsd && a.osdItemsEnable) {
        const QFont font = osdFontQt();
        const QFontMetrics metrics(font);
        painter->setFont(font);
        for (const OsdItem &item : a.osdItems) {
            const QString label
                = QString::fromLatin1(item.label, int(qstrnlen(item.label, sizeof(item.label))));
            const int left = int(item.x * 0.01 * a.width);
            const int top = int(item.y * 0.01 * a.height);
            const int h = int(a.height * item.height * 0.01);
            const QRect box(left, top, metrics.horizontalAdvance(label), h - 1);
            painter->fillRect(box, fromColorRef(item.color, kBoxAlpha));
            painter->setPen(Qt::black);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
        }
    }
    painter->restore();
}
