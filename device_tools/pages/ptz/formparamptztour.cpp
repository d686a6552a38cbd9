/*
 * Shows the camera's tours in a table and composes new ones from its presets. A load replaces the
 * preset and tour lists together, then rebuilds the table and, from the same data, the choosers.
 * The tour being composed exists only as comma-separated text in the list field: AppendPreset
 * extends it, UpdateButtons counts it and BuildTour turns it into a record. Storing or deleting a
 * tour successfully requests a new load, so the table follows the camera and is not patched by
 * hand.
 */
#include "device_tools/pages/ptz/formparamptztour.h"

#include "ui_formparamptztour.h"

#include "device_tools/pages/ptz/ptzcommand.h"
#include "device_tools/pages/ptz/ptztable.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/parampreset.h"

#include <QStandardItemModel>

namespace {

// The page base's standard texts, translated in this tab's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPtzTour", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtzTour", "Failed to get parameters!"),
};

constexpr int kLongestInterval_s = 60;
// Items start at 1 second, so index 2 is the third one.
constexpr int kDefaultIntervalIndex = 2; // 3 s

QStringList Ids(const QString &list)
{
    // Skipping empty parts makes an empty field count as zero ids; a plain split would return one
    // empty string and enable the Add Tour button.
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

FormParamPtzTour::FormParamPtzTour(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPtzTour)
    , m_presets(std::make_unique<NSD_PTZ_PRESET_CFG_S>())
    , m_tours(std::make_unique<NSD_PTZ_TOUR_CFG_S>())
{
    ui->setupUi(this);
    m_model = new QStandardItemModel(this);
    PtzTable::Setup(ui->tableView, m_model, { tr("Tour ID"), tr("Preset"), tr("Delete"), tr("Call") });
    UpdateButtons();
}

FormParamPtzTour::~FormParamPtzTour()
{
    delete ui;
}

void FormParamPtzTour::SetMac(const QString &mac)
{
    // Compared with the camera on display, not the stored key, so choosing the same camera again
    // keeps its rows and a half-composed list.
    if (mac != m_shownMac) {
        PtzTable::Clear(m_model);
        ClearChoosers();
        m_shownMac.clear();
    }
    ParamPage::SetMac(mac);
}

QString FormParamPtzTour::AppendPreset(const QString &list, int id)
{
    // Preset 5 added to "3,7" gives "3,7,5"; adding 7 returns "3,7" unchanged, as does adding
    // anything to a list of 32.
    const QStringList ids = Ids(list);
    if (ids.size() >= kPoints)
        return list;
    for (const QString &part : ids) {
        if (part.toInt() == id)
            return list;
    }
    return list.isEmpty() ? QString::number(id) : list + QLatin1Char(',') + QString::number(id);
}

NSD_PTZ_TOUR_S FormParamPtzTour::BuildTour(int id, const QString &list, int interval_s)
{
    // Zeroed first, so points beyond the list stay unused. "3,7" with interval 5 gives point 0
    // preset 3 and point 1 preset 7, both with interval 5.
    NSD_PTZ_TOUR_S tour {};
    tour.id = uint8_t(id);
    const QStringList ids = Ids(list);
    for (int i = 0; i < ids.size() && i < kPoints; ++i) {
        tour.points[i].used = 1;
        tour.points[i].presetIndex = uint8_t(ids[i].toInt());
        tour.points[i].interval = uint16_t(interval_s);
    }
    return tour;
}

QVector<int> FormParamPtzTour::FreeIds(const NSD_PTZ_TOUR_CFG_S &tours)
{
    return PtzTable::FreeIds(tours.tour);
}

// ---- Load ----

bool FormParamPtzTour::ReadParams(DeviceObject &device)
{
    auto presets = std::make_unique<NSD_PTZ_PRESET_CFG_S>();
    auto tours = std::make_unique<NSD_PTZ_TOUR_CFG_S>();
    if (device.GetParam(NSD_PARAM_PRESET, presets.get(), 0, 0) != 0
        || device.GetParam(NSD_PARAM_TOUR, tours.get(), 0, 0) != 0)
        return false; // the table, the choosers and the list keep what they showed
    m_presets = std::move(presets);
    m_tours = std::move(tours);
    return true;
}

void FormParamPtzTour::ShowParams()
{
    FillTable();
    // Each successful load closes the compose panel, including the reload after a tour is stored.
    ui->widget->hide();
    m_shownMac = GetMac();
}

void FormParamPtzTour::FillTable()
{
    PtzTable::Clear(m_model);
    for (int id = 0; id < kTours; ++id) {
        const NSD_PTZ_TOUR_S &tour = m_tours->tour[id];
        if (!tour.present)
            continue;
        QStringList presets;
        // Points are listed in slot order with unused slots left out, so the text has the same
        // form as the compose list.
        for (const NSD_PTZ_TOUR_POINT_S &point : tour.points) {
            if (point.used)
                presets << QString::number(point.presetIndex);
        }
        const QString list = presets.join(QLatin1Char(','));
        PtzTable::AppendRow(ui->tableView, m_model, id, { QString::number(id), list }, this,
                            &FormParamPtzTour::slot_pushButton_del_clicked,
                            &FormParamPtzTour::slot_pushButton_call_clicked);
        // AppendRow adds at the end, so the last row is this tour's; column 1 holds the preset
        // list.
        m_model->item(m_model->rowCount() - 1, 1)->setToolTip(list);
    }
    FillChoosers();
}

void FormParamPtzTour::FillChoosers()
{
    // Items are appended below, so without this clear every load would duplicate them.
    ClearChoosers();
    for (int id : FreeIds(*m_tours))
        ui->comboBox_tourId->addItem(QString::number(id), id);
    // With all 8 tours stored there is no free id, and the way to add one disappears.
    ui->widget_add->setVisible(ui->comboBox_tourId->count() > 0);
    for (int seconds = 1; seconds <= kLongestInterval_s; ++seconds)
        ui->comboBox_interval->addItem(QString::number(seconds), seconds);
    ui->comboBox_interval->setCurrentIndex(kDefaultIntervalIndex);
    for (const NSD_PTZ_PRESET_S &preset : m_presets->preset) {
        // The number is kept as item data as well, which is what the add handlers read back.
        if (preset.id != 0)
            ui->comboBox_presetId->addItem(QString::number(preset.id), int(preset.id));
    }
    UpdateButtons();
}

void FormParamPtzTour::ClearChoosers()
{
    ui->comboBox_tourId->clear();
    ui->comboBox_interval->clear();
    ui->comboBox_presetId->clear();
    ui->lineEdit_presetList->clear();
    UpdateButtons();
}

void FormParamPtzTour::UpdateButtons()
{
    // Must run after each change to the list or the choosers, since nothing here watches them. At
    // 32 listed presets adding stops, while storing stays possible.
    const int listed = Ids(ui->lineEdit_presetList->text()).size();
    ui->pushButton_persetIdAdd->setEnabled(listed < kPoints && ui->comboBox_presetId->count() > 0);
    ui->pushButton_addTour->setEnabled(listed > 0 && ui->comboBox_tourId->count() > 0);
}

// ---- Panel ----

void FormParamPtzTour::on_pushButton_add_clicked()
{
    ui->widget->show();
}

void FormParamPtzTour::on_pushButton_cancelTour_clicked()
{
    // Only hides the panel: the composed list is still there when it is opened again. The other
    // cancel reloads, which empties it.
    ui->widget->hide();
}

void FormParamPtzTour::on_pushButton_cancel_clicked()
{
    OnRequestParam();
}

void FormParamPtzTour::on_pushButton_persetIdAdd_clicked()
{
    if (ui->comboBox_presetId->count() == 0)
        return;
    ui->lineEdit_presetList->setText(
        AppendPreset(ui->lineEdit_presetList->text(), ui->comboBox_presetId->currentData().toInt()));
    UpdateButtons();
}

void FormParamPtzTour::on_pushButton_addTour_clicked()
{
    const QString list = ui->lineEdit_presetList->text();
    if (Ids(list).isEmpty() || ui->comboBox_tourId->count() == 0)
        return;
    // Read before removeItem, which makes another item current. The id leaves the chooser before
    // the send, whatever the outcome, and returns with a later fill if it is still free.
    const int id = ui->comboBox_tourId->currentData().toInt();
    ui->comboBox_tourId->removeItem(ui->comboBox_tourId->currentIndex());
    UpdateButtons();
    const NSD_PTZ_TOUR_S tour = BuildTour(id, list, ui->comboBox_interval->currentData().toInt());
    int result = 0;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        result = device->SetParam(NSD_PARAM_TOUR, &tour, 0, 0);
    } // the device is let go before the box runs its own event loop
    if (result == 0)
        OnRequestParam();
    else
        ShowGetFailed();
}

// ---- Rows ----

void FormParamPtzTour::slot_pushButton_call_clicked()
{
    // sender() identifies the clicked row's button and is valid only while a slot runs from that
    // button's signal.
    PtzTable::CallRow(sender(), GetMac(), PtzCommand::CallTour);
}

void FormParamPtzTour::slot_pushButton_del_clicked()
{
    if (PtzTable::DeleteRow(m_model, sender(), GetMac(), PtzCommand::Deletion::Tour))
        OnRequestParam();
}
