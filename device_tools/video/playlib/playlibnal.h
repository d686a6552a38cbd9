#pragma once

// Just enough of the H.264 and H.265 bit-stream layout to recognise a stream without its codec
// parameters and to find the pictures that start a new reference chain.

#include <QByteArray>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace PlayLibNal {

// The codec of Annex B data from its NAL types (H.264 7, 8, 5; H.265 32, 33, 34, 19, 20);
// AV_CODEC_ID_NONE when the data names none of them.
AVCodecID sniffCodec(const QByteArray &data);

// The size of the NAL length prefix that the configuration record announces (MP4 packets), or 0
// for Annex B data (no record, or one that is not a configuration record).
int lengthSize(AVCodecID codec, const QByteArray &extradata);

// Whether the packet holds a picture that decodes without earlier ones: H.264 IDR, H.265 IRAP.
bool isKeyPacket(const QByteArray &packet, AVCodecID codec, int lengthSize);

// The NAL unit type of the packet's first slice (H.264 1 to 5, H.265 0 to 31), or -1 when it holds
// none.
int firstSliceType(const QByteArray &packet, AVCodecID codec, int lengthSize);

} // namespace PlayLibNal
