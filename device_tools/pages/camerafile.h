#pragma once

#include <QByteArray>
#include <QString>

class DeviceObject;

// A file that a camera keeps, fetched over its HTTP port (read from the camera's network
// record) with the file download request.
class CameraFile
{
public:
    static constexpr unsigned kBufferSize = 0x80000;

    // The UTF-8 request text naming the file's absolute path on the camera; the path is escaped.
    static QByteArray Request(const QString &path);
    // The file's bytes as received, at most bufferSize; empty when the network record, the
    // download or the camera fails, or when the answer does not fit.
    static QByteArray Read(DeviceObject &device, const QString &path, unsigned bufferSize = kBufferSize);
    // The download alone, over port (0: the session's own port): the result of the download;
    // on success *out holds the bytes received.
    static int Fetch(DeviceObject &device, const QString &path, int port, QByteArray *out,
                     unsigned bufferSize = kBufferSize);
};
