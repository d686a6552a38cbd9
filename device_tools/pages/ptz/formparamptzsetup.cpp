/*
 * Loads the camera's PTZ record with its presets, tours and tracks, shows them in bound fields and
 * writes the edited record back to the ticked cameras. ReadParams fills the members, ShowParams
 * first builds the choice lists and then shows the values, and a change of the power-on type
 * rebuilds the id list from the matching member. On a save the checks run first, StoreRecord then
 * moves the fields into m_record, and that record is sent out. m_record also stands for what was
 * last read, so the time and id rules compare the fields with it before overwriting it.
 */
#include "device_tools/pages/ptz/formparamptzsetup.h"

#include "ui_formparamptzsetup.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"

#include "device_protocol/paramkindtable.h"

#include <QComboBox>
#include <QRegExpValidator>

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamPtzSetup", "Configuration failure!"),
};

// These limits apply to typed times only; a value read from the camera may lie outside them and
// survives a save if left alone.
constexpr quint32 kWatchTimeMin = 1;
constexpr quint32 kWatchTimeMax = 3600;
constexpr quint32 kReturnTimeMin = 10;
constexpr quint32 kReturnTimeMax = 120;
// Bits tested in the capability's ptzcfg. A ptzcfg of 0 switches the tests off, so everything is
// then offered.
constexpr qint32 kCapTour = 0x2;
constexpr qint32 kCapTrack = 0x4;
constexpr qint32 kCapAutoTrack = 0x20;

// A read time shown again untouched goes back as read; a typed one is corrected.
quint32 TimeToSave(QLineEdit *edit, quint32 read, quint32 min, quint32 max)
{
    // The comparison is on text: a read 5000 still shown as "5000" is returned as 5000, although
    // the watch limit is 3600. An emptied field also gets the read value back, through ClampTime.
    if (edit->text() == QString::number(read))
        return read;
    const quint32 value = FormParamPtzSetup::ClampTime(edit->text(), read, min, max);
    edit->setText(QString::number(value));
    return value;
}

} // namespace

// The three lists start as zeroed records, not null pointers, because the type slot dereferences
// them and can run before the first load.
FormParamPtzSetup::FormParamPtzSetup(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamPtzSetup)
    , m_presets(std::make_unique<NSD_PTZ_PRESET_CFG_S>())
    , m_tours(std::make_unique<NSD_PTZ_TOUR_CFG_S>())
    , m_tracks(std::make_unique<NSD_PTZ_TRACK_CFG_S>())
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    InitValidators();
    InitActionTypes();
    InitActionTypeLists();
}

FormParamPtzSetup::~FormParamPtzSetup()
{
    delete ui;
}

void FormParamPtzSetup::InitValidators()
{
    // The pattern also accepts an empty field, so ClampTime has to handle that case; signs and
    // letters cannot be typed.
    auto *digits = new QRegExpValidator(QRegExp("[0-9]*"), this);
    ui->lineEdit_watchTime->setValidator(digits);
    ui->lineEdit_autoTrack->setValidator(digits);
}

void FormParamPtzSetup::InitActionTypes()
{
    const ChoiceBinder::Names names = { { tr("None"), None },
                                        { tr("Tour"), Tour },
                                        { tr("Track"), Track },
                                        { tr("Preset"), Preset },
                                        { tr("Last Action"), LastAction } };
    Bind<CheckBinder>(ui->checkBox_enableWatch, PAGE_FIELD(m_record.watchEnable));
    m_watchType = Bind<ChoiceBinder>(ui->comboBox_watchType, PAGE_FIELD(m_record.watchActionType),
                                     ChoiceBinder::FromNames(names));
    m_watchId
        = Bind<ChoiceBinder>(ui->comboBox_watchId, PAGE_FIELD(m_record.watchAction), ChoiceBinder::Decimal());
    m_powerType = Bind<ChoiceBinder>(ui->comboBox_powerUpActionType, PAGE_FIELD(m_record.powerActionType),
                                     ChoiceBinder::FromNames(names));
    m_powerId = Bind<ChoiceBinder>(ui->comboBox_powerUpActionId, PAGE_FIELD(m_record.powerAction),
                                   ChoiceBinder::Decimal());
    Bind<CheckBinder>(ui->checkBox_autoTrack, PAGE_FIELD(m_record.autoTrackEnable));
}

void FormParamPtzSetup::InitActionTypeLists()
{
    // Under the guard these fills do not count as edits by the user.
    ShowingGuard::Scope scope(Showing());
    // The idle action is offered as a preset only, which is why ShowParams fills its id list from
    // the presets alone.
    m_watchType->SetList({ Preset });
    // Filling the power-on list makes "None" current, which hides the id row.
    m_powerType->SetList(PowerOnTypes(false, 0));
}

QVector<quint32> FormParamPtzSetup::PowerOnTypes(bool hasCapability, qint32 ptzcfg)
{
    if (!hasCapability || ptzcfg == 0)
        return { None, Tour, Track, Preset, LastAction };
    QVector<quint32> types;
    // Prepending reverses the table order. With ptzcfg 0x2, Track is skipped and the result is
    // LastAction, Preset, Tour, None.
    for (quint32 type : { None, Tour, Track, Preset, LastAction }) {
        if ((type == Tour && !(ptzcfg & kCapTour)) || (type == Track && !(ptzcfg & kCapTrack)))
            continue;
        types.prepend(type);
    }
    return types;
}

quint32 FormParamPtzSetup::ClampTime(const QString &text, quint32 read, quint32 min, quint32 max)
{
    if (text.isEmpty())
        return read;
    bool ok = false;
    // Parsed in 64 bits so that long input is clamped instead of wrapping. With limits 1 to 3600,
    // "0" gives 1 and "5000" gives 3600; twenty nines do not fit even here and take the failure
    // path.
    const qulonglong value = text.toULongLong(&ok);
    if (!ok)
        return max; // only digits get in: too many of them
    return quint32(std::clamp<qulonglong>(value, min, max));
}

QVector<quint32> FormParamPtzSetup::PresetIds(const NSD_PTZ_PRESET_CFG_S &presets)
{
    QVector<quint32> ids;
    for (const NSD_PTZ_PRESET_S &preset : presets.preset) {
        // Id 0 marks an empty slot. Slots holding 5, 0, 2, 5 give 2, 5: std::unique drops only
        // neighbouring duplicates, so the sort must come first.
        if (preset.id != 0)
            ids << preset.id;
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

QVector<quint32> FormParamPtzSetup::TourIds(const NSD_PTZ_TOUR_CFG_S &tours)
{
    QVector<quint32> ids;
    // The id is the array position, and unlike a preset's id, 0 is a valid one.
    for (quint32 id = 0; id < 8; ++id) {
        if (tours.tour[id].present)
            ids << id;
    }
    return ids;
}

QVector<quint32> FormParamPtzSetup::TrackIds(const NSD_PTZ_TRACK_CFG_S &tracks)
{
    QVector<quint32> ids;
    for (quint32 id = 0; id < 8; ++id) {
        if (tracks.track[id].present)
            ids << id;
    }
    return ids;
}

bool FormParamPtzSetup::ReadParams(DeviceObject &device)
{
    NSD_PTZ_CFG_S ptz {};
    if (device.GetParam(NSD_PARAM_PTZ, &ptz, 0, 0) != 0)
        return false;
    auto presets = std::make_unique<NSD_PTZ_PRESET_CFG_S>();
    if (device.GetParam(NSD_PARAM_PRESET, presets.get(), 0, 0) != 0)
        return false;
    auto tours = std::make_unique<NSD_PTZ_TOUR_CFG_S>();
    if (device.GetParam(NSD_PARAM_TOUR, tours.get(), 0, 0) != 0)
        return false;
    auto tracks = std::make_unique<NSD_PTZ_TRACK_CFG_S>();
    if (device.GetParam(NSD_PARAM_TRACK, tracks.get(), 0, 0) != 0)
        return false;
    m_record = ptz;
    m_presets = std::move(presets);
    m_tours = std::move(tours);
    m_tracks = std::move(tracks);
    // An absent capability does not fail the load; ptzcfg becomes 0 and nothing is filtered out.
    const SysCapability capability = device.GetCapability();
    m_hasCapability = capability.present != 0;
    m_ptzcfg = m_hasCapability ? capability.ptzcfg : 0;
    return true;
}

void FormParamPtzSetup::ShowParams()
{
    // The lists go in before ShowFields, which needs the items there to select the loaded values.
    m_watchId->SetList(PresetIds(*m_presets));
    m_powerType->SetList(PowerOnTypes(m_hasCapability, m_ptzcfg));
    // From no item, so that showing the loaded type always rebuilds the id list.
    ui->comboBox_powerUpActionType->setCurrentIndex(-1);
    ShowFields();
    ui->lineEdit_watchTime->setText(QString::number(m_record.watchTime));
    ui->lineEdit_autoTrack->setText(QString::number(m_record.targetLostReturnTime));
    ui->groupBox_autoTrack->setVisible(m_ptzcfg == 0 || (m_ptzcfg & kCapAutoTrack));
}

void FormParamPtzSetup::on_comboBox_powerUpActionType_currentIndexChanged(int index)
{
    // ShowParams resets the box to -1 on purpose; that step must not touch the id row.
    if (index < 0)
        return;
    // Hidden first, so None and Last Action, which take no id, can simply return below.
    ui->widget_powerUpActionId->hide();
    const quint32 type = ui->comboBox_powerUpActionType->itemData(index).toUInt();
    QVector<quint32> ids;
    if (type == Tour)
        ids = TourIds(*m_tours);
    else if (type == Track)
        ids = TrackIds(*m_tracks);
    else if (type == Preset)
        ids = PresetIds(*m_presets);
    else
        return;
    QComboBox *box = ui->comboBox_powerUpActionId;
    // The loaded id the list lacks is kept as an extra item only under the loaded type.
    const bool loadedType = type == m_record.powerActionType;
    {
        ShowingGuard::Scope scope(Showing());
        m_powerId->SetExtraItem(loadedType);
        m_powerId->SetList(ids);
        m_powerId->Show();
        // With no current item, the choice made after the guard ends is a real index change even
        // when it lands on item 0.
        if (!loadedType)
            box->setCurrentIndex(-1);
    }
    // Another type's id is chosen, as the user's change: the record's id where this list holds
    // it, else the first.
    if (!loadedType && box->count() > 0) {
        // With record id 3 and tours 1, 3, 6 this picks 3; with tours 1 and 6 it falls back to 1.
        const int held = box->findData(quint32(m_record.powerAction));
        box->setCurrentIndex(held >= 0 ? held : 0);
    }
    ui->widget_powerUpActionId->show();
}

bool FormParamPtzSetup::CheckPowerOnId()
{
    // isHidden reports only the row's own hide call; isVisible would also be false whenever the
    // page itself is not on screen. An empty list leaves index -1 and so stops the save.
    if (ui->widget_powerUpActionId->isHidden() || ui->comboBox_powerUpActionId->currentIndex() >= 0)
        return true;
    slot_failedParamTip(tr("No %1 to run at power-on!").arg(ui->comboBox_powerUpActionType->currentText()));
    return false;
}

bool FormParamPtzSetup::CheckParam()
{
    // The results are dropped here: the call is for the corrected text, which StoreRecord then
    // reads again and gets the same values from.
    TimeToSave(ui->lineEdit_watchTime, m_record.watchTime, kWatchTimeMin, kWatchTimeMax);
    TimeToSave(ui->lineEdit_autoTrack, m_record.targetLostReturnTime, kReturnTimeMin, kReturnTimeMax);
    return true;
}

void FormParamPtzSetup::StoreRecord()
{
    // Taken before StoreFields, which writes the bound id box into the record even when its row is
    // hidden.
    const quint32 readPowerAction = m_record.powerAction;
    StoreFields();
    // An id row out of sight keeps the id read.
    if (ui->widget_powerUpActionId->isHidden())
        m_record.powerAction = quint8(readPowerAction);
    m_record.watchTime = TimeToSave(ui->lineEdit_watchTime, m_record.watchTime, kWatchTimeMin, kWatchTimeMax);
    m_record.targetLostReturnTime = quint16(
        TimeToSave(ui->lineEdit_autoTrack, m_record.targetLostReturnTime, kReturnTimeMin, kReturnTimeMax));
}

void FormParamPtzSetup::on_pushButton_save_clicked()
{
    // The checks that can stop the save come before StoreRecord, so a refused save leaves m_record
    // as read.
    if (!CheckLoaded(ui->label_tipMessage) || !CheckPowerOnId())
        return;
    CheckParam();
    if (!CheckTicked())
        return;
    StoreRecord();
    const QString current = GetMac();
    // The address on the PTZ bus is each camera's own: every other camera keeps the one it has.
    const int result = DeviceToolsApp::SetParamToCheckedEach(
        NSD_PARAM_PTZ, &m_record, sizeof m_record, 0, 0, [&current](DeviceObject &device, void *copy) {
            using Step = DeviceToolsApp::DeviceStep;
            // The record was loaded from this camera, so it already carries the right address.
            if (device.GetMac() == current)
                return Step {};
            NSD_PTZ_CFG_S own {};
            const int read = device.GetParam(NSD_PARAM_PTZ, &own, 0, 0);
            // A camera whose address cannot be read is failed with that error code, not sent the
            // current camera's address.
            if (read != 0)
                return Step { Step::Fail, read };
            static_cast<NSD_PTZ_CFG_S *>(copy)->address = own.address;
            return Step {};
        });
    Saved(result, ui->label_tipMessage);
}
