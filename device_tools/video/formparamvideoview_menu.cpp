// The cell menu of the live view: snapshots, MP4 recording, stream, channel and decoder.
#include "device_tools/appsettings.h"
#include "device_tools/devicetoolsapp.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidgetcontainer.h"
#include "device_tools/video/formparamvideoview.h"
#include "device_tools/video/rtspaddress.h"
#include "device_tools/video/videoffmpeg.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QUrl>

namespace {

// slot is the string made by SLOT(), resolved when the menu is built, so a misspelt slot still
// compiles and only gives a warning at run time.
QAction *AddEntry(QMenu *menu, const QString &text, const char *name, QObject *receiver, const char *slot,
                  bool checkable = false)
{
    QAction *action = menu->addAction(text, receiver, slot);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

} // namespace

QString FormParamVideoView::snapPath()
{
    return QStringLiteral("%1/Velmora/snap").arg(DeviceToolsApp::GetDocumentsPath());
}

QString FormParamVideoView::recordPath()
{
    return QStringLiteral("%1/Velmora/record").arg(DeviceToolsApp::GetDocumentsPath());
}

QString FormParamVideoView::recordDayPath(const QDate &day)
{
    return QStringLiteral("%1/%2").arg(recordPath(), day.toString(QStringLiteral("yyyy-MM-dd")));
}

// The entries carry no cell: their slots look up the focused cell when triggered, so the marks fit
// the action only if cell is the focused one, as eventFilter passes it. The menu has no parent, so
// the caller has to delete it.
QMenu *FormParamVideoView::BuildMenu(FFmpegWidgetContainer *cell)
{
    auto *menu = new QMenu();
    menu->setWindowFlags(Qt::Popup | Qt::NoDropShadowWindowHint);
    QMenu *snap = menu->addMenu(tr("SnapShot"));
    snap->menuAction()->setObjectName(QStringLiteral("menuSnapShot"));
    AddEntry(snap, tr("Screenshot current video"), "snapOne", this, SLOT(snapshot_video_one()));
    AddEntry(snap, tr("Screenshot all videos"), "snapAll", this, SLOT(snapshot_video_all()));
    AddEntry(snap, tr("Open screenshot directory"), "snapPath", this, SLOT(slot_openSnapPath()));
    menu->addSeparator();

    QMenu *record = menu->addMenu(tr("Record"));
    record->menuAction()->setObjectName(QStringLiteral("menuRecord"));
    QAction *start
        = AddEntry(record, tr("Start recording MP4"), "recordStart", this, SLOT(slot_startSaveMP4()));
    QAction *stop = AddEntry(record, tr("Record stop"), "recordStop", this, SLOT(slot_stopSave()));
    stop->setEnabled(false);
    AddEntry(record, tr("Open video directory"), "recordPath", this, SLOT(slot_openSavePath()));
    menu->addSeparator();

    QMenu *stream = menu->addMenu(tr("Stream"));
    stream->menuAction()->setObjectName(QStringLiteral("menuStream"));
    QAction *mainStream
        = AddEntry(stream, tr("Main stream"), "streamMain", this, SLOT(slot_changeMainStream()), true);
    QAction *subStream
        = AddEntry(stream, tr("Sub stream"), "streamSub", this, SLOT(slot_changeSubStream()), true);
    QAction *thirdStream
        = AddEntry(stream, tr("Third stream"), "streamThird", this, SLOT(slot_changeThirdStream()), true);

    QMenu *channel = menu->addMenu(tr("Channel"));
    channel->menuAction()->setObjectName(QStringLiteral("menuChannel"));
    QAction *channel1
        = AddEntry(channel, tr("Channel_1"), "channel1", this, SLOT(slot_changeChannel_1()), true);
    QAction *channel2
        = AddEntry(channel, tr("Channel_2"), "channel2", this, SLOT(slot_changeChannel_2()), true);
    menu->addSeparator();

    QMenu *decoder = menu->addMenu(tr("Decoder"));
    decoder->menuAction()->setObjectName(QStringLiteral("menuDecoder"));
    QAction *cpu = AddEntry(decoder, tr("CPU"), "decoderCpu", this, SLOT(slot_changeCPUDecoder()), true);
    QAction *gpu = AddEntry(decoder, tr("GPU"), "decoderGpu", this, SLOT(slot_changeGPUDecoder()), true);
    menu->addSeparator();

    // Without a cell the menu comes back with its entries visible and unmarked, as there is no
    // state to read.
    if (!cell)
        return menu;
    const bool saving = cell->getSaveStatus();
    start->setEnabled(!saving);
    stop->setEnabled(saving);
    const int streams = cell->getSupportStreamNum();
    const int lastStream = cell->getLastSteramId();
    // Two streams show only the main entry, three add the sub stream, four or more add the third
    // as well.
    subStream->setVisible(streams > 2);
    thirdStream->setVisible(streams > 2 && streams != 3);
    mainStream->setChecked(lastStream == 1);
    // Any id other than 1 or 3 counts as the sub stream, so exactly one of the three is marked,
    // though it may be a hidden one.
    subStream->setChecked(lastStream != 1 && lastStream != 3);
    thirdStream->setChecked(lastStream == 3);
    // A device with fewer than two channels loses the whole submenu, so the marks are needed only
    // when it is shown.
    const bool channels = cell->getSupportChannelNum() >= 2;
    channel->menuAction()->setVisible(channels);
    if (channels) {
        channel1->setChecked(cell->getLastChannelId() == 1);
        channel2->setChecked(cell->getLastChannelId() != 1);
    }
    const bool onCpu = cell->getCPUDecoder();
    cpu->setChecked(onCpu);
    gpu->setChecked(!onCpu);
    return menu;
}

void FormParamVideoView::PopMenu(FFmpegWidgetContainer *cell)
{
    QMenu *menu = BuildMenu(cell);
    menu->setWindowFlags(Qt::Popup | Qt::NoDropShadowWindowHint);
    menu->raise();
    // Blocks in an event loop of its own until the menu closes, and the chosen slot has run by
    // then; deleteLater afterwards frees the menu that BuildMenu left to its caller.
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

void FormParamVideoView::snapshot_video_one()
{
    const int index = selectedIndex();
    if (index < 0)
        return;
    const QString folder = snapPath();
    if (!QDir(folder).exists())
        QDir().mkdir(folder);
    // Indexes count from 0 in the manager and from 1 in file names: index 4 is saved as Ch5.
    VideoFFmpeg::instance()->snap(
        index, QStringLiteral("%1/Ch%2_%3.jpg").arg(folder).arg(index + 1).arg(UiHelper::timeFileName()));
}

void FormParamVideoView::snapshot_video_all()
{
    // Goes through all cells, with or without an address. The channel number in the name keeps the
    // files apart even when the time part is the same.
    for (int i = 0; i < videoCount; ++i) {
        const QString folder = snapPath();
        const QString file
            = QStringLiteral("%1/Ch%2_%3.jpg").arg(folder).arg(i + 1).arg(UiHelper::timeFileName());
        UiHelper::makePath(folder);
        VideoFFmpeg::instance()->snap(i, file);
    }
}

void FormParamVideoView::slot_openSnapPath()
{
    UiHelper::makePath(snapPath());
    QDesktopServices::openUrl(QUrl::fromLocalFile(snapPath()));
}

void FormParamVideoView::slot_openSavePath()
{
    UiHelper::makePath(recordPath());
    QDesktopServices::openUrl(QUrl::fromLocalFile(recordPath()));
}

void FormParamVideoView::slot_startSaveMP4()
{
    FFmpegWidgetContainer *cell = selectedCell();
    if (!cell)
        return;
    // Taken once and used for both the folder and the file path, so a recording started around
    // midnight cannot point into another day's folder than the one created.
    const QString day = recordDayPath(QDate::currentDate());
    const QString file = QStringLiteral("%1/%2.mp4").arg(day, UiHelper::timeFileName());
    UiHelper::makePath(day);
    // The target is set in full before startSave(); setFileName gets the whole path, folder
    // included, not just the name.
    cell->setSaveFile(true);
    cell->setSavePath(day);
    cell->setFileName(file);
    cell->startSave();
}

void FormParamVideoView::slot_stopSave()
{
    if (FFmpegWidgetContainer *cell = selectedCell())
        cell->stopSave();
}

// Shared by the stream and channel slots: takes the selected cell's address apart, changes one
// part and reopens the cell on the result. For index 4 and stream 3, the cell restarts with stream
// 3 in its address and urls[4] takes the same text.
void FormParamVideoView::changeSelected(Move move, int value)
{
    VideoFFmpeg *manager = VideoFFmpeg::instance();
    QList<QString> urls = manager->getUrls();
    const int index = selectedIndex();
    FFmpegWidgetContainer *cell = index < 0 ? nullptr : widgets.at(index);
    if (cell && !cell->getUrl().isEmpty()) {
        RtspAddress address;
        address.parse(cell->getUrl());
        if (move == Move::Stream)
            address.setStream(value);
        else
            address.setChannel(value);
        cell->close();
        if (move == Move::Stream)
            cell->setLastStreamId(value);
        else
            cell->setLastChannelId(value);
        cell->setBgText(tr("Loading..."));
        cell->restart(address.url(), 100);
        // Without this the manager would still hold the old stream or channel for this index. The
        // bound check covers a manager list shorter than widgets.
        if (index < urls.size())
            urls[index] = address.url();
    }
    manager->setUrls(urls);
}

void FormParamVideoView::slot_changeMainStream()
{
    changeSelected(Move::Stream, 1);
}

void FormParamVideoView::slot_changeSubStream()
{
    changeSelected(Move::Stream, 2);
}

void FormParamVideoView::slot_changeThirdStream()
{
    changeSelected(Move::Stream, 3);
}

void FormParamVideoView::slot_changeChannel_1()
{
    changeSelected(Move::Channel, 1);
}

void FormParamVideoView::slot_changeChannel_2()
{
    changeSelected(Move::Channel, 2);
}

// Changes the decoder settings and closes the cell; unlike changeSelected it does not restart it
// here. The new decoder name goes in before close(), so it is in place for the next opening.
void FormParamVideoView::changeDecoder(bool cpu)
{
    FFmpegWidgetContainer *cell = selectedCell();
    if (!cell || cell->getUrl().isEmpty())
        return;
    cell->setChangeHardwareFlag(true);
    cell->setChangeHardwareName(cpu ? QStringLiteral("none") : decoderName());
    cell->setCPUDecoder(cpu);
    cell->close();
}

void FormParamVideoView::slot_changeCPUDecoder()
{
    changeDecoder(true);
}

void FormParamVideoView::slot_changeGPUDecoder()
{
    changeDecoder(false);
}
