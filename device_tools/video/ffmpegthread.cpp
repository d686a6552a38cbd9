/*
 * Plays one address: run() opens it through init(), then reads packets and hands each to a pacer
 * or straight to the decode functions. MJPEG is decoded here and handed out as frames or images;
 * other video goes to a PlayLib port. Control calls set flags that the read loop looks at, and the
 * interrupt callback carries a stop into a blocking FFmpeg call. free() runs at the end of run():
 * it stops the pacers before dropping what they use and resets the state for the next start.
 * m_recordLock guards what recording shares with the owner's thread.
 */
#include "device_tools/video/ffmpegthread.h"

#include "core_base/postedcall.h"
#include "device_tools/appsettings.h"
#include "device_tools/video/ffmpegsync.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/playlib/playlib.h"
#include "device_tools/video/playlib/playlibnal.h"
#include "device_tools/video/qtaudiosink.h"
#include "device_tools/video/rtspaddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTransform>
#include <QtDebug>

#include <cmath>
#include <mutex>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/time.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#if __has_include(<libavutil/hwcontext_qsv.h>) && __has_include(<mfx/mfxvideo.h>)
extern "C" {
#include <libavutil/hwcontext_qsv.h>
}
// Defined only when the FFmpeg and the Media SDK headers are both found; it picks one of the two
// QSV implementations below.
#define QVX_HAVE_QSV 1
#endif

namespace {

// Failed reads in a row on a live stream before restartPlay is emitted; one good read sets the
// count back to 0.
constexpr int kReadErrorsBeforeRestart = 3;
// MJPEG packets in a row without a picture before software decoding is requested.
constexpr int kMjpegFailuresBeforeSwitch = 30;
// When either pacer holds this many packets the read loop stops reading, which bounds the memory a
// file can take when it is read faster than it plays.
constexpr int kMaxQueuedPackets = 100;
// In the stream's own time units, since shiftStartTime compares it with a raw start time: in a
// time base of 1/90000 it is about 11 seconds.
constexpr qint64 kStartTimeShift = 1000000;
constexpr int kDefaultRtspPort = 554;

std::atomic<int> s_openAttempts { 0 };
std::atomic<FFmpegThread::CpuDecodeHook> s_cpuDecodeHook { nullptr };
// Guards the factory, which one thread sets and the thread that decodes audio calls.
std::mutex s_audioSinkLock;
FFmpegThread::AudioSinkFactory s_audioSinkFactory;
// Resampled audio: 72000 stereo 16-bit samples.
constexpr int kAudioBufferBytes = 288000;
// One stereo sample takes 2 channels of 2 bytes, so 288000 / 4 = 72000.
constexpr int kAudioBufferSamples = kAudioBufferBytes / 4;

// Once per process; FFmpeg stays quiet because its own messages can carry the address.
void registerFFmpeg()
{
    static std::once_flag once;
    std::call_once(once, [] {
        avdevice_register_all();
        avformat_network_init();
        av_log_set_level(AV_LOG_QUIET);
    });
}

QString errorText(int code)
{
    char text[256] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromUtf8(text);
}

qint64 now_ms()
{
    return QDateTime::currentMSecsSinceEpoch();
}

int scalingFilter(FFmpegThread::ImageFlag flag)
{
    switch (flag) {
    case FFmpegThread::ImageFlag_Bicubic:
        return SWS_BICUBIC;
    case FFmpegThread::ImageFlag_Bilinear:
        return SWS_BILINEAR;
    // Any other flag, ImageFlag_RealTime among them, takes the quickest scaler.
    default:
        return SWS_FAST_BILINEAR;
    }
}

const char *captureFormat()
{
#ifdef Q_OS_WIN
    return "dshow";
#else
    return "video4linux2";
#endif
}

// Decoding time, else presentation time, else 0.
qint64 packetTime(const AVPacket *packet)
{
    if (packet->dts != AV_NOPTS_VALUE)
        return packet->dts;
    return packet->pts != AV_NOPTS_VALUE ? packet->pts : 0;
}

} // namespace

void FFmpegThread::SwsFree::operator()(SwsContext *context) const
{
    sws_freeContext(context);
}

void FFmpegThread::InputFree::operator()(AVFormatContext *context) const
{
    avformat_close_input(&context);
}

FFmpegThread::FFmpegThread(QObject *parent)
    : MERZAN::JoinedThread(parent)
{
    setObjectName(QStringLiteral("FFmpegThread"));
    m_lastRead_ms = now_ms();
    // The program's folder is not writable once installed: recordings go to the user's folder.
    m_savePath = AppSettings::UserFolder();
    m_fileName = QStringLiteral("%1/%2_%3.mp4")
                     .arg(AppSettings::UserFolder(), QStringLiteral("Ch1"),
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")));
    m_saveTime
        = QDateTime::fromString(QStringLiteral("1970-01-01 00:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_rotationTimer.setInterval(60000);
    connect(&m_rotationTimer, &QTimer::timeout, this, &FFmpegThread::saveVideo);
    m_positionTimer.setInterval(100);
    // Each new position restarts the 100 ms, so a burst of calls ends in one seek, to the last
    // position given.
    m_positionTimer.setSingleShot(true);
    connect(&m_positionTimer, &QTimer::timeout, this, qOverload<>(&FFmpegThread::setPosition));

    registerFFmpeg();

    // The pacers have no parent: the destructor deletes them itself, once this thread has ended.
    m_audioSync = new FFmpegSync;
    m_audioSync->setType(0);
    m_audioSync->setThread(this);
    m_videoSync = new FFmpegSync;
    m_videoSync->setType(1);
    m_videoSync->setThread(this);
    for (FFmpegSync *sync : { m_audioSync, m_videoSync }) {
        // With the pacer as context the start is queued to the thread that created it, although
        // the signal comes from the stream thread.
        connect(this, &FFmpegThread::receivePlayStart, sync, [sync] { sync->start(); });
        connect(sync, &FFmpegSync::filePositionReceive, this, &FFmpegThread::filePositionReceive);
    }
}

FFmpegThread::~FFmpegThread()
{
    // The flag ends the read loop and interrupts a blocking read; nothing may be torn down before
    // wait() returns, because run() still uses it.
    stop();
    wait();
    m_rotationTimer.stop();
    m_positionTimer.stop();
    // The pacers may have been started after the stream ended: deleting them stops them.
    delete m_audioSync;
    delete m_videoSync;
    m_audioSync = nullptr;
    m_videoSync = nullptr;
    // run() frees on its own way out. This covers a thread that never ran, whose option dictionary
    // may already have been filled by setOption.
    free();
    // closeAudioOutput leaves a sink that another thread opened. With the pacers gone it can be
    // released here.
    m_audioSink.reset();
}

// ---- settings --------------------------------------------------------------------------------

void FFmpegThread::setWidget(FFmpegWidget *widget)
{
    if (widget)
        m_widget = widget;
}

QString FFmpegThread::getUrl() const
{
    return m_url;
}

QString FFmpegThread::getHardware() const
{
    // A QString must not be read while another thread assigns it, so the names go in and out as
    // copies under this lock.
    std::lock_guard<std::mutex> locker(m_nameLock);
    return m_hardware;
}

AVRational FFmpegThread::streamTimeBase(int index) const
{
    // An unknown index or a closed input gives 1/1000000, so that a packet's time is then taken as
    // microseconds.
    if (!m_input || index < 0 || unsigned(index) >= m_input->nb_streams)
        return AVRational { 1, AV_TIME_BASE };
    return m_input->streams[index]->time_base;
}

void FFmpegThread::setInterval(int interval)
{
    // The count restarts with the interval because afterDecode tests for equality: a count already
    // past a smaller interval would not meet it again.
    if (interval > 0) {
        m_interval = interval;
        m_frameCount = 0;
    }
}

void FFmpegThread::setVideoFps(double videoFps)
{
    // A rate of 0 means none was given, and initVideo then takes the stream's own.
    if (videoFps > 0)
        m_videoFps = videoFps;
}

void FFmpegThread::setSleepTime(int sleepTime)
{
    if (sleepTime > 0)
        m_sleepTime_ms = sleepTime;
}

void FFmpegThread::setReadTime(int readTime)
{
    m_readTime_ms = readTime;
}

void FFmpegThread::setCheckTime(int checkTime)
{
    m_checkTime_ms = checkTime;
}

void FFmpegThread::setCheckConn(bool checkConn)
{
    m_checkConn = checkConn;
}

void FFmpegThread::setPlayRepeat(bool playRepeat)
{
    m_playRepeat = playRepeat;
}

void FFmpegThread::setPlayAudio(bool playAudio)
{
    m_playAudio = playAudio;
}

void FFmpegThread::setSaveMp4(bool saveMp4)
{
    m_saveMp4 = saveMp4;
}

void FFmpegThread::setMultiMode(bool multiMode, int width, int height)
{
    m_multiMode = multiMode;
    m_width = width;
    m_height = height;
}

void FFmpegThread::setUrl(const QString &url)
{
    m_url = url;
    if (url.isEmpty())
        return;
    // A first answer from the address alone; initData decides again from the duration, except for
    // capture devices.
    m_isLive = url.startsWith(QLatin1String("rtsp"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("rtmp"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    m_isDevice = url.startsWith(QLatin1String("video")) || url.startsWith(QLatin1String("/dev/"));
    if (!m_isDevice || !url.contains(QLatin1Char('|')) || !url.contains(QLatin1Char('x')))
        return;
    // A capture address may carry its size and rate: video=cam|1280x720|30 leaves video=cam as the
    // address, with width 1280, height 720 and a rate of 30. The rate may be left out.
    const QStringList parts = url.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return;
    m_url = parts.at(0);
    const QStringList size = parts.at(1).split(QLatin1Char('x'));
    if (size.size() >= 2) {
        m_width = size.at(0).toInt();
        m_height = size.at(1).toInt();
        debug(QStringLiteral("调整尺寸 %1x%2").arg(m_width).arg(m_height));
    }
    if (parts.size() >= 3) {
        m_captureFps = parts.at(2).toInt();
        debug(QStringLiteral("调整帧率 %1").arg(m_captureFps));
    }
}

void FFmpegThread::setCallback(bool callback)
{
    m_callback = callback;
}

void FFmpegThread::setHardware(const QString &hardware)
{
    std::lock_guard<std::mutex> locker(m_nameLock);
    m_hardware = hardware;
}

void FFmpegThread::setTransport(const QString &transport)
{
    m_transport = transport;
}

void FFmpegThread::setImageFlag(FFmpegThread::ImageFlag imageFlag)
{
    m_imageFlag = imageFlag;
}

void FFmpegThread::setOption(const char *key, const char *value)
{
    // The entry stays until the next open. initOption runs after this and overwrites the keys it
    // sets itself.
    av_dict_set(&m_options, key, value, 0);
}

bool FFmpegThread::IsMjpegFormat() const
{
    return m_isMjpeg;
}

void FFmpegThread::setSaveFile(bool saveFile)
{
    m_saveFile = saveFile;
}

void FFmpegThread::setSaveInterval(int saveInterval)
{
    m_saveInterval_s = saveInterval;
}

void FFmpegThread::setSavePath(const QString &savePath)
{
    // The recording settings are read with this lock held, so a change here cannot meet a reader
    // half-way.
    std::lock_guard<std::mutex> locker(m_recordLock);
    m_savePath = savePath;
}

void FFmpegThread::setFileFlag(const QString &fileFlag)
{
    m_fileFlag = fileFlag;
}

void FFmpegThread::setFileName(const QString &fileName)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    m_fileName = fileName;
}

void FFmpegThread::setSaveTime(const QDateTime &saveTime)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    m_saveTime = saveTime;
}

void FFmpegThread::setChangeHardwareFlag(bool flag)
{
    std::lock_guard<std::mutex> locker(m_nameLock);
    m_changeHardwareFlag = flag;
}

bool FFmpegThread::getChangeHardwareFlag() const
{
    std::lock_guard<std::mutex> locker(m_nameLock);
    return m_changeHardwareFlag;
}

void FFmpegThread::setChangeHardwareName(const QString &name)
{
    std::lock_guard<std::mutex> locker(m_nameLock);
    m_changeHardwareName = name;
}

QString FFmpegThread::getChangeHardwareName() const
{
    std::lock_guard<std::mutex> locker(m_nameLock);
    return m_changeHardwareName;
}

void FFmpegThread::setCpuDecodeHook(CpuDecodeHook hook)
{
    // One hook serves all instances. It is called on whichever thread was decoding when the
    // failures added up.
    s_cpuDecodeHook = hook;
}

int FFmpegThread::openAttempts()
{
    return s_openAttempts;
}

// ---- control ---------------------------------------------------------------------------------

void FFmpegThread::play()
{
    // Opens nothing itself: the read loop sees the flag on its next pass and runs init() on the
    // stream thread. The thread must be started separately.
    m_play = true;
    m_pause = false;
}

void FFmpegThread::pause()
{
    if (isFile())
        m_pause = true;
}

void FFmpegThread::next()
{
    if (!isFile() || !m_pause)
        return;
    // The pacers measure time from their last init(), so without a new one the length of the pause
    // would count as playback and every queued packet would look overdue.
    m_pause = false;
    m_audioSync->init();
    m_videoSync->init();
}

void FFmpegThread::stop()
{
    // Returns at once. The stream has ended only when the thread has, so a caller that depends on
    // that must wait.
    m_stop = true;
}

void FFmpegThread::setPosition(qlonglong position)
{
    if (!isFile() || !isRunning())
        return;
    // Only notes the target and holds the read loop; the timer's slot does the seek.
    m_position_ms = position;
    m_positionTimer.start();
    m_pause = true;
    if (parent())
        parent()->setProperty("m_bPause", true);
}

void FFmpegThread::setPosition()
{
    // The read loop is paused here, so the input is not read while it is moved.
    if (!isFile() || !isRunning() || !m_started || !m_input)
        return;
    m_positionTimer.stop();
    // Packets read before the seek belong to the old position and would be played after it.
    m_audioSync->clear();
    m_videoSync->clear();
    // Stream index -1 asks for microseconds, so 2500 ms becomes 2500000. The backward flag lands
    // on a key frame at or before the target, from which decoding can begin.
    av_seek_frame(m_input.get(), -1, m_position_ms * 1000, AVSEEK_FLAG_BACKWARD);
    // Works because the pause set with the position still stands; it lifts the pause and restarts
    // the pacers' clocks.
    next();
    if (parent())
        parent()->setProperty("m_bPause", false);
}

// ---- the thread ------------------------------------------------------------------------------

void FFmpegThread::run()
{
    const RunEnd end(this);
    m_started = false;
    // Both the time limit of the open and pace() count from here.
    m_startTime_us = av_gettime();
    while (!m_stop) {
        if (m_play) {
            if (!init()) {
                emit receivePlayError();
                // A failed open still goes through free() below, which releases whatever the open
                // had made so far.
                break;
            }
            // The open may have taken longer than the read time; without a fresh value the
            // interrupt callback could end the first read at once.
            m_lastRead_ms = now_ms();
            if (m_videoIndex >= 0)
                m_picture = true;
            m_onlyAudio = m_videoIndex < 0;
            // Emitted after the open because the pacers it starts ask for the time bases of the
            // input.
            emit receivePlayStart();
            {
                std::lock_guard<std::mutex> locker(m_recordLock);
                m_started = true;
            }
            m_play = false;
            if (m_saveFile)
                startRecordingAtOpen();
            continue;
        }
        if (m_pause || !m_started) {
            // Kept fresh while nothing is read, or a pause longer than the read time would make
            // the next read time out.
            m_lastRead_ms = now_ms();
            msleep(1);
            continue;
        }
        if (m_audioSync->getPacketCount() >= kMaxQueuedPackets
            || m_videoSync->getPacketCount() >= kMaxQueuedPackets) {
            msleep(1);
            continue;
        }
        if (!readPacket())
            break;
    }
    // The files are closed with the input below; the recording itself goes on at the next open.
    MERZAN::PostCall(this, [this] { m_rotationTimer.stop(); });
    msleep(1);
    // Everything is released and reset on this thread before the signal, so whoever answers it by
    // starting again finds a clean state.
    free();
    emit receivePlayFinsh();
}

bool FFmpegThread::readPacket()
{
    // False while a read is waiting: this is what makes the interrupt callback measure the wait.
    m_packetRead = false;
    m_lastResult = av_read_frame(m_input.get(), m_packet.get());
    if (m_lastResult >= 0) {
        m_packetRead = true;
        m_readErrorCount = 0;
        m_lastRead_ms = now_ms();
        // Read times follow the camera only where nothing paces the reads.
        if (m_saveFile && !m_usePacing && m_imageFlag == ImageFlag_RealTime)
            RecordFormat::stampArrival(m_packet.get(), av_gettime_relative());
        if (m_packet->stream_index == m_videoIndex) {
            ++m_videoPackets;
            handleVideoPacket(m_packet.get());
        } else if (m_packet->stream_index == m_audioIndex) {
            handleAudioPacket(m_packet.get());
        }
        // The pacers queue a reference of their own, so the packet can be emptied for the next
        // read. Emptying it again after afterDecode already did so has no effect.
        av_packet_unref(m_packet.get());
        return true;
    }
    if (m_isLive) {
        // The first two failures only lead to another read. The third emits restartPlay and ends
        // the run.
        if (++m_readErrorCount >= kReadErrorsBeforeRestart) {
            m_readErrorCount = 0;
            emit restartPlay();
            return false;
        }
        return true;
    }
    // On a file, an error other than the end of the data is not final: the loop reads on.
    if (m_lastResult != AVERROR_EOF)
        return true;
    if (m_audioSync->getPacketCount() > 0 || m_videoSync->getPacketCount() > 0) {
        msleep(1); // the pacers still hold packets: look again
        return true;
    }
    if (!m_playRepeat)
        return false;
    repeatFile();
    return true;
}

void FFmpegThread::repeatFile()
{
    m_position_ms = 0;
    // Held until the seek has run on the owner's thread, so that the end is not read again.
    m_pause = true;
    for (FFmpegSync *sync : { m_audioSync, m_videoSync }) {
        sync->init();
        MERZAN::PostCall(sync, [sync] { sync->start(QThread::InheritPriority); });
    }
    // A QTimer may be started only on its own thread, so the request goes round by the owner's
    // thread. The timer fires 100 ms later, the input is moved to 0 and the pause is lifted.
    QMetaObject::invokeMethod(this, "setPosition", Qt::QueuedConnection, Q_ARG(qlonglong, 0));
    debug(QStringLiteral("repeat %1").arg(loggableUrl()));
}

// ---- the open chain --------------------------------------------------------------------------

bool FFmpegThread::init()
{
    m_videoPackets = 0;
    m_onlyAudio = false;
    if (m_url.isEmpty())
        return false;
    // A quick connect first, so that a camera that does not answer is given up after the check
    // time, before FFmpeg is asked to open it.
    if (m_checkConn && m_isLive && !checkConnection())
        return false;
    QElapsedTimer timer;
    timer.start();
    initOption();
    // The order is fixed: video and audio need the opened input, and initData needs the stream
    // indexes and decoders they leave. The first failure ends the chain; what is half built stays
    // for free().
    if (!initInput() || !initVideo() || !initAudio() || !initData())
        return false;
    debug(QStringLiteral("初始化完 -> 用时: %1 秒  地址: %2")
              .arg(timer.elapsed() / 1000.0, 0, 'f', 3)
              .arg(loggableUrl()));
    return true;
}

void FFmpegThread::probeTarget(const QString &address, QString *host, int *port)
{
    // Only the text after the credentials: a password may hold digits, dots and colons.
    QString rest = address.mid(address.indexOf(QLatin1String("://")) + 1);
    rest = rest.mid(rest.lastIndexOf(QLatin1Char('@')) + 1);
    // Without credentials the text still begins with two slashes. The search starts behind them,
    // or the first would end the authority at once and leave it empty.
    const int slash = rest.indexOf(QLatin1Char('/'), rest.startsWith(QLatin1String("//")) ? 2 : 0);
    const QString authority = slash < 0 ? rest : rest.left(slash);
    static const QRegularExpression ipv4(
        QStringLiteral("((?:(?:25[0-5]|2[0-4]\\d|[01]?\\d?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|[01]?\\d?\\d))"));
    *host = ipv4.match(authority).captured(1);
    // The port follows the last colon: 8554 is taken as it stands, while a missing colon, 0, 70000
    // or text that is not a number gives 554.
    const int colon = authority.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int value = colon < 0 ? 0 : authority.mid(colon + 1).toInt(&ok);
    *port = ok && value > 0 && value < 65536 ? value : kDefaultRtspPort;
}

bool FFmpegThread::checkConnection()
{
    QString host;
    int port = 0;
    probeTarget(m_url, &host, &port);
    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    // A refusal is final: no need to wait out the check time.
    connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    socket.connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    timer.start(m_checkTime_ms);
    // The connect may have failed already. Its signal then came before the loop ran, and exec()
    // would sit out the whole check time.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    // The connection was only a test; FFmpeg opens its own.
    socket.abort();
    if (!connected)
        debug(QStringLiteral("%1 connect error").arg(loggableUrl()));
    return connected;
}

void FFmpegThread::initOption()
{
    av_dict_set(&m_options, "buffer_size", "12000000", 0);
    av_dict_set(&m_options, "rtsp_transport", m_transport.toUtf8().constData(), 0);
    // FFmpeg's RTSP socket time-out; RTMP reads "timeout" as a listen time-out, so only RTSP.
    if (m_url.startsWith(QLatin1String("rtsp"), Qt::CaseInsensitive))
        av_dict_set(&m_options, "timeout", "3000000", 0);
    av_dict_set(&m_options, "max_delay", "1000000", 0);
    av_dict_set(&m_options, "threads", "auto", 0);
    if (m_isDevice) {
        // Here the size is still what was asked for, from setUrl or setMultiMode; initVideo
        // replaces it with the stream's real one.
        if (m_width > 0 && m_height > 0)
            av_dict_set(&m_options, "video_size",
                        QStringLiteral("%1x%2").arg(m_width).arg(m_height).toUtf8().constData(), 0);
        if (m_captureFps != 0)
            av_dict_set(&m_options, "framerate", QByteArray::number(m_captureFps).constData(), 0);
        setHardware(QStringLiteral("none"));
    }
    // Set again at each open, so afterDecode sends pictures through convertImage unless
    // setCallback turns it off later.
    m_callback = true;
    if (m_url.startsWith(QLatin1String("rtmp"), Qt::CaseInsensitive))
        m_saveMp4 = false;
}

QMap<QString, QString> FFmpegThread::getOptions() const
{
    QMap<QString, QString> options;
    const AVDictionaryEntry *entry = nullptr;
    while ((entry = av_dict_get(m_options, "", entry, AV_DICT_IGNORE_SUFFIX)))
        options.insert(QString::fromUtf8(entry->key), QString::fromUtf8(entry->value));
    return options;
}

// FFmpeg calls this during blocking work and gives up when it returns 1. A stop counts in every
// phase; the time limits differ between the open and the reads.
int FFmpegThread::interruptCallback(void *opaque)
{
    const auto *thread = static_cast<const FFmpegThread *>(opaque);
    if (thread->m_stop)
        return 1;
    // The limit runs from the start of run(), so the time spent in checkConnection is part of it.
    // The clock is in microseconds and the check time in milliseconds, hence the division.
    if (!thread->m_opened)
        return (av_gettime() - thread->m_startTime_us) / 1000 > thread->m_checkTime_ms ? 1 : 0;
    // True between reads and while the stream is being examined after the open; no read time
    // applies then.
    if (thread->m_packetRead)
        return 0;
    return now_ms() - thread->m_lastRead_ms > thread->m_readTime_ms ? 1 : 0;
}

bool FFmpegThread::initInput()
{
    m_input.reset(avformat_alloc_context());
    if (!m_input)
        return false;
    // The context is made by hand so that the callback is in place before the open, whose
    // connecting can block too.
    m_input->interrupt_callback.callback = &FFmpegThread::interruptCallback;
    m_input->interrupt_callback.opaque = this;
    m_opened = false;
    // Keeps the read time out of play until readPacket starts its first read.
    m_packetRead = true;
    const AVInputFormat *format = m_isDevice ? av_find_input_format(captureFormat()) : nullptr;
    // Small limits on what is examined, 50000 bytes and 0.1 s, shorten the wait for the first
    // picture.
    m_input->probesize = 50000;
    m_input->max_analyze_duration = 100000;

    ++s_openAttempts;
    // Ownership leaves the smart pointer for the call, or the context of a failed open would be
    // freed twice.
    AVFormatContext *input = m_input.release();
    int result = avformat_open_input(&input, m_url.toUtf8().constData(), format, &m_options);
    m_input.reset(input); // null after a failure: FFmpeg frees the context
    m_opened = true;
    if (result < 0) {
        debug(QStringLiteral("open input error %1 %2").arg(errorText(result), loggableUrl()));
        return false;
    }
    // The open has taken out the options it used; the rest must not leak into a later open.
    av_dict_free(&m_options);
    result = avformat_find_stream_info(m_input.get(), nullptr);
    if (result < 0) {
        debug(QStringLiteral("find stream info error %1").arg(errorText(result)));
        return false;
    }
    return true;
}

int FFmpegThread::displayRotation(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // FFmpeg gives the angle counterclockwise and the picture is turned clockwise, hence the sign:
    // 90 becomes -90 and then 270, while -90 becomes 90. The result lies between 0 and 359.
    const double angle = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    // A matrix that cannot be inverted has no angle and counts as no rotation.
    if (std::isnan(angle))
        return 0;
    const int degrees = int(std::lround(-angle)) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

bool FFmpegThread::initVideo()
{
    const AVCodec *best = nullptr;
    m_videoIndex = av_find_best_stream(m_input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &best, 0);
    if (m_videoIndex < 0) {
        debug(QStringLiteral("find video stream index error"));
        return false;
    }
    const AVStream *stream = m_input->streams[m_videoIndex];
    m_isMjpeg = stream->codecpar->codec_id == AV_CODEC_ID_MJPEG;
    // MJPEG is decoded by this thread in software, whatever device was asked for.
    if (m_isMjpeg)
        setHardware(QStringLiteral("none"));

    const QString hardware = getHardware();
    bool software = hardware == QLatin1String("none");
    if (!software) {
        const HardwareSetup setup = hardware == QLatin1String("qsv") ? initHardwareQsv() : initHardware(best);
        // A setup that failed ends the open, while a missing device only leads to the software
        // decoder.
        if (setup == HardwareSetup::Failed)
            return false;
        // No such device here: the thread's own decoder never has to deliver a non-MJPEG picture.
        software = setup == HardwareSetup::NoDevice;
    }
    if (software && !initSoftwareDecoder(stream))
        return false;

    m_videoContext->pkt_timebase = stream->time_base;
    m_videoContext->time_base = stream->time_base;
    m_videoContext->flags |= AV_CODEC_FLAG_LOW_DELAY | AV_CODEC_FLAG_GLOBAL_HEADER;
    m_videoContext->flags2 |= AV_CODEC_FLAG2_FAST;
    // Without frame threading an accepted MJPEG packet gives its picture at once.
    if (m_isMjpeg)
        m_videoContext->thread_type = FF_THREAD_SLICE;
    int result = avcodec_open2(m_videoContext.get(), m_videoCodec, nullptr);
    if (result < 0) {
        debug(QStringLiteral("open video codec error %1").arg(errorText(result)));
        return false;
    }

    // From here on these hold the stream's size. decodeVideo compares each MJPEG picture with it
    // to notice a change.
    m_width = stream->codecpar->width;
    m_height = stream->codecpar->height;
    if (m_width == 0 || m_height == 0) {
        debug(QStringLiteral("find width height error"));
        return false;
    }
    m_rotate = displayRotation(stream);
    m_videoStartTime = stream->start_time;
    debug(QStringLiteral("其他信息 -> start_time: %1  r_frame_rate: %2  avg_frame_rate: %3")
              .arg(m_videoStartTime)
              .arg(std::lround(av_q2d(stream->r_frame_rate)))
              .arg(std::lround(av_q2d(stream->avg_frame_rate))));
    // A rate given through setVideoFps wins over the one the stream announces.
    if (m_videoFps == 0 && stream->r_frame_rate.den != 0)
        m_videoFps = av_q2d(stream->r_frame_rate);

    // The buffer that convertImage writes to, sized once for the whole open.
    if (!m_converted.reset(AV_PIX_FMT_BGRA, m_width, m_height))
        return false;
    debug(QStringLiteral("视频信息 -> 索引: %1  解码: %2  fps: %3  分辨率: %4*%5")
              .arg(m_videoIndex)
              .arg(QString::fromUtf8(m_videoCodec->name))
              .arg(m_videoFps)
              .arg(m_width)
              .arg(m_height));
    // Needs the stream index and the size found above.
    initPlayLib();
    if (m_widget)
        m_widget->triggerResizeEvent();
    return true;
}

bool FFmpegThread::initSoftwareDecoder(const AVStream *stream)
{
    // initHardware may have left a context made for a device that could not be opened.
    m_videoContext.reset();
    m_videoCodec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!m_videoCodec) {
        debug(QStringLiteral("video decoder not found"));
        return false;
    }
    m_videoContext.reset(avcodec_alloc_context3(m_videoCodec));
    if (!m_videoContext) {
        debug(QStringLiteral("avcodec_alloc_context3 error"));
        return false;
    }
    const int result = avcodec_parameters_to_context(m_videoContext.get(), stream->codecpar);
    if (result < 0) {
        debug(QStringLiteral("avcodec_parameters_to_context error %1").arg(errorText(result)));
        return false;
    }
    return true;
}

// False for a name FFmpeg does not know or a device not listed here. For CUDA and QSV the answer
// is true although the format stays AV_PIX_FMT_NONE.
bool FFmpegThread::hardwarePixelFormat(const QString &name, AVPixelFormat *format)
{
    *format = AV_PIX_FMT_NONE;
    switch (av_hwdevice_find_type_by_name(name.toUtf8().constData())) {
    case AV_HWDEVICE_TYPE_VDPAU:
        *format = AV_PIX_FMT_VDPAU;
        return true;
    case AV_HWDEVICE_TYPE_CUDA:
    case AV_HWDEVICE_TYPE_QSV:
        return true;
    case AV_HWDEVICE_TYPE_VAAPI:
        *format = AV_PIX_FMT_VAAPI;
        return true;
    case AV_HWDEVICE_TYPE_DXVA2:
        *format = AV_PIX_FMT_DXVA2_VLD;
        return true;
    case AV_HWDEVICE_TYPE_VIDEOTOOLBOX:
        *format = AV_PIX_FMT_VIDEOTOOLBOX;
        return true;
    case AV_HWDEVICE_TYPE_D3D11VA:
        *format = AV_PIX_FMT_D3D11;
        return true;
    default:
        return false;
    }
}

FFmpegThread::HardwareSetup FFmpegThread::initHardware(const AVCodec *best)
{
    if (!hardwarePixelFormat(getHardware(), &m_hardwareFormat)) {
        debug(QStringLiteral("cannot support m_strHardware"));
        return HardwareSetup::Failed;
    }
    const AVStream *stream = m_input->streams[m_videoIndex];
    m_videoContext.reset(avcodec_alloc_context3(best));
    if (!m_videoContext) {
        debug(QStringLiteral("avcodec_alloc_context3 error"));
        return HardwareSetup::Failed;
    }
    int result = avcodec_parameters_to_context(m_videoContext.get(), stream->codecpar);
    if (result < 0) {
        debug(QStringLiteral("avcodec_parameters_to_context error %1").arg(errorText(result)));
        return HardwareSetup::Failed;
    }
    m_videoContext->get_format = &FFmpegThread::hwGetFormat;
    // hwGetFormat is static and sees only the codec context, so the wanted format travels as a
    // pointer to the member, which outlives the context.
    m_videoContext->opaque = &m_hardwareFormat;
    AVBufferRef *device = nullptr;
    const AVHWDeviceType type = av_hwdevice_find_type_by_name(getHardware().toUtf8().constData());
    result = av_hwdevice_ctx_create(&device, type, nullptr, nullptr, 0);
    if (result < 0) {
        debug(QStringLiteral("open the m_strHardware device error %1").arg(errorText(result)));
        m_hardwareFormat = AV_PIX_FMT_NONE;
        return HardwareSetup::NoDevice;
    }
    // The codec context owns a reference of its own and drops it when it is freed, so the local
    // one can go at once.
    m_videoContext->hw_device_ctx = av_buffer_ref(device);
    av_buffer_unref(&device);
    m_videoCodec = best;
    return HardwareSetup::Ready;
}

AVPixelFormat FFmpegThread::hwGetFormat(AVCodecContext *context, const AVPixelFormat *formats)
{
    const auto *wanted = static_cast<const AVPixelFormat *>(context->opaque);
    // The offered list ends with AV_PIX_FMT_NONE. Only the wanted device format is accepted:
    // returning none makes decoding fail and does not slip into software.
    for (const AVPixelFormat *format = formats; wanted && *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == *wanted)
            return *format;
    }
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz"))
                       << "Failed to get HW surface format";
    return AV_PIX_FMT_NONE;
}

#ifdef QVX_HAVE_QSV

FFmpegThread::HardwareSetup FFmpegThread::initHardwareQsv()
{
    AVBufferRef *device = nullptr;
    int result = av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_QSV, "auto", nullptr, 0);
    if (result < 0) {
        debug(QStringLiteral("open the m_strHardware device error %1").arg(errorText(result)));
        return HardwareSetup::NoDevice;
    }
    // The codec context gets only a plain pointer to the device, so this member must outlive it:
    // free() drops the contexts first.
    m_qsvDevice.reset(device);
    m_videoCodec = avcodec_find_decoder_by_name("h264_qsv");
    if (!m_videoCodec) {
        debug(QStringLiteral("video decoder not found"));
        return HardwareSetup::Failed;
    }
    m_videoContext.reset(avcodec_alloc_context3(m_videoCodec));
    if (!m_videoContext) {
        debug(QStringLiteral("avcodec_alloc_context3 error"));
        return HardwareSetup::Failed;
    }
    m_videoContext->codec_id = AV_CODEC_ID_H264;
    const AVCodecParameters *parameters = m_input->streams[m_videoIndex]->codecpar;
    if (parameters->extradata && parameters->extradata_size > 0) {
        // FFmpeg decoders may read past the end of the header data, so zeroed padding follows it.
        // It comes from av_mallocz because the codec context frees it.
        m_videoContext->extradata = static_cast<uint8_t *>(
            av_mallocz(size_t(parameters->extradata_size) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!m_videoContext->extradata)
            return HardwareSetup::Failed;
        memcpy(m_videoContext->extradata, parameters->extradata, size_t(parameters->extradata_size));
        m_videoContext->extradata_size = parameters->extradata_size;
    }
    m_videoContext->opaque = m_qsvDevice.get();
    m_videoContext->get_format = &FFmpegThread::qsvGetFormat;
    return HardwareSetup::Ready;
}

AVPixelFormat FFmpegThread::qsvGetFormat(AVCodecContext *context, const AVPixelFormat *formats)
{
    for (const AVPixelFormat *format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format != AV_PIX_FMT_QSV)
            continue;
        // The decoder writes to surfaces from this pool, which can be made only here, once the
        // coded size is known.
        AVBufferRef *pool = av_hwframe_ctx_alloc(static_cast<AVBufferRef *>(context->opaque));
        if (!pool)
            return AV_PIX_FMT_NONE;
        auto *frames = reinterpret_cast<AVHWFramesContext *>(pool->data);
        auto *qsvFrames = static_cast<AVQSVFramesContext *>(frames->hwctx);
        frames->format = AV_PIX_FMT_QSV;
        frames->sw_format = context->sw_pix_fmt;
        // Surfaces are sized in steps of 32: a coded height of 1080 becomes 1088, while a width of
        // 1920 stays.
        frames->width = FFALIGN(context->coded_width, 32);
        frames->height = FFALIGN(context->coded_height, 32);
        frames->initial_pool_size = 32;
        qsvFrames->frame_type = MFX_MEMTYPE_VIDEO_MEMORY_DECODER_TARGET;
        if (av_hwframe_ctx_init(pool) < 0) {
            av_buffer_unref(&pool);
            return AV_PIX_FMT_NONE;
        }
        // The codec context takes over the reference, so it is not released here; on the failure
        // path above it has to be.
        context->hw_frames_ctx = pool;
        return AV_PIX_FMT_QSV;
    }
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz"))
                       << "The QSV pixel format not offered in get_format()";
    return AV_PIX_FMT_NONE;
}

#else

// FFmpeg's QSV header needs the Media SDK headers; without them no QSV device can be made.
FFmpegThread::HardwareSetup FFmpegThread::initHardwareQsv()
{
    debug(QStringLiteral("open the m_strHardware device error %1").arg(errorText(AVERROR(ENOSYS))));
    return HardwareSetup::NoDevice;
}

// Defined so that the class has the same members in both builds; initHardwareQsv above installs no
// callback.
AVPixelFormat FFmpegThread::qsvGetFormat(AVCodecContext *, const AVPixelFormat *)
{
    return AV_PIX_FMT_NONE;
}

#endif

void FFmpegThread::initPlayLib()
{
    const bool software = getHardware() == QLatin1String("none");
    int port = 0;
    PlayLib_GetFreePort(&port);
    m_port = port;
    PlayLib_SetStreamMode(m_port, 0);
    PlayLib_OpenStream(m_port, nullptr, 0, m_width * m_height * 4);
    const AVCodecParameters *parameters = m_input->streams[m_videoIndex]->codecpar;
    PlayLib_SetCodecParameters(m_port, parameters);
    // Length-prefixed packets (MP4 files) hold whole pictures; Annex B ones may hold single slices.
    // Set before the first packet is read: the recording writers read it too.
    const QByteArray extradata
        = QByteArray::fromRawData(reinterpret_cast<const char *>(parameters->extradata),
                                  parameters->extradata ? parameters->extradata_size : 0);
    m_joinPictures = AccessUnitJoiner::joins(parameters->codec_id)
        && PlayLibNal::lengthSize(parameters->codec_id, extradata) == 0;
    // Slices held from an earlier stream must not be joined to the first picture of this one.
    m_pictureUnit.clear();
    {
        std::lock_guard<std::mutex> locker(m_recordLock);
        // Each open has to see a picture of its own that a recording can start with;
        // noteKeyPicture raises this.
        m_streamKeySeen = false;
    }
    PlayLib_SetEngine(m_port, software ? 1 : 5, software ? 0 : 5);
    PlayLib_SetOption4(m_port, 4);
    // The widget travels as the user value and comes back in drawCallback.
    PlayLib_SetDrawCallback(m_port, &FFmpegThread::drawCallback, m_widget);
    PlayLib_Play(m_port, renderWindow);
}

void FFmpegThread::drawCallback(int, PlayLibDrawContext *context, void *user)
{
    // Without a widget the user value is null and nothing is drawn.
    if (user)
        static_cast<FFmpegWidget *>(user)->drawOnDeviceContext(context);
}

bool FFmpegThread::initAudio()
{
    const AVCodec *codec = nullptr;
    m_audioIndex = av_find_best_stream(m_input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_audioIndex < 0) {
        debug(QStringLiteral("find audio stream index error"));
        // Missing audio does not fail the open, whereas initVideo treats missing video as an
        // error.
        return true;
    }
    const AVStream *stream = m_input->streams[m_audioIndex];
    m_audioCodec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!m_audioCodec) {
        debug(QStringLiteral("audio codec not found"));
        return false;
    }
    m_audioContext.reset(avcodec_alloc_context3(m_audioCodec));
    if (!m_audioContext || avcodec_parameters_to_context(m_audioContext.get(), stream->codecpar) < 0)
        return false;
    m_audioContext->pkt_timebase = stream->time_base;
    m_audioContext->time_base = stream->time_base;
    const int result = avcodec_open2(m_audioContext.get(), m_audioCodec, nullptr);
    if (result < 0) {
        debug(QStringLiteral("open audio codec error %1").arg(errorText(result)));
        return false;
    }
    m_audioStartTime = stream->start_time;
    // A resampler that cannot be made costs only the sound: the open goes on, and decodeAudio
    // stops before decoding.
    m_audioOpen = m_playAudio && initResampler();
    debug(QStringLiteral("音频信息 -> 索引: %1  解码: %2  比特率: %3  声道数: %4  采样: %5")
              .arg(m_audioIndex)
              .arg(QString::fromUtf8(m_audioCodec->name))
              .arg(m_input->bit_rate)
              .arg(2)
              .arg(m_audioContext->sample_rate));
    return true;
}

bool FFmpegThread::initResampler()
{
    AVChannelLayout input {};
    // Some streams give only a number of channels. The usual layout for that number is then
    // assumed, since the resampler needs a real one.
    if (m_audioContext->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_copy(&input, &m_audioContext->ch_layout);
    else
        av_channel_layout_default(&input, m_audioContext->ch_layout.nb_channels);
    AVChannelLayout stereo {};
    av_channel_layout_default(&stereo, 2);
    SwrContext *resampler = nullptr;
    const int rate = m_audioContext->sample_rate;
    // The rate is the same on both sides: only the sample format and the channel layout change, so
    // a frame gives about as many samples as it holds.
    const int result = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, rate, &input,
                                           m_audioContext->sample_fmt, rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    av_channel_layout_uninit(&stereo);
    m_resampler.reset(resampler);
    if (result < 0 || !m_resampler || swr_init(m_resampler.get()) < 0) {
        m_resampler.reset();
        return false;
    }
    // A failed allocation returns null here and is reported as false, so the stream plays without
    // sound.
    m_audioBuffer.reset(new (std::nothrow) uint8_t[kAudioBufferBytes]);
    return bool(m_audioBuffer);
}

void FFmpegThread::SwrFree::operator()(SwrContext *context) const
{
    swr_free(&context);
}

void FFmpegThread::setPaceClock(const PaceClock &clock)
{
    m_audioSync->setClock(clock);
    m_videoSync->setClock(clock);
}

void FFmpegThread::setAudioSinkFactory(AudioSinkFactory factory)
{
    std::lock_guard<std::mutex> locker(s_audioSinkLock);
    s_audioSinkFactory = std::move(factory);
}

qreal FFmpegThread::effectiveVolume(int volume, bool muted)
{
    // The device takes 0.0 to 1.0, so a volume of 50 gives 0.5; muting gives 0 and leaves the
    // stored volume as it was.
    return muted ? 0.0 : volume / 100.0;
}

bool FFmpegThread::initAudioOutput(int sampleRate, int bytesPerSample, int channels)
{
    std::unique_ptr<AudioSink> sink;
    {
        std::lock_guard<std::mutex> locker(s_audioSinkLock);
        sink = s_audioSinkFactory ? s_audioSinkFactory() : std::make_unique<QtAudioSink>();
    }
    if (!sink || !sink->open(sampleRate, bytesPerSample, channels)) {
        debug(QStringLiteral("Raw audio format not supported by backend, cannot play audio."));
        return false;
    }
    sink->setVolume(1.0);
    m_audioSink = std::move(sink);
    // Remembered because the sink must be released on the thread that opened it; closeAudioOutput
    // compares against this.
    m_audioSinkThread = QThread::currentThread();
    m_volumeChanged = false;
    emit fileVolumeReceive(m_volume, m_muted);
    return true;
}

void FFmpegThread::setMuted(bool muted)
{
    m_muted = muted;
    // The sink belongs to the thread that decodes audio, so this only leaves a note; the next
    // audio frame applies it.
    m_volumeChanged = true;
}

void FFmpegThread::setVolume(int volume)
{
    // Values outside 0 to 100 are moved to the nearer end: 130 becomes 100.
    m_volume = qBound(0, volume, 100);
    m_volumeChanged = true;
}

void FFmpegThread::applyVolume()
{
    if (m_audioSink)
        m_audioSink->setVolume(effectiveVolume(m_volume, m_muted));
}

void FFmpegThread::playAudioFrame()
{
    // The output is opened at the first frame, on the thread that will write to it, and only once
    // per open: a device that refuses is not asked again for each frame.
    if (!m_audioTried) {
        m_audioTried = true;
        // Two bytes per sample and two channels match what the resampler delivers.
        initAudioOutput(m_audioContext->sample_rate, 2, 2);
    }
    if (!m_audioSink)
        return;
    // Reading and clearing are one step, so a change that comes while the volume is being applied
    // is picked up at the next frame.
    if (m_volumeChanged.exchange(false))
        applyVolume();
    const int bytes = convertAudio(m_resampler.get(), m_audioFrame.get(), m_audioBuffer.get());
    if (bytes > 0)
        m_audioSink->write(reinterpret_cast<const char *>(m_audioBuffer.get()), bytes);
}

int FFmpegThread::convertAudio(SwrContext *resampler, const AVFrame *frame, uint8_t *buffer)
{
    uint8_t *output = buffer;
    // The limit is the room in the buffer, in samples per channel; swr_convert keeps what does not
    // fit for a later call. extended_data also reaches the channels of planar audio that the fixed
    // data array has no room for.
    const int samples = swr_convert(resampler, &output, kAudioBufferSamples,
                                    const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
    // 1024 stereo samples of 16 bits give 4096 bytes. An error code is negative and comes out as
    // 0, nothing to play.
    return samples > 0 ? samples * 4 : 0;
}

int FFmpegThread::audioBufferBytes()
{
    return kAudioBufferBytes;
}

void FFmpegThread::closeAudioOutput()
{
    // Does nothing on a thread that did not open the sink, so both the audio pacer and free() may
    // call it at their end.
    if (m_audioSink && m_audioSinkThread == QThread::currentThread()) {
        m_audioSink.reset();
        m_audioSinkThread = nullptr;
    }
}

bool FFmpegThread::initFrames()
{
    m_hardwareFrame.reset(av_frame_alloc());
    m_decodedFrame.reset(av_frame_alloc());
    if (!m_hardwareFrame || !m_decodedFrame)
        return false;
    // Other codecs go to PlayLib as packets, so no picture of theirs is converted here.
    if (!m_isMjpeg)
        return true;
    const AVPixelFormat source = m_videoContext->pix_fmt;
    if (source == AV_PIX_FMT_NONE)
        return false;
    m_conversion.reset(sws_getContext(m_width, m_height, source, m_width, m_height, AV_PIX_FMT_BGRA,
                                      scalingFilter(m_imageFlag), nullptr, nullptr, nullptr));
    if (!m_conversion)
        return false;
    debug(
        QStringLiteral("格式信息 -> 源头格式: %1  目标格式: %2").arg(int(source)).arg(int(AV_PIX_FMT_BGRA)));
    return true;
}

bool FFmpegThread::initData()
{
    m_packet.reset(av_packet_alloc());
    if (!m_packet)
        return false;
    if (m_audioIndex >= 0) {
        m_audioFrame.reset(av_frame_alloc());
        if (!m_audioFrame)
            return false;
    }
    if (m_videoIndex >= 0 && !initFrames())
        return false;
    m_formatName = QString::fromUtf8(m_input->iformat->name);
    // Pacers serve sources that can be read faster than they play. RTSP and SDP sessions arrive at
    // their own speed, and real-time mode shows each picture as soon as it comes.
    m_usePacing = m_formatName != QLatin1String("rtsp") && !m_url.endsWith(QLatin1String(".sdp"))
        && m_imageFlag != ImageFlag_RealTime;
    if (m_formatName == QLatin1String("rm"))
        setHardware(QStringLiteral("none"));
    // The duration is in microseconds, so 90500000 gives 90 whole seconds; an unknown one gives
    // -1.
    m_duration_s = m_input->duration == AV_NOPTS_VALUE ? -1 : m_input->duration / 1000000;
    // The duration overrules the guess from the address: a web address with a length is a file. A
    // file shorter than one second comes out as 0 and counts as live.
    if (!m_isDevice)
        m_isLive = m_duration_s <= 0;
    if (isFile())
        emit fileLengthReceive(m_duration_s * 1000);
    debug(QStringLiteral("文件信息 -> 格式: %1  时长: %2 秒  解码: %3")
              .arg(m_formatName)
              .arg(m_duration_s)
              .arg(getHardware()));
    if (m_formatName == QLatin1String("mp3"))
        readCover();
    // Recording is for sources that are not already files. The exception is an http address ending
    // in mp4, which may be saved although it has a length.
    if (m_videoIndex < 0
        || (isFile() && !(m_url.startsWith(QLatin1String("http")) && m_url.endsWith(QLatin1String("mp4")))))
        m_saveFile = false;
    // The stream already runs in software, so a pending request to change the decoder is settled.
    if (getHardware() == QLatin1String("none"))
        setChangeHardwareFlag(false);
    return true;
}

void FFmpegThread::readCover()
{
    // The cover of an MP3 file shows up as a video stream; without an index its packet is not
    // taken for video.
    m_videoIndex = -1;
    const AVDictionaryEntry *tag = nullptr;
    while ((tag = av_dict_get(m_input->metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
        debug(QStringLiteral("%1: %2").arg(QString::fromUtf8(tag->key), QString::fromUtf8(tag->value)));
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        const AVStream *stream = m_input->streams[i];
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        const AVPacket &cover = stream->attached_pic;
        const QImage image = QImage::fromData(cover.data, cover.size);
        if (!image.isNull()) {
            m_picture = true;
            emit receiveImage(image);
        }
    }
}

// ---- video -----------------------------------------------------------------------------------

void FFmpegThread::shiftStartTime(AVPacket *packet, qint64 startTime)
{
    // An unknown or small start time leaves the packet alone. With a start of 5000000, a
    // presentation time of 5003600 and a decoding time of 5000000 become 3600 and 0.
    if (startTime == AV_NOPTS_VALUE || startTime <= kStartTimeShift || packet->pts == AV_NOPTS_VALUE)
        return;
    // Both times move by the same amount: with B-frames decoding and presentation order differ.
    packet->pts -= startTime;
    // A packet without a decoding time takes the presentation time already shifted above.
    packet->dts = packet->dts != AV_NOPTS_VALUE ? packet->dts - startTime : packet->pts;
}

void FFmpegThread::handleVideoPacket(AVPacket *packet)
{
    shiftStartTime(packet, m_videoStartTime);
    // The pacer keeps a copy and calls decodeVideo on its own thread once the packet is due.
    if (m_usePacing) {
        m_videoSync->append(packet);
        return;
    }
    // Read before decoding because afterDecode may empty the packet, and its times with it.
    const qint64 time = packetTime(packet);
    decodeVideo(packet);
    if (m_imageFlag == ImageFlag_RealTime)
        return;
    pace(time, m_videoIndex);
}

void FFmpegThread::handleAudioPacket(AVPacket *packet)
{
    shiftStartTime(packet, m_audioStartTime);
    if (m_usePacing) {
        m_audioSync->append(packet);
        return;
    }
    // Taken before the packet is handed on, as for video.
    const qint64 time = packetTime(packet);
    decodeAudio(packet);
    if (m_saveMp4)
        writeMp4Packet(packet);
    if (m_imageFlag == ImageFlag_RealTime)
        return;
    pace(time, m_audioIndex);
}

void FFmpegThread::pace(qint64 time, int index)
{
    // How far the packet is ahead of the time since the start: at 2 s of stream time and 1.5 s of
    // real time it waits 500000 microseconds.
    const qint64 delay_us = av_rescale_q(time, m_input->streams[index]->time_base, AVRational { 1, 1000000 })
        - (av_gettime() - m_startTime_us);
    // A late packet is not waited for. A lead of one second or more is taken as a jump in the
    // times and not as a reason to sleep.
    if (delay_us > 0 && delay_us < 1000000)
        av_usleep(unsigned(delay_us));
}

void FFmpegThread::decodeAudio(AVPacket *packet)
{
    if (!m_playAudio)
        return;
    // Comes before the checks on the output, so a recording gets its audio even when no sound can
    // be played.
    writeAacPacket(packet);
    if (!m_audioOpen || avcodec_send_packet(m_audioContext.get(), packet) < 0)
        return;
    if (avcodec_receive_frame(m_audioContext.get(), m_audioFrame.get()) >= 0) {
        playAudioFrame();
        av_frame_unref(m_audioFrame.get());
    }
}

void FFmpegThread::decodeVideo(AVPacket *packet)
{
    if (!m_isMjpeg) {
        // PlayLib decodes these pictures; afterDecode then only has the recording to serve.
        inputPicture(packet);
        afterDecode(packet);
        return;
    }
    if (getHardware() != QLatin1String("none")) {
        decodeHardware(packet);
        afterDecode(packet);
        return;
    }
    // A packet the decoder refuses is dropped here and does not count towards the switch to
    // software.
    if (avcodec_send_packet(m_videoContext.get(), packet) < 0)
        return;
    m_lastResult = avcodec_receive_frame(m_videoContext.get(), m_decodedFrame.get());
    // A failed receive leaves the frame at 0 x 0: a picture that never came counts as a new size.
    if (m_decodedFrame->width != m_width || m_decodedFrame->height != m_height) {
        emit restartPlay();
        return;
    }
    afterDecode(packet);
}

void FFmpegThread::inputPicture(const AVPacket *packet)
{
    const AVCodecID codec = m_input->streams[m_videoIndex]->codecpar->codec_id;
    if (!m_joinPictures) {
        // Noted before the picture goes in, and also for whole packets, so both ways keep the same
        // record for the recording.
        noteKeyPicture(packet);
        PlayLib_InputData(m_port, packet->data, packet->size);
        return;
    }
    // The decoder takes each packet as a whole picture: the slices of one, each behind its own
    // parameter sets, go in together once the next picture begins.
    for (const AccessUnitJoiner::PacketPtr &picture : m_pictureUnit.push(packet, codec)) {
        noteKeyPicture(picture.get());
        PlayLib_InputData(m_port, picture->data, picture->size);
    }
}

void FFmpegThread::noteKeyPicture(const AVPacket *picture)
{
    const AVCodecParameters *parameters = m_input->streams[m_videoIndex]->codecpar;
    std::lock_guard<std::mutex> locker(m_recordLock);
    // Once seen it stays true until the next open, so later pictures skip the test.
    if (!m_streamKeySeen)
        m_streamKeySeen = RecordFormat::startsRecording(parameters->codec_id, picture->data, picture->size,
                                                        parameters->extradata_size > 0);
}

void FFmpegThread::decodeHardware(AVPacket *packet)
{
    int result = avcodec_send_packet(m_videoContext.get(), packet);
    if (result < 0) {
        debug(QStringLiteral("Error during decoding"));
        m_lastResult = result;
        return;
    }
    // One packet may release several pictures. Each is copied to m_decodedFrame in turn, so the
    // last one is what afterDecode finds.
    while (true) {
        result = avcodec_receive_frame(m_videoContext.get(), m_hardwareFrame.get());
        // A picture already in system memory did not come from the device.
        if (result >= 0 && m_hardwareFrame->data[0] && m_hardwareFrame->data[1] && m_hardwareFrame->data[2]) {
            av_frame_unref(m_hardwareFrame.get());
            m_lastResult = -1;
            return;
        }
        // The decoder wants another packet or is finished: the normal way out, reported as
        // success.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            m_lastResult = 0;
            return;
        }
        if (result < 0) {
            debug(QStringLiteral("Error during decoding"));
            m_lastResult = 0;
            return;
        }
        // The picture lies in the device's memory; it is copied to ordinary memory, where it can
        // be converted.
        result = av_hwframe_transfer_data(m_decodedFrame.get(), m_hardwareFrame.get(), 0);
        av_frame_unref(m_hardwareFrame.get());
        if (result < 0) {
            debug(QStringLiteral("Error transferring the data to system memory"));
            // A copy that broke off must not be shown as a picture.
            av_frame_unref(m_decodedFrame.get());
            m_lastResult = result;
            return;
        }
    }
}

void FFmpegThread::afterDecode(AVPacket *packet)
{
    if (m_isMjpeg) {
        if (m_lastResult >= 0) {
            m_mjpegFailures = 0;
            // With an interval of 3 the counts 1 and 2 end here and the third picture goes on,
            // with the count back at 0. Skipped pictures are not recorded either.
            if (++m_frameCount != m_interval) {
                av_packet_unref(packet);
                msleep(1);
                return;
            }
            m_frameCount = 0;
        } else {
            av_packet_unref(packet);
            msleep(1);
            // After 30 failures in a row software decoding is requested, and the count starts
            // again, so a request that changed nothing is repeated after another 30.
            if (++m_mjpegFailures == kMjpegFailuresBeforeSwitch) {
                requestCpuDecode();
                m_mjpegFailures = 0;
            }
            return;
        }
    }
    if (m_saveMp4)
        writeMp4Packet(packet);
    else
        writeH264Packet(packet);
    // Looked at after the packet is written, so the current packet still belongs to the file that
    // was open.
    checkSaveTime();
    if (!m_isMjpeg)
        return;
    // The raw frame goes out only when no image is wanted: a snapshot or the callback mode needs
    // the converted picture.
    if (!m_snap && !m_callback)
        emit receiveFrame(m_decodedFrame.get());
    else
        convertImage();
}

void FFmpegThread::requestCpuDecode()
{
    // The flag and the name are set before the hook runs, so that whatever it triggers finds both.
    setChangeHardwareFlag(true);
    setChangeHardwareName(QStringLiteral("none"));
    // Copied once, so the hook that was tested is the one that is called even if another is set
    // meanwhile.
    if (CpuDecodeHook hook = s_cpuDecodeHook)
        hook(this);
}

void FFmpegThread::convertImage()
{
    // A picture from a hardware decoder may differ in format and size from what the open set up.
    const AVFrame *decoded = m_decodedFrame.get();
    // sws_getCachedContext returns the old context when nothing changed and otherwise frees it and
    // makes a new one, so ownership has to be given up before the call.
    m_conversion.reset(sws_getCachedContext(
        m_conversion.release(), decoded->width, decoded->height, AVPixelFormat(decoded->format), m_width,
        m_height, AV_PIX_FMT_BGRA, scalingFilter(m_imageFlag), nullptr, nullptr, nullptr));
    if (!m_conversion
        || sws_scale(m_conversion.get(), decoded->data, decoded->linesize, 0, decoded->height,
                     m_converted.planes(), m_converted.strides())
            <= 0) {
        // The snapshot request ends with the failed picture and is not carried over to the next
        // one.
        m_snap = false;
        return;
    }
    // Wraps the conversion buffer without copying it; the format ignores the fourth byte of each
    // pixel.
    const QImage wrapped(m_converted.planes()[0], m_width, m_height, m_converted.strides()[0],
                         QImage::Format_RGB32);
    if (wrapped.isNull())
        return;
    // The picture handed out owns its pixels: the buffer is overwritten by the next conversion.
    QImage image = wrapped.copy();
    const int rotate = getRotate();
    if (rotate > 0)
        image = image.transformed(QTransform().rotate(rotate), Qt::SmoothTransformation);
    handOut(image);
}

void FFmpegThread::handOut(const QImage &image)
{
    // A requested snapshot goes to snapImage alone; the pictures after it go to receiveImage
    // again.
    if (m_snap)
        emit snapImage(image);
    else
        emit receiveImage(image);
    m_snap = false;
}

// ---- the end ---------------------------------------------------------------------------------

void FFmpegThread::free()
{
    // The pacers come first: their threads decode with the contexts, frames and buffers released
    // below, so each must have ended before that. The pointers are null when the destructor calls
    // this.
    for (FFmpegSync *sync : { m_audioSync, m_videoSync }) {
        if (sync && sync->isRunning()) {
            sync->stop();
            sync->quit();
            sync->wait();
        }
    }
    // Releases the sink only if this thread opened it; the audio pacer closes its own at the end
    // of its run.
    closeAudioOutput();
    m_pictureUnit.clear();
    // 0 stands for no port, so a second call does not release it again.
    if (m_port != 0) {
        PlayLib_Stop(m_port);
        PlayLib_CloseStream(m_port);
        PlayLib_FreePort(m_port);
        m_port = 0;
    }
    // After an open that failed m_started is still false, and the half-open input is not read.
    if (m_started && m_input && m_packet) {
        // Never refreshes the last read time: the interrupt callback ends this within the read time.
        m_packetRead = false;
        while (av_read_frame(m_input.get(), m_packet.get()) >= 0)
            av_packet_unref(m_packet.get());
        // A null packet tells the decoder that the stream is over, so that it gives up the
        // pictures it still holds.
        if (m_isMjpeg && m_videoContext && avcodec_send_packet(m_videoContext.get(), nullptr) >= 0) {
            while (avcodec_receive_frame(m_videoContext.get(), m_decodedFrame.get()) >= 0)
                av_frame_unref(m_decodedFrame.get());
        }
    }
    m_conversion.reset();
    m_packet.reset();
    m_hardwareFrame.reset();
    m_decodedFrame.reset();
    m_audioFrame.reset();
    m_resampler.reset();
    m_audioBuffer.reset();
    m_converted.clear();
    {
        // A rotation or stop from the owner's thread never meets an input being freed.
        std::lock_guard<std::mutex> locker(m_recordLock);
        m_started = false;
        closeMp4Locked();
        closeRawLocked();
        m_videoContext.reset();
        m_audioContext.reset();
        m_input.reset();
    }
    // Released after the codec context, which held a plain pointer to it.
    m_qsvDevice.reset();
    // Holds entries only when the open failed or never took place.
    av_dict_free(&m_options);
    reset();
}

void FFmpegThread::reset()
{
    // Clears the request that ended this run, or the next start would end at once. m_play falls
    // too, so a new start opens nothing until play() is called.
    m_stop = false;
    m_play = false;
    m_pause = false;
    m_started = false;
    m_picture = false;
    m_usePacing = true;
    // A rate given through setVideoFps lasts for one run, while settings such as the address, the
    // transport and the picture interval are left alone.
    m_videoFps = 0.0;
    m_readErrorCount = 0;
    m_frameCount = 0;
    m_width = 640;
    m_height = 480;
    m_captureFps = 0;
    m_rotate = 0;
    m_videoIndex = -1;
    m_audioIndex = -1;
    m_videoCodec = nullptr;
    m_audioCodec = nullptr;
    m_hardwareFormat = AV_PIX_FMT_NONE;
    m_isMjpeg = false;
    m_joinPictures = false;
    m_audioOpen = false;
    // Lets the next open try the audio device again.
    m_audioTried = false;
}

QString FFmpegThread::loggableUrl() const
{
    // Messages use this in place of the raw address, which may carry a password.
    return RtspAddress::loggable(m_url);
}

void FFmpegThread::debug(const QString &text) const
{
    // The flag tells apart the messages of several streams that run at once.
    qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("HH:mm:ss zzz")) << m_fileFlag << text;
}
