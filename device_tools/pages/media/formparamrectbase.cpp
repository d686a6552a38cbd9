/*
 * Draws one rectangle of a camera record over the live picture and takes a redrawn one back into
 * that record. A derived page passes its widgets and pointers into its own record to Setup, which
 * has to run before the rest is used. A load zeroes the record, opens the preview, reads, then
 * shows area 1; a save reads the picture's rectangle back and sends the whole record to the ticked
 * cameras. The rectangle last put on the picture is remembered, so that a user's drawing can be
 * told from it.
 */
#include "device_tools/pages/media/formparamrectbase.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/channellist.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidget.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramvideo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstring>

FormParamRectBase::FormParamRectBase(QWidget *parent)
    : ParamPage(parent)
{
    connect(this, &FormParamRectBase::CloseVideo, this, &FormParamRectBase::OnCloseVideo);
    connect(this, &ParamPage::RequestParam, this, &FormParamRectBase::PrepareRequest);
}

FormParamRectBase::~FormParamRectBase()
{
    OnCloseVideo();
}

void FormParamRectBase::Setup(const Widgets &widgets, const Record &record)
{
    m_ui = widgets;
    m_record = record;
    SetTipLine(m_ui.tip);
    SetRecordSelectors({ m_ui.chn });
    SetOwnControls({ m_ui.area });
    // The first item added to an empty combo box becomes current and signals a change, which must
    // not reach the area slot during setup.
    const QSignalBlocker blocker(m_ui.area);
    for (int i = 0; i < m_record.shownAreas; ++i)
        m_ui.area->addItem(QStringLiteral("%1").arg(i + 1), i);
}

QString FormParamRectBase::PreviewUrl() const
{
    return m_preview ? m_preview->LoggableUrl() : QString();
}

// ---- Preview ----

void FormParamRectBase::CreatePreview()
{
    m_video = new FFmpegWidget(this);
    m_video->setObjectName(QStringLiteral("video"));
    m_video->setDBClickFullWndFlag(false);
    m_video->setScreenRatio(UiHelper::screenScale(true));
    m_video->installEventFilter(this);
    m_ui.video->addWidget(m_video, 0, 0);
    // The new widget has no rectangle from the page yet; a resize before the next load must not
    // bring back the former channel's.
    m_hasShown = false;
    m_preview = std::make_unique<PagePreview>(m_video);
}

void FormParamRectBase::OnCloseVideo()
{
    // The PagePreview was built on the widget, so it goes before the widget is removed.
    m_preview.reset();
    PagePreview::Remove(m_video, m_ui.video);
}

void FormParamRectBase::OpenVideo()
{
    NSD_VIDEO_CFG_S video {};
    bool read = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        read = device->GetParam(NSD_PARAM_VIDEO, &video, m_channel, 0) == 0;
    } // the device is let go before the box or the widget waits
    if (!read) {
        ShowGetFailed();
        return;
    }
    if (!m_video)
        return;
    m_preview->Open(GetMac(), m_channel, PreviewStream());
    m_video->setAreaRectEnable(true);
    m_video->setRotateMode(video.rotate, video.mirror);
}

// ---- Load ----

void FormParamRectBase::PrepareRequest()
{
    if (!m_video)
        CreatePreview();
    if (!ChannelList::FillFor(GetMac(), m_ui.chn, m_ui.chnRow))
        return;
    m_channel = 0;
    ClearLoaded();
}

void FormParamRectBase::on_pushButton_refresh_clicked()
{
    OnRequestParam();
    PrepareRequest();
}

void FormParamRectBase::on_comboBox_chn_currentIndexChanged(int index)
{
    // The index is -1 when the list is emptied, and then there is no channel to switch to.
    if (index < 0)
        return;
    m_channel = m_ui.chn->itemData(index).toInt();
    ClearLoaded(); // the record held is the former channel's until the load
    OnCloseVideo();
    CreatePreview();
    OnRequestParam();
}

void FormParamRectBase::ZeroRecord()
{
    // The switch and the areas are reached through pointers into this same block, so they read as
    // zero too until the next read.
    std::memset(m_record.data, 0, m_record.size);
}

void FormParamRectBase::PrepareLoad()
{
    ZeroRecord();
    OpenVideo();
}

bool FormParamRectBase::ReadParams(DeviceObject &device)
{
    return device.GetParam(m_record.kind, m_record.data, m_channel, RecordStream()) == 0;
}

void FormParamRectBase::ShowParams()
{
    ShowRecord();
}

void FormParamRectBase::ShowRecord()
{
    m_ui.enable->setChecked(*m_record.on != 0);
    {
        // Without the blocker, going back from area 3 would draw area 1 twice: once from the slot
        // and once from the call below.
        const QSignalBlocker blocker(m_ui.area);
        m_ui.area->setCurrentIndex(0);
    }
    ShowArea(0);
}

void FormParamRectBase::ShowArea(int index)
{
    if (!m_video || index < 0 || index >= m_record.shownAreas)
        return;
    ShowRect(m_record.areas[index]);
}

void FormParamRectBase::ShowRect(const NSD_RECT_S &rect)
{
    m_video->setAreaRect(rect.x, rect.y, rect.width, rect.height);
    KeepShown(rect);
}

// Reads the rectangle back from the widget instead of computing it from rect, so that Redrawn()
// compares the widget's own doubles with each other.
void FormParamRectBase::KeepShown(const NSD_RECT_S &rect)
{
    const FFmpegWidget::AreaState state = m_video->areaState();
    std::copy(std::begin(state.areaRect), std::end(state.areaRect), m_shown.begin());
    m_shownRect = rect;
    m_hasShown = true;
}

bool FormParamRectBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_video && event->type() == QEvent::Resize) {
        // After the widget took its new size.
        QTimer::singleShot(0, this, [this, video = QPointer<FFmpegWidget>(m_video)] {
            // By the time this runs the preview may be closed or replaced, hence both pointer
            // checks. A rectangle the user has drawn is left alone, since ShowRect would overwrite
            // it with the record's.
            if (video && video == m_video && m_hasShown && !Redrawn())
                ShowRect(m_shownRect);
        });
    }
    return ParamPage::eventFilter(watched, event);
}

bool FormParamRectBase::Redrawn() const
{
    const FFmpegWidget::AreaState state = m_video->areaState();
    // The comparison is exact, so the slightest change of one of the four values counts as
    // redrawn.
    return !std::equal(m_shown.begin(), m_shown.end(), std::begin(state.areaRect));
}

void FormParamRectBase::on_comboBox_areaId_currentIndexChanged(int index)
{
    if (AreaWaitsForLoad() && !IsLoaded())
        return;
    // Only SaveRecord moves a drawing into the record, so one not saved before the switch is
    // replaced by the new area's rectangle.
    ShowArea(index);
}

// ---- Save ----

void FormParamRectBase::on_pushButton_save_clicked()
{
    SaveRecord(false);
}

void FormParamRectBase::on_pushButton_clear_clicked()
{
    SaveRecord(true);
}

void FormParamRectBase::SaveRecord(bool clear)
{
    if (!m_video)
        return;
    if (!RecordValid()) {
        ShowTip(m_ui.tip, false, PageText("Failed to get parameters!"));
        return;
    }
    if (!CheckLoaded(m_ui.tip))
        return;
    if (!CheckTicked())
        return;
    // Comes after all the refusals, so a refused Clear leaves the picture as it was.
    if (clear)
        m_video->clearAreaRect();
    *m_record.on = m_ui.enable->isChecked() ? 1 : 0;
    const int index = m_ui.area->currentIndex();
    // An untouched rectangle is skipped because reading it back in whole numbers could alter the
    // record's values; Clear writes in any case.
    if (index >= 0 && index < m_record.shownAreas && (clear || Redrawn())) {
        int left = 0, top = 0, right = 0, bottom = 0;
        m_video->getAreaRect(&left, &top, &right, &bottom);
        // Rounding each edge on its own can step past the picture's edge.
        const auto percent = [](int value) { return quint16(qBound(0, value, kMaxPercent)); };
        // Edges 97 and 101 are stored as x 97 and width 3, as 101 is first cut to 100. If the
        // right edge were 40 and the left 60, the width would be 0 instead of -20 wrapping round
        // in a quint16.
        NSD_RECT_S &rect = m_record.areas[index];
        rect.x = percent(left);
        rect.y = percent(top);
        rect.width = quint16(std::max(0, percent(right) - rect.x));
        rect.height = quint16(std::max(0, percent(bottom) - rect.y));
        KeepShown(rect); // what the picture shows now is what the record holds
    }
    if (DeviceToolsApp::SetParamToChecked(m_record.kind, m_record.data, m_channel, RecordStream()) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
