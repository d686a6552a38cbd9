#pragma once

// Draws NV12 frames (a luma plane and an interleaved chroma plane) with OpenGL, converted to RGB in
// the fragment shader, and plays files of raw NV12 frames. Handed-in planes are not copied: the
// caller keeps them valid until it hands in others or calls clear().

#include "device_tools/video/rawframeplayer.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

class Nv12Widget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit Nv12Widget(QWidget *parent = nullptr);
    ~Nv12Widget() override;

signals:
    void playFinsh();

public slots:
    void clear();
    void setFrameSize(int width, int height);
    void updateTextures(quint8 *y, quint8 *uv, uint lineY, uint lineUV);
    void updateFrame(int width, int height, quint8 *y, quint8 *uv, uint lineY, uint lineUV);

private slots:
    void read();

public slots:
    // Plays a file of raw NV12 frames of the current frame size at fps frames per second.
    void play(const QString &fileName, int fps);
    void stop();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void upload(int unit, GLuint texture, GLenum format, const quint8 *plane, GLint rowLength, int width,
                int height);
    void endPlayback();

    QOpenGLShaderProgram m_program;
    QOpenGLBuffer m_vertices;
    int m_width = 0;
    int m_height = 0;
    quint8 *m_y = nullptr;
    quint8 *m_uv = nullptr;
    uint m_lineY = 0;
    uint m_lineUV = 0;
    GLuint m_textureY = 0;
    GLuint m_textureUV = 0;
    RawFramePlayer m_player;
};
