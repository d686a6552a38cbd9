#pragma once

// What the three OpenGL picture widgets share: their context format, the background and the quad.

#include <QColor>
#include <QOpenGLFunctions>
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

// Positions (-1, 1), (1, 1), (1, -1), (-1, -1), then texture coordinates with the first row on top.
constexpr GLfloat kQuad[16] = { -1, 1, 1, 1, 1, -1, -1, -1, 0, 0, 1, 0, 1, 1, 0, 1 };
constexpr GLenum kQuads = 0x0007; // GL_QUADS of the compatibility profile
constexpr GLint kClamp = 0x2900; // GL_CLAMP of the compatibility profile

} // namespace GlPicture
