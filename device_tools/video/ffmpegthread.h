#pragma once

// One media address (RTSP, RTMP, HTTP, a file or a capture device) opened with FFmpeg and read on
// a thread of its own. MJPEG pictures come out as images; every other video packet goes to the
// playback layer, which draws it. Failures are only reported by signals: the owner opens again.

#include "core_base/joinedthread.h"
#include "device_tools/video/accessunitjoiner.h"
#include "device_tools/video/openrecordings.h"
#include "device_tools/video/paddedpicture.h"
#include "device_tools/video/recordformat.h"
#include "device_tools/video/recordtimeline.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
}

struct AVDictionary;
struct AVFormatContext;
struct AVStream;
struct SwsContext;
struct SwrContext;
struct AVFrame;
class AudioSink;
struct PlayLibDrawContext;
class FFmpegSync;
struct PaceClock;
class FFmpegWidget;
class PlayLibRenderTarget;

class FFmpegThread : public MERZAN::JoinedThread
{
    Q_OBJECT
public:
    // Scaling filter of the MJPEG conversion, and pacing: 3 decodes every packet as it is read.
    enum ImageFlag : int {
        ImageFlag_FastBilinear = 0,
        ImageFlag_Bicubic = 1,
        ImageFlag_Bilinear = 2,
        ImageFlag_RealTime = 3,
    };
    Q_ENUM(ImageFlag)

    // Called at the 30th failed MJPEG decode in a row, on the decoding thread; installed by the
    // channel manager. Without one only the change-hardware flag and name record the request.
    using CpuDecodeHook = void (*)(FFmpegThread *thread);

    explicit FFmpegThread(QObject *parent = nullptr);
    ~FFmpegThread() override;

    // Where the playback layer draws; the widget sets it before the first setUrl.
    PlayLibRenderTarget *renderWindow = nullptr;

    void setWidget(FFmpegWidget *widget);
    QString getUrl() const;
    QString getHardware() const;
    bool getCallback() const { return m_callback; }
    bool getIsLive() const { return m_isLive; }
    bool getIsDevice() const { return m_isDevice; }
    int getVideoWidth() const { return m_width; }
    int getVideoHeight() const { return m_height; }
    QDateTime getLastReadTime() const { return QDateTime::fromMSecsSinceEpoch(m_lastRead_ms); }
    // For tests of the owner's self-check; a running stream overwrites it with each read.
    void setLastReadTime(const QDateTime &time) { m_lastRead_ms = time.toMSecsSinceEpoch(); }
    // For tests of the owner's layout; an open overwrites it.
    void setVideoSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    // The last open found no video; kept after the run ends, for the owner's end handling.
    bool getOnlyAudio() const { return !m_multiMode && m_onlyAudio; }
    bool getIsOk() const { return m_multiMode ? true : bool(m_picture); }
    bool getIsRunning() const { return m_multiMode ? true : isRunning(); }
    qint64 getDuration() const { return m_duration_s * 1000; }
    qint64 getPosition() const { return 0; }
    int getRotate() const { return m_rotate; }
    qint64 getStartTime() const { return m_startTime_us; }
    int getCheckTime() const { return m_checkTime_ms; }
    int getReadTime() const { return m_readTime_ms; }
    bool getIsOpened() const { return m_opened; }
    bool getIsPacketRead() const { return m_packetRead; }
    bool getIsStop() const { return m_stop; }
    QDateTime getSaveTime();
    // Recording is on: set by setSaveFile(true), cleared by stopSave(), the scheduled stop and a
    // failed write; reopens of the stream keep it and continue in a new file.
    bool getSaveFile() const { return m_saveFile; }

    // What the pacing threads read while the stream plays.
    bool getIsPause() const { return m_pause; }
    QString getFormatName() const { return m_formatName; }
    double getVideoFps() const { return m_videoFps; }
    bool hasVideo() const { return m_videoIndex >= 0; }
    AVRational streamTimeBase(int index) const;

    // Steps of the read and decode path; the pacing threads call the decode steps.
    void handleVideoPacket(AVPacket *packet);
    void handleAudioPacket(AVPacket *packet);
    void decodeVideo(AVPacket *packet);
    void decodeAudio(AVPacket *packet);
    void afterDecode(AVPacket *packet);
    void convertImage();

    // Fills the open options for the current address (also run by every open).
    void initOption();
    // The open options as they stand, for tests.
    QMap<QString, QString> getOptions() const;
    // Video packets read since the last open began.
    qint64 getVideoPacketCount() const { return m_videoPackets; }

    static void drawCallback(int port, PlayLibDrawContext *context, void *user);
    static int interruptCallback(void *opaque);
    // The decoder context's opaque value points to the wanted hardware format.
    static AVPixelFormat hwGetFormat(AVCodecContext *context, const AVPixelFormat *formats);
    static AVPixelFormat qsvGetFormat(AVCodecContext *context, const AVPixelFormat *formats);
    // The hardware format for a decoder name; false when FFmpeg has no usable device type of it.
    static bool hardwarePixelFormat(const QString &name, AVPixelFormat *format);
    // Host and port of the connection probe: the text after the credentials, port 554 by default.
    static void probeTarget(const QString &address, QString *host, int *port);
    // Shifts the packet's times down by the stream's start time when that is above 1000000.
    static void shiftStartTime(AVPacket *packet, qint64 startTime);
    // Display rotation of a stream in whole degrees, 0 to 359.
    static int displayRotation(const AVStream *stream);
    static void setCpuDecodeHook(CpuDecodeHook hook);
    // Makes the audio outputs of all stream threads; the default device when none is set.
    using AudioSinkFactory = std::function<std::unique_ptr<AudioSink>()>;
    static void setAudioSinkFactory(AudioSinkFactory factory);
    // The clock both pacers of this thread run on; set before opening.
    void setPaceClock(const PaceClock &clock);
    // Output volume for a volume in percent and the muted flag.
    static qreal effectiveVolume(int volume, bool muted);
    // Resamples one audio frame into buffer (audioBufferBytes() long) as 16-bit stereo; the bytes
    // written, never more than the buffer holds (the resampler keeps the rest).
    static int convertAudio(SwrContext *resampler, const AVFrame *frame, uint8_t *buffer);
    static int audioBufferBytes();

    // Audio output, on the thread that decodes the audio.
    bool initAudioOutput(int sampleRate, int bytesPerSample, int channels);
    void playAudioFrame();
    void closeAudioOutput();
    bool getMuted() const { return m_muted; }
    void setMuted(bool muted);
    int getVolume() const { return m_volume; }
    void setVolume(int volume);
    // avformat_open_input calls made by all stream threads.
    static int openAttempts();

signals:
    void receivePlayStart();
    void receivePlayError();
    void receivePlayFinsh();
    void restartPlay();
    void snapImage(const QImage &image);
    void receiveImage(const QImage &image);
    void receiveFrame(AVFrame *frame);
    void fileLengthReceive(qlonglong length);
    void filePositionReceive(qlonglong position);
    void fileVolumeReceive(int volume, bool muted);
    void receiveAudioValue(const QList<float> &left, const QList<float> &right);

public slots:
    void initSaveFileName();
    void initSave();
    void startSave();
    void stopSave();
    void saveVideo();
    void saveVideoMp4(const QString &fileName);
    void saveVideoH264(const QString &fileName);
    void closeVideo();
    void closeVideoMp4();
    void closeVideoH264();
    void setPosition();
    void setPosition(qlonglong position);
    void setInterval(int interval);
    void setVideoFps(double videoFps);
    void setSleepTime(int sleepTime);
    void setReadTime(int readTime);
    void setCheckTime(int checkTime);
    void setCheckConn(bool checkConn);
    void setPlayRepeat(bool playRepeat);
    void setPlayAudio(bool playAudio);
    bool getPlayAudio() const { return m_playAudio; }
    void setSaveMp4(bool saveMp4);
    void setMultiMode(bool multiMode, int width, int height);
    void setUrl(const QString &url);
    void setCallback(bool callback);
    void setHardware(const QString &hardware);
    void setTransport(const QString &transport);
    void setImageFlag(FFmpegThread::ImageFlag imageFlag);
    void setOption(const char *key, const char *value);
    bool IsMjpegFormat() const;
    void setSaveFile(bool saveFile);
    void setSaveInterval(int saveInterval);
    void setSavePath(const QString &savePath);
    void setFileFlag(const QString &fileFlag);
    void setFileName(const QString &fileName);
    void setSaveTime(const QDateTime &saveTime);
    void play();
    void pause();
    void next();
    void stop();
    void snap();
    bool snapEx(const QString &fileName);
    void setChangeHardwareFlag(bool flag);
    bool getChangeHardwareFlag() const;
    void setChangeHardwareName(const QString &name);
    QString getChangeHardwareName() const;

protected:
    void run() override;

private:
    template<typename T, void (*Free)(T **)> struct AvFree
    {
        void operator()(T *p) const { Free(&p); }
    };
    struct SwsFree
    {
        void operator()(SwsContext *context) const;
    };
    struct SwrFree
    {
        void operator()(SwrContext *context) const;
    };
    struct InputFree
    {
        void operator()(AVFormatContext *context) const;
    };
    struct OutputFree
    {
        void operator()(AVFormatContext *context) const;
    };
    using CodecContextPtr = std::unique_ptr<AVCodecContext, AvFree<AVCodecContext, avcodec_free_context>>;
    using FramePtr = std::unique_ptr<AVFrame, AvFree<AVFrame, av_frame_free>>;
    using PacketPtr = std::unique_ptr<AVPacket, AvFree<AVPacket, av_packet_free>>;
    using BufferRefPtr = std::unique_ptr<AVBufferRef, AvFree<AVBufferRef, av_buffer_unref>>;

    enum class HardwareSetup { Ready, NoDevice, Failed };

    bool init();
    bool checkConnection();
    bool initInput();
    bool initVideo();
    bool initSoftwareDecoder(const AVStream *stream);
    HardwareSetup initHardwareQsv();
    HardwareSetup initHardware(const AVCodec *best);
    bool initAudio();
    bool initData();
    bool initFrames();
    void initPlayLib();
    void readCover();
    bool readPacket();
    void repeatFile();
    void decodeHardware(AVPacket *packet);
    void inputPicture(const AVPacket *packet); // to the playback layer, a whole picture at a time
    void noteKeyPicture(const AVPacket *picture); // whether the stream has sent one that starts a recording
    void requestCpuDecode();
    void handOut(const QImage &image); // as a snapshot when one was asked for, else as a picture
    // Recording; the ...Locked steps run under the recording lock.
    void startRecordingAtOpen();
    void writeMp4Packet(AVPacket *packet);
    int writeMp4UnitLocked(AVPacket *packet, bool video); // the muxer's result
    int writeTimedLocked(const std::vector<RecordTimeline::PacketPtr> &packets); // the muxer's result
    int fillSoundGapLocked(const AVPacket &next); // the muxer's result
    void failRecordingLocked(const QString &reason); // closes the files and ends the recording
    void finishRecording(); // ends the recording and closes its files, from any thread
    static QString recordError(const char *what, int code);
    void writeH264Packet(AVPacket *packet);
    void writeAacPacket(AVPacket *packet);
    void checkSaveTime();
    void pace(qint64 time, int index); // sleeps until the packet's time, below one second
    void newFileNameLocked();
    void openRecordingLocked(const QString &fileName);
    void openMp4Locked(const QString &fileName);
    void openRawLocked(const QString &fileName);
    void closeMp4Locked();
    void closeRawLocked();
    bool addOutputStream(int inputIndex);
    bool initResampler();
    void applyVolume();
    void free();
    void reset();
    void debug(const QString &text) const;
    QString loggableUrl() const;
    bool isFile() const { return !m_isLive && !m_isDevice; }

    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_play { false };
    std::atomic<bool> m_pause { false };
    std::atomic<bool> m_snap { false };
    std::atomic<bool> m_isLive { false };
    std::atomic<bool> m_isDevice { false };
    std::atomic<bool> m_picture { false };
    // Every recording write, open, close and rotation, and the release of the input.
    std::mutex m_recordLock;
    std::atomic<qint64> m_lastRead_ms { 0 };
    int m_readErrorCount = 0;
    std::atomic<int> m_frameCount { 0 };
    int m_lastResult = 0;
    std::atomic<int> m_width { 640 };
    std::atomic<int> m_height { 480 };
    int m_captureFps = 0;
    std::atomic<int> m_rotate { 0 };
    std::atomic<int> m_videoIndex { -1 };
    std::atomic<int> m_audioIndex { -1 };
    qint64 m_videoStartTime = 0;
    qint64 m_audioStartTime = 0;
    double m_videoFps = 0.0;
    std::atomic<qint64> m_duration_s { -1 };
    QString m_formatName;
    std::atomic<int> m_interval { 1 };
    int m_sleepTime_ms = 0;
    std::atomic<int> m_readTime_ms { 8000 };
    std::atomic<int> m_checkTime_ms { 10000 };
    bool m_checkConn = false;
    std::atomic<bool> m_opened { false };
    std::atomic<bool> m_packetRead { true };
    bool m_multiMode = false;
    QString m_url;
    std::atomic<bool> m_callback { false };
    mutable std::mutex m_nameLock; // hardware and change-hardware names, set from the owner's thread
    QString m_hardware = QStringLiteral("none");
    QString m_transport = QStringLiteral("tcp");
    ImageFlag m_imageFlag = ImageFlag_FastBilinear;
    std::atomic<bool> m_saveFile { false };
    std::atomic<int> m_saveInterval_s { 0 };
    QString m_savePath;
    QString m_fileFlag = QStringLiteral("Ch1");
    QString m_fileName;
    QTimer m_rotationTimer;
    QDateTime m_saveTime;
    std::unique_ptr<AVFormatContext, OutputFree> m_output;
    bool m_headerWritten = false;
    bool m_keySeen = false;
    bool m_leadingMayFollow = false; // pictures leading the recording's start picture may still come
    bool m_streamKeySeen = false; // a picture that may start a recording came since the open
    QDateTime m_recordStart;
    RecordTimeline m_timeline; // the recording's packets until their times are settled
    qint64 m_soundEnd = AV_NOPTS_VALUE; // where the last sound packet written ends, output time base
    qint64 m_soundArrival_us = AV_NOPTS_VALUE; // when it was read, or AV_NOPTS_VALUE
    AccessUnitJoiner m_videoUnit; // the picture being gathered for the MP4 output
    QFile m_rawVideo;
    QFile m_rawAudio;

    std::unique_ptr<SwrContext, SwrFree> m_resampler;
    std::unique_ptr<uint8_t[]> m_audioBuffer;
    std::unique_ptr<AudioSink> m_audioSink;
    QThread *m_audioSinkThread = nullptr;
    bool m_audioOpen = false; // decoding and resampling are ready
    bool m_audioTried = false; // the output was asked for in this open
    std::atomic<int> m_volume { 100 };
    std::atomic<bool> m_muted { false };
    std::atomic<bool> m_volumeChanged { false };

    PacketPtr m_packet;
    FramePtr m_hardwareFrame;
    FramePtr m_decodedFrame;
    FramePtr m_audioFrame;
    std::unique_ptr<AVFormatContext, InputFree> m_input;
    CodecContextPtr m_videoContext;
    CodecContextPtr m_audioContext;
    std::unique_ptr<SwsContext, SwsFree> m_conversion;
    PaddedPicture m_converted; // the MJPEG picture as 32-bit pixels
    const AVCodec *m_videoCodec = nullptr;
    const AVCodec *m_audioCodec = nullptr;
    AVDictionary *m_options = nullptr;
    BufferRefPtr m_qsvDevice;
    AVPixelFormat m_hardwareFormat = AV_PIX_FMT_NONE;

    bool m_playRepeat = false;
    bool m_playAudio = true;
    std::atomic<qint64> m_startTime_us { 0 };
    std::atomic<bool> m_saveMp4 { true };
    bool m_usePacing = true;
    FFmpegSync *m_audioSync = nullptr;
    FFmpegSync *m_videoSync = nullptr;
    qint64 m_position_ms = 0;
    QTimer m_positionTimer;
    bool m_changeHardwareFlag = false;
    QString m_changeHardwareName = QStringLiteral("none");
    qint64 m_mjpegFailures = 0;
    std::atomic<bool> m_started { false };
    FFmpegWidget *m_widget = nullptr;
    std::atomic<int> m_port { 0 };
    std::atomic<bool> m_isMjpeg { false };
    // H.264 or H.265 in Annex B: a picture may come in several packets.
    std::atomic<bool> m_joinPictures { false };
    AccessUnitJoiner m_pictureUnit; // the picture being gathered for the playback layer
    std::atomic<bool> m_onlyAudio { false };
    std::atomic<qint64> m_videoPackets { 0 };
    // Last, so it goes first: a finish at the process's end meets every other member alive.
    OpenRecordings::Entry m_openRecording { [this] { finishRecording(); } };
};
