#pragma once

#include <QWidget>

struct PlayLibDrawContext;

// The video widget as the stream thread sees it: told when the stream's size is known, and asked to
// draw its overlays on each picture the playback layer draws.
class FFmpegWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FFmpegWidget(QWidget *parent = nullptr);

    // Safe from any thread: the resize is handled on the widget's own thread.
    virtual void triggerResizeEvent();
    // Called on a thread of the playback layer, once per drawn picture.
    virtual void drawOnDeviceContext(PlayLibDrawContext *context);
};
