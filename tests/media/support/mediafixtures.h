#pragma once

// The media files that tests/media/make_fixtures.sh makes once per build tree (none is committed):
//   clip.mp4          H.264 + AAC, 320x240, 25 fps, 3 s (testsrc and sine)
//   clip.h264         its video as raw Annex B;  clip.aac  its audio as ADTS
//   clip6s.h264       raw Annex B, 320x240, 25 fps, 6 s: more packets than a pacer queues
//   bframes.h264      raw Annex B, 320x240, 25 fps, 3 s, Main profile with two B-frames in a row
//   clip.h265         H.265 of the same pattern, raw Annex B, a key picture every second
//   h264_aac16k.flv   H.264 + AAC 16000 Hz mono;  h264_alaw.flv  H.264 + G.711 A-law 8000 Hz mono
//   size_change.mjpeg MJPEG 320x240 then 640x360
//   start30.mp4       H.264 whose first packet is at 30 s
//   rotate90.mov      MJPEG with a 90 degree display rotation
//   frames.yuv, frames.nv12  two raw 320x240 pictures each, YUV 4:2:0 planar and NV12

#include <QString>

inline QString MediaFixture(const QString &name)
{
    return QStringLiteral(QVX_MEDIA_FIXTURES "/") + name;
}
