#pragma once

#include "tools/simcam/simcameraconfig.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// A simulated camera's video side for the video page's tests and pictures: its video record,
// system information and video abilities.
class VideoCamera
{
public:
    using Attrs = QMap<QString, QString>;
    static constexpr char kPrologue[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    static constexpr char kGet[] = "/cgi/media.cgi?get=video";
    static constexpr char kSysInfo[] = "/cgi/devicemanage.cgi?get=sysinfo";

    // The video record: one element per channel with streams 0 to 3, header changed by header
    // and stream i by streams[i]. Stream 1 is H.264 1920 x 1080, VBR, 25 frames, 4096 kbps,
    // quality 60, profile Main, GOP 50 plus the channel (so that channels can be told apart);
    // streams 2 and 3 are H.264 640 x 360, CBR, 15 frames, 512 kbps, quality 50, Baseline, GOP 30.
    static QByteArray Body(int channels = 1, const Attrs &header = {}, const QMap<int, Attrs> &streams = {});
    static QByteArray SysInfo(int channels, int streams, int platform = 1);
    // A resolution list of the ability document for one stream.
    static QByteArray ResList(int stream, const QList<QPair<int, int>> &sizes);
    // Streams 1 to 3 (streamnum 4) of config.channelCount channels with these abilities: H.264
    // (CBR, VBR; Baseline, Main, High), MJPEG (CBR, VBR), H.265 (VBR; Main); stream 1 at
    // 1920 x 1080, 1280 x 720 and 704 x 576, the others at 640 x 360 and 352 x 288; bitrates 64
    // to 8192, GOP 1 to 150, quality up to 100, frame rates 1 to 30, recommended bitrate up to 2048.
    static void Setup(SimCameraConfig &config);
};
