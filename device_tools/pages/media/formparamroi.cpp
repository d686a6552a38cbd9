/*
 * Adds a stream choice to the rectangle page, so that the preview and the record both follow the
 * selected stream. A load always starts on stream 1 and refills the stream list; a later choice
 * reads that stream's record here, outside the page's normal load. A flag tells whether that read
 * succeeded, and the base refuses to save while it did not.
 */
#include "device_tools/pages/media/formparamroi.h"

#include "ui_formparamroi.h"

#include "device_protocol/paramkindtable.h"

#include <QSignalBlocker>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamRoi", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamRoi", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamRoi", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamRoi", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamRoi", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamRoi", "Configuration failure!"),
};

} // namespace

FormParamRoi::FormParamRoi(QWidget *parent)
    : FormParamRectBase(parent)
    , ui(new Ui::FormParamRoi)
{
    ui->setupUi(this);
    Setup({ ui->widget_chn, ui->comboBox_chn, ui->gridLayout_video, ui->checkBox_enable, ui->comboBox_areaId,
            ui->label_tipMessage },
          { NSD_PARAM_ROI, &m_record, sizeof(m_record), &m_record.on, m_record.area, kAreas });
    // Setup named only the channel list; the record also depends on the stream.
    SetRecordSelectors({ ui->comboBox_chn, ui->comboBox_streamId });
}

FormParamRoi::~FormParamRoi()
{
    // The base destructor closes again, using its own copies of the widget pointers, so it does
    // not need ui.
    OnCloseVideo();
    delete ui;
}

void FormParamRoi::PrepareLoad()
{
    // Set before the base call, which opens the preview on PreviewStream().
    m_stream = 1;
    m_streamRead = true;
    FormParamRectBase::PrepareLoad();
}

void FormParamRoi::ShowParams()
{
    FillStreams();
    ShowRecord();
}

void FormParamRoi::FillStreams()
{
    int streams = 0;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (device)
            streams = device->GetSysInfo().streamnum;
    }
    // The slot would otherwise take the refill for a user's choice and read again. A streamnum of
    // 3 lists streams 1 and 2; 1 or 0 leaves the list empty.
    const QSignalBlocker blocker(ui->comboBox_streamId);
    ui->comboBox_streamId->clear();
    for (int stream = 1; stream < streams; ++stream)
        ui->comboBox_streamId->addItem(tr("Stream%1").arg(stream), QStringLiteral("%1").arg(stream));
    ui->comboBox_streamId->setCurrentIndex(0);
}

void FormParamRoi::on_comboBox_streamId_currentIndexChanged(int index)
{
    if (!IsLoaded() || index < 0)
        return;
    m_stream = ui->comboBox_streamId->itemData(index).toInt();
    ZeroRecord();
    // Cleared before the first early return, so a device that is not ready also leaves saving
    // refused.
    m_streamRead = false;
    OpenVideo();
    bool read = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        read = device->GetParam(NSD_PARAM_ROI, &m_record, Channel(), m_stream) == 0;
    } // the device is let go before the box runs
    if (!read) {
        ShowGetFailed();
        return;
    }
    m_streamRead = true;
    ShowRecord();
}
