#pragma once

// What the three OpenGL picture widgets share: their context format, the background and the quad.

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPalette>
#include <QSurfaceFormat>
#include <QWidget>

namespace GlPicture {

// The shaders ("#version 330" with attribute, varying and gl_FragColor) and GL_QUADS need a
// compatibility profile. Asked for as 3.3, Mesa's GLX gives a core context; asked for without a
// version it gives its highest compatibility profile (4.5 on llvmpipe).
inline QSurfaceFormat surfaceFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    if (format.renderableType() != QSurfaceFormat::OpenGLES) {
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 0);
    }
    return format;
}

inline void clearToWindowColor(QOpenGLFunctions *gl, const QWidget *widget)
{
    const QColor color = widget->palette().color(QPalette::Window);
    gl->glClearColor(GLfloat(color.redF()), GLfloat(color.greenF()), GLfloat(color.blueF()),
                     GLfloat(color.alphaF()));
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

// The vertex shader of the RGB (after its version line) and YUV widgets.
constexpr const char *kVertexShader = "attribute vec4 vertexIn;"
                                      "attribute vec2 textureIn;"
                                      "varying vec2 textureOut;"
                                      "void main(void)"
                                      "{"
                                      "  gl_Position = vertexIn;"
                                      "  textureOut = textureIn;"
                                      "}";

// A fragment shader, with default precisions where the application runs on OpenGL ES.
inline QByteArray fragmentSource(const char *body)
{
    QByteArray source;
    if (QCoreApplication::testAttribute(Qt::AA_UseOpenGLES))
        source = "precision mediump int;"
                 "precision mediump float;";
    return source + body;
}

// Positions (-1, 1), (1, 1), (1, -1), (-1, -1), then texture coordinates with the first row on top.
constexpr GLfloat kQuad[16] = { -1, 1, 1, 1, 1, -1, -1, -1, 0, 0, 1, 0, 1, 1, 0, 1 };
constexpr GLenum kQuads = 0x0007; // GL_QUADS of the compatibility profile
constexpr GLint kClamp = 0x2900; // GL_CLAMP of the compatibility profile

// The bound texture: linear filtering, edges clamped.
inline void setLinearClampToEdge(QOpenGLFunctions *gl)
{
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Creates and fills the vertex buffer of kQuad (the context current).
inline void createQuad(QOpenGLBuffer *vertices)
{
    vertices->create();
    vertices->bind();
    vertices->allocate(kQuad, sizeof kQuad);
}

// Draws kQuad from its vertex buffer: positions at byte 0, texture coordinates at byte 32.
inline void drawQuad(QOpenGLFunctions *gl, QOpenGLShaderProgram *program, QOpenGLBuffer *vertices,
                     int vertexIn, int textureIn)
{
    vertices->bind();
    program->enableAttributeArray(vertexIn);
    program->enableAttributeArray(textureIn);
    program->setAttributeBuffer(vertexIn, GL_FLOAT, 0, 2, 2 * sizeof(GLfloat));
    program->setAttributeBuffer(textureIn, GL_FLOAT, 8 * sizeof(GLfloat), 2, 2 * sizeof(GLfloat));
    gl->glDrawArrays(kQuads, 0, 4);
    vertices->release();
}

} // namespace GlPicture
