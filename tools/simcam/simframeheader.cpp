/*
 * Converts the frame header between its fields and its wire bytes, and reads whole frames from a
 * connection. encode() and decode() must agree on the offsets: magic at 0, length at 4, command at
 * 8 and result at 12. read() uses decode() and then fetches as many payload bytes as the header
 * announces.
 */
#include "tools/simcam/simframeheader.h"

#include "tools/simcam/simconnection.h"

#include <QtEndian>

QByteArray SimFrameHeader::encode() const
{
    // Bytes 10, 11 and 16 to 23 are not written below and go out as zero.
    QByteArray out(kSize, '\0');
    uchar *p = reinterpret_cast<uchar *>(out.data());
    // The low byte goes first, so 0x8877 is sent as 77 88 00 00 on any host.
    qToLittleEndian<quint32>(magic, p);
    qToLittleEndian<quint32>(length, p + 4);
    qToLittleEndian<quint16>(command, p + 8);
    qToLittleEndian<qint32>(result, p + 12);
    return out;
}

SimFrameHeader SimFrameHeader::decode(const char *bytes)
{
    // The caller must supply all kSize bytes. The magic is stored as received, not compared with
    // kMagic.
    const uchar *p = reinterpret_cast<const uchar *>(bytes);
    SimFrameHeader h;
    h.magic = qFromLittleEndian<quint32>(p);
    h.length = qFromLittleEndian<quint32>(p + 4);
    h.command = qFromLittleEndian<quint16>(p + 8);
    h.result = qFromLittleEndian<qint32>(p + 12);
    return h;
}

QByteArray SimFrameHeader::record(quint16 command, qint32 result, qint32 value)
{
    SimFrameHeader h;
    h.magic = 0;
    h.length = 4;
    h.command = command;
    h.result = result;
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    return h.encode() + QByteArray(reinterpret_cast<const char *>(bytes), 4);
}

SimFrameHeader::ReadResult SimFrameHeader::read(SimConnection &connection, SimFrameHeader *header,
                                                QByteArray *payload, quint32 maxPayload, int timeoutMs)
{
    // Cleared first, so no result leaves an earlier frame's payload behind.
    payload->clear();
    char bytes[kSize];
    if (!connection.readExact(bytes, kSize, timeoutMs))
        return NoHeader;
    *header = decode(bytes);
    // Checked before resize(), so the announced length cannot ask for more memory than maxPayload.
    // *header is filled by now and can be logged, but the payload is still unread in the stream.
    if (header->length > maxPayload)
        return TooLarge;
    payload->resize(int(header->length));
    const int n = int(header->length);
    int have = 0;
    while (have < n) {
        // Reads in its own loop instead of readExact(), because a truncated payload needs the
        // count of bytes that did arrive. With 100 announced and 60 received, the payload ends up
        // 60 bytes long.
        const int r = connection.readSome(payload->data() + have, n - have, 5000);
        if (r <= 0) {
            payload->truncate(have);
            return Truncated;
        }
        have += r;
    }
    return Whole;
}

SimLogEntry SimFrameHeader::logEntry(const SimConnection &connection) const
{
    SimLogEntry e = connection.logEntry(SimLogEntry::Frame);
    e.command = command;
    // The announced length, which may exceed what was received.
    e.frameLength = length;
    e.result = result;
    return e;
}
