/*
 * Draws planar YUV pictures with OpenGL. The planes come from a caller through updateTextures(),
 * or from a file that m_player reads frame by frame on its timer; paintGL() uploads them as three
 * textures and the fragment shader turns them into RGB. The widget keeps only pointers to the
 * planes, so their memory has to last as long as it may repaint. Set the frame size and the yuyv
 * flag before play(), which computes the plane offsets from them.
 */
#include "device_tools/video/yuvwidget.h"

#include "device_tools/video/glpicture.h"

namespace {

// GLSL fills a mat3 by columns, so this reads R = Y + 1.540 V, G = Y - 0.138 U - 0.459 V, B = Y +
// 1.816 U. With U and V at their middle, 0.5, the result is the grey of Y.
const char *const kFragmentShader
    = "varying mediump vec2 textureOut;"
      "uniform sampler2D textureY;"
      "uniform sampler2D textureU;"
      "uniform sampler2D textureV;"
      "void main(void)"
      "{"
      "  vec3 yuv;"
      "  vec3 rgb;"
      "  yuv.r = texture2D(textureY, textureOut).r;"
      "  yuv.g = texture2D(textureU, textureOut).r - 0.5;"
      "  yuv.b = texture2D(textureV, textureOut).r - 0.5;"
      "  rgb = mat3(1.0, 1.0, 1.0, 0.0, -0.138, 1.816, 1.540, -0.459, 0.0) * yuv;"
      "  gl_FragColor = vec4(rgb, 1.0);"
      "}";

const GLfloat kPositions[8] = { -1, -1, 1, -1, -1, 1, 1, 1 };
// Runs against the positions vertically: the bottom corners take 1 and the top ones 0, because the
// first uploaded row is the top of the picture.
const GLfloat kTexturePoints[8] = { 0, 1, 1, 1, 0, 0, 1, 0 };
const char *const kSamplerNames[3] = { "textureY", "textureU", "textureV" };

} // namespace

YuvWidget::YuvWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    setFormat(GlPicture::surfaceFormat());
    connect(m_player.timer(), &QTimer::timeout, this, &YuvWidget::read);
}

YuvWidget::~YuvWidget()
{
    // Textures can be deleted only with their own context current.
    makeCurrent();
    if (m_textures[0] && context())
        glDeleteTextures(3, m_textures);
    doneCurrent();
}

void YuvWidget::setYuyv(bool yuyv)
{
    m_yuyv = yuyv;
}

void YuvWidget::clear()
{
    // The size goes too, so it has to be set again before the next play().
    m_width = 0;
    m_height = 0;
    for (int i = 0; i < 3; ++i) {
        m_planes[i] = nullptr;
        m_lines[i] = 0;
    }
    update();
}

void YuvWidget::setFrameSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void YuvWidget::updateTextures(quint8 *y, quint8 *u, quint8 *v, uint lineY, uint lineU, uint lineV)
{
    m_planes[0] = y;
    m_planes[1] = u;
    m_planes[2] = v;
    m_lines[0] = lineY;
    m_lines[1] = lineU;
    m_lines[2] = lineV;
    update();
}

void YuvWidget::updateFrame(int width, int height, quint8 *y, quint8 *u, quint8 *v, uint lineY, uint lineU,
                            uint lineV)
{
    setFrameSize(width, height);
    updateTextures(y, u, v, lineY, lineU, lineV);
}

void YuvWidget::read()
{
    // Only a repaint is asked for: the planes still point where play() set them.
    if (m_player.readFrame() > 0)
        update();
    else
        emit playFinsh();
}

void YuvWidget::endPlayback()
{
    // Planes handed in by a caller are kept; only pointers into the player's buffer are dropped,
    // before stop() ends its use.
    if (m_player.owns(m_planes[0]))
        m_planes[0] = m_planes[1] = m_planes[2] = nullptr;
    m_player.stop();
}

void YuvWidget::play(const QString &fileName, int fps)
{
    if (fps < 1)
        return;
    endPlayback();
    // Multiplied as 64-bit so that large sizes do not overflow. For 640 by 480, area is 307200:
    // normally chroma is 76800 and a frame 460800 bytes; with m_yuyv they are 153600 and 614400.
    const qint64 area = qint64(m_width) * m_height;
    const qint64 chroma = m_yuyv ? area / 2 : area / 4;
    quint8 *frame = m_player.play(fileName, m_yuyv ? area * 2 : area * 3 / 2, fps);
    if (!frame)
        return;
    m_planes[0] = frame;
    m_planes[1] = frame + area;
    m_planes[2] = frame + area + chroma;
}

void YuvWidget::stop()
{
    endPlayback();
    clear();
    emit playFinsh();
}

void YuvWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexturePoints);
    glEnableVertexAttribArray(1);
    m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, GlPicture::kVertexShader);
    m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, GlPicture::fragmentSource(kFragmentShader));
    // Attribute locations take effect only at linking, so both are bound before link(); 0 and 1
    // match the pointers above.
    m_program.bindAttributeLocation("vertexIn", 0);
    m_program.bindAttributeLocation("textureIn", 1);
    m_program.link();
    m_program.bind();
    for (int i = 0; i < 3; ++i)
        m_samplers[i] = m_program.uniformLocation(kSamplerNames[i]);
    glGenTextures(3, m_textures);
    for (GLuint texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlPicture::kClamp);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlPicture::kClamp);
    }
    GlPicture::clearToWindowColor(this, this);
}

void YuvWidget::upload(int unit, const quint8 *plane, uint line, int width, int height)
{
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, m_textures[unit]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(line));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, plane);
    glUniform1i(m_samplers[unit], unit);
}

void YuvWidget::paintGL()
{
    if (!m_planes[0] || m_width == 0 || m_height == 0) {
        GlPicture::clearToWindowColor(this, this);
        return;
    }
    m_program.bind();
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kPositions);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexturePoints);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // planes of any width, rows as the line sizes say
    const int chromaWidth = m_width / 2;
    // Chroma has half the width in both formats, but with m_yuyv the full height: 320 by 480
    // instead of 320 by 240.
    const int chromaHeight = m_yuyv ? m_height : m_height / 2;
    upload(0, m_planes[0], m_lines[0], m_width, m_height);
    upload(1, m_planes[1], m_lines[1], chromaWidth, chromaHeight);
    upload(2, m_planes[2], m_lines[2], chromaWidth, chromaHeight);
    // The row length is context state and would skew later uploads if it stayed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
