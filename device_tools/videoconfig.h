#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>

// Live-video options kept as one value of the settings file. The stream
// operators write and read the twelve fields in declaration order, nothing else.
class VideoConfig
{
public:
    VideoConfig();

    // Registers the meta type "VideoConfig" with its stream operators; repeated calls are harmless.
    static void RegisterMetaType();

    bool operator==(const VideoConfig &other) const;
    bool operator!=(const VideoConfig &other) const { return !(*this == other); }

    QString spareText1;
    QString spareText2;
    bool spareFlag1;
    bool spareFlag2;
    QString hardware; // decoder name
    QString transport; // RTSP transport of every live-view cell
    bool fillImage;
    bool callback;
    qint32 spareNumber;
    qint32 imageFlag;
    qint32 checkTime; // stream check interval, ms
    bool spareFlag3;
};

QDataStream &operator<<(QDataStream &out, const VideoConfig &config);
QDataStream &operator>>(QDataStream &in, VideoConfig &config);

Q_DECLARE_METATYPE(VideoConfig)
