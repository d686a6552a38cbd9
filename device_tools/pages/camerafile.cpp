/*
 * Builds a small XML request for one file and downloads it through the device object into a
 * temporary buffer. Read first asks the camera for its HTTP port and then uses the same download
 * step as direct callers of Fetch.
 */
#include "device_tools/pages/camerafile.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/xmlwriter.h"
#include "device_tools/deviceobject.h"

#include <memory>

QByteArray CameraFile::Request(const QString &path)
{
    // An ampersand or a quote in the path would otherwise break the filename attribute.
    const QByteArray escaped
        = QByteArray::fromStdString(NETSDK::CXmlWriter::Escape(path.toUtf8().toStdString()));
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file filename='" + escaped
        + "' />\n</root>\n";
}

QByteArray CameraFile::Read(DeviceObject &device, const QString &path, unsigned bufferSize)
{
    NSD_NET_CFG_S net {};
    if (device.GetParam(NSD_PARAM_NET, &net, 0, 0) != 0)
        return {};
    QByteArray file;
    // The result can be ignored, because Fetch leaves file empty on failure.
    Fetch(device, path, net.http, &file, bufferSize);
    return file;
}

int CameraFile::Fetch(DeviceObject &device, const QString &path, int port, QByteArray *out,
                      unsigned bufferSize)
{
    const QByteArray request = Request(path);
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    unsigned length = 0;
    const int result = device.GetFile(request.constData(), buffer.get(), int(bufferSize), &length, port);
    // qMin keeps the copy inside the buffer even if the reported length is larger than bufferSize.
    if (result == 0)
        *out = QByteArray(buffer.get(), int(qMin(length, bufferSize)));
    return result;
}
