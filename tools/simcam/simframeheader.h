#pragma once

#include "tools/simcam/simrequestlog.h"

#include <QByteArray>
#include <QtGlobal>

class SimConnection;

// The 24-byte little-endian header of the framed TCP messages.
struct SimFrameHeader
{
    static const int kSize = 24;
    static const quint32 kMagic = 0x8877;

    quint32 magic = kMagic;
    quint32 length = 0;
    quint16 command = 0;
    qint32 result = 0;

    QByteArray encode() const;
    static SimFrameHeader decode(const char *bytes); // kSize bytes
    // A 28-byte upgrade reply record: the header (magic 0, length 4) and one 32-bit value.
    static QByteArray record(quint16 command, qint32 result, qint32 value);

    enum ReadResult {
        Whole, // header and payload
        NoHeader, // the connection ended (or timed out) before a whole header
        TooLarge, // the header announces more than maxPayload bytes; payload not read
        Truncated, // the payload stopped short
    };
    // Reads a header (waiting timeoutMs for it) and its payload.
    static ReadResult read(SimConnection &connection, SimFrameHeader *header, QByteArray *payload,
                           quint32 maxPayload, int timeoutMs);
    // A log entry of this frame as received on the connection.
    SimLogEntry logEntry(const SimConnection &connection) const;
};
