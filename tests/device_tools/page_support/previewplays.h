#pragma once

#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidget.h"

// A page's preview shows a picture: the decoded image of an MJPEG stream, else the presented one.
inline bool PreviewPlays(FFmpegWidget *preview)
{
    return preview->getThread()->IsMjpegFormat() ? !preview->getImage().isNull()
                                                 : !preview->presentedPicture().isNull();
}
