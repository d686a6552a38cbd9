/*
 * Tracks left-button drags on attached windows and turns them into moves or resizes, applied
 * either directly or to a rubber band first. The event filter passes mouse, leave and hover events
 * to the per-window state, which notes the pressed edges and the grab point on a press, follows
 * them on each move and ends the drag on release. The states read one shared option set through a
 * pointer into the helper, so the helper must outlive them. Detaching puts the window's attributes
 * and, in some cases, its flags back, while a window destroyed earlier only has its state dropped.
 */
#include "device_tools/framelesshelper.h"

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

namespace {

// Border width of the resize bands; each band covers border + 1 pixels.
const int kBorderWidth = 5;
// Presses farther than this from every edge are left to the content.
const int kMoveMargin = 40;

struct EdgeHitTest
{
    bool onEdges = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;

    // Takes global coordinates. For a frame at x 100 with width 200, left holds for 100 to 105 and
    // right for 295 to 300. In a frame 10 pixels wide or less both can hold at once, so callers
    // rely on the order in which they test the flags.
    void update(QPoint g, QRect frame)
    {
        const int b = kBorderWidth;
        const int x = frame.x();
        const int y = frame.y();
        const int w = frame.width();
        const int h = frame.height();
        left = g.x() >= x && g.x() <= x + b;
        right = g.x() >= x + w - b && g.x() <= x + w;
        top = g.y() >= y && g.y() <= y + b;
        bottom = g.y() >= y + h - b && g.y() <= y + h;
        topLeft = top && left;
        bottomLeft = bottom && left;
        topRight = top && right;
        bottomRight = bottom && right;
        onEdges = left || right || top || bottom;
    }

    void reset() { *this = EdgeHitTest(); }
};

QPoint rounded(const QPointF &point)
{
    return point.toPoint();
}

} // namespace

// Mouse state of one attached window.
class FramelessWidgetState
{
public:
    // The flags are saved here, so a change made to them after attaching is what restore() undoes.
    FramelessWidgetState(const FramelessHelper::Options *options, QWidget *window)
        : m_options(options)
        , m_window(window)
        , m_savedFlags(window->windowFlags())
    {
        // Mouse tracking delivers MouseMove with no button held, and WA_Hover makes Qt send
        // HoverMove. The cursor shape over the edges depends on these.
        m_window->setAttribute(Qt::WA_MouseTracking, true);
        m_window->setAttribute(Qt::WA_Hover, true);
        updateBand();
    }

    ~FramelessWidgetState() { delete m_band; }

    // Calls into the window, so it may run only while the window is still a live QWidget. Setting
    // window flags hides a visible window, which is why they are compared first.
    void restore()
    {
        m_window->setAttribute(Qt::WA_MouseTracking, false);
        // A window that deletes itself on close goes right after: its flags set back would make it
        // a child of its parent, which may itself be in its destructor.
        if (!m_window->testAttribute(Qt::WA_DeleteOnClose) && m_window->windowFlags() != m_savedFlags)
            m_window->setWindowFlags(m_savedFlags);
        m_window->setAttribute(Qt::WA_Hover, false);
        delete m_band;
        m_band = nullptr;
    }

    // Brings the band in line with the options: it exists while at least one band option is on.
    // Calling it again without a change does nothing.
    void updateBand()
    {
        if (!m_options->moveBand && !m_options->resizeBand) {
            delete m_band;
            m_band = nullptr;
            return;
        }
        if (m_band)
            return;
        // Without a parent the band is a top-level window, so it can be drawn outside the attached
        // window, and this state has to delete it.
        m_band = new QRubberBand(QRubberBand::Rectangle);
        QPalette palette;
        palette.setBrush(QPalette::Highlight, QBrush(Qt::red));
        m_band->setPalette(palette);
    }

    void handleEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                onPress(mouse);
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                onRelease();
            break;
        }
        case QEvent::MouseMove:
            onMove(static_cast<QMouseEvent *>(event));
            break;
        // During a drag the pointer may leave the window, and the resize cursor should stay until
        // the button is released.
        case QEvent::Leave:
            if (!m_leftPressed)
                m_window->unsetCursor();
            break;
        // Hover positions are relative to the window, while the edge test works in global
        // coordinates.
        case QEvent::HoverMove:
            if (m_options->resizable)
                updateCursor(m_window->mapToGlobal(static_cast<QHoverEvent *>(event)->pos()));
            break;
        default:
            break;
        }
    }

private:
    // Starts a drag unless the press lies in the inner area. In a window 800 pixels wide that area
    // spans x 41 to 759, and y must be inside its own range as well, so a press at x 40 still
    // starts one. After an ignored press m_leftPressed stays false and later moves only update the
    // cursor.
    void onPress(QMouseEvent *event)
    {
        const QPoint p = rounded(event->localPos());
        const QRect frame = m_window->frameGeometry();
        const int w = frame.width();
        const int h = frame.height();
        const int inner = kMoveMargin + 1;
        if (p.x() >= inner && p.x() <= w - inner && p.y() >= inner && p.y() <= h - inner)
            return;

        const QPoint g = rounded(event->screenPos());
        m_leftPressed = true;
        // The edges are fixed at the press, so a resize keeps hold of the same edge even when the
        // pointer runs out of its band.
        m_pressedEdges.update(g, frame);
        // Keeps the grabbed point under the pointer. With the frame at (100, 100) and a press at
        // (120, 110) the offset is (20, 10), so moving the pointer to (150, 130) puts the window
        // at (130, 120).
        m_dragOffset = g - frame.topLeft();

        if (m_band
            && ((m_pressedEdges.onEdges && m_options->resizeBand)
                || (!m_pressedEdges.onEdges && m_options->moveBand))) {
            m_band->setGeometry(frame);
            m_band->show();
        }
    }

    // While a band is visible the window itself has not followed the drag, so its geometry is
    // taken over here in one step.
    void onRelease()
    {
        m_leftPressed = false;
        m_pressedEdges.reset();
        if (m_band && m_band->isVisible()) {
            m_band->hide();
            m_window->setGeometry(m_band->geometry());
        }
    }

    void onMove(QMouseEvent *event)
    {
        const QPoint g = rounded(event->screenPos());
        if (m_leftPressed) {
            // A press on an edge moves the window instead when resizing is off but moving is on.
            if (m_options->resizable && m_pressedEdges.onEdges) {
                if (!m_window->isMaximized())
                    resizeTo(g);
            } else if (m_options->movable) {
                moveTo(g);
            }
        } else if (m_options->resizable) {
            updateCursor(g);
        }
    }

    // Works from the current geometry at every move, not from the one at the press, so a rejected
    // step leaves the last accepted size in place.
    void resizeTo(QPoint g)
    {
        const bool onBand = m_options->resizeBand && m_band;
        // The band has no frame of its own: its geometry is what it shows.
        const QRect r = onBand ? m_band->geometry() : m_window->frameGeometry();
        const QSize minimum = m_window->minimumSize();
        QRect n = r;
        const EdgeHitTest &e = m_pressedEdges;
        // Corners come first because a corner also sets the flags of its two sides, and testing a
        // side first would resize in one direction only.
        if (e.topLeft) {
            n.setLeft(g.x());
            n.setTop(g.y());
        } else if (e.bottomLeft) {
            n.setLeft(g.x());
            n.setBottom(g.y());
        } else if (e.topRight) {
            n.setRight(g.x());
            n.setTop(g.y());
        } else if (e.bottomRight) {
            n.setRight(g.x());
            n.setBottom(g.y());
        } else if (e.left) {
            n.setLeft(g.x());
        } else if (e.right) {
            n.setRight(g.x());
        } else if (e.top) {
            n.setTop(g.y());
        } else if (e.bottom) {
            n.setBottom(g.y());
        }
        // The pointer has crossed the opposite edge, which would turn the rectangle inside out.
        if (n.top() > n.bottom() || n.left() > n.right())
            return;
        // Below the minimum the dimension keeps its old extent.
        if (n.width() < minimum.width()) {
            // The side that moved is the one put back. With left 100, right 299 and a minimum
            // width of 150, dragging the left edge to 200 leaves 100 pixels, so left returns to
            // 100; dragging the right edge to 200 puts right back to 299. Height is handled
            // separately, so a corner drag can still change the other dimension.
            if (n.left() == r.left())
                n.setRight(r.right());
            else
                n.setLeft(r.left());
        }
        if (n.height() < minimum.height()) {
            if (n.top() == r.top())
                n.setBottom(r.bottom());
            else
                n.setTop(r.top());
        }
        if (onBand)
            m_band->setGeometry(n);
        else
            m_window->setGeometry(n);
    }

    void moveTo(QPoint g)
    {
        if (m_options->moveBand && m_band) {
            m_band->move(g - m_dragOffset);
            return;
        }
        if (!m_window->isMaximized())
            m_window->move(g - m_dragOffset);
    }

    void updateCursor(QPoint g)
    {
        if (m_window->isFullScreen() || m_window->isMaximized()) {
            if (m_cursorChanged)
                m_window->unsetCursor();
            return;
        }
        m_cursorEdges.update(g, m_window->frameGeometry());
        const EdgeHitTest &e = m_cursorEdges;
        // Corners before sides, as in resizeTo(), since a corner also counts as both of its sides.
        if (e.topLeft || e.bottomRight) {
            setResizeCursor(Qt::SizeFDiagCursor);
        } else if (e.topRight || e.bottomLeft) {
            setResizeCursor(Qt::SizeBDiagCursor);
        } else if (e.left || e.right) {
            setResizeCursor(Qt::SizeHorCursor);
        } else if (e.top || e.bottom) {
            setResizeCursor(Qt::SizeVerCursor);
        } else if (m_cursorChanged) {
            // Clears only a shape set by setResizeCursor(), so moves across the content do not
            // call unsetCursor() each time.
            m_window->unsetCursor();
            m_cursorChanged = false;
        }
    }

    void setResizeCursor(Qt::CursorShape shape)
    {
        m_window->setCursor(shape);
        m_cursorChanged = true;
    }

    const FramelessHelper::Options *m_options;
    QRubberBand *m_band = nullptr;
    QWidget *m_window;
    QPoint m_dragOffset;
    EdgeHitTest m_pressedEdges;
    EdgeHitTest m_cursorEdges;
    bool m_leftPressed = false;
    bool m_cursorChanged = false;
    Qt::WindowFlags m_savedFlags;
};

FramelessHelper::FramelessHelper(QObject *parent)
    : QObject(parent)
{
}

// Windows still attached get their state restored while m_options, which the states point to, is
// still alive.
FramelessHelper::~FramelessHelper()
{
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        it.value()->restore();
        delete it.value();
    }
    m_states.clear();
}

// Attaching a window twice has no effect, so callers may repeat it freely.
void FramelessHelper::attach(QWidget *window)
{
    if (!window || m_states.contains(window))
        return;
    m_states.insert(window, new FramelessWidgetState(&m_options, window));
    window->installEventFilter(this);
    // A window deleted while attached takes its state with it.
    connect(window, &QObject::destroyed, this, &FramelessHelper::forget);
}

// QObject emits destroyed from its own destructor, when the QWidget part is already gone. So the
// window is matched by address only and restore() is not called.
void FramelessHelper::forget(QObject *window)
{
    for (auto it = m_states.begin(); it != m_states.end(); ++it) {
        if (static_cast<QObject *>(it.key()) == window) {
            delete it.value();
            m_states.erase(it);
            return;
        }
    }
}

// Does nothing for a window that is not attached. The filter goes before restore(), so events
// caused by the restoring no longer reach a state about to be deleted.
void FramelessHelper::detach(QWidget *window)
{
    FramelessWidgetState *state = m_states.take(window);
    if (!state)
        return;
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, &FramelessHelper::forget);
    state->restore();
    delete state;
}

void FramelessHelper::setMovable(bool movable)
{
    m_options.movable = movable;
}

void FramelessHelper::setResizable(bool resizable)
{
    m_options.resizable = resizable;
}

void FramelessHelper::setMoveBand(bool band)
{
    m_options.moveBand = band;
    updateBands();
}

void FramelessHelper::setResizeBand(bool band)
{
    m_options.resizeBand = band;
    updateBands();
}

void FramelessHelper::updateBands()
{
    for (FramelessWidgetState *state : qAsConst(m_states))
        state->updateBand();
}

// Returning true ends the delivery: the window's own handlers do not get these five event types
// while it is attached, even when the state ignores the event.
bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove:
        if (watched->isWidgetType()) {
            if (FramelessWidgetState *state = m_states.value(static_cast<QWidget *>(watched))) {
                state->handleEvent(event);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
