#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// Where a port's pictures go: the video widget implements it. Both calls come from the port's
// decode thread and must be safe there; present() must never block (it stores the picture and
// asks the GUI thread to repaint), so that stopping a port can always join its thread.
class PlayLibRenderTarget
{
public:
    virtual ~PlayLibRenderTarget() = default;
    // The pixel size to draw at (widget size times its screen ratio); 0 x 0 keeps the picture's own.
    virtual QSize targetPixelSize() const = 0;
    virtual void present(const QImage &picture) = 0;
};

// What the draw callback paints on: the picture about to be presented, in its pixels.
struct PlayLibDrawContext
{
    QPainter *painter = nullptr;
    QSize pixelSize;
    QImage *picture = nullptr; // what the painter paints on, for pixel-wise blending
};

// Called once per decoded picture on the port's decode thread, before the picture is presented.
using PlayLibDrawCallback = void (*)(int port, PlayLibDrawContext *context, void *user);
