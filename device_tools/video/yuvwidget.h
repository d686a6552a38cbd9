#pragma once

// Draws planar YUV 4:2:0 (or 4:2:2) frames with OpenGL, converted to RGB in the fragment shader,
// and plays files of raw 4:2:0 frames. Handed-in planes are not copied: the caller keeps them
// valid until it hands in others or calls clear().

#include "device_tools/video/rawframeplayer.h"

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

class YuvWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit YuvWidget(QWidget *parent = nullptr);
    ~YuvWidget() override;

signals:
    void playFinsh();

public slots:
    // True: U and V are half width and full height (4:2:2); false: half width and half height.
    void setYuyv(bool yuyv);
    void clear();
    void setFrameSize(int width, int height);
    void updateTextures(quint8 *y, quint8 *u, quint8 *v, uint lineY, uint lineU, uint lineV);
    void updateFrame(int width, int height, quint8 *y, quint8 *u, quint8 *v, uint lineY, uint lineU,
                     uint lineV);

private slots:
    void read();

public slots:
    // Plays a file of raw frames of the current frame size at fps frames per second.
    void play(const QString &fileName, int fps);
    void stop();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void upload(int unit, const quint8 *plane, uint line, int width, int height);
    void endPlayback();

    QOpenGLShaderProgram m_program;
    bool m_yuyv = false;
    int m_width = 0;
    int m_height = 0;
    quint8 *m_planes[3] = { nullptr, nullptr, nullptr };
    uint m_lines[3] = { 0, 0, 0 };
    GLuint m_textures[3] = { 0, 0, 0 };
    GLint m_samplers[3] = { -1, -1, -1 };
    RawFramePlayer m_player;
};
