/*
 * Edits a single distance over a live picture of the first channel. A load zeroes the record,
 * starts the preview, reads the record and works out the allowed range from the camera's version
 * and capability. A save checks the typed text against that range, puts it into the record and
 * sends it to the ticked cameras. The two check boxes only change how the preview is opened and
 * are not part of the record.
 */
#include "device_tools/pages/media/formparamstitch.h"

#include "ui_formparamstitch.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/pagepreview.h"
#include "device_tools/uihelper.h"
#include "device_tools/video/ffmpegwidget.h"

#include "core_base/fwversion.h"
#include "device_protocol/paramkindtable.h"

#include <QRegExp>
#include <QRegExpValidator>

#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamStitch", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamStitch", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamStitch", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamStitch", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamStitch", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamStitch", "Configuration failure!"),
};

} // namespace

// With firmware that passes the version check, 300 and 20000 are taken as they are, while 0 and 0
// or 500 and 100 give the default 1 to 50000. Only max is tested against 1, so a min of 0 is kept.
FormParamStitch::Range FormParamStitch::RangeFor(const QString &firmware, int min, int max)
{
    // An empty or reversed range would refuse every distance.
    if (!MERZAN::FwVersion::isNewerThan_1_0_4_2(firmware) || max < 1 || max < min)
        return Range {};
    return Range { min, max };
}

FormParamStitch::FormParamStitch(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamStitch)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    SetOwnControls({ ui->checkBox_mainStream, ui->checkBox_hwDecode });
    // Admits digits only; the length and range stay open, and CheckDistance() settles them on
    // saving.
    ui->lineEdit_distance->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$"), Qt::CaseSensitive), this));
    connect(this, &FormParamStitch::CloseVideo, this, &FormParamStitch::OnCloseVideo);
    connect(this, &ParamPage::RequestParam, this, &FormParamStitch::PrepareRequest);
}

FormParamStitch::~FormParamStitch()
{
    // Closing reaches the layout through ui, so it has to come before the delete.
    OnCloseVideo();
    delete ui;
}

QString FormParamStitch::PreviewUrl() const
{
    return m_preview ? m_preview->LoggableUrl() : QString();
}

// ---- Preview ----

void FormParamStitch::PrepareRequest()
{
    // RequestParam can come again while the preview exists; the widget is then kept.
    if (m_video)
        return;
    m_video = new FFmpegWidget(this);
    m_video->setObjectName(QStringLiteral("video"));
    m_video->setScreenRatio(UiHelper::screenScale(true));
    m_video->setDBClickFullWndFlag(true);
    ui->gridLayout_video->addWidget(m_video, 0, 0);
    m_preview = std::make_unique<PagePreview>(m_video);
}

void FormParamStitch::OnCloseVideo()
{
    m_preview.reset();
    PagePreview::Remove(m_video, ui->gridLayout_video);
}

void FormParamStitch::OpenVideo()
{
    if (m_video)
        m_preview->OpenChoice(GetMac(), 0, m_mainStream, m_hwDecode);
}

void FormParamStitch::on_checkBox_mainStream_stateChanged(int state)
{
    // The choice is stored even while no preview exists, and the next load opens with it.
    m_mainStream = state != 0;
    OpenVideo();
}

void FormParamStitch::on_checkBox_hwDecode_stateChanged(int state)
{
    m_hwDecode = state != 0;
    OpenVideo();
}

// ---- Load ----

void FormParamStitch::on_pushButton_refresh_clicked()
{
    OnRequestParam();
    PrepareRequest();
}

void FormParamStitch::PrepareLoad()
{
    std::memset(&m_record, 0, sizeof(m_record));
    OpenVideo();
}

bool FormParamStitch::ReadParams(DeviceObject &device)
{
    // A failed read leaves the range of the last good load in place.
    if (device.GetParam(NSD_PARAM_STITCH, &m_record, 0, 0) != 0)
        return false;
    const SysCapability capability = device.GetCapability();
    m_range = RangeFor(device.GetVersion(), capability.stitch_distance_min, capability.stitch_distance_max);
    return true;
}

void FormParamStitch::ShowParams()
{
    ui->lineEdit_distance->setText(QString::number(m_record.distance));
    ui->label_distanceRange->setText(QStringLiteral("(%1-%2)mm").arg(m_range.min).arg(m_range.max));
}

// ---- Save ----

bool FormParamStitch::CheckDistance()
{
    bool number = false;
    const int distance = ui->lineEdit_distance->text().toInt(&number, 10);
    // Empty text and a number too large for an int, such as 99999999999, both leave number false
    // and are refused like a distance outside the range. The edit then goes back to the distance
    // held in the record.
    if (number && distance >= m_range.min && distance <= m_range.max)
        return true;
    ui->lineEdit_distance->setText(QString::number(m_record.distance));
    slot_failedParamTip(tr("The distance param in error!"));
    return false;
}

void FormParamStitch::on_pushButton_save_clicked()
{
    // The order matters: before a load the record is zeroed and the range may be another camera's,
    // so CheckDistance() could replace the typed text with 0. The ticked cameras are looked at
    // only once the distance is valid.
    if (!m_video || !CheckLoaded(ui->label_tipMessage) || !CheckDistance() || !CheckTicked())
        return;
    // Needs no check of its own, as CheckDistance() has just parsed the same text.
    m_record.distance = ui->lineEdit_distance->text().toUInt(nullptr, 10);
    if (DeviceToolsApp::SetParamToChecked(NSD_PARAM_STITCH, &m_record, 0, 0) == 0)
        slot_successTip();
    else
        slot_failedTip();
}
