// The video widget's tool bar, full screen by double click, Escape and drops.
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videoffmpeg.h"

#include <QApplication>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

const char kItemListFormat[] = "application/x-qabstractitemmodeldatalist";

} // namespace

void FFmpegWidget::initFlowPanel()
{
    flowPanel = new QWidget(this);
    flowPanel->setObjectName(QStringLiteral("flowPanel"));
    flowPanel->setVisible(false);
    auto *layout = new QHBoxLayout(flowPanel);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();

    QFontDatabase fonts;
    if (!fonts.families().contains(QStringLiteral("iconfont")))
        QFontDatabase::addApplicationFont(QStringLiteral(":/font/iconfont.ttf"));
    QFont iconFont;
    const bool haveIcons = QFontDatabase().families().contains(QStringLiteral("iconfont"));
    if (haveIcons) {
        iconFont = QFont(QStringLiteral("iconfont"));
        iconFont.setPixelSize(17);
        iconFont.setHintingPreference(QFont::PreferNoHinting);
    }
    const struct
    {
        const char *name;
        ushort glyph;
    } buttons[] = {
        { "btnFlowVideo", 0xe68d }, { "btnFlowSnap", 0xe672 },  { "btnFlowSound", 0xe674 },
        { "btnFlowAlarm", 0xea36 }, { "btnFlowClose", 0xe74c },
    };
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(flowPanel);
        button->setObjectName(QLatin1String(entry.name));
        button->setFixedWidth(20);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        button->setFocusPolicy(Qt::NoFocus);
        if (haveIcons)
            button->setFont(iconFont);
        button->setText(QChar(entry.glyph));
        connect(button, &QPushButton::clicked, this, QOverload<>::of(&FFmpegWidget::btnClicked));
        layout->addWidget(button);
    }
}

QString FFmpegWidget::flowStyleSheet() const
{
    const QString background = QStringLiteral("rgba(%1,%2,%3,150)")
                                   .arg(flowBgColor.red())
                                   .arg(flowBgColor.green())
                                   .arg(flowBgColor.blue());
    return QStringLiteral("#flowPanel{background:%1;border:none;}").arg(background)
        + QStringLiteral("QPushButton{border:none;padding:0px;background:rgba(0,0,0,0);}")
        + QStringLiteral("QPushButton:pressed{color:%1;}").arg(flowPressColor.name());
}

void FFmpegWidget::initFlowStyle()
{
    if (flowPanel)
        flowPanel->setStyleSheet(flowStyleSheet());
}

// ---- full screen -----------------------------------------------------------------------------

void FFmpegWidget::setOtherCellsPaused(bool paused)
{
    // A page's preview never makes the live-view manager; without one there is nothing to pause.
    VideoFFmpeg *manager = VideoFFmpeg::existing();
    if (!manager)
        return;
    for (FFmpegWidgetContainer *frame : manager->getWidgets()) {
        if (!frame || frame->getVideoWiget() == this)
            continue;
        if (paused)
            frame->pause();
        else
            frame->next();
    }
}

void FFmpegWidget::fitToActiveScreen(QWidget *window)
{
    const QWidget *active = QApplication::activeWindow();
    if (QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->geometry());
}

void FFmpegWidget::switchFullScreen(QWidget *window, bool enter, const QString &url)
{
    setOtherCellsPaused(enter);
    if (!url.isEmpty()) {
        RtspAddress address(url);
        // A recording goes on in a new file on the other stream.
        close();
        if (enter) {
            bgText = tr("Loading...");
            updateWidget();
        }
        address.setStream(enter ? 1 : lastStreamId);
        restart(address.url(), 100);
    }
    window->setWindowFlags(enter ? Qt::Window : Qt::SubWindow);
    if (enter)
        window->showFullScreen();
    else
        window->showNormal();
}

void FFmpegWidget::toggleFullScreen()
{
    const QString url = thread->getUrl();
    if (url.isEmpty())
        return;
    fitToActiveScreen(this);
    fullScreen = !fullScreen;
    switchFullScreen(this, fullScreen, url);
    setFocus(Qt::OtherFocusReason);
}

void FFmpegWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && fullScreen) {
        switchFullScreen(this, false, thread->getUrl());
        fullScreen = false;
        setFocus(Qt::OtherFocusReason);
    }
    releaseKeyboard();
}

// ---- drops -----------------------------------------------------------------------------------

void FFmpegWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Taken on entry so that a drop can arrive at all; what it carries is judged on the drop.
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() || data->hasFormat(QLatin1String(kItemListFormat)))
        event->acceptProposedAction();
}

QString FFmpegWidget::dropAddress(const QMimeData *data, const QObject *source)
{
    if (!data)
        return QString();
    if (data->hasUrls())
        return data->urls().value(0).toLocalFile();
    if (!data->hasFormat(QLatin1String(kItemListFormat)))
        return QString();
    const auto *tree = qobject_cast<const QTreeWidget *>(source);
    const QTreeWidgetItem *item = tree ? tree->currentItem() : nullptr;
    return item && item->parent() ? item->data(0, Qt::UserRole).toString() : QString();
}

void FFmpegWidget::dropEvent(QDropEvent *event)
{
    isDrag = true;
    QTimer::singleShot(1000, this, &FFmpegWidget::clearDrag);
    const QString url = dropAddress(event->mimeData(), event->source());
    if (!url.isEmpty())
        restart(url, 100);
}
