/*
 * Lists the camera's alarm actions and edits one of them at a time. A load reads the records into
 * members, fits the lists to the camera and fills the table; an edit button opens its slot, where
 * ShowAction copies the stored action into the controls and ShowRows shows the rows its type and
 * mode use. Saving corrects the numbers, checks the name and lets WriteAction change a copy of the
 * loaded action, which is then sent. m_editIndex holds the open slot and m_editable tells whether
 * its type can be saved, so OpenEditor has to set both before the rest runs.
 */
#include "device_tools/pages/event/formparamtrigger.h"

#include "ui_formparamtrigger.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/event/eventtable.h"
#include "device_tools/pages/event/voiceplayer.h"
#include "device_tools/pages/textbinder.h"
#include "device_tools/recordtext.h"

#include "core_base/strutil.h"
#include "device_protocol/paramkindtable.h"

#include <QPushButton>
#include <QRegExpValidator>
#include <QStandardItemModel>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamTrigger", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamTrigger", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamTrigger", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamTrigger", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamTrigger", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamTrigger", "Configuration failure!"),
};

// These are the stored values, and they run against the list order in kModes: "Once" is item 0
// with value 1, "Continue" is item 1 with value 0. Code that sets an index must not use these
// constants.
constexpr quint8 kOnce = 1;
constexpr quint8 kContinue = 0;
// On this hardware platform number ShowRows hides the NAS box.
constexpr int kNoNasPlatform = 29;

// The text is kept untranslated and goes through tr() when a box is filled.
struct Option
{
    const char *text;
    int value;
};

// InitCombos looks up a type's text at position type - 1, so the entries have to stay in the order
// of the type numbers, without gaps.
const Option kTypes[] = {
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Snapshot"), FormParamTrigger::Snapshot },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Record"), FormParamTrigger::Record },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "PTZ"), FormParamTrigger::Ptz },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Relay"), FormParamTrigger::Relay },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Reboot"), FormParamTrigger::Reboot },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Light"), FormParamTrigger::Light },
    { QT_TRANSLATE_NOOP("FormParamTrigger", "Voice"), FormParamTrigger::Voice },
};
const Option kRecordTypes[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "Trigger"), 0 },
                                { QT_TRANSLATE_NOOP("FormParamTrigger", "Custom"), 1 } };
const Option kModes[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "Once"), kOnce },
                          { QT_TRANSLATE_NOOP("FormParamTrigger", "Continue"), kContinue } };
const Option kFrequencies[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "High"), 0 },
                                { QT_TRANSLATE_NOOP("FormParamTrigger", "Medium"), 1 },
                                { QT_TRANSLATE_NOOP("FormParamTrigger", "Low"), 2 } };
const Option kPtzTypes[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "Preset"), FormParamTrigger::PtzPreset },
                             { QT_TRANSLATE_NOOP("FormParamTrigger", "Tour"), FormParamTrigger::PtzTour },
                             { QT_TRANSLATE_NOOP("FormParamTrigger", "Track"), FormParamTrigger::PtzTrack } };
const Option kSwitches[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "Close"), 0 },
                             { QT_TRANSLATE_NOOP("FormParamTrigger", "Open"), 1 } };
const Option kRateTypes[] = { { QT_TRANSLATE_NOOP("FormParamTrigger", "Auto"), 0 },
                              { QT_TRANSLATE_NOOP("FormParamTrigger", "Manual"), 1 } };
const Option kRates[] = { { "20", 20 }, { "25", 25 }, { "30", 30 }, { "60", 60 }, { "120", 120 } };

// The value of an option travels as item data, so reading and writing do not depend on the item's
// position. The selected argument, however, is a position. Numbers are passed with translate off.
template<size_t N>
void FillCombo(QComboBox *box, const Option (&options)[N], int selected, bool translate = true)
{
    box->clear();
    for (const Option &option : options)
        box->addItem(translate ? FormParamTrigger::tr(option.text) : QString::fromLatin1(option.text),
                     option.value);
    box->setCurrentIndex(selected);
}

// Stream numbers start at 1. With a count of 0 the box stays empty and ValueOf reads it as 0.
void FillStreams(QComboBox *box, int count)
{
    box->clear();
    for (int stream = 1; stream <= count; ++stream)
        box->addItem(FormParamTrigger::tr("Stream%1").arg(stream), stream);
    box->setCurrentIndex(0);
}

// The selected item's value; 0 for none.
int ValueOf(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// The item's value already occupies Qt::UserRole, so the mark for an extra item takes the next
// role.
constexpr int kExtraItemRole = Qt::UserRole + 1;

// Selects the item of a loaded value. A value the list lacks is shown as one extra item (its
// number), so that a save that leaves it alone writes it back unchanged; the next selection in
// the box takes that item away again.
void DropExtraItem(QComboBox *box)
{
    // Runs from the end, since removing an item shifts those after it and a forward loop would
    // skip one.
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, kExtraItemRole).toBool())
            box->removeItem(i);
    }
}

void SelectValue(QComboBox *box, int value)
{
    // Has to come before the search, or the leftover of an earlier action could be found as if it
    // were a regular item. For example, a frame rate of 15 is not in kRates, so it becomes item 5,
    // after the five listed rates, and is read back as 15.
    DropExtraItem(box);
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(QString::number(value), value);
        index = box->count() - 1;
        box->setItemData(index, true, kExtraItemRole);
    }
    box->setCurrentIndex(index);
}

// A number field's text, read as decimal; empty or other text counts as 0.
int NumberOf(const QLineEdit *edit)
{
    return edit->text().toInt();
}

// The rows of an action are the common ones plus those of its mode. A relay shows the mode and
// relay duration rows for "Once", but the mode and minimum time rows for "Continue".
struct TypeRows
{
    int type;
    const char *name; // proposed for a new choice of type; stored as typed, so not translated
    unsigned rows;
    unsigned once; // added for the mode "Once"
    unsigned continued; // added for the mode "Continue"
};

using T = FormParamTrigger;
const TypeRows kTypeRows[] = {
    { T::Snapshot, "snap", T::SaveTypeRow | T::SnapRow, 0, 0 },
    { T::Record, "record", T::SaveTypeRow | T::RecordRow, 0, 0 },
    { T::Ptz, "ptz", T::PtzRow, 0, 0 },
    { T::Relay, "relay", T::ModeRow, T::RelayDurationRow, T::MinActionTimeRow },
    { T::Reboot, "reboot", 0, 0, 0 },
    { T::Light, "light", T::ModeRow | T::LightFrequencyRow, T::LightDurationRow, T::MinActionTimeRow },
    { T::Voice, "voice", T::VoiceRow | T::ModeRow, T::VoiceNumRow, 0 },
};

// Returns null for a type without an entry, such as the 0 that stands for no selection; callers
// turn that into no rows and an empty name.
const TypeRows *RowsOfType(int type)
{
    for (const TypeRows &rows : kTypeRows) {
        if (rows.type == type)
            return &rows;
    }
    return nullptr;
}

} // namespace

FormParamTrigger::FormParamTrigger(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamTrigger)
{
    // setupUi also connects the slots named on_..., so from here on a change of a combo box can
    // run its handler.
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    InitValidators();
    m_model = new QStandardItemModel(this);
    EventTable::Setup(ui->tableView, m_model, { tr("Action Name"), tr("Edit") });
    InitCombos();

    connect(this, &FormParamTrigger::StopVoiceTest, this, &FormParamTrigger::OnStopVoiceTest);
    // The user cannot change the type of an action. The handler of this box still runs when
    // OpenEditor selects another type.
    ui->comboBox_actionType->setEnabled(false);
}

FormParamTrigger::~FormParamTrigger()
{
    delete ui;
}

// ---- Rules ----

quint32 FormParamTrigger::FlagsFromText(const QString &text)
{
    // The position in the text chooses the bit, and the fourth skips 0x08: "1:0:1:1" gives 0x01 +
    // 0x04 + 0x10 = 0x15. Missing parts leave their bits clear, and parts beyond the fourth are
    // ignored.
    static const quint32 kBits[] = { 0x01, 0x02, 0x04, 0x10 }; // SD, FTP, e-mail, NAS
    std::vector<std::string> parts;
    MERZAN::SplitString(text.toStdString(), ":", &parts);
    quint32 flags = 0;
    for (size_t i = 0; i < parts.size() && i < std::size(kBits); ++i) {
        if (MERZAN::StrToUInt(parts[i], 10) == 1)
            flags |= kBits[i];
    }
    return flags;
}

QPair<int, int> FormParamTrigger::StreamCounts(int streamnum)
{
    // The first number is for snapshots, the second for recording. One less than streamnum is
    // offered, and snapshots get at most two: if kMaxStreams allows it, 4 gives 2 and 3. A
    // streamnum of 0 is held at 0, not -1.
    const int streams = qBound(0, streamnum - 1, kMaxStreams);
    return { qMin(streams, 2), streams };
}

QList<int> FormParamTrigger::OfferedTypes(const SysCapability &capability)
{
    QList<int> types;
    for (const Option &type : kTypes) {
        // Bit type - 1 stands for a type, so type 3 is tested with 0x04. Without a capability
        // record no type is held back.
        if (!capability.present || (capability.triggeract & (1u << (type.value - 1))))
            types << type.value;
    }
    return types;
}

unsigned FormParamTrigger::RowsOf(int type, int mode)
{
    const TypeRows *rows = RowsOfType(type);
    if (!rows)
        return 0;
    // Any mode other than "Once" gets the rows of "Continue", including an unknown value shown as
    // an extra item.
    return rows->rows | (mode == kOnce ? rows->once : rows->continued);
}

QString FormParamTrigger::DefaultName(int type)
{
    const TypeRows *rows = RowsOfType(type);
    return rows ? QString::fromLatin1(rows->name) : QString();
}

// ---- Load ----

void FormParamTrigger::InitValidators()
{
    // An empty field is still possible with this pattern; NumberOf then reads 0 and ClampInputs
    // raises it to the minimum.
    const QRegExp digits(QStringLiteral("[0-9]+$"));
    for (QLineEdit *edit : { ui->lineEdit_snapInterval, ui->lineEdit_recordTime, ui->lineEdit_relayTime,
                             ui->lineEdit_voiceNum, ui->lineEdit_preRecordTime })
        edit->setValidator(new QRegExpValidator(digits, edit));
    // Limits what can be typed to letters and digits of one byte each, so the length limit in
    // characters equals the one in bytes. A name set by the code is not filtered by the validator,
    // which is why the save still cuts by bytes.
    ui->lineEdit_actionName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]+$")), ui->lineEdit_actionName));
    ui->lineEdit_actionName->setMaxLength(kMaxNameBytes);
}

void FormParamTrigger::InitOptionTables()
{
    // Clearing and filling the boxes changes their index; under the guard the index handlers
    // return at once and do not act on half-filled lists.
    ShowingGuard::Scope scope(Showing());
    FillCombo(ui->comboBox_recordType, kRecordTypes, 0);
    FillCombo(ui->comboBox_actionMode, kModes, 1);
    FillCombo(ui->comboBox_lightFrequency, kFrequencies, 1);
    FillCombo(ui->comboBox_ptzType, kPtzTypes, 0);
    FillCombo(ui->comboBox_recordAudio, kSwitches, 0);
    FillCombo(ui->comboBox_recordTimeLapse, kSwitches, 0);
    FillCombo(ui->comboBox_playbackFrameRateType, kRateTypes, 0);
    FillCombo(ui->comboBox_playbackFrameRate, kRates, 0, false);
}

void FormParamTrigger::PrepareLoad()
{
    // The open slot belongs to the records about to be replaced, so the editor must not stay open
    // over the load.
    CloseEditor();
}

bool FormParamTrigger::ReadParams(DeviceObject &device)
{
    // The records are cleared first, so a slot that is not delivered counts as unused and not as
    // one of the camera loaded before.
    std::memset(&m_actions, 0, sizeof m_actions);
    std::memset(&m_presets, 0, sizeof m_presets);
    std::memset(&m_tours, 0, sizeof m_tours);
    std::memset(&m_tracks, 0, sizeof m_tracks);
    std::memset(&m_net, 0, sizeof m_net);
    std::memset(&m_voices, 0, sizeof m_voices);
    m_sysInfo = device.GetSysInfo();
    m_capability = device.GetCapability();
    // Read in this order until one fails. The failure ends the load, and the records after it stay
    // zeroed.
    const struct
    {
        int kind;
        void *record;
    } reads[] = {
        { NSD_PARAM_ACTION, &m_actions }, { NSD_PARAM_PRESET, &m_presets },
        { NSD_PARAM_TOUR, &m_tours },     { NSD_PARAM_TRACK, &m_tracks },
        { NSD_PARAM_NET, &m_net },        { NSD_PARAM_VOICE_FILE_LIST, &m_voices },
    };
    for (const auto &read : reads) {
        if (device.GetParam(read.kind, read.record, 0, 0) != 0)
            return false;
    }
    DeviceSearchRecord search {};
    device.GetSearchInfo(&search);
    // Kept for ShowAction, which offers the relay test buttons by it.
    m_relayTest = SupportsRelayTest(&search);
    return true;
}

void FormParamTrigger::ShowParams()
{
    // Comes first because the type and stream lists depend on the capability and system
    // information just read.
    InitCombos();
    FillVoiceList();
    FillActionTable();
}

void FormParamTrigger::InitCombos()
{
    {
        // The guard covers the refill alone and ends with this block. The defaults set below need
        // the handlers to be active again, since the mode handler shows the rows and checks the
        // durations.
        ShowingGuard::Scope scope(Showing());
        ui->comboBox_actionType->clear();
        // The type number is both the item's value and, less one, its place in kTypes, so a
        // shortened list still gets the right texts.
        for (int type : OfferedTypes(m_capability))
            ui->comboBox_actionType->addItem(tr(kTypes[type - 1].text), type);
        ui->comboBox_actionType->setCurrentIndex(0);
        const QPair<int, int> streams = StreamCounts(m_sysInfo.streamnum);
        FillStreams(ui->comboBox_snapStreamID, streams.first);
        FillStreams(ui->comboBox_recordStreamID, streams.second);
        InitOptionTables();
        FillPtzIdList(PtzPreset, 1);
    }
    // Hidden before ShowRows runs, because ShowRows uses the selected type for a hidden editor
    // even when the last action shown was not editable.
    CloseEditor();
    SetTypeDefaults(SelectedType());
    ShowRows();
}

void FormParamTrigger::FillActionTable()
{
    // Table rows and slots differ as soon as a slot is unused: with slots 0 and 3 valid, the rows
    // are 0 and 1. The edit button therefore carries the slot, not the row.
    m_model->removeRows(0, m_model->rowCount());
    for (int slot = 0; slot < NSD_ACTION_COUNT; ++slot) {
        const NSD_ACTION_S &action = m_actions.action[slot];
        if (action.valid != 1)
            continue;
        const int row = m_model->rowCount();
        auto *name = new QStandardItem(RecordText(action.action_name));
        name->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
        m_model->setItem(row, 0, name);

        QPushButton *edit = EventTable::EditButton(slot, this);
        // The name item has to be set first, as the row does not exist until then and the index
        // would be invalid. The view takes ownership of the button.
        ui->tableView->setIndexWidget(m_model->index(row, 1), edit);
        connect(edit, &QPushButton::clicked, this, &FormParamTrigger::slot_pushButton_edit_clicked);
    }
}

// ---- The editor ----

void FormParamTrigger::slot_pushButton_edit_clicked()
{
    const QObject *from = sender();
    // Without a sender the slot is -1, and the range check below drops the call.
    const int slot = from ? from->property("id").toInt() : -1;
    if (slot >= 0 && slot < NSD_ACTION_COUNT)
        OpenEditor(slot);
}

void FormParamTrigger::OpenEditor(int slot)
{
    // CheckNameUnique and the save take the slot from here, not from the table's selection.
    m_editIndex = slot;
    slot_defaultTip();
    ui->widget_addArea->show();
    ui->pushButton_modSubmit->show();
    // Hidden for any type; ShowAction brings the two buttons back for a relay.
    ui->pushButton_relay_activate->hide();
    ui->pushButton_relay_deactivate->hide();

    {
        // The extra items of the action shown before.
        ShowingGuard::Scope scope(Showing());
        // SelectValue cleans just the box it fills, so boxes used by other types would keep their
        // extra items. Removing a selected item changes the index, hence the guard.
        for (QComboBox *box :
             { ui->comboBox_snapStreamID, ui->comboBox_recordStreamID, ui->comboBox_recordAudio,
               ui->comboBox_recordTimeLapse, ui->comboBox_playbackFrameRate, ui->comboBox_ptzType,
               ui->comboBox_ptzId, ui->comboBox_actionMode, ui->comboBox_lightFrequency,
               ui->comboBox_voiceFile })
            DropExtraItem(box);
    }
    const NSD_ACTION_S action = m_actions.action[slot];
    // The search fails for a type the camera does not offer as well as for an unknown one; index
    // -1 then clears the selection.
    const int typeIndex = ui->comboBox_actionType->findData(int(action.action_type));
    // Set before the type is selected, because the handler that follows calls ShowRows, which
    // reads it.
    m_editable = typeIndex >= 0;
    ui->pushButton_modSubmit->setEnabled(m_editable);
    // When the index changes, the handler writes the default name and the defaults of the type.
    // The stored name and the values from ShowAction must therefore come after this line, or the
    // defaults would replace them.
    ui->comboBox_actionType->setCurrentIndex(typeIndex);
    ui->lineEdit_actionName->setText(RecordText(action.action_name));
    if (!m_editable) {
        // Saving would write another type: the action is shown, not edited.
        ShowRows();
        ShowLastingTip(ui->label_tipMessage, false, tr("This action type is not supported!"));
        return;
    }
    ShowAction(action);
    // Runs last because the visible rows depend on the mode, record type, time lapse and frame
    // rate boxes that ShowAction has just set.
    ShowRows();
}

// Hides the editor without resetting it: the slot and the field contents stay. The save button
// lies outside the hidden area and is handled separately.
void FormParamTrigger::CloseEditor()
{
    ui->widget_addArea->hide();
    ui->pushButton_modSubmit->hide();
}

void FormParamTrigger::on_pushButton_cancel_clicked()
{
    CloseEditor();
}

// Takes the stored mode value, not a position in the list.
void FormParamTrigger::SetModeIndex(quint8 actMode)
{
    SelectValue(ui->comboBox_actionMode, actMode);
}

void FormParamTrigger::ShowAction(const NSD_ACTION_S &action)
{
    const quint32 bits = action.save_type;
    ui->checkBox_sd->setChecked(bits & 0x01);
    ui->checkBox_ftp->setChecked(bits & 0x02);
    ui->checkBox_email->setChecked(bits & 0x04);
    ui->checkBox_nas->setChecked(bits & 0x10);
    // Parts of a second are dropped, so 1500 ms shows as 1.
    const quint32 seconds = action.action_millisec / 1000;
    const NSD_ACTION_PARAM_U p = action.parameters; // a copy: the record is packed
    switch (action.action_type) {
    case Snapshot:
        SelectValue(ui->comboBox_snapStreamID, p.snap.snap_streamid);
        ui->lineEdit_snapInterval->setText(QString::number(p.snap.interval));
        break;
    case Record: {
        SelectValue(ui->comboBox_recordStreamID, int(p.record.streamid));
        // The record type is not stored on its own: a duration of 0 means "Trigger", anything else
        // "Custom". For 0 the time field is left alone, so it keeps a usable number if the user
        // switches to "Custom".
        ui->comboBox_recordType->setCurrentIndex(action.action_millisec ? 1 : 0);
        if (action.action_millisec)
            ui->lineEdit_recordTime->setText(QString::number(seconds));
        SelectValue(ui->comboBox_recordAudio, p.record.audio);
        SelectValue(ui->comboBox_recordTimeLapse, p.record.timelapse);
        ui->lineEdit_preRecordTime->setText(QString::number(p.record.prerectime));
        const quint8 rate = p.record.timelapse_playfr;
        // A stored rate of 0 means "Auto"; 25 selects "Manual" and the rate 25.
        ui->comboBox_playbackFrameRateType->setCurrentIndex(rate ? 1 : 0);
        if (rate)
            SelectValue(ui->comboBox_playbackFrameRate, rate);
        break;
    }
    case Ptz: {
        const quint16 cmd = p.ptz.cmd;
        // A preset keeps its number in param2, the other commands in param1. WriteAction has to
        // use the same split.
        const int id = cmd == PtzPreset ? p.ptz.param2 : p.ptz.param1;
        FillPtzIdList(cmd, id);
        ShowingGuard::Scope scope(Showing()); // the type's handler would refill the ids
        SelectValue(ui->comboBox_ptzType, cmd);
        // The stored number may be missing from the camera's list; it is then added as an extra
        // item, so a save does not replace it with another.
        if (ValueOf(ui->comboBox_ptzId) != id)
            SelectValue(ui->comboBox_ptzId, id);
        break;
    }
    case Relay:
        // Both fields get the stored time, since the mode decides which of them is shown and later
        // saved.
        ui->lineEdit_relayTime->setText(QString::number(seconds));
        ui->lineEdit_minActionTime->setText(QString::number(seconds));
        SetModeIndex(action.act_mode);
        // The test buttons appear just for a relay action on a camera found to support the test.
        ui->pushButton_relay_activate->setVisible(m_relayTest);
        ui->pushButton_relay_deactivate->setVisible(m_relayTest);
        break;
    case Light:
        ui->lineEdit_lightTime->setText(QString::number(seconds));
        ui->lineEdit_minActionTime->setText(QString::number(seconds));
        SelectValue(ui->comboBox_lightFrequency, p.light.light_frequency);
        SetModeIndex(action.act_mode);
        break;
    case Voice:
        SelectValue(ui->comboBox_voiceFile, p.voice.fileid);
        SetModeIndex(action.act_mode);
        ui->lineEdit_voiceNum->setText(QString::number(p.voice.num));
        break;
    default:
        break;
    }
}

int FormParamTrigger::SelectedType() const
{
    // Gives 0 when no type is selected, which matches no entry in kTypeRows.
    return ValueOf(ui->comboBox_actionType);
}

void FormParamTrigger::on_comboBox_actionType_currentIndexChanged(int index)
{
    // The index is -1 after the list is cleared and for an action of an unsupported type; there
    // are no defaults to set then.
    if (index < 0 || IsShowing())
        return;
    const int type = SelectedType();
    ui->lineEdit_actionName->setText(DefaultName(type));
    SetTypeDefaults(type);
    ShowRows();
}

void FormParamTrigger::SetTypeDefaults(int type)
{
    // "Once" and then "Continue": the mode handler runs for "Continue" whatever the mode was.
    const auto onceThenContinue = [this] {
        ui->comboBox_actionMode->setCurrentIndex(0);
        ui->comboBox_actionMode->setCurrentIndex(1);
    };
    // The defaults lie within the ranges of ClampInputs, so saving them untouched changes nothing.
    // Types without a case have no fields to preset here.
    switch (type) {
    case Snapshot:
        ui->comboBox_snapStreamID->setCurrentIndex(0);
        ui->lineEdit_snapInterval->setText(QStringLiteral("2"));
        break;
    case Record:
        ui->comboBox_recordStreamID->setCurrentIndex(0);
        ui->lineEdit_recordTime->setText(QStringLiteral("30"));
        ui->comboBox_recordAudio->setCurrentIndex(0);
        ui->comboBox_recordTimeLapse->setCurrentIndex(0);
        ui->lineEdit_preRecordTime->setText(QStringLiteral("0"));
        FillPtzIdList(PtzPreset, 0);
        break;
    case Relay:
        ui->lineEdit_relayTime->setText(QStringLiteral("60"));
        ui->lineEdit_minActionTime->setText(QStringLiteral("60"));
        onceThenContinue();
        break;
    case Light:
        ui->lineEdit_lightTime->setText(QStringLiteral("10"));
        ui->lineEdit_minActionTime->setText(QStringLiteral("10"));
        ui->comboBox_lightFrequency->setCurrentIndex(0);
        onceThenContinue();
        break;
    case Voice:
        ui->lineEdit_voiceNum->setText(QStringLiteral("1"));
        onceThenContinue();
        break;
    default:
        break;
    }
}

void FormParamTrigger::on_comboBox_actionMode_currentIndexChanged(int index)
{
    if (index < 0 || IsShowing())
        return;
    ShowRows();
    const int type = SelectedType();
    QLineEdit *duration = type == Relay ? ui->lineEdit_relayTime
        : type == Light                 ? ui->lineEdit_lightTime
                                        : nullptr;
    // Ten seconds is also the minimum ClampInputs applies to these two fields. An empty field
    // counts as 0 and becomes 10 here, while 11 stays.
    if (duration && NumberOf(duration) <= 9)
        duration->setText(QStringLiteral("10"));
}

// This and the next two handlers just refresh the rows, as the selection decides which further
// fields are visible. Refills under the guard are skipped, since their callers show the rows
// themselves.
void FormParamTrigger::on_comboBox_recordType_currentIndexChanged(int index)
{
    if (index >= 0 && !IsShowing())
        ShowRows();
}

void FormParamTrigger::on_comboBox_recordTimeLapse_currentIndexChanged(int index)
{
    if (index >= 0 && !IsShowing())
        ShowRows();
}

void FormParamTrigger::on_comboBox_playbackFrameRateType_currentIndexChanged(int index)
{
    if (index >= 0 && !IsShowing())
        ShowRows();
}

void FormParamTrigger::ShowRows()
{
    // An open editor with an unsupported action counts as type 0 and so shows no type rows. While
    // the editor is hidden, the rows are prepared for the selected type.
    const int type = m_editable || ui->widget_addArea->isHidden() ? SelectedType() : 0;
    const unsigned rows = RowsOf(type, ValueOf(ui->comboBox_actionMode));
    // Pairs a row bit with its widget. A new bit needs an entry here, or its widget keeps whatever
    // visibility it had.
    const QPair<Row, QWidget *> groups[] = {
        { SaveTypeRow, ui->widget_saveType },
        { SnapRow, ui->widget_snapInterval },
        { RecordRow, ui->widget_record },
        { PtzRow, ui->widget_ptz },
        { ModeRow, ui->widget_actionMode },
        { LightFrequencyRow, ui->widget_lightFrequency },
        { VoiceRow, ui->widget_voice },
        { RelayDurationRow, ui->widget_relayDuration },
        { LightDurationRow, ui->widget_lightDuration },
        { MinActionTimeRow, ui->widget_minActionTime },
        { VoiceNumRow, ui->widget_voiceNum },
    };
    for (const auto &group : groups)
        group.second->setVisible(rows & group.first);
    // These three follow their own boxes and not the action type: value 1 stands for "Custom",
    // "Open" and "Manual" in turn.
    ui->widget_recordTime->setVisible(ValueOf(ui->comboBox_recordType) == 1);
    ui->widget_playback->setVisible(ValueOf(ui->comboBox_recordTimeLapse) == 1);
    ui->widget_playbackFrameRate->setVisible(ValueOf(ui->comboBox_playbackFrameRateType) == 1);
    // Hiding a box does not untick it, and SaveBits still reads it. A storage bit loaded from the
    // camera thus survives a save even where its box is not shown.
    ui->checkBox_sd->setVisible(m_sysInfo.disknum == 1);
    ui->checkBox_email->setVisible(type != Record);
    ui->checkBox_nas->setVisible(m_sysInfo.hwplatform != kNoNasPlatform);
}

// ---- Save ----

bool FormParamTrigger::ClampInputs()
{
    // Out-of-range numbers are corrected in the field instead of refused, so the user sees what is
    // saved. 5000 as a record time becomes 3600, and an empty one becomes 10. Digits too long for
    // an int also read as 0 and end at the minimum.
    const struct
    {
        QLineEdit *edit;
        int min;
        int max;
    } fields[] = {
        { ui->lineEdit_snapInterval, 1, 3600 },  { ui->lineEdit_recordTime, 10, 3600 },
        { ui->lineEdit_preRecordTime, 0, 5 },    { ui->lineEdit_relayTime, 10, 3600 },
        { ui->lineEdit_minActionTime, 1, 3600 }, { ui->lineEdit_lightTime, 10, 3600 },
        { ui->lineEdit_voiceNum, 1, 20 },
    };
    for (const auto &field : fields) {
        const int value = NumberOf(field.edit);
        if (value < field.min)
            field.edit->setText(QString::number(field.min));
        else if (value > field.max)
            field.edit->setText(QString::number(field.max));
    }
    return true;
}

bool FormParamTrigger::CheckNameUnique()
{
    // Compared as stored and read back: at most 15 bytes.
    const QByteArray name = TextBinder::Utf8Cut(ui->lineEdit_actionName->text(), kMaxNameBytes);
    for (int slot = 0; slot < NSD_ACTION_COUNT; ++slot) {
        const NSD_ACTION_S &other = m_actions.action[slot];
        // The edited slot is left out, so saving under an unchanged name works. Unused slots may
        // still hold an old name, which does not block a new one.
        if (slot == m_editIndex || other.valid != 1)
            continue;
        if (TextBinder::Utf8Cut(RecordText(other.action_name), kMaxNameBytes) == name) {
            slot_failedParamTip(tr("Action name is repeated, please re-enter!"));
            return false;
        }
    }
    return true;
}

quint32 FormParamTrigger::SaveBits() const
{
    const auto state = [](const QCheckBox *box) { return box->isChecked() ? 1 : 0; };
    // The order of the boxes has to match the bits in FlagsFromText. SD and NAS ticked give
    // "1:0:0:1" and so 0x11.
    return FlagsFromText(QStringLiteral("%1:%2:%3:%4")
                             .arg(state(ui->checkBox_sd))
                             .arg(state(ui->checkBox_ftp))
                             .arg(state(ui->checkBox_email))
                             .arg(state(ui->checkBox_nas)));
}

void FormParamTrigger::on_pushButton_modSubmit_clicked()
{
    // Runs before the checks, so the fields are corrected even when the save is then refused.
    // CheckLoaded stands before CheckNameUnique, which compares with the loaded actions.
    ClampInputs();
    if (!m_editable || !CheckLoaded(ui->label_tipMessage) || !CheckNameUnique() || !CheckTicked())
        return;
    // Starts from the loaded action, so fields without a control keep their values. The edit goes
    // into a copy and leaves m_actions unchanged here.
    NSD_ACTION_S action = m_actions.action[m_editIndex];
    WriteAction(action);
    // Sends this one action with its slot number, not the whole table.
    SaveToChecked(NSD_PARAM_ACTION, &action, m_editIndex, 0, ui->label_tipMessage);
}

void FormParamTrigger::WriteAction(NSD_ACTION_S &action) const
{
    action.valid = 1;
    const QByteArray name = TextBinder::Utf8Cut(ui->lineEdit_actionName->text(), kMaxNameBytes);
    // Clearing removes the tail of a longer old name: "snap" written over "record" would otherwise
    // read "snaprd".
    std::memset(action.action_name, 0, sizeof action.action_name);
    std::memcpy(action.action_name, name.constData(), size_t(name.size()));
    // dev_chn and prepare_second stay as loaded.
    const int type = SelectedType();
    action.action_type = quint8(type);
    const bool once = ValueOf(ui->comboBox_actionMode) == kOnce;
    NSD_ACTION_PARAM_U p = action.parameters; // a copy: the record is packed
    // Each case writes just the fields its type uses, and the others stay as loaded. The narrowing
    // casts of typed numbers rely on ClampInputs having run before: 3600 fits 16 bits and 20 fits
    // 8.
    switch (type) {
    case Snapshot:
        p.snap.num = 1;
        p.snap.snap_streamid = quint8(ValueOf(ui->comboBox_snapStreamID));
        p.snap.interval = quint16(NumberOf(ui->lineEdit_snapInterval));
        action.save_type = SaveBits();
        break;
    case Record:
        p.record.streamid = quint32(ValueOf(ui->comboBox_recordStreamID));
        // "Custom" with 30 seconds is stored as 30000 ms. "Trigger" stores 0, by which ShowAction
        // recognises it again.
        action.action_millisec
            = ValueOf(ui->comboBox_recordType) == 1 ? quint32(NumberOf(ui->lineEdit_recordTime)) * 1000 : 0;
        action.save_type = SaveBits();
        p.record.prerectime = quint16(NumberOf(ui->lineEdit_preRecordTime));
        p.record.audio = quint8(ValueOf(ui->comboBox_recordAudio));
        p.record.timelapse = quint8(ValueOf(ui->comboBox_recordTimeLapse));
        // With time lapse off the loaded playback rate is kept; with it on, "Auto" is stored as 0.
        if (p.record.timelapse == 1)
            p.record.timelapse_playfr = ValueOf(ui->comboBox_playbackFrameRateType) == 1
                ? quint8(ValueOf(ui->comboBox_playbackFrameRate))
                : 0;
        break;
    case Ptz: {
        const int cmd = ValueOf(ui->comboBox_ptzType);
        p.ptz.cmd = quint16(cmd);
        // Just the member this command uses is written, and the other keeps its loaded value.
        if (cmd == PtzPreset)
            p.ptz.param2 = quint8(ValueOf(ui->comboBox_ptzId));
        else
            p.ptz.param1 = quint8(ValueOf(ui->comboBox_ptzId));
        break;
    }
    case Relay:
        p.do_.status = 0;
        action.act_mode = quint8(ValueOf(ui->comboBox_actionMode));
        // The mode chooses the source: "Once" takes the relay duration, "Continue" the minimum
        // action time. A field value of 60 is stored as 60000 ms.
        action.action_millisec
            = quint32(NumberOf(once ? ui->lineEdit_relayTime : ui->lineEdit_minActionTime)) * 1000;
        break;
    case Reboot:
        // A reboot has no duration field, so a fixed 60 seconds is stored whatever was loaded.
        action.action_millisec = 60000;
        break;
    case Light:
        p.light.status = 1;
        action.act_mode = quint8(ValueOf(ui->comboBox_actionMode));
        p.light.light_frequency = quint8(ValueOf(ui->comboBox_lightFrequency));
        // As for the relay, the mode picks the field, and seconds become milliseconds.
        action.action_millisec
            = quint32(NumberOf(once ? ui->lineEdit_lightTime : ui->lineEdit_minActionTime)) * 1000;
        break;
    case Voice:
        p.voice.fileid = quint8(ValueOf(ui->comboBox_voiceFile));
        p.voice.num = quint8(NumberOf(ui->lineEdit_voiceNum));
        action.act_mode = quint8(ValueOf(ui->comboBox_actionMode));
        break;
    default:
        break;
    }
    // The switch changed the copy, so without this line the type's parameters would be lost while
    // the name and times were saved.
    action.parameters = p;
}
