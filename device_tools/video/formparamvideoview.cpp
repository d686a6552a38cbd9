/*
 * Keeps the live view's cells, the shared VideoFFmpeg manager and VideoBox in step. The
 * constructor creates the cells and hands them to both; SetDevices then turns the device lists
 * into RTSP addresses and starts the manager, ResetDevices releases the streams first, and UnInit
 * clears the addresses and detaches the cells when the window closes or is destroyed. An index
 * into widgets names the same cell in the manager's lists, so widgets stays in creation order
 * while a drag reorders only VideoBox's list.
 */
#include "device_tools/video/formparamvideoview.h"

#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videobox.h"
#include "device_tools/video/videoffmpeg.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The window state before full screen; one window shows full screen at a time.
Qt::WindowStates s_stateBeforeFull = Qt::WindowNoState;

QList<int> Filled(int count, int value)
{
    return QVector<int>(count, value).toList();
}

} // namespace

FormParamVideoView::FormParamVideoView(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormParamVideoView"));
    resize(704, 576);
    setMinimumSize(0, 0);
    setWindowTitle(tr("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Sunken);
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    gridLayout = new QGridLayout();
    gridLayout->setSpacing(1);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addLayout(gridLayout);
    verticalLayout->addWidget(frame);

    // InitForm needs frame and fills widgets; InitMenu needs gridLayout and passes those widgets
    // to VideoBox, so both the layout code above and this order have to stay.
    InitForm();
    InitMenu();
    connect(this, &FormParamVideoView::fullScreen, this, &FormParamVideoView::slot_fullScreen);
    pressed = false;
}

FormParamVideoView::~FormParamVideoView()
{
    UnInit();
}

QString FormParamVideoView::decoderName()
{
    return AppSettings::IsHWDecode ? QStringLiteral("dxva2") : QStringLiteral("none");
}

void FormParamVideoView::InitForm()
{
    frame->setStyleSheet(QStringLiteral("border:0px solid #000000;"));
    videoCount = 25;
    QList<QString> urls;
    const VideoConfig &config = AppSettings::VideoConfig0;
    // Cell n sits at index n - 1 in both urls and widgets, so "CH 1" is index 0. widgets is
    // appended to, not cleared, so a second call would add another 25 cells.
    for (int n = 1; n <= videoCount; ++n) {
        auto *cell = new FFmpegWidgetContainer(this);
        // The filter goes on the inner video widget as well as on the cell, so a press on the
        // picture is seen even if that widget consumes it.
        cell->getVideoWiget()->installEventFilter(this);
        cell->installEventFilter(this);
        cell->setBorderWidth(2);
        cell->setBgText(tr("CH %1").arg(n));
        cell->setObjectName(QStringLiteral("video%1").arg(n));
        cell->setCopyImage(false);
        cell->setFillImage(config.fillImage);
        cell->setCallback(config.callback);
        cell->setHardware(decoderName());
        cell->setOriginalScale(AppSettings::IsOriginalScale);
        cell->setCPUDecoder(false);
        cell->setTransport(config.transport);
        cell->setImageFlag(config.imageFlag);
        cell->setCheckTime(config.checkTime);
        cell->setUpdatesEnabledFlag(true);
        cell->setPlayAudio(false);
        urls.append(QString());
        widgets.append(cell);
    }
    VideoFFmpeg *manager = VideoFFmpeg::instance();
    manager->setUrls(urls);
    manager->setWidgets(widgets);
    manager->setVideoCount(videoCount);
    manager->setTimeout(2);
    manager->setOpenInterval(0);
    manager->setCheckInterval(2);
}

void FormParamVideoView::InitMenu()
{
    videoBox = new VideoBox(this);
    connect(videoBox, &VideoBox::changeVideo, this, &FormParamVideoView::changeVideo);
    videoBox->setVideoType(AppSettings::VideoType);
    videoBox->setLayout(gridLayout);
    videoBox->setWidgets(cellWidgets());
    videoBox->show_video_all();
}

void FormParamVideoView::full() { }

void FormParamVideoView::poll() { }

// ipList decides how many cells get an address, and entries beyond videoCount are dropped. The
// other lists may be shorter, as value() then supplies port 554, channel 1, one channel, or a
// stream count of 0.
void FormParamVideoView::SetDevices(const QStringList &ipList, const QList<int> &portList,
                                    const QList<int> &streamList, const QList<int> &channelCountList,
                                    const QList<int> &channelList)
{
    ips.clear();
    ports.clear();
    streamCounts.clear();
    channelCounts.clear();
    QList<QString> urls;
    QList<int> streams;
    const QString user = DeviceToolsApp::GetUserName();
    const QString password = DeviceToolsApp::GetPassword();
    for (int i = 0; i < videoCount; ++i) {
        if (i < ipList.size()) {
            // Devices with three or more streams open on stream 2, others on stream 1: counts 0, 1
            // and 2 give 1, counts 3 and 4 give 2. This matches BuildMenu, which shows the sub
            // stream only above two streams.
            const int stream = streamList.value(i) >= 3 ? 2 : 1;
            urls.append(RtspAddress(user, password, ipList.at(i), portList.value(i, 554),
                                    channelList.value(i, 1), stream)
                            .url());
            streams.append(stream);
            ips.append(ipList.at(i));
            ports.append(portList.value(i, 554));
            streamCounts.append(streamList.value(i));
            channelCounts.append(channelCountList.value(i, 1));
        } else {
            // Cells without a device still get an entry, so each of these lists stays videoCount
            // long and lines up with widgets by index.
            urls.append(QString());
            streams.append(2);
            ips.append(QString());
            ports.append(554);
            streamCounts.append(0);
            channelCounts.append(1);
        }
    }
    VideoFFmpeg *manager = VideoFFmpeg::instance();
    manager->setUrls(urls);
    manager->setSupportStreamNum(streamCounts);
    manager->setSupportChannelNum(channelCounts);
    manager->start();
    for (int i = 0; i < widgets.size(); ++i) {
        FFmpegWidgetContainer *cell = widgets.at(i);
        if (cell->getUrl().isEmpty())
            continue;
        cell->setLastStreamId(streams.value(i, 2));
        cell->setLastChannelId(1);
        cell->setHardware(decoderName());
        cell->setBgText(tr("Loading..."));
        cell->setPlayAudio(AppSettings::IsOpenAudio);
    }
}

void FormParamVideoView::ResetDevices(const QStringList &ipList, const QList<int> &portList,
                                      const QList<int> &streamList, const QList<int> &channelCountList,
                                      const QList<int> &channelList)
{
    streamCounts.clear();
    channelCounts.clear();
    for (FFmpegWidgetContainer *cell : qAsConst(widgets))
        cell->setUrl(QString());
    releaseStreams();
    SetDevices(ipList, portList, streamList, channelCountList, channelList);
}

// Can run more than once, from closeEvent or OnCloseWindow and again from the destructor, so it
// rebuilds its lists from widgets rather than relying on earlier state.
void FormParamVideoView::UnInit()
{
    ips.clear();
    ports.clear();
    streamCounts = Filled(widgets.size(), 2);
    channelCounts = Filled(widgets.size(), 1);
    for (FFmpegWidgetContainer *cell : qAsConst(widgets)) {
        cell->setLastStreamId(2);
        cell->setLastChannelId(1);
        cell->setUrl(QString());
    }
    // Passes the creation order again, which drops the order left by earlier drags.
    videoBox->setWidgets(cellWidgets());
    videoBox->hide_video_all();
    // A previous run ended with an empty widget list in the manager, so the cells are handed over
    // again before releaseStreams stops it.
    VideoFFmpeg::instance()->setWidgets(widgets);
    releaseStreams();
    // The manager is a shared instance that outlasts this call; emptying its list keeps it from
    // holding pointers to cells that are destroyed along with this window.
    VideoFFmpeg::instance()->setWidgets({});
    emit closeWindow();
}

// The caller sets streamCounts and channelCounts beforehand, as they are forwarded as they stand:
// twos and ones from UnInit, empty lists from ResetDevices. The manager is stopped before its
// addresses are replaced by empty ones.
void FormParamVideoView::releaseStreams()
{
    VideoFFmpeg *manager = VideoFFmpeg::instance();
    manager->stop();
    manager->setUrls(QVector<QString>(widgets.size()).toList());
    manager->setSupportStreamNum(streamCounts);
    manager->setSupportChannelNum(channelCounts);
    for (FFmpegWidgetContainer *cell : qAsConst(widgets))
        cell->stopSave();
    slot_defaultStream();
    slot_defaultDecoder();
}

QWidgetList FormParamVideoView::cellWidgets() const
{
    QWidgetList list;
    for (FFmpegWidgetContainer *cell : widgets)
        list.append(cell);
    return list;
}

void FormParamVideoView::OnCloseWindow()
{
    hide();
    UnInit();
}

void FormParamVideoView::play_video_all()
{
    VideoFFmpeg::instance()->start();
}

// Saved at once, so that InitMenu of the next window starts with the layout chosen last.
void FormParamVideoView::changeVideo(int, const QString &layoutId, bool)
{
    AppSettings::VideoType = layoutId;
    AppSettings::Save();
}

void FormParamVideoView::slot_fullScreen(bool on)
{
    if (on) {
        s_stateBeforeFull = windowState();
        showFullScreen();
    } else {
        setWindowState(s_stateBeforeFull);
    }
}

void FormParamVideoView::slot_defaultStream()
{
    for (FFmpegWidgetContainer *cell : qAsConst(widgets))
        cell->setLastStreamId(2);
}

void FormParamVideoView::slot_defaultDecoder()
{
    for (FFmpegWidgetContainer *cell : qAsConst(widgets))
        cell->setCPUDecoder(true);
}

FFmpegWidgetContainer *FormParamVideoView::selectedCell() const
{
    const int index = selectedIndex();
    return index < 0 ? nullptr : widgets.at(index);
}

int FormParamVideoView::selectedIndex() const
{
    for (int i = 0; i < widgets.size(); ++i) {
        if (widgets.at(i)->isFocus())
            return i;
    }
    return -1;
}

// ---- mouse -----------------------------------------------------------------------------------

bool FormParamVideoView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *widget = qobject_cast<QWidget *>(watched))
            widget->setFocus(Qt::OtherFocusReason);
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::RightButton && !menuOpenedForPress) {
            if (FFmpegWidgetContainer *cell = selectedCell()) {
                // Set before PopMenu, which blocks until the menu closes; the press travels on to
                // the cell only afterwards.
                menuOpenedForPress = true;
                PopMenu(cell);
                // Cleared once this press has been delivered to all its receivers.
                QTimer::singleShot(0, this, [this] { menuOpenedForPress = false; });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormParamVideoView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        pressPoint = event->localPos().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void FormParamVideoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed = false;
    releasePoint = event->localPos().toPoint();
    swapCells(pressPoint, releasePoint);
    QWidget::mouseReleaseEvent(event);
}

void FormParamVideoView::swapCells(const QPoint &from, const QPoint &to)
{
    QWidgetList list = videoBox->getWidgets();
    const QString type = videoBox->getVideoType();
    bool ok = false;
    // The number after the last underscore is the cell count: an id ending in "_16" gives n = 16.
    // Anything that is not a positive number ends the swap.
    const int n = type.mid(type.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
    if (!ok || n <= 0)
        return;
    int source = 0;
    int target = 0;
    // An edited layout id may name more cells than there are.
    for (int i = 0; i < n && i < list.size(); ++i) {
        QWidget *cell = list.at(i);
        // from and to are in this window's coordinates while geometry() is relative to the cell's
        // parent, so the corner is mapped first.
        const QRect area(cell->parentWidget()->mapTo(this, cell->geometry().topLeft()), cell->size());
        if (area.contains(from))
            source = i;
        if (area.contains(to))
            target = i;
    }
    // A plain click ends here, with press and release in the same cell.
    if (source == target)
        return;
    // Columns of a square grid: with n = 16, k is 4, so swapping 1 and 6 puts the cell from 6 at
    // row 0, column 1 and the cell from 1 at row 1, column 2.
    const int k = int(std::sqrt(double(n)));
    gridLayout->removeWidget(list.at(source));
    gridLayout->removeWidget(list.at(target));
    gridLayout->addWidget(list.at(target), source / k, source % k);
    gridLayout->addWidget(list.at(source), target / k, target % k);
    // VideoBox gets the new order, while widgets is left alone, so a moved cell keeps its manager
    // index and its number in snapshot names.
    list.swapItemsAt(source, target);
    videoBox->setWidgets(list);
    gridLayout->update();
}

void FormParamVideoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void FormParamVideoView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void FormParamVideoView::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
}

void FormParamVideoView::closeEvent(QCloseEvent *event)
{
    // Refusing the event keeps Qt from closing the window; it is only hidden and its streams are
    // released, so the object lives on until it is deleted.
    event->ignore();
    hide();
    UnInit();
}

void FormParamVideoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
