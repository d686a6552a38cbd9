/*
 * Lists the camera's tracks and records new ones under a free id. A recording passes through
 * m_recording, which holds the camera and track id it was begun with: the Record click begins it,
 * a short timer sends the start command, and StopStep ends it. Stop, a camera change and a new
 * load all go through StopStep, so the stop command reaches the camera that is recording even
 * after the page has moved to another. The ids in the chooser come from the last load and decide
 * whether recording is possible.
 */
#include "device_tools/pages/ptz/formparamptztrack.h"

#include "ui_formparamptztrack.h"

#include "device_tools/pages/ptz/ptzcommand.h"
#include "device_tools/pages/ptz/ptztable.h"
#include "device_tools/widgets/iconhelper.h"

#include "device_protocol/paramkindtable.h"

#include <QStandardItemModel>
#include <QTimer>

namespace {

// The page base's standard texts, translated in this tab's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPtzTrack", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtzTrack", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPtzTrack", "Configuration failure!"),
};

// The click returns to the event loop before the start command is sent, so the tip and the green
// button can be painted before that call blocks.
constexpr int kStartDelayMs = 10;
constexpr int kBusyIcon = 0xf110;
constexpr int kBusyIconPixels = 18;

} // namespace

FormParamPtzTrack::FormParamPtzTrack(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPtzTrack)
    , m_tracks(std::make_unique<NSD_PTZ_TRACK_CFG_S>())
{
    ui->setupUi(this);
    // Taken before anything recolours the button, as RestoreRecordButton has no other source for
    // the normal colour.
    m_recordColour = ui->pushButton_record->palette().color(QPalette::Button);
    m_model = new QStandardItemModel(this);
    PtzTable::Setup(ui->tableView, m_model, { tr("Track ID"), tr("Track Name"), tr("Delete"), tr("Call") });
    SetTipLine(ui->label_recordTipMessage);
    SetTipDelay(kTipMs);
    connect(this, &FormParamPtzTrack::StopTrackRecord, this, &FormParamPtzTrack::OnStopTrackRecord);
    connect(this, &FormParamPtzTrack::RecordTaskCompleted, this, &FormParamPtzTrack::OnRecordTaskCompleted);
    ui->pushButton_record->setEnabled(false); // no id is known to be free before a load
}

FormParamPtzTrack::~FormParamPtzTrack()
{
    delete ui;
}

void FormParamPtzTrack::SetMac(const QString &mac)
{
    if (mac != m_shownMac)
        ClearTable();
    // The new key is stored before StopStep, because that ends with a load request, which should
    // be for the new camera. The stop command itself uses the key kept in m_recording.
    ParamPage::SetMac(mac);
    if (m_recording.active() && m_recording.mac() != mac)
        StopStep();
}

QVector<int> FormParamPtzTrack::FreeIds(const NSD_PTZ_TRACK_CFG_S &tracks)
{
    return PtzTable::FreeIds(tracks.track);
}

// ---- Load ----

void FormParamPtzTrack::PrepareLoad()
{
    // StopStep can request a load and so lead back here. This ends because m_recording.End() has
    // already given up the recording, and the inner call finds nothing to stop.
    StopStep();
    RestoreRecordButton();
    ui->widget->hide();
}

bool FormParamPtzTrack::ReadParams(DeviceObject &device)
{
    // Read into a scratch copy so that a failed read cannot leave m_tracks half filled.
    auto tracks = std::make_unique<NSD_PTZ_TRACK_CFG_S>();
    if (device.GetParam(NSD_PARAM_TRACK, tracks.get(), 0, 0) != 0)
        return false; // the table and the ids keep what they showed
    m_tracks = std::move(tracks);
    return true;
}

void FormParamPtzTrack::ShowParams()
{
    FillTrackTable();
    m_shownMac = GetMac();
}

void FormParamPtzTrack::FillTrackTable()
{
    PtzTable::Clear(m_model);
    for (int id = 0; id < kTracks; ++id) {
        if (!m_tracks->track[id].present)
            continue;
        // The name is made from the id, so track 3 shows as "Track3"; none is taken from the
        // record.
        PtzTable::AppendRow(ui->tableView, m_model, id,
                            { QString::number(id), QStringLiteral("Track%1").arg(id) }, this,
                            &FormParamPtzTrack::slot_pushButton_del_clicked,
                            &FormParamPtzTrack::slot_pushButton_call_clicked);
    }
    FillFreeTrackIds();
}

void FormParamPtzTrack::FillFreeTrackIds()
{
    ui->comboBox_trackId->clear();
    for (int id : FreeIds(*m_tracks))
        ui->comboBox_trackId->addItem(QString::number(id), id);
    // When every track id is taken, the add controls are hidden as well.
    ui->widget_add->setVisible(ui->comboBox_trackId->count() > 0);
    // Nothing is recorded over a track the camera holds.
    ui->pushButton_record->setEnabled(ui->comboBox_trackId->count() > 0);
}

void FormParamPtzTrack::ClearTable()
{
    PtzTable::Clear(m_model);
    ui->comboBox_trackId->clear();
    ui->pushButton_record->setEnabled(false);
    // With no camera marked as shown, the table counts as stale until the next successful load.
    m_shownMac.clear();
}

// ---- Recording ----

void FormParamPtzTrack::SetRecordControlsEnabled(bool on)
{
    // Switched off from the Record click until the start command has answered, so a user cannot
    // stop or reload in between.
    ui->pushButton_stop->setEnabled(on);
    ui->pushButton_cancel->setEnabled(on);
    ui->pushButton_refresh->setEnabled(on);
}

void FormParamPtzTrack::SetRecordColour(const QColor &colour)
{
    QPalette palette = ui->pushButton_record->palette();
    // Only the button role changes, and for all colour groups, so the colour also holds while the
    // button is disabled or the window inactive.
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(colour));
    ui->pushButton_record->setPalette(palette);
}

void FormParamPtzTrack::RestoreRecordButton()
{
    ui->label_record->clear();
    SetRecordColour(m_recordColour);
}

void FormParamPtzTrack::on_pushButton_record_clicked()
{
    // The count is tested first, so Begin is not given the 0 that an empty chooser's data converts
    // to. If Begin refuses, nothing on the page has changed yet.
    if (ui->comboBox_trackId->count() == 0
        || !m_recording.Begin(GetMac(), ui->comboBox_trackId->currentData().toInt()))
        return;
    IconHelper::setFontIndex(1);
    IconHelper::setLabelIcon(ui->label_record, kBusyIcon, kBusyIconPixels);
    SetRecordColour(Qt::green);
    SetRecordControlsEnabled(false);
    slot_readyRecordTip();
    QTimer::singleShot(kStartDelayMs, this, &FormParamPtzTrack::slot_record_clicked);
}

void FormParamPtzTrack::slot_record_clicked()
{
    if (m_recording.state() != TrackRecording::State::Waiting)
        return; // stopped before it started
    // Addressed with the key and id saved at the click, not the current selection. An empty
    // optional does not equal 0, so a camera that cannot be reached counts as a failed start.
    const std::optional<int> result
        = PtzCommand::Numbered(m_recording.mac(), PtzCommand::StartTrackRecord, m_recording.id());
    if (m_recording.Started(result == 0)) {
        slot_recordingTip();
    } else {
        RestoreRecordButton();
        slot_failedTip();
    }
    SetRecordControlsEnabled(true);
}

void FormParamPtzTrack::StopStep()
{
    // End hands back the camera and id of the recording, or nothing when none is under way, which
    // makes StopStep harmless to call at any time.
    const auto ended = m_recording.End();
    if (!ended)
        return;
    RestoreRecordButton();
    // This tests whether there is an answer, not whether it is 0: any result code from the camera
    // still leads to the tip and the reload.
    if (!PtzCommand::Numbered(ended->first, PtzCommand::StopTrackRecord, ended->second))
        return; // the camera is gone: no tip, no reload
    slot_stopRecordTip();
    // The reload brings a newly stored track into the table and takes its id out of the chooser.
    OnRequestParam();
}

void FormParamPtzTrack::on_pushButton_stop_clicked()
{
    StopStep();
}

void FormParamPtzTrack::OnStopTrackRecord()
{
    StopStep();
}

void FormParamPtzTrack::OnRecordTaskCompleted()
{
    slot_recordingTip();
    SetRecordControlsEnabled(true);
}

void FormParamPtzTrack::on_pushButton_add_clicked()
{
    ui->widget->show();
    StopStep();
}

void FormParamPtzTrack::on_pushButton_cancel_clicked()
{
    ui->widget->hide();
}

void FormParamPtzTrack::on_pushButton_refresh_clicked()
{
    OnRequestParam();
}

// ---- Tips ----

void FormParamPtzTrack::slot_readyRecordTip()
{
    ShowLastingTip(ui->label_recordTipMessage, true, tr("Ready to record,please wait!"));
}

void FormParamPtzTrack::slot_recordingTip()
{
    ShowTip(ui->label_recordTipMessage, true, tr("Recording!"));
}

void FormParamPtzTrack::slot_stopRecordTip()
{
    // The delay is a setting of the whole page, so it is changed for this one tip and put back
    // straight after.
    SetTipDelay(kStopTipMs);
    ShowTip(ui->label_recordTipMessage, true, tr("Stop recording!"));
    SetTipDelay(kTipMs);
}

// ---- Rows ----

void FormParamPtzTrack::slot_pushButton_call_clicked()
{
    PtzTable::CallRow(sender(), GetMac(), PtzCommand::CallTrack);
}

void FormParamPtzTrack::slot_pushButton_del_clicked()
{
    // Reloads only when DeleteRow reports true; otherwise the table stays as it is.
    if (PtzTable::DeleteRow(m_model, sender(), GetMac(), PtzCommand::Deletion::Track))
        OnRequestParam();
}
