#include "device_tools/video/ffmpegwidget.h"

#include <QCoreApplication>
#include <QResizeEvent>

FFmpegWidget::FFmpegWidget(QWidget *parent)
    : QWidget(parent)
{
}

void FFmpegWidget::triggerResizeEvent()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            QResizeEvent event(size(), size());
            QCoreApplication::sendEvent(this, &event);
        },
        Qt::QueuedConnection);
}

void FFmpegWidget::drawOnDeviceContext(PlayLibDrawContext *) { }
