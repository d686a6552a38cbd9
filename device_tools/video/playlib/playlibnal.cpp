/*
 * Classifies H.264 and H.265 packets by the header byte of their NAL units, without parsing any
 * deeper. One walker handles both packings, length prefixes and start codes, and hands each header
 * to a visitor that ends the search by returning true. Codec sniffing, the key picture test and
 * the slice search are visitors on top of it; lengthSize() tells callers which packing to pass in.
 */
#include "device_tools/video/playlib/playlibnal.h"

#include <functional>

namespace {

// Calls visit with the first byte of each NAL unit (its header) until visit returns true.
bool forEachNalHeader(const QByteArray &data, int lengthSize, const std::function<bool(uchar)> &visit)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const int size = data.size();
    if (lengthSize > 0) {
        for (int at = 0; at + lengthSize < size;) {
            // The prefix is big-endian: 00 00 00 05 gives 5, so with the first prefix at 0 the
            // header is at 4 and the next prefix at 9. 64 bits keep a large four-byte value from
            // turning negative.
            qint64 length = 0;
            for (int i = 0; i < lengthSize; ++i)
                length = (length << 8) | bytes[at + i];
            at += lengthSize;
            // A length of zero or past the end stops the walk before it reads outside the packet.
            if (length <= 0 || length > size - at)
                return false;
            if (visit(bytes[at]))
                return true;
            at += int(length);
        }
        return false;
    }
    for (int at = 0; at + 3 < size; ++at) {
        // A four-byte start code, 00 00 00 01, matches from its second zero.
        if (bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 1) {
            at += 3;
            if (visit(bytes[at]))
                return true;
        }
    }
    return false;
}

int h264Type(uchar header)
{
    // 0x65 gives 5.
    return header & 0x1f;
}

int h265Type(uchar header)
{
    // 0x40 gives 32.
    return (header >> 1) & 0x3f;
}

bool forbiddenBitClear(uchar header)
{
    return (header & 0x80) == 0;
}

} // namespace

namespace PlayLibNal {

AVCodecID sniffCodec(const QByteArray &data)
{
    AVCodecID codec = AV_CODEC_ID_NONE;
    forEachNalHeader(data, 0, [&codec](uchar header) {
        if (!forbiddenBitClear(header))
            return false;
        const int hevc = h265Type(header);
        // The H.265 reading comes first: 0x67 gives 51 there, which is not listed, and then 7 as
        // H.264.
        if (hevc == 32 || hevc == 33 || hevc == 34 || hevc == 19 || hevc == 20) {
            codec = AV_CODEC_ID_HEVC;
            return true;
        }
        const int avc = h264Type(header);
        if (avc == 7 || avc == 8 || avc == 5) {
            codec = AV_CODEC_ID_H264;
            return true;
        }
        return false;
    });
    return codec;
}

int lengthSize(AVCodecID codec, const QByteArray &extradata)
{
    // A configuration record begins with version 1, Annex B data with a zero byte.
    if (extradata.isEmpty() || extradata.at(0) != 1)
        return 0;
    // The low two bits hold the size minus one: 0xff gives 4.
    if (codec == AV_CODEC_ID_H264 && extradata.size() > 4)
        return (uchar(extradata.at(4)) & 3) + 1;
    if (codec == AV_CODEC_ID_HEVC && extradata.size() > 21)
        return (uchar(extradata.at(21)) & 3) + 1;
    return 0;
}

bool isKeyPacket(const QByteArray &packet, AVCodecID codec, int lengthSize)
{
    if (codec == AV_CODEC_ID_H264)
        return forEachNalHeader(packet, lengthSize, [](uchar header) { return h264Type(header) == 5; });
    if (codec == AV_CODEC_ID_HEVC) {
        return forEachNalHeader(packet, lengthSize, [](uchar header) {
            const int type = h265Type(header);
            return type >= 16 && type <= 21;
        });
    }
    return true; // other codecs: no way to tell, every packet may start
}

int firstSliceType(const QByteArray &packet, AVCodecID codec, int lengthSize)
{
    int slice = -1;
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_HEVC)
        return slice;
    forEachNalHeader(packet, lengthSize, [codec, &slice](uchar header) {
        const int type = codec == AV_CODEC_ID_H264 ? h264Type(header) : h265Type(header);
        // Units that are not slices, such as H.264 types 7 and 8, are skipped and the walk goes
        // on.
        if (codec == AV_CODEC_ID_H264 ? type < 1 || type > 5 : type > 31)
            return false;
        slice = type;
        return true;
    });
    return slice;
}

} // namespace PlayLibNal
