#pragma once

// Media files outside the live view: runs ffmpeg and ffprobe as child processes and relays what
// they print, and remuxes a raw H.264 file and an ADTS AAC file into one MP4 file, with the ffmpeg
// program or in process. One instance per process.

#include <QObject>
#include <QProcess>
#include <QStringList>

struct AVPacket;
struct AVRational;

class FFmpegTool : public QObject
{
    Q_OBJECT
public:
    explicit FFmpegTool(QObject *parent = nullptr);
    ~FFmpegTool() override;

    static FFmpegTool *instance();

    // The program from the program's folder, else from the PATH; empty when neither has it.
    static QString programPath(const QString &name);
    // A file name as a child program's argument: one that begins with "-" gets "./" in front.
    static QString fileArgument(const QString &fileName);
    // A packet without a presentation time gets one from the frame rate and the counter, which it
    // then advances; false (packet unchanged) when the rate is unknown.
    static bool stampPacket(AVPacket *packet, AVRational frameRate, AVRational timeBase, int *counter);

signals:
    void started();
    void finished();
    void receiveData(const QString &data);

public slots:
    void readData();
    void start(const QString &program, const QStringList &arguments);
    void getMediaInfo(const QString &fileName, bool json);
    void getMediaInfo(const QString &fileName);
    void h264ToMp4ByCmd(const QString &h264, const QString &aac, const QString &mp4);
    void h264ToMp4ByCode(const QString &h264, const QString &aac, const QString &mp4);

private:
    QProcess m_process;
};
