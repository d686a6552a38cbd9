/*
 * Runs one port's playback. inputData() checks, copies and queues packets on the caller's thread;
 * the decode thread pops them, opens the decoder when needed, and for each picture keeps a
 * reference for jpeg() and then renders it through the converter, the draw callback and the
 * target. m_lock covers settings and thread start, m_lastLock only the kept picture, and
 * closeStream() takes them in that order. The decoder and converter have no lock: they belong to
 * the decode thread until stop() has joined it.
 */
#include "device_tools/video/playlib/playlibport.h"

#include "device_tools/video/playlib/playlibnal.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <limits>

#ifdef Q_OS_UNIX
#include <pthread.h>
#include <time.h>
#endif

// Shared by the ports and read when a decoder is opened; null selects
// PlayLibDecoder::createDevice().
std::atomic<PlayLibDeviceFactory> PlayLibPort::s_deviceFactory { nullptr };

namespace {

constexpr qint64 kMinimumBudget = 1 << 20;

// The calling thread's CPU time in ns where the system gives it, else 0 (no figure).
qint64 threadCpuNs()
{
#ifdef Q_OS_UNIX
    timespec now {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
    return 0;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

PlayLibPort::PlayLibPort(int number)
    : m_number(number)
{
}

PlayLibPort::~PlayLibPort()
{
    closeStream();
}

void PlayLibPort::setDeviceFactory(PlayLibDeviceFactory factory)
{
    s_deviceFactory = factory;
}

void PlayLibPort::openStream(qint64 budget_bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A budget of 500000 is raised to 1048576; larger ones are used as given.
    m_queue.setBudget(qMax(budget_bytes, kMinimumBudget));
    m_opened = true;
}

void PlayLibPort::setHardware(bool hardware)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_hardware = hardware;
}

void PlayLibPort::setCodecParameters(const AVCodecParameters *parameters)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_codec = parameters->codec_id;
    m_extradata = QByteArray(reinterpret_cast<const char *>(parameters->extradata),
                             parameters->extradata ? parameters->extradata_size : 0);
    // Derived from the codec and extradata together, so it is set with them; inputData() needs it
    // to find key pictures.
    m_lengthSize = PlayLibNal::lengthSize(m_codec, m_extradata);
}

void PlayLibPort::setDrawCallback(PlayLibDrawCallback callback, void *user)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_callback = callback;
    m_user = user;
}

bool PlayLibPort::play(PlayLibRenderTarget *target)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_opened)
        return false;
    // While a decode thread exists, play() only swaps the target and leaves queued packets alone.
    if (!m_thread.joinable())
        m_queue.reset(); // after a stop: empty, and the next picture taken is a key picture
    m_target = target;
    m_playing = true;
    return true;
}

bool PlayLibPort::inputData(const uchar *data, qint64 size)
{
    // Counts refused input as well, unlike m_accepted.
    ++m_given;
    // QByteArray's size is an int here, so larger input can't be copied.
    if (!data || size <= 0 || size > std::numeric_limits<int>::max())
        return false;
    // Copied before the lock is taken, so a large packet doesn't hold up render(), which needs
    // m_lock too.
    const QByteArray packet(reinterpret_cast<const char *>(data), int(size));
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_playing)
        return false;
    if (m_codec == AV_CODEC_ID_NONE) {
        // The codec found is remembered; until a packet reveals it, packets are refused.
        m_codec = PlayLibNal::sniffCodec(packet); // Annex B: no codec parameters came
        if (m_codec == AV_CODEC_ID_NONE)
            return false;
    }
    if (!m_queue.push(packet, PlayLibNal::isKeyPacket(packet, m_codec, m_lengthSize)))
        return false;
    ++m_accepted;
    // Started only after a packet was queued, so the new thread finds work at once.
    if (!m_thread.joinable())
        m_thread = std::thread(&PlayLibPort::run, this);
    return true;
}

void PlayLibPort::stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_playing = false;
        m_queue.stop();
        // The thread is moved out and joined without m_lock, because render() and ensureDecoder()
        // take that lock: joining while holding it would deadlock. A second stop() finds nothing
        // to join.
        thread.swap(m_thread);
    }
    if (thread.joinable())
        thread.join();
}

void PlayLibPort::closeStream()
{
    // Must come first: the decoder and converter may be torn down only once the decode thread has
    // ended.
    stop();
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue.reset();
    m_decoder.close();
    m_converter.reset();
    m_opened = false;
    m_target = nullptr;
    // jpeg() may be reading the kept picture on another thread.
    std::lock_guard<std::mutex> last(m_lastLock);
    av_frame_free(&m_last);
}

void PlayLibPort::run()
{
#ifdef Q_OS_LINUX
    pthread_setname_np(pthread_self(), "playlib"); // the decoder's own threads take the name too
#endif
    QByteArray packet;
    while (m_queue.pop(&packet)) {
        ensureDecoder(packet);
        m_decoder.decode(packet, [this](const AVFrame *frame) {
            ++m_decoded;
            if (m_decoder.isHardware())
                ++m_hardwarePictures;
            keep(frame);
            render(frame);
        });
    }
}

void PlayLibPort::ensureDecoder(const QByteArray &packet)
{
    // Changed codec or hardware settings take effect only after closeStream() has closed the
    // decoder. If opening fails, the next packet tries again.
    if (m_decoder.isOpen())
        return;
    AVCodecID codec = AV_CODEC_ID_NONE;
    QByteArray extradata;
    bool hardware = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        codec = m_codec;
        extradata = m_extradata;
        hardware = m_hardware;
    }
    m_decoder.open(codec != AV_CODEC_ID_NONE ? codec : PlayLibNal::sniffCodec(packet), extradata, hardware,
                   s_deviceFactory.load());
}

void PlayLibPort::keep(const AVFrame *frame)
{
    std::lock_guard<std::mutex> lock(m_lastLock);
    if (!m_last)
        m_last = av_frame_alloc();
    av_frame_unref(m_last);
    // Adds a reference to the picture's buffers instead of copying the pixels.
    if (m_last)
        av_frame_ref(m_last, frame);
}

void PlayLibPort::render(const AVFrame *frame)
{
    PlayLibRenderTarget *target = nullptr;
    PlayLibDrawCallback callback = nullptr;
    void *user = nullptr;
    {
        // The settings are copied so that the callback and target run without m_lock; a callback
        // that calls setDrawCallback(), say, would otherwise deadlock on it.
        std::lock_guard<std::mutex> lock(m_lock);
        target = m_target;
        callback = m_callback;
        user = m_user;
    }
    QSize size = target ? target->targetPixelSize() : QSize();
    // A target reporting 0 x 0 gets a 1920 x 1080 frame at 1920 x 1080, as does a port with no
    // target.
    if (size.width() <= 0 || size.height() <= 0)
        size = QSize(frame->width, frame->height);
    const qint64 start_ns = threadCpuNs();
    QImage picture = m_converter.convert(frame, size);
    const qint64 converted_ns = threadCpuNs();
    // This is the thread's CPU time, so time spent waiting is not counted. Failed conversions are
    // included.
    m_convertCpuNs += converted_ns - start_ns;
    if (picture.isNull())
        return;
    if (callback) {
        QPainter painter(&picture);
        PlayLibDrawContext context { &painter, size, &picture };
        callback(m_number, &context, user);
        ++m_callbacks;
        // Painting must be finished before the image is handed to the target.
        painter.end();
        m_drawCpuNs += threadCpuNs() - converted_ns;
    }
    if (target)
        target->present(picture);
}

bool PlayLibPort::jpeg(uchar *buffer, qint64 size, qint64 *written, int quality) const
{
    AVFrame *frame = av_frame_alloc();
    {
        std::lock_guard<std::mutex> lock(m_lastLock);
        // Only the reference is taken under the lock; the slow conversion and encoding run
        // afterwards without holding up keep(). If there is no picture or referencing fails,
        // buf[0] stays null and jpeg() returns false.
        if (frame && m_last && m_last->buf[0])
            av_frame_ref(frame, m_last);
    }
    QImage image;
    // A local converter, since m_converter belongs to the decode thread.
    if (frame && frame->buf[0]) // at the picture's own size
        image = PlayLibConverter().convert(frame, QSize(frame->width, frame->height));
    av_frame_free(&frame);
    if (image.isNull() || !buffer)
        return false;
    // A busy picture may not fit at the asked quality: lower it before giving up.
    QList<int> qualities = { quality };
    // Quality 80 tries 80, 75 and 50; quality 40 tries only 40.
    for (int lower : { 90, 75, 50 }) {
        if (lower < quality)
            qualities << lower;
    }
    for (int q : qualities) {
        const QByteArray bytes = encodeJpeg(image, q);
        if (!bytes.isEmpty() && bytes.size() <= size) {
            memcpy(buffer, bytes.constData(), bytes.size());
            if (written)
                *written = bytes.size();
            return true;
        }
    }
    return false;
}

PlayLibCounters PlayLibPort::counters() const
{
    // The order must match the fields of PlayLibCounters. Each counter is loaded on its own, so
    // during playback the values may be from slightly different moments.
    return { m_given, m_accepted, m_decoded, m_callbacks, m_hardwarePictures, m_convertCpuNs, m_drawCpuNs };
}
