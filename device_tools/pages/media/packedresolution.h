#pragma once

#include <QString>
#include <QtGlobal>

// A resolution in one 32-bit value, as the camera's abilities and the video page's lists carry
// it: width in the low 16 bits, height in the high 16 bits.
class PackedResolution
{
public:
    static quint32 Pack(quint16 width, quint16 height) { return quint32(width) | (quint32(height) << 16); }
    static quint16 Width(quint32 packed) { return quint16(packed & 0xFFFFu); }
    static quint16 Height(quint32 packed) { return quint16(packed >> 16); }
    // "1920 x 1080"
    static QString Text(quint32 packed)
    {
        return QStringLiteral("%1 x %2").arg(Width(packed)).arg(Height(packed));
    }
};
