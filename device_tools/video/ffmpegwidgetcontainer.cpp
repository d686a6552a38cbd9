#include "device_tools/video/ffmpegwidgetcontainer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The frame's border drawn over the video widget, which covers the frame; takes no mouse.
class FrameBorder : public QWidget
{
public:
    explicit FrameBorder(FFmpegWidgetContainer *frame)
        : QWidget(frame)
        , m_frame(frame)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_frame->paintBorder(&painter);
    }

private:
    FFmpegWidgetContainer *m_frame;
};

} // namespace

FFmpegWidgetContainer::FFmpegWidgetContainer(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    videoWidget = new FFmpegWidget(this);
    // A cell is black; its background text ("CH 4", "Loading...") stands out in white.
    QPalette palette = videoWidget->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    videoWidget->setPalette(palette);
    videoWidget->installEventFilter(this);
    videoWidget->setWindowDelegate(true);
    videoWidget->setParentWindow(this);
    border = new FrameBorder(this);
    border->raise();
    connect(this, &FFmpegWidgetContainer::TriggerResizeEvent, this,
            &FFmpegWidgetContainer::onTriggerResizeEvent);
}

FFmpegWidgetContainer::~FFmpegWidgetContainer()
{
    videoWidget->close();
}

QRect FFmpegWidgetContainer::fittedArea(int frameWidth, int frameHeight, int videoWidth, int videoHeight,
                                        bool scaleToPicture)
{
    if (!scaleToPicture || videoWidth <= 0 || videoHeight <= 0 || frameHeight <= 0)
        return QRect(0, 0, frameWidth, frameHeight);
    const double r = double(videoWidth) / videoHeight;
    const double frameRatio = double(frameWidth) / frameHeight;
    if (r > frameRatio) {
        const int h = int(frameWidth / r);
        return QRect(0, (frameHeight - h) / 2, frameWidth, h);
    }
    const int w = int(frameHeight * r);
    return QRect((frameWidth - w) / 2, 0, w, frameHeight);
}

// ---- forwarded slots -------------------------------------------------------------------------

void FFmpegWidgetContainer::setOSD1Visible(bool visible)
{
    videoWidget->setOSD1Visible(visible);
}
void FFmpegWidgetContainer::setOSD1FontSize(int fontSize)
{
    videoWidget->setOSD1FontSize(fontSize);
}
void FFmpegWidgetContainer::setOSD1Text(const QString &text)
{
    videoWidget->setOSD1Text(text);
}
void FFmpegWidgetContainer::setOSD1Color(const QColor &color)
{
    videoWidget->setOSD1Color(color);
}
void FFmpegWidgetContainer::setOSD1Image(const QImage &image)
{
    videoWidget->setOSD1Image(image);
}
void FFmpegWidgetContainer::setOSD1Format(FFmpegWidget::OSDFormat format)
{
    videoWidget->setOSD1Format(uchar(format));
}
void FFmpegWidgetContainer::setOSD1Position(FFmpegWidget::OSDPosition position)
{
    videoWidget->setOSD1Position(uchar(position));
}
void FFmpegWidgetContainer::setOSD1Position(uchar position)
{
    videoWidget->setOSD1Position(position);
}
void FFmpegWidgetContainer::setOSD1Format(uchar format)
{
    videoWidget->setOSD1Format(format);
}
void FFmpegWidgetContainer::setOSD2Visible(bool visible)
{
    videoWidget->setOSD2Visible(visible);
}
void FFmpegWidgetContainer::setOSD2FontSize(int fontSize)
{
    videoWidget->setOSD2FontSize(fontSize);
}
void FFmpegWidgetContainer::setOSD2Text(const QString &text)
{
    videoWidget->setOSD2Text(text);
}
void FFmpegWidgetContainer::setOSD2Color(const QColor &color)
{
    videoWidget->setOSD2Color(color);
}
void FFmpegWidgetContainer::setOSD2Image(const QImage &image)
{
    videoWidget->setOSD2Image(image);
}
void FFmpegWidgetContainer::setOSD2Format(FFmpegWidget::OSDFormat format)
{
    videoWidget->setOSD2Format(uchar(format));
}
void FFmpegWidgetContainer::setOSD2Position(FFmpegWidget::OSDPosition position)
{
    videoWidget->setOSD2Position(uchar(position));
}
void FFmpegWidgetContainer::setOSD2Position(uchar position)
{
    videoWidget->setOSD2Position(position);
}
void FFmpegWidgetContainer::setOSD2Format(uchar format)
{
    videoWidget->setOSD2Format(format);
}
void FFmpegWidgetContainer::setCallback(bool callback)
{
    videoWidget->setCallback(callback);
}
void FFmpegWidgetContainer::setCopyImage(bool copyImage)
{
    videoWidget->setCopyImage(copyImage);
}
void FFmpegWidgetContainer::setBorderWidth(int width)
{
    videoWidget->setBorderWidth(width);
}
void FFmpegWidgetContainer::setTransport(const QString &transport)
{
    videoWidget->setTransport(transport);
}
void FFmpegWidgetContainer::setImageFlag(int imageFlag)
{
    videoWidget->setImageFlag(imageFlag);
}
void FFmpegWidgetContainer::setCheckTime(int checkTime)
{
    videoWidget->setCheckTime(checkTime);
}
void FFmpegWidgetContainer::setPlayAudio(bool playAudio)
{
    videoWidget->setPlayAudio(playAudio);
}
void FFmpegWidgetContainer::setSaveFile(bool saveFile)
{
    videoWidget->setSaveFile(saveFile);
}
void FFmpegWidgetContainer::setSaveInterval(int saveInterval)
{
    videoWidget->setSaveInterval(saveInterval);
}
void FFmpegWidgetContainer::setSavePath(const QString &savePath)
{
    videoWidget->setSavePath(savePath);
}
void FFmpegWidgetContainer::setFileName(const QString &fileName)
{
    videoWidget->setFileName(fileName);
}
void FFmpegWidgetContainer::setBgText(const QString &bgText)
{
    videoWidget->setBgText(bgText);
}
void FFmpegWidgetContainer::setUrl(const QString &url)
{
    videoWidget->setUrl(url);
}
QString FFmpegWidgetContainer::getUrl()
{
    return videoWidget->getUrl();
}
void FFmpegWidgetContainer::setHardware(const QString &hardware)
{
    videoWidget->setHardware(hardware);
}
void FFmpegWidgetContainer::setFillImage(bool fillImage)
{
    videoWidget->setFillImage(fillImage);
}
void FFmpegWidgetContainer::setDBClickFullWndFlag(bool flag)
{
    videoWidget->setDBClickFullWndFlag(flag);
}
int FFmpegWidgetContainer::getVideoWidth()
{
    return videoWidget->getVideoWidth();
}
int FFmpegWidgetContainer::getVideoHeight()
{
    return videoWidget->getVideoHeight();
}
void FFmpegWidgetContainer::setOriginalScale(bool value)
{
    originalScale = value;
}
bool FFmpegWidgetContainer::isOriginalScale()
{
    return originalScale;
}
QDateTime FFmpegWidgetContainer::getLastTime()
{
    return videoWidget->getLastTime();
}
void FFmpegWidgetContainer::restart(const QString &url, int delay)
{
    videoWidget->restart(url, delay);
}
void FFmpegWidgetContainer::restart(const QString &url)
{
    restart(url, 100);
}
int FFmpegWidgetContainer::getSupportStreamNum()
{
    return videoWidget->getSupportStreamNum();
}
void FFmpegWidgetContainer::setSupportStreamNum(int num)
{
    videoWidget->setSupportStreamNum(num);
}
int FFmpegWidgetContainer::getSupportChannelNum()
{
    return videoWidget->getSupportChannelNum();
}
void FFmpegWidgetContainer::setSupportChannelNum(int num)
{
    videoWidget->setSupportChannelNum(num);
}
bool FFmpegWidgetContainer::getSaveStatus()
{
    return videoWidget->getSaveStatus();
}
int FFmpegWidgetContainer::getLastSteramId()
{
    return videoWidget->getLastSteramId();
}
void FFmpegWidgetContainer::setLastStreamId(int id)
{
    videoWidget->setLastStreamId(id);
}
void FFmpegWidgetContainer::setLastChannelId(int id)
{
    videoWidget->setLastChannelId(id);
}
int FFmpegWidgetContainer::getLastChannelId()
{
    return videoWidget->getLastChannelId();
}
void FFmpegWidgetContainer::setCPUDecoder(bool cpu)
{
    videoWidget->setCPUDecoder(cpu);
}
bool FFmpegWidgetContainer::getCPUDecoder()
{
    return videoWidget->getCPUDecoder();
}
void FFmpegWidgetContainer::close()
{
    videoWidget->close();
}
void FFmpegWidgetContainer::open()
{
    videoWidget->open();
}
void FFmpegWidgetContainer::pause()
{
    videoWidget->pause();
}
void FFmpegWidgetContainer::next()
{
    videoWidget->next();
}
void FFmpegWidgetContainer::snap(const QString &fileName)
{
    videoWidget->snap(fileName);
}
void FFmpegWidgetContainer::startSave()
{
    videoWidget->startSave();
}
void FFmpegWidgetContainer::stopSave()
{
    videoWidget->stopSave();
}
void FFmpegWidgetContainer::setChangeHardwareFlag(bool flag)
{
    videoWidget->setChangeHardwareFlag(flag);
}
bool FFmpegWidgetContainer::getChangeHardwareFlag()
{
    return videoWidget->getChangeHardwareFlag();
}
void FFmpegWidgetContainer::setChangeHardwareName(const QString &name)
{
    videoWidget->setChangeHardwareName(name);
}
QString FFmpegWidgetContainer::getChangeHardwareName()
{
    return videoWidget->getChangeHardwareName();
}

bool FFmpegWidgetContainer::isFocus()
{
    return hasFocus() || videoWidget->hasFocus();
}

FFmpegWidget *FFmpegWidgetContainer::getVideoWiget()
{
    return videoWidget;
}

void FFmpegWidgetContainer::setUpdatesEnabledFlag(bool flag)
{
    videoWidget->setUpdatesEnabledFlag(flag);
}

void FFmpegWidgetContainer::onTriggerResizeEvent()
{
    layoutVideo();
}

// ---- events ----------------------------------------------------------------------------------

void FFmpegWidgetContainer::layoutVideo()
{
    videoWidget->setGeometry(fittedArea(width(), height(), videoWidget->getVideoWidth(),
                                        videoWidget->getVideoHeight(), originalScale));
}

void FFmpegWidgetContainer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    paintBorder(&painter);
    painter.end();
    QWidget::paintEvent(event);
}

void FFmpegWidgetContainer::paintBorder(QPainter *painter)
{
    if (borderWidth <= 0)
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(QPen(hasFocus() ? focusColor : borderColor, borderWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(0, 0, width(), height());
}

void FFmpegWidgetContainer::resizeEvent(QResizeEvent *event)
{
    layoutVideo();
    border->setGeometry(rect());
    QWidget::resizeEvent(event);
}

bool FFmpegWidgetContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == videoWidget) {
        if (event->type() == QEvent::FocusIn) {
            setFocus(Qt::OtherFocusReason);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                toggleFullScreen();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FFmpegWidgetContainer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        toggleFullScreen();
    QWidget::mouseDoubleClickEvent(event);
}

void FFmpegWidgetContainer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && fullScreen) {
        fullScreen = false;
        videoWidget->switchFullScreen(this, false, getUrl());
        setFocus(Qt::OtherFocusReason);
    }
    releaseKeyboard();
}

void FFmpegWidgetContainer::toggleFullScreen()
{
    const QString url = getUrl();
    if (url.isEmpty())
        return;
    FFmpegWidget::fitToActiveScreen(this);
    fullScreen = !fullScreen;
    videoWidget->switchFullScreen(this, fullScreen, url);
    setFocus(Qt::OtherFocusReason);
}
