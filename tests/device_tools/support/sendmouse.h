#pragma once

// Delivers a mouse event at a screen position to a widget through the application, so that
// event filters and propagation to parents apply as for real input. Returns whether it was consumed.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline bool sendMouse(QWidget *target, QEvent::Type type, QPoint global,
                      Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const QPoint local = global - target->mapToGlobal(QPoint(0, 0));
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    return QApplication::sendEvent(target, &event);
}
