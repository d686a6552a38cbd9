/*
 * Shows one picture as a textured rectangle through OpenGL. The entry points only record a pixel
 * pointer, a size and a pixel type, then ask for a repaint; the upload happens in paintGL().
 * Pictures given as a QImage or a file are first converted into m_image, so their pointer leads to
 * memory the widget owns.
 */
#include "device_tools/video/rgbwidget.h"

#include "device_tools/video/glpicture.h"

namespace {

const char *const kFragmentShader = "#version 330 \n"
                                    "varying vec2 textureOut;"
                                    "uniform sampler2D textureRgb;"
                                    "void main(void)"
                                    "{"
                                    "  gl_FragColor = texture(textureRgb, textureOut);"
                                    "}";

} // namespace

RgbWidget::RgbWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setFormat(GlPicture::surfaceFormat());
}

RgbWidget::~RgbWidget()
{
    // Deleting the buffer and the texture needs this widget's context current. A widget that was
    // never initialised still has texture 0 and skips the deletion.
    makeCurrent();
    m_vertices.destroy();
    if (m_texture && context())
        glDeleteTextures(1, &m_texture);
    doneCurrent();
}

void RgbWidget::clear()
{
    m_width = 0;
    m_height = 0;
    m_pixels = nullptr;
    update();
}

void RgbWidget::setFrameSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void RgbWidget::updateTextures(quint8 *pixels, int type)
{
    m_pixels = pixels;
    m_type = type;
    // Only schedules a paint. The pixels are read then, and again at every later repaint.
    update();
}

void RgbWidget::updateFrame(int width, int height, quint8 *pixels, int type)
{
    setFrameSize(width, height);
    updateTextures(pixels, type);
}

void RgbWidget::read() { }

void RgbWidget::showPicture(QImage image, QImage::Format format, int type)
{
    // m_image must outlive the call because m_pixels points into it. The non-const bits() detaches
    // from a QImage the caller still shares.
    m_image = image.format() == format ? std::move(image) : image.convertToFormat(format);
    updateFrame(m_image.width(), m_image.height(), m_image.bits(), type);
}

void RgbWidget::setImage(const QImage &image)
{
    showPicture(image, QImage::Format_RGB888, Rgb24);
}

void RgbWidget::play(const QString &fileName, int)
{
    QImage picture(fileName);
    if (picture.isNull())
        return; // the earlier picture stays
    showPicture(std::move(picture), QImage::Format_RGBA8888, Rgba32);
    emit playFinsh();
}

void RgbWidget::stop() { }

void RgbWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    GlPicture::createQuad(&m_vertices);
    m_program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                      QByteArray("#version 330 \n") + GlPicture::kVertexShader);
    m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    // Locations take effect only at link time, so they are bound before it; drawQuad() gets the
    // same 0 and 1.
    m_program.bindAttributeLocation("vertexIn", 0);
    m_program.bindAttributeLocation("textureIn", 1);
    m_program.link();
    m_program.bind();
    glGenTextures(1, &m_texture);
    GlPicture::clearToWindowColor(this, this);
}

void RgbWidget::paintGL()
{
    m_program.bind();
    if (!m_pixels || m_width == 0 || m_height == 0) {
        GlPicture::clearToWindowColor(this, this);
        m_program.release();
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // With OpenGL's default unpack alignment, rows start at multiples of 4 bytes, as in QImage: 5
    // RGB pixels take 15 bytes, padded to 16. Any other type uploads nothing.
    if (m_type == Rgb24)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_width, m_height, 0, GL_RGB, GL_UNSIGNED_BYTE, m_pixels);
    else if (m_type == Rgba32)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels);
    GlPicture::setLinearClampToEdge(this);
    m_program.setUniformValue("textureRgb", 0);
    GlPicture::drawQuad(this, &m_program, &m_vertices, 0, 1);
    m_program.release();
}
