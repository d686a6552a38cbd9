/*
 * Runs the cells of a live-view grid from lists that are set beforehand and matched by cell index.
 * start() hands each frame its settings, then opens it at once or leaves it to openTimer, which
 * opens one cell per tick. After that checkTimer compares the last time each frame reports with
 * the clock and restarts quiet ones. restartTimes ties these together: start(), setUrls() and
 * checkVideo() stamp it, and a fresh stamp holds a restart back. Stream threads enter only through
 * the decoder hook and existing().
 */
#include "device_tools/video/videoffmpeg.h"

#include "device_tools/video/cpudecode.h"
#include "device_tools/video/ffmpegthread.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace {

// Atomic because stream threads read it through existing() while the GUI thread sets and clears
// it.
std::atomic<VideoFFmpeg *> s_manager { nullptr };
std::mutex s_createLock;

void RequestCpuDecode(FFmpegThread *)
{
    // A stream thread never creates the manager: without a live view there is nothing to serve.
    if (VideoFFmpeg *manager = VideoFFmpeg::existing())
        manager->restart2CPUDecode();
}

void DestroyManager()
{
    // The destructor resets s_manager, so this deletes null, which does nothing, when the manager
    // has already gone.
    delete s_manager.load();
}

} // namespace

VideoFFmpeg *VideoFFmpeg::instance()
{
    if (VideoFFmpeg *manager = s_manager.load())
        return manager;
    std::lock_guard<std::mutex> locker(s_createLock);
    // Checked again under the lock: another caller may have created the manager between the first
    // test and here.
    if (!s_manager.load()) {
        s_manager = new VideoFFmpeg();
        // Gone while the application object still stands, before Qt is torn down.
        qAddPostRoutine(DestroyManager);
    }
    return s_manager.load();
}

VideoFFmpeg *VideoFFmpeg::existing()
{
    return s_manager.load();
}

VideoFFmpeg::VideoFFmpeg()
    : savePath(QCoreApplication::applicationDirPath())
{
    openTimer = new QTimer(this);
    openTimer->setInterval(openInterval);
    connect(openTimer, &QTimer::timeout, this, &VideoFFmpeg::openVideo);
    checkTimer = new QTimer(this);
    checkTimer->setInterval(checkInterval * 1000);
    connect(checkTimer, &QTimer::timeout, this, &VideoFFmpeg::checkVideo);
    checkStart = new QTimer(this);
    checkStart->setSingleShot(true);
    checkStart->setInterval(500);
    // checkStart is only a delay: its single shot, 500 ms after start(), sets the repeating
    // checkTimer going.
    connect(checkStart, &QTimer::timeout, checkTimer, QOverload<>::of(&QTimer::start));
    cpuDecode = new CPUDecode(this);
    // Installed after cpuDecode exists, since a request through the hook ends there.
    FFmpegThread::setCpuDecodeHook(&RequestCpuDecode);
}

VideoFFmpeg::~VideoFFmpeg()
{
    // The hook and s_manager are the ways in for stream threads, so both are cut before cpuDecode
    // is deleted.
    FFmpegThread::setCpuDecodeHook(nullptr);
    s_manager = nullptr;
    delete cpuDecode;
    cpuDecode = nullptr;
    if (widgets.size() == videoCount)
        stopAll();
}

void VideoFFmpeg::setClock(const Clock &value)
{
    clock = value;
}

QDateTime VideoFFmpeg::now() const
{
    // The check and the restart stamps go by this clock; the folder and file names in start() take
    // the system time directly.
    return clock ? clock() : QDateTime::currentDateTime();
}

int VideoFFmpeg::getCheckIntervalMs() const
{
    return checkTimer->interval();
}

bool VideoFFmpeg::isOpening() const
{
    return openTimer->isActive();
}

bool VideoFFmpeg::isChecking() const
{
    return checkTimer->isActive();
}

// The common gate of open(), close(), snap() and checkVideo(): they pass over a cell without an
// address or a frame.
bool VideoFFmpeg::hasUrl(int index) const
{
    return index >= 0 && index < urls.size() && index < widgets.size() && !urls.at(index).isEmpty()
        && widgets.at(index);
}

// ---- settings --------------------------------------------------------------------------------

void VideoFFmpeg::setTimeout(int value)
{
    // Seconds without news before a restart; a value outside 4 to 59 is ignored and the old one
    // stays.
    if (value >= 4 && value <= 59)
        timeout = value;
}

void VideoFFmpeg::setOpenInterval(int value)
{
    // Milliseconds between two openings; 0 makes start() open each cell inside its own loop.
    if (value < 0 || value > 2000)
        return;
    openInterval = value;
    openTimer->setInterval(value);
}

void VideoFFmpeg::setCheckInterval(int value)
{
    if (value < 2 || value > 60)
        return;
    checkInterval = value;
    // The setting is in seconds, the timer wants milliseconds: 5 becomes 5000.
    checkTimer->setInterval(value * 1000);
}

void VideoFFmpeg::setVideoCount(int count)
{
    videoCount = count;
}

void VideoFFmpeg::setSaveVideo(bool save)
{
    saveVideo = save;
}

void VideoFFmpeg::setSaveVideoInterval(int interval)
{
    saveVideoInterval = interval;
}

void VideoFFmpeg::setSavePath(const QString &path)
{
    savePath = path;
}

void VideoFFmpeg::setUrls(const QList<QString> &value)
{
    // The caller reopens a cell whose address changes (stream, channel): the quiet check gives it
    // the time it gives its own restarts instead of restarting it again at once.
    const QDateTime current = now();
    // Before the first start() restartTimes is empty and nothing is stamped. An unchanged address
    // keeps its old time.
    for (int i = 0; i < value.size() && i < restartTimes.size(); ++i) {
        if (i >= urls.size() || urls.at(i) != value.at(i))
            restartTimes[i] = current;
    }
    urls = value;
}

QList<QString> VideoFFmpeg::getUrls()
{
    return urls;
}

void VideoFFmpeg::setSupportStreamNum(const QList<int> &nums)
{
    supportStreamNums = nums;
}

void VideoFFmpeg::setSupportChannelNum(const QList<int> &nums)
{
    supportChannelNums = nums;
}

void VideoFFmpeg::setNames(const QList<QString> &value)
{
    names = value;
}

void VideoFFmpeg::setWidgets(const QList<FFmpegWidgetContainer *> &value)
{
    widgets = value;
}

QList<FFmpegWidgetContainer *> VideoFFmpeg::getWidgets()
{
    return widgets;
}

// ---- running ---------------------------------------------------------------------------------

void VideoFFmpeg::restart2CPUDecode()
{
    // Reached from stream threads through the hook, so it only hands on a request; the frames are
    // closed in serveDecoderChanges().
    cpuDecode->request();
}

void VideoFFmpeg::serveDecoderChanges()
{
    // getWidgets() returns a copy, so the loop stays valid if the member list is replaced while it
    // runs.
    for (FFmpegWidgetContainer *frame : getWidgets()) {
        // A frame list replaced meanwhile no longer names this frame.
        if (!frame || !widgets.contains(frame) || !frame->getChangeHardwareFlag())
            continue;
        // A recording goes on in a new file with the other decoder.
        frame->close();
    }
}

void VideoFFmpeg::start()
{
    // The frames must number exactly videoCount, the other three lists at least that many;
    // otherwise nothing starts. names may be shorter: cells past its end get no caption settings.
    if (widgets.size() != videoCount || urls.size() < videoCount || supportStreamNums.size() < videoCount
        || supportChannelNums.size() < videoCount)
        return;
    restartTimes.clear();
    for (int i = 0; i < videoCount; ++i) {
        // Appended before the test below so that cells without an address get a stamp too and the
        // indexes stay in step.
        restartTimes.append(now());
        if (urls.at(i).isEmpty() || !widgets.at(i))
            continue;
        FFmpegWidgetContainer *frame = widgets.at(i);
        frame->setUrl(urls.at(i));
        frame->setSupportStreamNum(supportStreamNums.at(i));
        frame->setSupportChannelNum(supportChannelNums.at(i));
        if (i < names.size()) {
            frame->setOSD1Visible(true);
            frame->setOSD1FontSize(18);
            frame->setOSD1Text(names.at(i));
            frame->setOSD1Color(QColor(Qt::yellow));
            frame->setOSD1Format(FFmpegWidget::OSDFormat_Text);
            frame->setOSD1Position(FFmpegWidget::OSDPosition_Right_Top);
        }
        frame->setSaveFile(saveVideo);
        frame->setSavePath(savePath);
        frame->setSaveInterval(saveVideoInterval);
        if (saveVideo && saveVideoInterval == 0) {
            const QString day
                = QStringLiteral("%1/%2").arg(savePath, QDate::currentDate().toString("yyyy-MM-dd"));
            // "/video" and "D:/video" both count as absolute; for other paths the day folder is
            // made under the application directory.
            const bool absolute = day.startsWith(QLatin1Char('/')) || day.contains(QLatin1String(":/"));
            const QString folder
                = absolute ? day : QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(), day);
            QDir().mkpath(folder);
            frame->setFileName(QStringLiteral("%1/Ch%2_%3.mp4")
                                   .arg(day)
                                   .arg(i + 1)
                                   .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd-HH-mm-ss")));
        }
        if (openInterval == 0)
            open(i);
    }
    if (openInterval > 0) {
        // The first cell opens after one full interval: at 1000 ms, four addresses take about four
        // seconds.
        openIndex = 0;
        openTimer->start();
    }
    checkStart->start();
}

void VideoFFmpeg::stop()
{
    if (widgets.size() == videoCount)
        stopAll();
}

void VideoFFmpeg::stopAll()
{
    // All three timers stop first, or a later tick would open or restart a cell closed here;
    // checkStart alone could set checkTimer going again.
    openTimer->stop();
    checkStart->stop();
    checkTimer->stop();
    for (int i = 0; i < videoCount; ++i)
        close(i);
}

void VideoFFmpeg::open(int index)
{
    if (hasUrl(index))
        widgets.at(index)->open();
}

void VideoFFmpeg::close(int index)
{
    if (!hasUrl(index))
        return;
    FFmpegWidgetContainer *frame = widgets.at(index);
    frame->close();
    frame->setBgText(tr("CH %1").arg(index + 1));
    frame->setLastStreamId(2);
}

void VideoFFmpeg::snap(int index, const QString &fileName)
{
    if (hasUrl(index))
        widgets.at(index)->snap(fileName);
}

// Cells without an address are skipped within the same tick and cost no waiting. With addresses
// only in cells 0 and 5, the first two ticks open them and the third stops the timer.
void VideoFFmpeg::openVideo()
{
    while (openIndex < videoCount) {
        const int index = openIndex++;
        if (index < urls.size() && !urls.at(index).isEmpty()) {
            open(index);
            return;
        }
    }
    openTimer->stop();
}

void VideoFFmpeg::checkVideo()
{
    // A cell still waiting for its turn has shown nothing yet and would be taken for a quiet one.
    if (openTimer->isActive())
        return;
    const QDateTime current = now();
    for (int i = 0; i < videoCount && i < restartTimes.size(); ++i) {
        if (!hasUrl(i))
            continue;
        const qint64 sinceRestart = restartTimes.at(i).secsTo(current);
        if (sinceRestart < 10)
            continue;
        FFmpegWidgetContainer *frame = widgets.at(i);
        const QDateTime last = frame->getLastTime();
        // With timeout 4, a last time 3 seconds old passes and one 4 seconds old leads to a
        // restart, as does a frame that has no valid time.
        if (last.isValid() && last.secsTo(current) < timeout)
            continue;
        frame->restart(urls.at(i), 100);
        // The new stamp gives the stream at least ten seconds to come back before the next
        // attempt.
        restartTimes[i] = current;
    }
}
