/*
 * Moves widgets under the mouse by watching events of the whole application. Once start() has
 * installed the single instance as filter, a left press records the grab point, moves shift the
 * widget by it, and a release of any button ends the drag.
 */
#include "device_tools/widgets/appinit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <mutex>

namespace {

// Drag state shared by every dragged widget.
bool g_pressed = false;
QPoint g_offset;

} // namespace

AppInit::AppInit(QObject *parent)
    : QObject(parent)
{
}

AppInit *AppInit::instance()
{
    static std::mutex lock;
    // Deleted at process exit.
    static std::unique_ptr<AppInit> self;
    std::lock_guard<std::mutex> locker(lock);
    if (!self)
        self.reset(new AppInit);
    return self.get();
}

void AppInit::start()
{
    qApp->installEventFilter(this);
}

bool AppInit::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || !watched->property("canMove").toBool())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            g_pressed = true;
            // Pressing at global (500,300) on a widget at (400,250) stores (100,50); moving to
            // (520,310) then places it at (420,260).
            g_offset = mouse->globalPos() - widget->pos();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        g_pressed = false;
        break;
    case QEvent::MouseMove:
        if (g_pressed) {
            widget->move(static_cast<QMouseEvent *>(event)->globalPos() - g_offset);
            // Consumes the move, so the widget does not also handle it.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
