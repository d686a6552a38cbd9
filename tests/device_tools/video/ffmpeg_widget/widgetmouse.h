#pragma once

// Mouse input for the video widget's editors, delivered straight to the widget with the button
// state given, so that a drag, a click and a double click are exactly the events a user makes.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void mouseEvent(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouseEvent(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void release(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouseEvent(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void click(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    press(w, pos, button);
    release(w, pos, button);
}

inline void moveTo(QWidget *w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    mouseEvent(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void drag(QWidget *w, QPoint from, QPoint to)
{
    press(w, from);
    moveTo(w, (from + to) / 2, Qt::LeftButton);
    moveTo(w, to, Qt::LeftButton);
    release(w, to);
}

// What a double click sends: the second press arrives as the double click.
inline void doubleClick(QWidget *w, QPoint pos)
{
    click(w, pos);
    mouseEvent(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    release(w, pos);
}

// The offscreen platform cannot grab the mouse and says so at every press: those lines only are
// dropped.
inline void quietGrabWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
              if (!text.contains(QLatin1String("does not support grabbing the mouse")) && previous)
                  previous(type, context, text);
          });
}
