#include "device_tools/video/videobox.h"

VideoBox::VideoBox(QWidget *parent)
    : StandInPopup(QStringLiteral("VideoBox"), parent)
{
}

void VideoBox::setVideoType(const QString &flag)
{
    Record(QStringLiteral("setVideoType %1").arg(flag));
}

void VideoBox::show_video(int count, int start)
{
    Record(QStringLiteral("show_video %1 %2").arg(count).arg(start));
}
