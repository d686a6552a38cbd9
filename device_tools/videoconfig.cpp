/*
 * Supplies the default live-video options, compares two sets field by field, and streams a set so
 * that Qt can store it inside a QVariant. The writer and the reader must list the same fields in
 * the same order, because the stream carries neither names nor a version.
 */
#include "device_tools/videoconfig.h"

VideoConfig::VideoConfig()
    : spareFlag1(false)
    , spareFlag2(false)
    , hardware(QStringLiteral("dxva2"))
    , transport(QStringLiteral("tcp"))
    , fillImage(true)
    , callback(false)
    , spareNumber(200)
    , imageFlag(3)
    , checkTime(10000)
    , spareFlag3(false)
{
}

void VideoConfig::RegisterMetaType()
{
    // The static initializer runs once, so later calls skip both registrations.
    static const int id = [] {
        const int type = qRegisterMetaType<VideoConfig>("VideoConfig");
        qRegisterMetaTypeStreamOperators<VideoConfig>("VideoConfig");
        return type;
    }();
    Q_UNUSED(id);
}

bool VideoConfig::operator==(const VideoConfig &o) const
{
    // A new field has to join this chain, or two records differing only in it compare equal.
    return spareText1 == o.spareText1 && spareText2 == o.spareText2 && spareFlag1 == o.spareFlag1
        && spareFlag2 == o.spareFlag2 && hardware == o.hardware && transport == o.transport
        && fillImage == o.fillImage && callback == o.callback && spareNumber == o.spareNumber
        && imageFlag == o.imageFlag && checkTime == o.checkTime && spareFlag3 == o.spareFlag3;
}

QDataStream &operator<<(QDataStream &out, const VideoConfig &c)
{
    out << c.spareText1 << c.spareText2 << c.spareFlag1 << c.spareFlag2 << c.hardware << c.transport
        << c.fillImage << c.callback << c.spareNumber << c.imageFlag << c.checkTime << c.spareFlag3;
    return out;
}

// A short or damaged value leaves the record as it was.
QDataStream &operator>>(QDataStream &in, VideoConfig &config)
{
    // Reading into a temporary keeps a failure halfway from mixing new and old fields.
    VideoConfig c;
    in >> c.spareText1 >> c.spareText2 >> c.spareFlag1 >> c.spareFlag2 >> c.hardware >> c.transport
        >> c.fillImage >> c.callback >> c.spareNumber >> c.imageFlag >> c.checkTime >> c.spareFlag3;
    if (in.status() == QDataStream::Ok)
        config = c;
    return in;
}
