/*
 * Supplies sample media addresses, chosen by bit flags, and keeps a list of addresses in a text
 * file of "index,address" lines. Reading and writing share that line form, but writing leaves out
 * passwords and empty entries, so a list read back can differ from the one that was written.
 */
#include "device_tools/video/mediaurls.h"

#include "device_tools/video/rtspaddress.h"

#include <QFile>

namespace {

// "clip%1.mp4" with "1" and "2" gives clip1.mp4 and clip2.mp4, in that order.
QStringList numbered(const QString &pattern, const QStringList &values)
{
    QStringList out;
    for (const QString &value : values)
        out << pattern.arg(value);
    return out;
}

QStringList liveStreams()
{
    QStringList out;
    // Four loopback hosts with two streams each make 8 RTSP addresses; with the two playlists the
    // list has 10.
    for (int camera = 1; camera <= 4; ++camera) {
        for (int stream = 1; stream <= 2; ++stream)
            out << QStringLiteral("rtsp://127.0.0.%1:8554/media/live/1/%2").arg(camera).arg(stream);
    }
    return out << QStringLiteral("http://127.0.0.1:8080/hls/live1.m3u8")
               << QStringLiteral("http://127.0.0.1:8080/hls/live2.m3u8");
}

QStringList captureDevices()
{
#ifdef Q_OS_WIN
    return { QStringLiteral("dshow://:dshow-vdev=USB Camera"),
             QStringLiteral("dshow://:dshow-vdev=USB Camera:dshow-size=1280*720"),
             QStringLiteral("dshow://:dshow-vdev=Integrated Camera:dshow-size=640*480"),
             QStringLiteral("video=USB Camera"),
             QStringLiteral("video=USB Camera|1280x720|25"),
             QStringLiteral("video=Integrated Camera|640x480|30") };
#else
    return { QStringLiteral("/dev/video0"),
             QStringLiteral("/dev/video0|1280x720|25"),
             QStringLiteral("/dev/video0|640x480|30"),
             QStringLiteral("/dev/video1"),
             QStringLiteral("/dev/video1|1280x720|25"),
             QStringLiteral("/dev/video1|640x480|30") };
#endif
}

} // namespace

// Each bit adds one group, in the order of the checks: 0x05 gives the 10 live addresses, then the
// 3 audio ones. A value of 0 gives an empty list.
QStringList SampleMediaUrls(int flags)
{
    const QString web = QStringLiteral("http://127.0.0.1:8080/");
    const QString local = QStringLiteral("samples/");
    QStringList urls;
    if (flags & 0x01)
        urls << liveStreams();
    if (flags & 0x02)
        urls << numbered(web + QStringLiteral("video/clip%1.mp4"), { "1", "2", "3", "4", "5" });
    if (flags & 0x04)
        urls << numbered(web + QStringLiteral("audio/tone%1.mp3"), { "1", "2", "3" });
    if (flags & 0x08) {
        urls << numbered(local + QStringLiteral("video/clip%1"),
                         { "01.mp4", "02.mp4", "03.mp4", "04.mkv", "05.mkv", "06.wmv", "07.mov", "08.avi",
                           "09.avi", "10.ts", "11.ts", "12.asf", "13.rmvb", "14.mp4", "15.mkv", "16.aac" })
             << local + QString::fromUtf8("video/样例/clip17.mp4");
    }
    if (flags & 0x10)
        urls << numbered(local + QStringLiteral("audio/tone.%1"), { "mp3", "wav", "wma", "mid" });
    if (flags & 0x20)
        urls << captureDevices();
    return urls;
}

// The caller has to size list first, since lines only replace existing entries: with 4 entries,
// index 3 is stored and index 4 ignored. Entries not named in the file keep their value, and for a
// repeated index the last line wins.
void ReadUrlListFile(const QString &path, QStringList &list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const int count = list.size();
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        QString line = QString::fromUtf8(raw).trimmed();
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // Exactly one comma is expected, so a line whose address itself contains a comma is
        // skipped.
        if (parts.size() != 2)
            continue;
        const int index = parts.at(0).toInt();
        if (index >= 0 && index < count)
            list[index] = parts.at(1);
    }
}

void WriteUrlListFile(const QString &path, const QStringList &list)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int i = 0; i < list.size(); ++i) {
        // An empty entry writes no line, but the others keep their own index, so positions survive
        // reading back.
        if (!list.at(i).isEmpty())
            file.write(QStringLiteral("%1,%2\n")
                           .arg(QString::number(i), RtspAddress::withoutPassword(list.at(i)))
                           .toUtf8());
    }
}
