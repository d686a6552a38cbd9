#pragma once

// The one channel manager of the live-view grid: hands each cell's frame its address, opens the
// cells at once or one per tick, restarts a cell whose stream stays quiet (at most every 10 s),
// closes cells, passes snapshots on and serves the software-decoder fallback of the stream threads.
// Created and used on the GUI thread; destroyed before the application object.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CPUDecode;
class FFmpegWidgetContainer;
class QTimer;

class VideoFFmpeg : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // The manager; made on the first call, which must come from the GUI thread.
    static VideoFFmpeg *instance();
    // The manager when one exists; any thread.
    static VideoFFmpeg *existing();
    ~VideoFFmpeg() override;

    void stopAll();

    // Test seams and read-back.
    void setClock(const Clock &clock);
    int getTimeout() const { return timeout; }
    int getOpenInterval() const { return openInterval; }
    int getCheckIntervalMs() const;
    int getVideoCount() const { return videoCount; }
    bool isOpening() const;
    bool isChecking() const;
    QList<QDateTime> getRestartTimes() const { return restartTimes; }
    CPUDecode *getCpuDecode() const { return cpuDecode; }

public slots:
    void setTimeout(int timeout);
    void setOpenInterval(int interval);
    void setCheckInterval(int interval);
    void setVideoCount(int count);
    void setSaveVideo(bool save);
    void setSaveVideoInterval(int interval);
    void setSavePath(const QString &path);
    void setUrls(const QList<QString> &urls);
    QList<QString> getUrls();
    void setSupportStreamNum(const QList<int> &nums);
    void setSupportChannelNum(const QList<int> &nums);
    void setNames(const QList<QString> &names);
    void setWidgets(const QList<FFmpegWidgetContainer *> &widgets);
    QList<FFmpegWidgetContainer *> getWidgets();
    void restart2CPUDecode();
    void start();
    void stop();
    void open(int index);
    void close(int index);
    void snap(int index, const QString &fileName);

private slots:
    void openVideo();
    void checkVideo();
    // One pass of the software-decoder fallback, on the GUI thread.
    void serveDecoderChanges();

private:
    VideoFFmpeg();
    QDateTime now() const;
    bool hasUrl(int index) const;

    QList<QString> urls;
    QList<int> supportStreamNums;
    QList<int> supportChannelNums;
    QList<QString> names;
    QList<FFmpegWidgetContainer *> widgets;
    QList<QDateTime> restartTimes;
    int timeout = 4;
    int openInterval = 1000;
    int checkInterval = 2;
    int videoCount = 25;
    bool saveVideo = false;
    int saveVideoInterval = 0;
    QString savePath;
    int openIndex = 0;
    QTimer *openTimer = nullptr;
    QTimer *checkTimer = nullptr;
    QTimer *checkStart = nullptr;
    CPUDecode *cpuDecode = nullptr;
    Clock clock;
};
