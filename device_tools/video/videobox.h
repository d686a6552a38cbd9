#pragma once

#include "device_tools/widgets/standinpopup.h"

// The live-view grid (stand-in): keeps the layout flag and the layouts it is asked for.
class VideoBox : public StandInPopup
{
    Q_OBJECT
public:
    explicit VideoBox(QWidget *parent = nullptr);

    void setVideoType(const QString &flag);
    void show_video(int count, int start);
};
