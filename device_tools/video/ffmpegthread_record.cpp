// Recording (MP4 and raw files) and snapshots of the stream thread.
#include "device_tools/video/ffmpegthread.h"

#include "core_base/postedcall.h"
#include "device_tools/appsettings.h"
#include "device_tools/video/playlib/playlib.h"
#include "device_tools/video/recordformat.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

// ---- recording and snapshots ------------------------------------------------------------------

void FFmpegThread::OutputFree::operator()(AVFormatContext *context) const
{
    // avformat_free_context does not close the file itself, so it is closed first. No trailer is
    // written here: closeMp4Locked has to do that before it resets m_output.
    if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

void FFmpegThread::initSaveFileName()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    newFileNameLocked();
}

// The caller holds m_recordLock, as for every method here whose name ends in Locked. The mutex is
// not recursive, so these methods must not call one that takes the lock itself.
void FFmpegThread::newFileNameLocked()
{
    m_fileName = RecordFormat::fileName(m_savePath, m_fileFlag, QDateTime::currentDateTime(),
                                        AppSettings::UserFolder());
}

void FFmpegThread::initSave()
{
    if (m_saveFile)
        startRecordingAtOpen();
}

void FFmpegThread::startRecordingAtOpen()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    // A stop from the owner's thread may have come since the caller looked.
    if (!m_saveFile)
        return;
    // With an interval each open of the stream gets a fresh name; without one the name already set
    // is used. startSave is queued because it starts a timer that belongs to this object's thread,
    // and because it may take the lock held here.
    if (m_saveInterval_s > 0) {
        newFileNameLocked();
        QMetaObject::invokeMethod(this, "startSave", Qt::QueuedConnection);
    }
    openRecordingLocked(m_fileName);
}

void FFmpegThread::startSave()
{
    // Interval 0 is one file under the name set, not a rotation on every pass of the event loop.
    if (m_saveInterval_s <= 0) {
        std::lock_guard<std::mutex> locker(m_recordLock);
        openRecordingLocked(m_fileName);
        return;
    }
    // The interval is in seconds and the timer takes milliseconds: 60 becomes 60000.
    m_rotationTimer.start(m_saveInterval_s * 1000);
}

void FFmpegThread::stopSave()
{
    // The lock is released again before the timer is touched. The timer has to be stopped on its
    // own thread, so this slot belongs there, while finishRecording may run on any thread.
    finishRecording();
    if (m_rotationTimer.isActive())
        m_rotationTimer.stop();
}

void FFmpegThread::finishRecording()
{
    // Ends the recording: the next open of the stream does not start it again.
    std::lock_guard<std::mutex> locker(m_recordLock);
    // Cleared under the lock, so that startRecordingAtOpen, which looks at the flag again under
    // the same lock, cannot open a file after this stop.
    m_saveFile = false;
    closeMp4Locked();
    closeRawLocked();
}

// Closing still flushes the held packets and tries the trailer, so what was written before the
// failure gets its index if the disk allows. closeMp4Locked only logs its own errors and never
// calls back here, so the two cannot recurse.
void FFmpegThread::failRecordingLocked(const QString &reason)
{
    m_videoUnit.clear();
    closeMp4Locked();
    closeRawLocked();
    m_saveFile = false;
    debug(reason);
    // A failed write is noticed on the stream thread, which must not stop a timer of another
    // thread, so the stop is posted.
    MERZAN::PostCall(this, [this] { m_rotationTimer.stop(); });
}

QString FFmpegThread::recordError(const char *what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QStringLiteral("%1 %2, recording stopped").arg(QLatin1String(what), QString::fromUtf8(text));
}

// Closes the current file and opens the next under one hold of the lock, so no packet can be
// written between the two. m_saveFile is not touched, and writeMp4Packet ignores packets while
// that flag is off.
void FFmpegThread::saveVideo()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    newFileNameLocked();
    openRecordingLocked(m_fileName);
}

void FFmpegThread::saveVideoMp4(const QString &fileName)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    openMp4Locked(fileName);
}

void FFmpegThread::saveVideoH264(const QString &fileName)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    openRawLocked(fileName);
}

// Closes the file of the chosen format but leaves m_saveFile as it is, so initSave at a later open
// starts recording again. finishRecording is the one that ends the recording for good.
void FFmpegThread::closeVideo()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    if (m_saveMp4)
        closeMp4Locked();
    else
        closeRawLocked();
}

void FFmpegThread::closeVideoMp4()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    closeMp4Locked();
}

void FFmpegThread::closeVideoH264()
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    closeRawLocked();
}

void FFmpegThread::openRecordingLocked(const QString &fileName)
{
    if (m_saveMp4)
        openMp4Locked(fileName);
    else
        openRawLocked(fileName);
}

// The order of the calls fixes the output indices the writers rely on: video first as stream 0,
// then sound as stream 1.
bool FFmpegThread::addOutputStream(int inputIndex)
{
    const AVStream *input = m_input->streams[inputIndex];
    AVStream *output = avformat_new_stream(m_output.get(), nullptr);
    if (!output || avcodec_parameters_copy(output->codecpar, input->codecpar) < 0)
        return false;
    // A tag taken from the input's container may not be valid in the output; with 0 the muxer
    // picks its own.
    output->codecpar->codec_tag = 0;
    output->time_base = input->time_base;
    return true;
}

void FFmpegThread::openMp4Locked(const QString &fileName)
{
    closeMp4Locked();
    closeRawLocked();
    // Not a failure: without a running stream, a video track or a known time base no file is made,
    // and m_saveFile stays set for a later attempt.
    if (!m_started || !m_input || m_videoIndex < 0 || !m_videoContext || m_videoContext->time_base.num == 0)
        return;
    // The claim leaves a file on disk, so each error path below has to remove it. From here on the
    // returned path counts, not fileName.
    const QString claimed = RecordFormat::claimNewFile(fileName, false);
    if (claimed.isEmpty()) {
        failRecordingLocked(QStringLiteral("cannot create record file %1").arg(fileName));
        return;
    }
    const QByteArray name = claimed.toUtf8();
    AVFormatContext *output = nullptr;
    // The format is named outright, so the file's extension does not choose the muxer. The path is
    // kept in output->url, where closeMp4Locked finds it again.
    avformat_alloc_output_context2(&output, nullptr, "mov", name.constData());
    if (!output) {
        QFile::remove(claimed);
        return;
    }
    // m_output owns the context from here, so a later error frees it by a reset; the local pointer
    // is only borrowed.
    m_output.reset(output);
    bool added = false;
    // For such an address only a video stream is made, described by the decoder context.
    // writeMp4Packet then drops the sound because the output has fewer than two streams.
    if (m_url.startsWith(QLatin1String("http")) && m_url.endsWith(QLatin1String("mp4"))) {
        AVStream *video = avformat_new_stream(output, nullptr);
        added = video && avcodec_parameters_from_context(video->codecpar, m_videoContext.get()) >= 0;
    } else {
        added = addOutputStream(m_videoIndex) && (m_audioIndex < 0 || addOutputStream(m_audioIndex));
    }
    if (!added || avio_open(&output->pb, name.constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(output, nullptr) < 0) {
        debug(QStringLiteral("open record file error"));
        // The reset closes the file before it is removed, since Windows does not delete an open
        // one. m_saveFile stays set here, unlike after a failed claim.
        m_output.reset();
        QFile::remove(claimed);
        return;
    }
    // Only now may a trailer be written; closeMp4Locked and writeMp4Packet both depend on this
    // flag.
    m_headerWritten = true;
    m_recordStart = QDateTime::currentDateTime();
    m_timeline.clear();
    // Runs after avformat_write_header because the muxer may replace the time base asked for in
    // addOutputStream. Packets must be scaled to the one it settled on.
    for (unsigned i = 0; i < output->nb_streams; ++i)
        m_timeline.addStream(m_input->streams[i == 0 ? m_videoIndex : m_audioIndex]->time_base,
                             output->streams[i]->time_base, i > 0,
                             i == 0 ? m_input->streams[m_videoIndex]->codecpar : nullptr);
}

void FFmpegThread::openRawLocked(const QString &fileName)
{
    closeMp4Locked();
    closeRawLocked();
    if (!m_started || !m_input)
        return;
    // ADTS headers fit AAC only.
    const bool aac = m_audioIndex >= 0 && m_playAudio
        && m_input->streams[m_audioIndex]->codecpar->codec_id == AV_CODEC_ID_AAC;
    const QString claimed = RecordFormat::claimNewFile(fileName, aac);
    if (claimed.isEmpty()) {
        failRecordingLocked(QStringLiteral("cannot create record file %1").arg(fileName));
        return;
    }
    bool opened = true;
    if (m_videoIndex >= 0) {
        m_rawVideo.setFileName(claimed);
        // Unbuffered, so a full disk shows up in the result of the very write that hits it and not
        // at some later flush.
        opened = m_rawVideo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    } else {
        // A stream with sound only needs no video file, but the claimed name still gives the name
        // of the sound file below.
        QFile::remove(claimed);
    }
    if (aac && opened) {
        m_rawAudio.setFileName(RecordFormat::aacSibling(claimed));
        // NewOnly makes the open fail if the file exists, so an older sound file is never
        // overwritten.
        opened = m_rawAudio.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!opened)
        failRecordingLocked(QStringLiteral("cannot create record file %1").arg(claimed));
}

void FFmpegThread::closeMp4Locked()
{
    QString empty; // a file that got no packet
    // The path is copied now because the reset below frees the context that holds it. The file can
    // only be removed after that reset has closed it, and it needs no trailer.
    if (m_output && m_headerWritten && m_timeline.empty()) {
        empty = QString::fromUtf8(m_output->url);
    } else if (m_output && m_headerWritten) {
        // A picture is written once the next one begins: the one still held may lack the slices
        // that the stop or the end of the stream cut off, so it is left out. The packets the time
        // line holds are written, and the trailer even when one of them is not.
        const int written = writeTimedLocked(m_timeline.flush());
        if (written < 0)
            debug(recordError("record write error", written));
        const int result = av_write_trailer(m_output.get());
        if (result < 0)
            debug(recordError("record trailer error", result));
    }
    // The next file has to wait for a start picture of its own. m_streamKeySeen is left alone, as
    // it describes the stream since its open and not one file.
    m_keySeen = false;
    m_leadingMayFollow = false;
    m_videoUnit.clear();
    m_output.reset();
    m_headerWritten = false;
    m_timeline.clear();
    // Without this, the first sound packet of the next file would be measured against the end of
    // the previous one and silence put in between.
    m_soundEnd = AV_NOPTS_VALUE;
    m_soundArrival_us = AV_NOPTS_VALUE;
    if (!empty.isEmpty()) {
        QFile::remove(empty);
        debug(QStringLiteral("nothing recorded in %1: the camera sent no key picture yet").arg(empty));
    }
}

void FFmpegThread::closeRawLocked()
{
    m_keySeen = false;
    m_rawVideo.close();
    m_rawAudio.close();
}

void FFmpegThread::writeMp4Packet(AVPacket *packet)
{
    if (!m_saveFile)
        return;
    std::lock_guard<std::mutex> locker(m_recordLock);
    // Checked under the lock, because another thread may have closed the file after the flag was
    // read above.
    if (!m_output || !m_headerWritten)
        return;
    const bool video = packet->stream_index == m_videoIndex;
    if (!video && packet->stream_index != m_audioIndex)
        return;
    if (!video && m_output->nb_streams < 2)
        return;
    int result = 0;
    const AVCodecID codec = m_input->streams[m_videoIndex]->codecpar->codec_id;
    // push may return no picture, one or several: a picture comes out once a packet of the next
    // one arrives. After a failed write the remaining units are dropped.
    if (video && m_joinPictures) {
        // The muxer takes one packet per time: the slices of a picture go in as one.
        for (const AccessUnitJoiner::PacketPtr &unit : m_videoUnit.push(packet, codec)) {
            result = writeMp4UnitLocked(unit.get(), true);
            if (result < 0)
                break;
        }
    } else {
        result = writeMp4UnitLocked(packet, video);
    }
    if (result < 0)
        failRecordingLocked(recordError("record write error", result));
}

// Returns a negative muxer error, or 0 when the packet was written, is held by the time line or
// was left out. A skipped packet therefore never ends the recording.
int FFmpegThread::writeMp4UnitLocked(AVPacket *packet, bool video)
{
    if (packet->duration <= 0)
        return 0;
    const bool timed = packet->pts != AV_NOPTS_VALUE || packet->dts != AV_NOPTS_VALUE;
    const AVCodecID codec = m_input->streams[m_videoIndex]->codecpar->codec_id;
    // Sound is dropped here too until the start picture came, so the file does not begin with
    // sound alone. The start picture itself needs a time, since the file's times begin with it.
    if (!m_keySeen) {
        // The SDP's parameter sets reach the muxer as the output stream's extradata.
        const bool setsKnown = m_output->streams[0]->codecpar->extradata_size > 0;
        if (video && timed && RecordFormat::startsRecording(codec, packet->data, packet->size, setsKnown)) {
            m_keySeen = true;
            m_leadingMayFollow = true;
        } else {
            // A stream that has sent no key picture since its open is recorded as it comes; once one
            // came, the recording waits for the next, however long the stream's key picture interval.
            if (!m_streamKeySeen && m_recordStart.msecsTo(QDateTime::currentDateTime()) > 10000)
                m_keySeen = true;
            return 0;
        }
    } else if (video
               && RecordFormat::undecodableLeading(codec, packet->data, packet->size, &m_leadingMayFollow)) {
        return 0;
    }
    // The time line may keep the packet and return earlier ones, or none, so what is written now
    // need not be the packet just pushed.
    return writeTimedLocked(m_timeline.push(packet, video ? 0 : 1, RecordFormat::arrivalOf(packet)));
}

int FFmpegThread::writeTimedLocked(const std::vector<RecordTimeline::PacketPtr> &packets)
{
    for (const RecordTimeline::PacketPtr &packet : packets) {
        const bool sound = packet->stream_index == 1;
        // Silence goes in before the packet that ends the gap, which keeps the times of the sound
        // track rising.
        int result = sound ? fillSoundGapLocked(*packet) : 0;
        if (result >= 0 && sound) {
            // Read before the write, because av_interleaved_write_frame takes over the packet's
            // reference and leaves the packet blank.
            m_soundEnd = packet->pts + packet->duration;
            m_soundArrival_us = RecordFormat::arrivalOf(packet.get());
        }
        if (result >= 0)
            result = av_interleaved_write_frame(m_output.get(), packet.get());
        if (result < 0)
            return result;
    }
    return 0;
}

int FFmpegThread::fillSoundGapLocked(const AVPacket &next)
{
    // An MP4 track of PCM samples has no room for a gap: silence keeps the sound after a pause
    // with its pictures. No more silence than the arrivals show of the gap (a sound packet arrives
    // after the end of its samples), and without them no longer than the longest pause.
    const AVStream *sound = m_output->streams[1];
    constexpr AVRational microseconds { 1, 1000000 };
    const qint64 arrival_us = RecordFormat::arrivalOf(&next);
    qint64 most_us = RecordTimeline::kLongestPause_us;
    // Example: the last packet was read at 10.000 s, the next at 12.020 s and holds 20 ms of
    // sound, so at most 2.000 s of silence are allowed. Packets arriving in a burst give a
    // negative value, which becomes 0.
    if (arrival_us != AV_NOPTS_VALUE && m_soundArrival_us != AV_NOPTS_VALUE)
        most_us = std::max<qint64>(
            arrival_us - m_soundArrival_us - av_rescale_q(next.duration, sound->time_base, microseconds), 0);
    const int silence = RecordFormat::silenceByte(sound->codecpar->codec_id);
    const int frameSize
        = sound->codecpar->ch_layout.nb_channels * av_get_bits_per_sample(sound->codecpar->codec_id) / 8;
    const int rate = sound->codecpar->sample_rate;
    // Nothing is filled for a codec without a silence byte or a fixed sample size, nor before the
    // first sound packet of a file, when there is no end to measure from.
    if (silence < 0 || frameSize <= 0 || rate <= 0 || m_soundEnd == AV_NOPTS_VALUE)
        return 0;
    const qint64 until
        = std::min<qint64>(next.pts, m_soundEnd + av_rescale_q(most_us, microseconds, sound->time_base));
    // One packet holds at most a second of silence. At 8000 Hz and a time base of 1/8000, a gap of
    // 20000 units becomes packets of 8000, 8000 and 4000. Sound that overlaps or joins exactly
    // skips the loop.
    while (m_soundEnd < until) {
        const qint64 samples = std::min<qint64>(
            av_rescale_q(until - m_soundEnd, sound->time_base, AVRational { 1, rate }), rate);
        const qint64 duration = av_rescale_q(samples, AVRational { 1, rate }, sound->time_base);
        // A remainder that rounds to nothing would never advance m_soundEnd, and the loop would
        // not end.
        if (samples <= 0 || duration <= 0)
            return 0;
        PacketPtr quiet(av_packet_alloc());
        if (!quiet || av_new_packet(quiet.get(), int(samples * frameSize)) < 0)
            return AVERROR(ENOMEM);
        memset(quiet->data, silence, size_t(quiet->size));
        quiet->pts = quiet->dts = m_soundEnd;
        quiet->duration = duration;
        quiet->stream_index = 1;
        quiet->flags |= AV_PKT_FLAG_KEY;
        // Moved on before the write for the same reason as in writeTimedLocked: afterwards the
        // packet has no duration left.
        m_soundEnd += quiet->duration;
        const int result = av_interleaved_write_frame(m_output.get(), quiet.get());
        if (result < 0)
            return result;
    }
    return 0;
}

void FFmpegThread::writeH264Packet(AVPacket *packet)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    if (!m_rawVideo.isOpen())
        return;
    // Turns length-prefixed H.264 into start codes, as a raw file needs. The context is made anew
    // for each packet, and its input parameters must be set before av_bsf_init.
    static const AVBitStreamFilter *const filter = av_bsf_get_by_name("h264_mp4toannexb");
    AVBSFContext *context = nullptr;
    bool written = false;
    bool failed = false;
    if (filter && av_bsf_alloc(filter, &context) >= 0
        && avcodec_parameters_copy(context->par_in, m_input->streams[m_videoIndex]->codecpar) >= 0
        && av_bsf_init(context) >= 0) {
        // The filter takes over the reference it is sent, so it gets a clone and the caller's
        // packet stays usable.
        PacketPtr in(av_packet_clone(packet));
        if (in && av_bsf_send_packet(context, in.get()) >= 0) {
            PacketPtr out(av_packet_alloc());
            while (out && av_bsf_receive_packet(context, out.get()) >= 0) {
                if (m_rawVideo.write(reinterpret_cast<const char *>(out->data), out->size) != out->size)
                    failed = true;
                av_packet_unref(out.get());
                written = true;
            }
        }
    }
    av_bsf_free(&context);
    // When the filter refuses the stream, as it does for a codec other than H.264, or returns
    // nothing, the packet is written as it came.
    if (!written
        && m_rawVideo.write(reinterpret_cast<const char *>(packet->data), packet->size) != packet->size)
        failed = true;
    if (failed)
        failRecordingLocked(
            QStringLiteral("record write error %1, recording stopped").arg(m_rawVideo.errorString()));
}

void FFmpegThread::writeAacPacket(AVPacket *packet)
{
    std::lock_guard<std::mutex> locker(m_recordLock);
    if (!m_rawAudio.isOpen() || !m_input || m_audioIndex < 0)
        return;
    const AVCodecParameters *audio = m_input->streams[m_audioIndex]->codecpar;
    // Raw AAC packets carry no framing of their own. The header states the packet's length, so
    // each packet needs a new one directly in front of it.
    const QByteArray header = RecordFormat::adtsHeader(audio->profile, audio->sample_rate,
                                                       audio->ch_layout.nb_channels, packet->size);
    if (m_rawAudio.write(header) != header.size()
        || m_rawAudio.write(reinterpret_cast<const char *>(packet->data), packet->size) != packet->size)
        failRecordingLocked(
            QStringLiteral("record write error %1, recording stopped").arg(m_rawAudio.errorString()));
}

void FFmpegThread::checkSaveTime()
{
    if (!m_saveFile || m_saveInterval_s != 0)
        return;
    std::lock_guard<std::mutex> locker(m_recordLock);
    // The year 1970 stands for no scheduled stop.
    if (m_saveTime.date().year() == 1970 || m_saveTime > QDateTime::currentDateTime())
        return;
    // Cleared at once, so the packets that follow before the queued stop runs do not ask for it
    // again. The call is queued because stopSave takes the lock held here and stops a timer of the
    // object's thread.
    m_saveTime
        = QDateTime::fromString(QStringLiteral("1970-01-01 00:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QMetaObject::invokeMethod(this, "stopSave", Qt::QueuedConnection);
}

QDateTime FFmpegThread::getSaveTime()
{
    // checkSaveTime may replace the value on another thread, and a QDateTime cannot be read while
    // it is being assigned.
    std::lock_guard<std::mutex> locker(m_recordLock);
    return m_saveTime;
}

void FFmpegThread::snap()
{
    // Only a request: the next picture handed out answers it. With the callback on, the request is
    // ignored.
    if (!m_callback)
        m_snap = true;
}

bool FFmpegThread::snapEx(const QString &fileName)
{
    // MJPEG pictures do not pass through the playback layer, so there is nothing to fetch from it:
    // no file is written and the result is true.
    if (m_isMjpeg)
        return true;
    // One and a half bytes per pixel bound the JPEG: 1920 by 1080 gives 3110400 bytes.
    const int size = m_width * m_height * 3 / 2;
    if (size <= 0)
        return false;
    QByteArray buffer(size, '\0');
    int written = 0;
    PlayLib_GetJpeg(m_port, reinterpret_cast<uchar *>(buffer.data()), size, &written, 100);
    QImage image;
    // A length beyond the buffer is refused before the data is read. Decoding the picture first
    // means a damaged one returns false instead of reaching the disk.
    if (written <= 0 || written > size
        || !image.loadFromData(reinterpret_cast<const uchar *>(buffer.constData()), written, "JPG"))
        return false;
    return image.save(fileName, "JPG");
}
