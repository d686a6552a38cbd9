/*
 * Shows one stream in a Qt widget and controls the FFmpegThread that reads it. Pictures reach the
 * screen by two routes: MJPEG images pass through handOver(), showNewest() and updateImage() into
 * image, while the playback layer calls present(); paintSurface() then draws the one that applies
 * on the child videoSurface. open(), close() and restart() run on the widget's thread, and
 * restart() lets close() wait for the stream thread before it sets a new address. Counts of
 * started and finished runs keep a late end signal from disturbing a newer run.
 */
#include "device_tools/video/ffmpegwidget.h"

#include "core_base/postedcall.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/rtspaddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

FFmpegWidget::FFmpegWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);

    timerCheck = new QTimer(this);
    // The check runs every 8 s, so a stall is noticed late: with timeout 20, a stream last read at
    // the moment of one check is restarted at the third check after it, 24 s later.
    timerCheck->setInterval(8000);
    connect(timerCheck, &QTimer::timeout, this, &FFmpegWidget::checkVideo);
    m_openTimer = new QTimer(this);
    m_openTimer->setSingleShot(true);
    connect(m_openTimer, &QTimer::timeout, this, &FFmpegWidget::open);

    bgText = tr("CH");
    initThread();
    initFlowPanel();
    initFlowStyle();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    storePixelSize();
}

FFmpegWidget::~FFmpegWidget()
{
    // close() stops this timer only while checkLive is set, so it is stopped here whatever that
    // flag says now.
    if (timerCheck->isActive())
        timerCheck->stop();
    // Waits for the run to end; a QThread must not be destroyed while it is still running.
    close();
    // The thread is a child and goes with the widget; nothing may call back into it meanwhile.
    delete thread;
    thread = nullptr;
}

void FFmpegWidget::initThread()
{
    thread = new FFmpegThread(this);
    thread->setWidget(this);
    // Slots run in the order they were connected: the widget's own start and end signals go out
    // before playStart() and playFinsh() act, so a direct listener hears of the end while the last
    // picture is still kept.
    connect(thread, &FFmpegThread::receivePlayStart, this, &FFmpegWidget::receivePlayStart);
    connect(thread, &FFmpegThread::receivePlayError, this, &FFmpegWidget::receivePlayError);
    connect(thread, &FFmpegThread::receivePlayFinsh, this, &FFmpegWidget::receivePlayFinsh);
    connect(thread, &FFmpegThread::receivePlayStart, this, &FFmpegWidget::playStart);
    connect(thread, &FFmpegThread::receivePlayFinsh, this, &FFmpegWidget::playFinsh);
    // Emitted from the stream thread, this automatic connection is queued to the widget's thread.
    // It has to be, because restartPlay() calls close(), which waits for the stream thread.
    connect(thread, &FFmpegThread::restartPlay, this, &FFmpegWidget::restartPlay);
    connect(thread, &FFmpegThread::snapImage, this, &FFmpegWidget::snapImage);
    // Run on the stream thread: queued, every picture would wait while the window is busy.
    connect(thread, &FFmpegThread::receiveImage, this, &FFmpegWidget::handOver, Qt::DirectConnection);
    connect(thread, &FFmpegThread::fileLengthReceive, this, &FFmpegWidget::fileLengthReceive);
    connect(thread, &FFmpegThread::filePositionReceive, this, &FFmpegWidget::filePositionReceive);
    connect(thread, &FFmpegThread::fileVolumeReceive, this, &FFmpegWidget::fileVolumeReceive);

    videoSurface = new QWidget(this);
    // The editors take the mouse on the widget itself.
    videoSurface->setAttribute(Qt::WA_TransparentForMouseEvents);
    // videoSurface is a plain QWidget, so its painting is done by eventFilter(), which passes
    // paint events to paintSurface().
    videoSurface->installEventFilter(this);
    parentWindow = nullptr;
    isDrag = false;
}

// Called on the stream thread, so it touches nothing of the widget but m_newest; signals and
// painting are left to the posted showNewest().
void FFmpegWidget::handOver(const QImage &picture)
{
    if (m_newest.put(picture))
        MERZAN::PostCall(this, [this] { showNewest(); });
}

void FFmpegWidget::showNewest()
{
    const QImage picture = m_newest.take();
    if (picture.isNull())
        return;
    // Sent before updateImage() applies its conditions, so listeners get pictures even while the
    // widget is hidden or paused.
    emit receiveImage(picture);
    updateImage(picture);
}

// ---- the render target -----------------------------------------------------------------------

void FFmpegWidget::storePixelSize()
{
    // The size and its ratio change under one lock, and the rounded result goes to atomics for the
    // decode thread. A 400x300 widget at ratio 1.25 gives 500x375 device pixels. Call this after
    // any change of size or ratio.
    std::lock_guard<std::mutex> locker(m_areaLock);
    m_area.width = width();
    m_area.height = height();
    m_pixelWidth = m_area.wp();
    m_pixelHeight = m_area.hp();
}

QSize FFmpegWidget::targetPixelSize() const
{
    return QSize(m_pixelWidth, m_pixelHeight);
}

// Called on the playback layer's thread. The picture is stored before the repaint is requested, so
// the paint that follows finds it or a newer one.
void FFmpegWidget::present(const QImage &picture)
{
    {
        std::lock_guard<std::mutex> locker(m_presentLock);
        m_presented = picture;
    }
    // One repaint request at a time; the paint takes whatever picture is newest then.
    if (!m_repaintPending.exchange(true))
        QMetaObject::invokeMethod(videoSurface, "update", Qt::QueuedConnection);
}

QImage FFmpegWidget::presentedPicture() const
{
    // The lock covers only the copy of the QImage, which shares its pixels; drawing happens after
    // it is released and does not hold up present().
    std::lock_guard<std::mutex> locker(m_presentLock);
    return m_presented;
}

QString FFmpegWidget::getUrl() const
{
    return thread->getUrl();
}

QDateTime FFmpegWidget::getLastTime() const
{
    return thread->getLastReadTime();
}

double FFmpegWidget::getScreenRatio() const
{
    std::lock_guard<std::mutex> locker(m_areaLock);
    return m_area.screenRatio;
}

// ---- stream slots ----------------------------------------------------------------------------

void FFmpegWidget::snapImage(const QImage &image)
{
    // Second half of snap(): the file name was left in this dynamic property, as the picture
    // arrives later by signal. The file is written as JPEG whatever its suffix.
    const QString fileName = property("fileName").toString();
    if (!image.isNull() && !fileName.isEmpty())
        image.save(fileName, "jpg", -1);
}

void FFmpegWidget::updateImage(const QImage &picture)
{
    if (!drawImage || property("isPause").toBool() || !isVisible() || !thread->getIsRunning())
        return;
    // With copyImage the pixels are duplicated; otherwise image shares them with the picture
    // passed in.
    image = copyImage ? picture.copy() : picture;
    updateWidget();
}

void FFmpegWidget::updateFrame(AVFrame *) { }

void FFmpegWidget::checkVideo()
{
    // secsTo() gives 0 for an invalid time, so a stream without a read time is not restarted as
    // long as timeout is positive.
    const QDateTime last = thread->getLastReadTime();
    if (last.secsTo(QDateTime::currentDateTime()) >= timeout)
        restart(thread->getUrl(), 100);
}

// Relays a click as the signal of the same name, carrying the sender's object name. Called
// directly rather than by a signal, it has no sender and emits nothing.
void FFmpegWidget::btnClicked()
{
    if (QObject *from = sender())
        emit btnClicked(from->objectName());
}

void FFmpegWidget::playStart()
{
    // Qt paints every picture here, so the updates flag is only kept.
}

// Ends are matched to runs by counting. With two runs started, the first end makes the count 1,
// below 2, and is ignored; the second makes it 2 and is handled.
void FFmpegWidget::playFinsh()
{
    // An end that arrives after a newer run began belongs to a run already closed and waited for.
    if (++m_runsFinished < m_runsStarted)
        return;
    // Caps the count, so a surplus end cannot push it ahead of the starts and make a later stale
    // end look current.
    m_runsFinished = m_runsStarted;
    if (thread->getOnlyAudio() || isDrag)
        return;
    // In callback mode only the kept image is dropped and no repaint is asked for; clear() also
    // drops the presented picture and repaints.
    if (thread->getCallback())
        image = QImage();
    else
        clear();
    // Set when the finished run is to be repeated with another decoder; the rest of the method
    // switches to it and opens the same address again.
    if (!thread->getChangeHardwareFlag())
        return;
    const QString name = thread->getChangeHardwareName();
    thread->setHardware(name);
    if (name == QLatin1String("none"))
        cpuDecoder = true;
    // The run emits its end as its last act: let it return before starting the next.
    thread->wait();
    // open() returns at once while the thread is still running, so without the wait above the
    // repeat could be skipped.
    open();
    thread->setChangeHardwareFlag(false);
}

void FFmpegWidget::restartPlay()
{
    // A request of a run that was closed meanwhile is stale.
    if (!m_open)
        return;
    RtspAddress address(thread->getUrl());
    if (address.url().isEmpty())
        return;
    // A recording goes on in a new file once the stream is back.
    close();
    // The remembered stream goes into the address, so the restart uses lastStreamId and not
    // whatever stream the ended run was on.
    address.setStream(lastStreamId);
    restart(address.url(), 100);
}

void FFmpegWidget::clearDrag()
{
    isDrag = false;
}

FFmpegThread *FFmpegWidget::getThread() const
{
    return thread;
}

qlonglong FFmpegWidget::getLength()
{
    return thread->getDuration();
}

qlonglong FFmpegWidget::getPosition()
{
    return thread->getPosition();
}

void FFmpegWidget::setPosition(qlonglong position)
{
    thread->setPosition(position);
}

// The rate is fixed: this reports 1.0 and setRate() ignores its argument.
float FFmpegWidget::getRate()
{
    return 1.0f;
}

void FFmpegWidget::setRate(float) { }

bool FFmpegWidget::getMuted()
{
    return thread->getMuted();
}

void FFmpegWidget::setMuted(bool muted)
{
    thread->setMuted(muted);
}

int FFmpegWidget::getVolume()
{
    return thread->getVolume();
}

void FFmpegWidget::setVolume(int volume)
{
    thread->setVolume(volume);
}

void FFmpegWidget::setInterval(int interval)
{
    thread->setInterval(interval);
}

void FFmpegWidget::setVideoFps(int videoFps)
{
    thread->setVideoFps(videoFps);
}

void FFmpegWidget::setSleepTime(int sleepTime)
{
    thread->setSleepTime(sleepTime);
}

void FFmpegWidget::setReadTime(int readTime)
{
    thread->setReadTime(readTime);
}

void FFmpegWidget::setCheckTime(int checkTime)
{
    thread->setCheckTime(checkTime);
}

void FFmpegWidget::setCheckConn(bool checkConn)
{
    thread->setCheckConn(checkConn);
}

void FFmpegWidget::setPlayRepeat(bool playRepeat)
{
    thread->setPlayRepeat(playRepeat);
}

void FFmpegWidget::setPlayAudio(bool playAudio)
{
    thread->setPlayAudio(playAudio);
}

bool FFmpegWidget::getPlayAudio() const
{
    return thread->getPlayAudio();
}

void FFmpegWidget::setSaveMp4(bool saveMp4)
{
    thread->setSaveMp4(saveMp4);
}

void FFmpegWidget::setMultiMode(bool multiMode, int width, int height)
{
    thread->setMultiMode(multiMode, width, height);
}

void FFmpegWidget::setUrl(const QString &url)
{
    // The render target is handed over once; the widget stays it for every later address.
    if (!renderWindowSet && !url.isEmpty()) {
        thread->renderWindow = this;
        renderWindowSet = true;
    }
    thread->setUrl(url);
}

void FFmpegWidget::setCallback(bool callback)
{
    thread->setCallback(callback);
}

void FFmpegWidget::setHardware(const QString &hardware)
{
    thread->setHardware(hardware);
}

QString FFmpegWidget::getHardware()
{
    return thread->getHardware();
}

void FFmpegWidget::setChangeHardwareFlag(bool flag)
{
    thread->setChangeHardwareFlag(flag);
}

bool FFmpegWidget::getChangeHardwareFlag()
{
    return thread->getChangeHardwareFlag();
}

void FFmpegWidget::setChangeHardwareName(const QString &name)
{
    thread->setChangeHardwareName(name);
}

QString FFmpegWidget::getChangeHardwareName()
{
    return thread->getChangeHardwareName();
}

void FFmpegWidget::setTransport(const QString &transport)
{
    thread->setTransport(transport);
}

void FFmpegWidget::setImageFlag(int imageFlag)
{
    thread->setImageFlag(FFmpegThread::ImageFlag(imageFlag));
}

void FFmpegWidget::setOption(const char *key, const char *value)
{
    thread->setOption(key, value);
}

void FFmpegWidget::setSaveFile(bool saveFile)
{
    thread->setSaveFile(saveFile);
}

void FFmpegWidget::setSaveInterval(int saveInterval)
{
    thread->setSaveInterval(saveInterval);
}

void FFmpegWidget::setSavePath(const QString &savePath)
{
    UiHelper::makePath(savePath);
    thread->setSavePath(savePath);
}

void FFmpegWidget::setFileFlag(const QString &fileFlag)
{
    thread->setFileFlag(fileFlag);
}

void FFmpegWidget::setFileName(const QString &fileName)
{
    thread->setFileName(fileName);
}

void FFmpegWidget::setSaveTime(const QDateTime &saveTime)
{
    thread->setSaveTime(saveTime);
}

// ---- properties ------------------------------------------------------------------------------

void FFmpegWidget::setCopyImage(bool value)
{
    copyImage = value;
}

// open() reads this flag to start the check timer, so turning it on during a run has no effect
// until the next open().
void FFmpegWidget::setCheckLive(bool value)
{
    checkLive = value;
}

void FFmpegWidget::setDrawImage(bool value)
{
    drawImage = value;
}

void FFmpegWidget::setFillImage(bool value)
{
    fillImage = value;
}

void FFmpegWidget::setFlowEnable(bool value)
{
    flowEnable = value;
}

void FFmpegWidget::setFlowBgColor(const QColor &value)
{
    if (flowBgColor != value) {
        flowBgColor = value;
        initFlowStyle();
    }
}

void FFmpegWidget::setFlowPressColor(const QColor &value)
{
    if (flowPressColor != value) {
        flowPressColor = value;
        initFlowStyle();
    }
}

// In whole seconds, compared by checkVideo() with the time since the last read; a new value counts
// from the next check.
void FFmpegWidget::setTimeout(int value)
{
    timeout = value;
}

void FFmpegWidget::setBorderWidth(int value)
{
    borderWidth = value;
    updateWidget();
}

void FFmpegWidget::setBorderColor(const QColor &value)
{
    borderColor = value;
    updateWidget();
}

void FFmpegWidget::setFocusColor(const QColor &value)
{
    focusColor = value;
    updateWidget();
}

void FFmpegWidget::setBgColor(const QColor &value)
{
    bgColor = value;
    updateWidget();
}

void FFmpegWidget::setBgText(const QString &value)
{
    bgText = value;
    updateWidget();
}

void FFmpegWidget::setBgImage(const QImage &value)
{
    bgImage = value;
    updateWidget();
}

// Calls update() directly, so the repaint is requested for every codec; updateWidget(), used by
// the neighbouring setters, asks for one only with MJPEG.
void FFmpegWidget::setOSD1Visible(bool value)
{
    osd1Visible = value;
    update();
}

void FFmpegWidget::setOSD1FontSize(int value)
{
    osd1FontSize = value;
    updateWidget();
}

void FFmpegWidget::setOSD1Text(const QString &value)
{
    osd1Text = value;
    updateWidget();
}

void FFmpegWidget::setOSD1Color(const QColor &value)
{
    osd1Color = value;
    updateWidget();
}

void FFmpegWidget::setOSD1Image(const QImage &value)
{
    osd1Image = value;
}

void FFmpegWidget::setOSD1Format(const FFmpegWidget::OSDFormat &value)
{
    osd1Format = value;
    updateWidget();
}

void FFmpegWidget::setOSD1Position(const FFmpegWidget::OSDPosition &value)
{
    osd1Position = value;
    updateWidget();
}

// The number is cast without a range check; 0 to 3 are the positions that exist, and 0 to 4 the
// formats in the overload below.
void FFmpegWidget::setOSD1Position(uchar value)
{
    setOSD1Position(OSDPosition(value));
}

void FFmpegWidget::setOSD1Format(uchar value)
{
    setOSD1Format(OSDFormat(value));
}

void FFmpegWidget::setOSD2Visible(bool value)
{
    osd2Visible = value;
    update();
}

void FFmpegWidget::setOSD2FontSize(int value)
{
    osd2FontSize = value;
    updateWidget();
}

void FFmpegWidget::setOSD2Text(const QString &value)
{
    osd2Text = value;
    updateWidget();
}

void FFmpegWidget::setOSD2Color(const QColor &value)
{
    osd2Color = value;
    updateWidget();
}

void FFmpegWidget::setOSD2Image(const QImage &value)
{
    osd2Image = value;
}

void FFmpegWidget::setOSD2Format(const FFmpegWidget::OSDFormat &value)
{
    osd2Format = value;
    updateWidget();
}

void FFmpegWidget::setOSD2Position(const FFmpegWidget::OSDPosition &value)
{
    osd2Position = value;
    updateWidget();
}

void FFmpegWidget::setOSD2Position(uchar value)
{
    setOSD2Position(OSDPosition(value));
}

void FFmpegWidget::setOSD2Format(uchar value)
{
    setOSD2Format(OSDFormat(value));
}

void FFmpegWidget::setFaceBorder(int value)
{
    faceBorder = value;
    updateWidget();
}

void FFmpegWidget::setFaceColor(const QColor &value)
{
    faceColor = value;
    updateWidget();
}

void FFmpegWidget::setFaceRects(const QList<QRect> &value)
{
    faceRects = value;
    updateWidget();
}

int FFmpegWidget::getVideoWidth()
{
    return thread->getVideoWidth();
}

int FFmpegWidget::getVideoHeight()
{
    return thread->getVideoHeight();
}

void FFmpegWidget::triggerResizeEvent()
{
    // The stream thread calls this once the picture size is known: the frame fits the widget to the
    // picture's aspect (its own connection delivers the notice on its thread), and the widget lays
    // out its own children.
    if (parentWindow)
        emit parentWindow->TriggerResizeEvent();
    // Posted, because widgets may only be laid out on their own thread. Old and new size are
    // equal: the event exists to run resizeEvent() although nothing was resized.
    MERZAN::PostCall(this, [this] {
        QResizeEvent event(size(), size());
        QCoreApplication::sendEvent(this, &event);
    });
}

// ---- open, close, restart --------------------------------------------------------------------

void FFmpegWidget::open()
{
    // A run already under way is the one this open asks for: it is counted once.
    if (thread->isRunning())
        return;
    // Also empties image, so that a picture found there further down can only be the still file
    // just loaded.
    clear();
    // Only an existing regular file is tried as a still picture; a device path is never read here.
    const QString url = thread->getUrl();
    const QFileInfo info(url);
    if (!url.isEmpty() && info.isFile())
        image = QImage(url);
    // A still picture needs no stream: no run is started or counted, and paintSurface() draws
    // image while the thread reports no working stream.
    if (!image.isNull()) {
        updateWidget();
        update();
        return;
    }
    thread->play();
    thread->start(QThread::InheritPriority);
    // The run's end signal reaches this thread through the event loop, so even a run that ends at
    // once is counted here before playFinsh() sees its end.
    ++m_runsStarted;
    m_open = true;
    if (checkLive)
        timerCheck->start();
    // updateImage() drops pictures while this is set, so a pause left from an earlier run would
    // freeze the new one.
    setProperty("isPause", false);
}

// The pause state lives in the dynamic property "isPause", which makes a repeated pause() or
// next() do nothing; next() is what resumes.
void FFmpegWidget::pause()
{
    if (property("isPause").toBool())
        return;
    thread->pause();
    setProperty("isPause", true);
}

void FFmpegWidget::next()
{
    if (!property("isPause").toBool())
        return;
    thread->next();
    setProperty("isPause", false);
}

void FFmpegWidget::close()
{
    // Stopped first, so a delayed open from restart() cannot reopen the stream after this close.
    m_openTimer->stop();
    if (checkLive)
        timerCheck->stop();
    // stop() asks the run to end and wait() blocks until it has, so this must not be called on the
    // stream thread. The run's end signal may still be queued and reach playFinsh() later.
    if (thread->isRunning()) {
        thread->stop();
        thread->wait();
    }
    // From here on, a restart request still queued from the closed run is ignored by
    // restartPlay().
    m_open = false;
    clear();
}

// The last call wins: a second restart within the delay stops the first timer in close(), replaces
// the address and starts the timer again, so a single open follows. A delay below 1 opens
// immediately.
void FFmpegWidget::restart(const QString &url, int delay)
{
    close();
    setUrl(url);
    if (isDrag)
        emit fileDrag(url);
    if (delay < 1)
        open();
    else
        m_openTimer->start(delay);
}

void FFmpegWidget::restart(const QString &url)
{
    restart(url, 100);
}

void FFmpegWidget::clear()
{
    image = QImage();
    {
        std::lock_guard<std::mutex> locker(m_presentLock);
        m_presented = QImage();
    }
    updateWidget();
    // updateWidget() does nothing for codecs other than MJPEG, so the surface is asked directly;
    // otherwise the last presented picture would stay on screen.
    videoSurface->update();
}

// Three ways to a file: MJPEG in callback mode saves the kept image now, or nothing if there is
// none; other MJPEG asks the thread and snapImage() saves the answer; any other codec is left to
// snapEx().
void FFmpegWidget::snap(const QString &fileName)
{
    if (thread->IsMjpegFormat()) {
        if (thread->getCallback()) {
            if (!image.isNull())
                image.save(fileName, "jpg");
        } else {
            // Set before the request, so the name is there when the picture arrives.
            setProperty("fileName", fileName);
            thread->snap();
        }
        return;
    }
    thread->snapEx(fileName);
}

void FFmpegWidget::startSave()
{
    thread->setSaveFile(true);
    thread->startSave();
}

void FFmpegWidget::stopSave()
{
    if (thread)
        thread->stopSave();
}

bool FFmpegWidget::getSaveStatus()
{
    // The thread's own state: a failed write ends a recording there.
    return thread && thread->getSaveFile();
}

void FFmpegWidget::setSupportStreamNum(int num)
{
    supportStreamNum = num;
}

int FFmpegWidget::getSupportStreamNum()
{
    return supportStreamNum;
}

void FFmpegWidget::setSupportChannelNum(int num)
{
    supportChannelNum = num;
}

int FFmpegWidget::getSupportChannelNum()
{
    return supportChannelNum;
}

void FFmpegWidget::setLastStreamId(int id)
{
    lastStreamId = id;
}

int FFmpegWidget::getLastSteramId()
{
    return lastStreamId;
}

void FFmpegWidget::setLastChannelId(int id)
{
    lastChannelId = id;
}

int FFmpegWidget::getLastChannelId()
{
    return lastChannelId;
}

bool FFmpegWidget::setCPUDecoder(bool cpu)
{
    cpuDecoder = cpu;
    return true;
}

// The hardware name overrides the stored flag: after setCPUDecoder(false) this still returns true
// while the hardware is "none".
bool FFmpegWidget::getCPUDecoder()
{
    if (thread->getHardware() == QLatin1String("none"))
        return true;
    return cpuDecoder;
}

// Tests the pointer because the destructor sets thread to null before the base class is destroyed.
void FFmpegWidget::updateWidget()
{
    // Presented pictures ask for their own repaint.
    if (thread && thread->IsMjpegFormat())
        update();
}

void FFmpegWidget::setDBClickFullWndFlag(bool flag)
{
    dbClickFullWnd = flag;
}

void FFmpegWidget::setScreenRatio(double ratio)
{
    {
        std::lock_guard<std::mutex> locker(m_areaLock);
        m_area.screenRatio = ratio;
    }
    // Called after the inner block has released m_areaLock: storePixelSize() takes the same lock,
    // and a std::mutex locked twice by one thread can hang.
    storePixelSize();
}

void FFmpegWidget::setWindowDelegate(bool delegate)
{
    windowDelegate = delegate;
}

bool FFmpegWidget::hasWindowDelegate()
{
    return windowDelegate;
}

void FFmpegWidget::setParentWindow(FFmpegWidgetContainer *window)
{
    // Not owned. triggerResizeEvent() uses it from the stream thread, so the container must
    // outlive the run.
    parentWindow = window;
}

void FFmpegWidget::setUpdatesEnabledFlag(bool flag)
{
    updatesEnabledFlag = flag;
}

// ---- painting --------------------------------------------------------------------------------

bool FFmpegWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt allows painting on a widget during its own paint event, which this filter sees first. The
    // event then goes on to the surface, whose default paintEvent() draws nothing over the result.
    if (watched == videoSurface && event->type() == QEvent::Paint)
        paintSurface();
    return QWidget::eventFilter(watched, event);
}

void FFmpegWidget::paintSurface()
{
    // Cleared before the picture is read and before any return. A picture stored after the read
    // finds the flag false and asks for another paint; a flag left true would silence all later
    // requests from present().
    m_repaintPending = false;
    QPainter painter(videoSurface);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Without a working stream, image can hold the still file loaded by open(); failing that the
    // background is drawn, unless isDrag is set.
    if (!thread->getIsOk()) {
        if (!image.isNull())
            drawPicture(&painter, image);
        else if (!isDrag)
            drawBackground(&painter);
        return;
    }
    if (!drawImage)
        return;
    if (thread->IsMjpegFormat()) {
        if (image.isNull()) {
            drawBackground(&painter);
            return;
        }
        drawPicture(&painter, image.copy());
        paintOverlays(&painter);
        return;
    }
    // The playback layer's picture is drawn at the widget's device pixels, overlays included.
    const QImage picture = presentedPicture();
    // Drawing into the rectangle scales device pixels back to widget pixels: at ratio 1.25, a
    // 500x375 picture fills a 400x300 surface.
    if (picture.isNull())
        drawBackground(&painter);
    else
        painter.drawImage(videoSurface->rect(), picture);
}

void FFmpegWidget::paintEvent(QPaintEvent *event)
{
    if (thread->IsMjpegFormat()) {
        QPainter painter(this);
        drawOverlaysQt(&painter, areaState(), false);
    }
    QWidget::paintEvent(event);
}

// Fits the picture inside the border. For 1920x1080 in a 400x300 widget with border 1, scaled is
// 399x224. With fillImage it is then stretched to 399x299, losing its aspect; otherwise it is
// centred at x = 199 - 199 = 0, y = 149 - 112 = 37.
void FFmpegWidget::drawPicture(QPainter *painter, const QImage &picture)
{
    if (picture.isNull())
        return;
    const int b = borderWidth;
    const QImage scaled
        = picture.scaled(width() - b, height() - b, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (fillImage) {
        painter->drawImage(QRect(b / 2, b / 2, width() - b, height() - b), scaled);
        return;
    }
    const int x = (width() - 1) / 2 - scaled.width() / 2;
    const int y = (height() - 1) / 2 - scaled.height() / 2;
    painter->drawImage(QPoint(x, y), scaled);
}

// bgText appears only when there is no bgImage. The image keeps its own size, so a larger one is
// cropped around its centre: 500 wide in a 400 wide widget starts at 199 - 250 = -51.
void FFmpegWidget::drawBackground(QPainter *painter)
{
    if (bgImage.isNull()) {
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(rect(), Qt::AlignCenter, bgText);
        return;
    }
    const int x = (width() - 1) / 2 - bgImage.width() / 2;
    const int y = (height() - 1) / 2 - bgImage.height() / 2;
    painter->drawImage(QPoint(x, y), bgImage);
}

// ---- widget events ---------------------------------------------------------------------------

void FFmpegWidget::resizeEvent(QResizeEvent *event)
{
    videoSurface->setGeometry(rect());
    // A strip 20 high inside the border: a 400 wide widget with border 1 gives 398 at (1, 1).
    flowPanel->setGeometry(borderWidth, borderWidth, width() - 2 * borderWidth, 20);
    // Publishes the new size for the playback layer, which reads it through targetPixelSize().
    storePixelSize();
    QWidget::resizeEvent(event);
}

void FFmpegWidget::enterEvent(QEvent *event)
{
    if (flowEnable)
        flowPanel->setVisible(true);
    QWidget::enterEvent(event);
}

void FFmpegWidget::leaveEvent(QEvent *event)
{
    if (flowEnable)
        flowPanel->setVisible(false);
    QWidget::leaveEvent(event);
}

