/*
 * Draws a picture from two textures, one for luma and one for chroma, which paintGL() uploads
 * afresh on each repaint with a picture to show. updateTextures() only stores the plane pointers
 * and requests a repaint, so the planes are read later, when Qt paints. During playback the
 * pointers stay on the one frame buffer play() got from the player, and the player's timer drives
 * read(), which either repaints or signals the end.
 */
#include "device_tools/video/nv12widget.h"

#include "device_tools/video/glpicture.h"

namespace {

const char *const kVertexShader = "attribute vec4 vertexIn;"
                                  "attribute vec4 textureIn;"
                                  "varying vec4 textureOut;"
                                  "void main(void)"
                                  "{"
                                  "  gl_Position = vertexIn;"
                                  "  textureOut = textureIn;"
                                  "}";

// GLSL fills mat3 by columns, so red is Y + 1.4075 V, green is Y - 0.3455 U - 0.7169 V and blue is
// Y + 1.779 U. Chroma is centred on zero first; luma is used unscaled.
const char *const kFragmentShader
    = "varying mediump vec4 textureOut;"
      "uniform sampler2D textureY;"
      "uniform sampler2D textureUV;"
      "void main(void)"
      "{"
      "  vec3 yuv;"
      "  vec3 rgb;"
      "  yuv.r = texture2D(textureY, textureOut.st).r;"
      "  yuv.g = texture2D(textureUV, textureOut.st).r - 0.5;"
      "  yuv.b = texture2D(textureUV, textureOut.st).g - 0.5;"
      "  rgb = mat3(1.0, 1.0, 1.0, 0.0, -0.3455, 1.779, 1.4075, -0.7169, 0.0) * yuv;"
      "  gl_FragColor = vec4(rgb, 1.0);"
      "}";

} // namespace

Nv12Widget::Nv12Widget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setFormat(GlPicture::surfaceFormat());
    connect(m_player.timer(), &QTimer::timeout, this, &Nv12Widget::read);
}

Nv12Widget::~Nv12Widget()
{
    makeCurrent();
    m_vertices.destroy();
    // The texture names stay 0 until initializeGL() has run, so a widget that was never shown
    // makes no GL calls here.
    if (m_textureY && context()) {
        glDeleteTextures(1, &m_textureY);
        glDeleteTextures(1, &m_textureUV);
    }
    doneCurrent();
}

void Nv12Widget::clear()
{
    m_width = 0;
    m_height = 0;
    m_y = nullptr;
    m_uv = nullptr;
    m_lineY = 0;
    m_lineUV = 0;
    update();
}

void Nv12Widget::setFrameSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void Nv12Widget::updateTextures(quint8 *y, quint8 *uv, uint lineY, uint lineUV)
{
    m_y = y;
    m_uv = uv;
    m_lineY = lineY;
    m_lineUV = lineUV;
    update();
}

void Nv12Widget::updateFrame(int width, int height, quint8 *y, quint8 *uv, uint lineY, uint lineUV)
{
    setFrameSize(width, height);
    updateTextures(y, uv, lineY, lineUV);
}

void Nv12Widget::read()
{
    if (m_player.readFrame() > 0)
        update();
    else
        emit playFinsh();
}

void Nv12Widget::endPlayback()
{
    // Only the player's own frame is forgotten, before the player stops; planes handed in by a
    // caller stay on show.
    if (m_player.owns(m_y))
        m_y = m_uv = nullptr;
    m_player.stop();
}

void Nv12Widget::play(const QString &fileName, int fps)
{
    if (fps < 1)
        return;
    endPlayback();
    // For 1920 x 1080 the luma plane takes 2073600 bytes and the whole frame 3110400, with chroma
    // starting at offset 2073600. The 64-bit product keeps large sizes from overflowing int.
    const qint64 area = qint64(m_width) * m_height;
    quint8 *frame = m_player.play(fileName, area * 3 / 2, fps);
    if (!frame)
        return;
    m_y = frame;
    m_uv = frame + area;
}

void Nv12Widget::stop()
{
    endPlayback();
    // This also zeroes the frame size, so setFrameSize() is needed before the next play().
    clear();
    emit playFinsh();
}

void Nv12Widget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    GlPicture::createQuad(&m_vertices);
    m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, GlPicture::fragmentSource(kFragmentShader));
    m_program.link();
    m_program.bind();
    glGenTextures(1, &m_textureY);
    glGenTextures(1, &m_textureUV);
    GlPicture::clearToWindowColor(this, this);
}

void Nv12Widget::upload(int unit, GLuint texture, GLenum format, const quint8 *plane, GLint rowLength,
                        int width, int height)
{
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, plane);
    GlPicture::setLinearClampToEdge(this);
}

void Nv12Widget::paintGL()
{
    m_program.bind();
    if (!m_y || !m_uv || m_width == 0 || m_height == 0) {
        GlPicture::clearToWindowColor(this, this);
        m_program.release();
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // planes of any width, rows as the line sizes say
    upload(1, m_textureY, GL_RED, m_y, GLint(m_lineY), m_width, m_height);
    // GL counts row length in texels, not bytes: a chroma row of 1920 bytes is 960 two-byte
    // texels. A line size of 0 makes GL use the texture's width, as tightly packed planes need.
    upload(0, m_textureUV, GL_RG, m_uv, GLint(m_lineUV / 2), m_width / 2, m_height / 2);
    // The row length is context state and would skew later uploads if left set.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_program.setUniformValue("textureY", 1);
    m_program.setUniformValue("textureUV", 0);
    GlPicture::drawQuad(this, &m_program, &m_vertices, m_program.attributeLocation("vertexIn"),
                        m_program.attributeLocation("textureIn"));
    m_program.release();
}
