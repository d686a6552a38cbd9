/*
 * Lists a camera's presets in a table and lets the user add, call and delete them. A successful
 * read replaces m_record, and ShowParams rebuilds the table and the id chooser from it; a
 * successful add or delete requests a fresh load instead of editing the rows here. The id field
 * and the id box are kept in step by their two slots, and m_shownMac records whose presets are on
 * screen, so that SetMac can empty the tab for another camera.
 */
#include "device_tools/pages/ptz/formparamptzpreset.h"

#include "ui_formparamptzpreset.h"

#include "device_tools/pages/ptz/formparamptz.h"
#include "device_tools/pages/ptz/ptzcommand.h"
#include "device_tools/pages/ptz/ptztable.h"
#include "device_tools/pages/textbinder.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/parampreset.h"

#include <QRegExpValidator>
#include <QStandardItemModel>

#include <cstring>

namespace {

// The page base's standard texts, translated in this tab's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPtzPreset", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtzPreset", "Failed to get parameters!"),
};

// The highest id in the chooser. The validator pattern in the constructor spells out the same
// range, 1 to 254, and has to change with it.
constexpr int kLastChoice = 254;

} // namespace

FormParamPtzPreset::FormParamPtzPreset(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPtzPreset)
    , m_record(std::make_unique<NSD_PTZ_PRESET_CFG_S>())
{
    ui->setupUi(this);
    ui->lineEdit_presetId->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^([1-9]|[1-9]\\d|1\\d{2}|2[0-4]\\d|25[0-4])$")), this));
    m_model = new QStandardItemModel(this);
    PtzTable::Setup(ui->tableView, m_model,
                    { tr("Preset ID"), tr("Preset Name"), tr("Channel"), tr("Delete"), tr("Call") });
    ChooserChanged();
}

FormParamPtzPreset::~FormParamPtzPreset()
{
    delete ui;
}

void FormParamPtzPreset::SetMac(const QString &mac)
{
    // Reloading the same camera keeps the old rows until new ones arrive. m_shownMac is set only
    // after a successful read, so a camera whose first read failed is cleared again.
    if (mac != m_shownMac)
        Clear();
    ParamPage::SetMac(mac);
}

QByteArray FormParamPtzPreset::NameBytes(const QString &name)
{
    return TextBinder::Utf8Cut(name, kNameBytes);
}

// ---- Load ----

bool FormParamPtzPreset::ReadParams(DeviceObject &device)
{
    auto record = std::make_unique<NSD_PTZ_PRESET_CFG_S>();
    if (device.GetParam(NSD_PARAM_PRESET, record.get(), 0, 0) != 0)
        return false; // the table keeps what it showed
    m_record = std::move(record);
    return true;
}

void FormParamPtzPreset::ShowParams()
{
    FillTable();
    m_shownMac = GetMac();
}

void FormParamPtzPreset::FillTable()
{
    PtzTable::Clear(m_model);
    for (const NSD_PTZ_PRESET_S &preset : m_record->preset) {
        // An id of 0 marks an unused entry of the fixed array.
        if (preset.id == 0)
            continue;
        // A name that fills its array has no closing zero, so the length is bounded by the array
        // size.
        const QString name = QString::fromUtf8(preset.name, int(strnlen(preset.name, sizeof preset.name)));
        PtzTable::AppendRow(ui->tableView, m_model, preset.id,
                            { QString::number(preset.id), name, QString::number(preset.chn) }, this,
                            &FormParamPtzPreset::slot_pushButton_del_clicked,
                            &FormParamPtzPreset::slot_pushButton_call_clicked);
    }
    ResetChooser();
}

void FormParamPtzPreset::ResetChooser()
{
    ui->comboBox_presetId->clear();
    // All ids are offered, including those already in the table. The number is also stored as item
    // data, which findData and currentData work with.
    for (int id = 1; id <= kLastChoice; ++id)
        ui->comboBox_presetId->addItem(QString::number(id), id);
    ui->comboBox_presetId->setCurrentIndex(0);
    ui->lineEdit_presetName->setText(QStringLiteral("preset"));
    ChooserChanged();
}

void FormParamPtzPreset::Clear()
{
    m_model->removeRows(0, m_model->rowCount());
    ui->comboBox_presetId->clear();
    // Cleared separately, because the box's slot ignores the empty text that clearing the box
    // reports.
    ui->lineEdit_presetId->clear();
    ui->lineEdit_presetName->clear();
    m_shownMac.clear();
    ChooserChanged();
}

void FormParamPtzPreset::ChooserChanged()
{
    // Nothing to add under before a load, or once every id was taken.
    ui->pushButton_add->setEnabled(ui->comboBox_presetId->count() > 0);
}

// ---- Chooser and fields ----

void FormParamPtzPreset::on_comboBox_presetId_currentTextChanged(const QString &text)
{
    if (!text.isEmpty())
        ui->lineEdit_presetId->setText(text);
}

void FormParamPtzPreset::on_lineEdit_presetId_editingFinished()
{
    int id = ui->lineEdit_presetId->text().toInt();
    // An id the box does not hold, or an empty field read as 0, falls back to the box's current
    // id.
    if (ui->comboBox_presetId->findData(id) < 0) {
        id = ui->comboBox_presetId->currentData().toInt();
        ui->lineEdit_presetId->setText(QString::number(id));
    }
    const int index = ui->comboBox_presetId->findData(id);
    if (index >= 0)
        ui->comboBox_presetId->setCurrentIndex(index);
}

void FormParamPtzPreset::on_lineEdit_presetName_editingFinished()
{
    if (ui->lineEdit_presetName->text().isEmpty())
        ui->lineEdit_presetName->setText(QStringLiteral("preset"));
}

// ---- Add, call, delete, refresh ----

void FormParamPtzPreset::on_pushButton_add_clicked()
{
    if (ui->comboBox_presetId->count() == 0)
        return;
    // Called directly because Qt does not emit editingFinished for text the validator rejects,
    // such as an empty field; the box must match the field before its id is read.
    on_lineEdit_presetId_editingFinished();
    const int id = ui->comboBox_presetId->currentData().toInt();
    // The id is read before this, since removing the item selects another one and its slot writes
    // that id into the field. A successful load fills the box again.
    ui->comboBox_presetId->removeItem(ui->comboBox_presetId->currentIndex());
    ChooserChanged();
    int result = 0;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        // A write sends one entry, while a read fetches the whole table. Zero-filling also ends a
        // name shorter than the array, as the copy below adds no closing zero.
        NSD_PTZ_PRESET_S preset {};
        preset.id = uint8_t(id);
        const QByteArray name = NameBytes(ui->lineEdit_presetName->text());
        std::memcpy(preset.name, name.constData(), size_t(name.size()));
        result = device->SetParam(NSD_PARAM_PRESET, &preset, 0, 0);
    } // the device is let go before the box runs its own event loop
    if (result == 0)
        OnRequestParam();
    else
        ShowGetFailed();
}

void FormParamPtzPreset::on_pushButton_call_clicked()
{
    PtzCommand::Preset(GetMac(), PtzCommand::CallPreset, ui->lineEdit_presetId->text().toInt());
}

void FormParamPtzPreset::slot_pushButton_call_clicked()
{
    // The row is known only through the button that sent the signal; called without a sender, this
    // does nothing.
    if (QObject *button = sender())
        PtzCommand::Preset(GetMac(), PtzCommand::CallPreset, button->property("id").toInt());
}

void FormParamPtzPreset::slot_pushButton_del_clicked()
{
    if (PtzTable::DeleteRow(m_model, sender(), GetMac(), PtzCommand::Deletion::Preset))
        OnRequestParam();
}

void FormParamPtzPreset::on_pushButton_refresh_clicked()
{
    OnRequestParam();
    // The cast gives null while no page is set, and then just this tab reloads.
    if (auto *page = qobject_cast<FormParamPtz *>(m_ptzPage))
        emit page->RequestParam();
}
