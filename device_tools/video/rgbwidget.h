#pragma once

// Draws packed 24-bit RGB or 32-bit RGBA pixels with OpenGL, stretched over the widget. Handed-in
// pixels are not copied: the caller keeps them valid until it hands in others or calls clear().

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

class RgbWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    enum PixelType { Rgb24 = 1, Rgba32 = 2 };

    explicit RgbWidget(QWidget *parent = nullptr);
    ~RgbWidget() override;

signals:
    void playFinsh();

public slots:
    void clear();
    void setFrameSize(int width, int height);
    void updateTextures(quint8 *pixels, int type);
    void updateFrame(int width, int height, quint8 *pixels, int type);

private slots:
    void read();

public slots:
    void setImage(const QImage &image);
    // Shows a picture file; n is not used.
    void play(const QString &fileName, int n);
    void stop();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void showPicture(QImage image, QImage::Format format, int type);

    QOpenGLShaderProgram m_program;
    QOpenGLBuffer m_vertices;
    GLuint m_texture = 0;
    int m_type = 0;
    int m_width = 0;
    int m_height = 0;
    quint8 *m_pixels = nullptr;
    QImage m_image; // the widget's own picture
};
