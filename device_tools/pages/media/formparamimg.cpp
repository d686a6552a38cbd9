/*
 * Shows the image, day-night and exposure settings of one camera channel beside a live preview,
 * and sends changes as they are made instead of on a save. A load reads the records and ability
 * lists into a ReadBack, Take copies that into the members, and ShowParams fills the widgets
 * within a showing scope. A user's change passes TakesChange, then goes through Apply, or through
 * ApplySlider and the m_sender queue. Both send a whole record, so the other fields must hold
 * loaded values. m_profileSet selects which stored set of the exposure and ISP records is read and
 * written.
 */
#include "device_tools/pages/media/formparamimg.h"

#include "ui_formparamimg.h"

#include "device_tools/devicetoolsapp.h"
#include "device_tools/pages/channellist.h"
#include "device_tools/pages/sliderclick.h"
#include "device_tools/video/ffmpegwidget.h"
#include "device_tools/widgets/lockerbutton.h"

#include "device_protocol/paramkindtable.h"

#include <QEvent>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamImg", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamImg", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamImg", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamImg", "Please check the device!"),
};

// A list's position here is its index in m_lists: id 20 is at position 6. ReadAbilities walks the
// result array and takes the id at the same index, so both must keep the same length; the same
// goes for the ranges below.
constexpr int kListIds[] = { 5, 6, 10, 11, 12, 13, 20, 21, 27, 215 };
constexpr int kRangeIds[] = { 104, 105, 106, 107, 108, 109, 112, 113 };
constexpr int kProfileList = 20;
constexpr int kSwitchModeList = 21;

const char kCollapseIcon[] = ":/ico/Collapse.png";
const char kExpandIcon[] = ":/ico/Expand.png";

int ListIndex(int id)
{
    const auto *end = std::end(kListIds);
    const auto *it = std::find(std::begin(kListIds), end, id);
    return it == end ? -1 : int(it - std::begin(kListIds));
}

} // namespace

FormParamImg::FormParamImg(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamImg)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);
    SetRecordSelectors({ ui->comboBox_chn });
    SetOwnControls({ ui->checkBox_mainStream, ui->checkBox_hwDecode });
    SetTipDelay(kTipMs);

    const ChoiceBinder::Names profiles
        = { { tr("Auto"), 0 }, { tr("Day profile"), 1 }, { tr("Night profile"), 2 } };
    const ChoiceBinder::Names switchModes
        = { { tr("Active"), 1 }, { tr("Passive"), 2 }, { tr("Schedule"), 3 } };
    const ChoiceBinder::Names lightModes = { { tr("Infrared"), 0 }, { tr("White"), 1 }, { tr("Smart"), 2 } };
    const ChoiceBinder::Names ledModes = { { tr("Auto"), 0 }, { tr("Manual"), 1 } };
    // The binders show and select values only. Sending a choice is the job of the page's own
    // handlers.
    m_profile = Bind<ChoiceBinder>(ui->comboBox_profile, PAGE_FIELD(m_img.profile),
                                   ChoiceBinder::FromNames(profiles));
    m_dnMode = Bind<ChoiceBinder>(ui->comboBox_dnMode, PAGE_FIELD(m_img.icr_mode),
                                  ChoiceBinder::FromNames(switchModes));
    m_lightMode = Bind<ChoiceBinder>(ui->comboBox_lightMode, PAGE_FIELD(m_img.light_mode),
                                     ChoiceBinder::FromNames(lightModes));
    m_ledControl = Bind<ChoiceBinder>(ui->comboBox_ledControlMode, PAGE_FIELD(m_img.bright_control_mode),
                                      ChoiceBinder::FromNames(ledModes));
    // Rows follow list positions here: a stored value a list lacks leaves the current item.
    for (ChoiceBinder *binder : { m_profile, m_dnMode, m_lightMode, m_ledControl })
        binder->SetExtraItem(false);

    connect(this, &FormParamImg::CloseVideo, this, &FormParamImg::OnCloseVideo);
    connect(this, &ParamPage::RequestParam, this, &FormParamImg::PrepareRequest);

    SetUpSections();
    SetUpExposure();
    SetUpPicture();

    const std::pair<QSlider *, void (FormParamImg::*)(int)> sliderSlots[] = {
        { ui->horizontalSlider_d2nthreshold, &FormParamImg::SetD2NThresHold },
        { ui->horizontalSlider_n2dthreshold, &FormParamImg::SetN2DThresHold },
        { ui->horizontalSlider_icrSensitivity, &FormParamImg::SetSensitivity },
        { ui->horizontalSlider_icrBright, &FormParamImg::SetICRBright },
        { ui->horizontalSlider_whiteBright, &FormParamImg::SetWhiteBright },
    };
    for (const auto &slot : sliderSlots)
        connect(slot.first, &QSlider::valueChanged, this, slot.second);
    for (QSlider *slider : Sliders()) {
        // With tracking on, a drag reports each step, not just the final position, which is why
        // slider changes go through a queue.
        slider->setTracking(true);
        slider->installEventFilter(this);
    }

    // SetUpSections does not register this section either, so FollowProfileIndex leaves its header
    // hidden.
    ui->pushButton_awb->hide();
    ui->widget_awb->hide();

    for (QComboBox *box : { ui->comboBox_nMin, ui->comboBox_dMin, ui->comboBox_nHour, ui->comboBox_dHour,
                            ui->comboBox_maxShutter, ui->comboBox_fixedShutter }) {
        // Some styles ignore the limit on visible items and open the list at full length; this
        // style sheet setting makes the limit below count.
        box->setStyleSheet(QStringLiteral("QComboBox{combobox-popup:0;}"));
        box->setMaxVisibleItems(12);
    }
}

FormParamImg::~FormParamImg()
{
    // Done while the form's widgets still exist.
    OnCloseVideo();
    delete ui;
}

QList<QSlider *> FormParamImg::Sliders() const
{
    // Used both to install the event filter and to handle its events, so a new slider has to be
    // added here to get click handling.
    return { ui->horizontalSlider_d2nthreshold,   ui->horizontalSlider_n2dthreshold,
             ui->horizontalSlider_icrSensitivity, ui->horizontalSlider_icrBright,
             ui->horizontalSlider_whiteBright,    ui->horizontalSlider_brightness,
             ui->horizontalSlider_saturation,     ui->horizontalSlider_sharpness,
             ui->horizontalSlider_contrast,       ui->horizontalSlider_denoise,
             ui->horizontalSlider_maxGain,        ui->horizontalSlider_fixedGain };
}

// ---- Load ----

void FormParamImg::PrepareRequest()
{
    // The preview is made on the first request, not in the constructor.
    if (!m_preview)
        CreatePreview();
    // When FillFor returns false, the chosen channel and the loaded state are kept. Otherwise the
    // page starts again at channel 0 with nothing loaded.
    if (!ChannelList::FillFor(GetMac(), ui->comboBox_chn, ui->widget_chn))
        return;
    m_channel = 0;
    ClearLoaded();
}

void FormParamImg::Reload()
{
    OnRequestParam();
    PrepareRequest();
}

void FormParamImg::PrepareLoad()
{
    m_sender.Drain(); // what the user set goes before anything is read again
    m_work.Drop(); // as does a day-night mode change; the load reads what it would read again
    DeviceState state = DeviceState::Absent;
    FindDevice(GetMac(), &state);
    // Without a ready device the tick boxes and the preview stay as they are.
    if (state != DeviceState::Ready)
        return;
    // An untick that changes a box restarts the preview; the load starts it once more.
    ui->checkBox_mainStream->setChecked(false);
    ui->checkBox_hwDecode->setChecked(false);
    StartPreview();
}

bool FormParamImg::ReadParams(DeviceObject &device)
{
    ReadBack read = Current();
    // The three records and the WDR level start from zero, and Take runs even after a failure, so
    // a failed load does not leave the previous camera's values in them.
    read.img = {};
    read.isp = {};
    read.ae = {};
    read.wdrLevels = 0;
    m_awb = {};
    m_sysInfo = device.GetSysInfo();
    // The order matters: the abilities are asked for the profile set that ReadRecords works out,
    // and are skipped when the records could not be read.
    const bool done = ReadRecords(device, m_channel, &read) && ReadAbilities(device, m_channel, &read);
    Take(read);
    return done;
}

FormParamImg::ReadBack FormParamImg::Current() const
{
    // Filled by position, so the order must match the members of ReadBack. A new member has to be
    // added here and in Take.
    return { m_img, m_isp, m_ae, m_capability, m_wdrLevels, m_profileSet, m_lists, m_ranges };
}

void FormParamImg::Take(const ReadBack &read)
{
    m_img = read.img;
    m_isp = read.isp;
    m_ae = read.ae;
    m_capability = read.capability;
    m_wdrLevels = read.wdrLevels;
    m_profileSet = read.profileSet;
    m_lists = read.lists;
    m_ranges = read.ranges;
}

bool FormParamImg::ReadRecords(DeviceObject &device, int channel, ReadBack *read)
{
    read->wdrLevels = device.GetCapability().wdr_level;
    if (device.GetParam(NSD_PARAM_IMG, &read->img, channel, 0) != 0)
        return false;
    // The day profile uses set 0 and every other profile set 1. The image record must therefore be
    // read before the two records that are stored per set.
    read->profileSet = read->img.profile == kDayProfile ? 0 : 1;
    if (device.GetParam(NSD_PARAM_ISP, &read->isp, channel, read->profileSet) != 0
        || device.GetParam(NSD_PARAM_AE, &read->ae, channel, read->profileSet) != 0)
        return false;
    read->capability = device.GetCapability();
    return true;
}

bool FormParamImg::ReReadRecords()
{
    // Starting from the current state keeps the ability lists and ranges, which are not read again
    // here.
    ReadBack read = Current();
    bool done = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready) {
            ClearLoaded();
            return false;
        }
        done = ReadRecords(*device, m_channel, &read);
    } // the device is let go before the box runs its own event loop
    // Records may have been replaced only in part when a read fails, so ClearLoaded follows and
    // the page no longer counts as loaded.
    Take(read);
    if (!done) {
        ClearLoaded();
        ShowGetFailed();
    }
    return done;
}

bool FormParamImg::ReadAbilities(DeviceObject &device, int channel, ReadBack *read)
{
    // Reset first because the results of the queries below are not checked: a list that gets no
    // answer stays empty, and the page still loads.
    read->lists = {};
    read->ranges = {};
    device.ReloadImageAbility(channel);
    for (size_t i = 0; i < read->lists.size(); ++i) {
        AbilityList &list = read->lists[i];
        device.GetStreamInfo(kListIds[i], true, channel, read->profileSet, list.values, &list.count);
        // The count comes from the device and later bounds a loop over a fixed array. A negative
        // count becomes 0, one beyond the capacity is cut to it.
        list.count = std::clamp(list.count, 0, int(kListCapacity));
    }
    for (size_t i = 0; i < read->ranges.size(); ++i)
        device.GetStreamInfo(kRangeIds[i], true, channel, read->profileSet, &read->ranges[i], nullptr);
    return true;
}

QVector<quint32> FormParamImg::AbilityList::Values() const
{
    QVector<quint32> values;
    for (int i = 0; i < std::clamp(count, 0, int(kListCapacity)); ++i)
        values << quint32(this->values[i]);
    return values;
}

QVector<quint32> FormParamImg::Ability(int id) const
{
    const int index = ListIndex(id);
    // An id missing from kListIds gives an empty list, the same as a list without entries.
    return index < 0 ? QVector<quint32>() : m_lists[size_t(index)].Values();
}

void FormParamImg::ShowParams()
{
    // The combo boxes get their items before ShowAllParams selects the stored values in them.
    ShowLightRows();
    FillAbilityCombos();
    FillColors();
    ShowAllParams();
}

void FormParamImg::FillAbilityCombos()
{
    m_profile->SetList(Ability(kProfileList));
    m_dnMode->SetList(Ability(kSwitchModeList));
    // Filling a combo box moves its current index and emits signals. Within the scope TakesChange
    // turns them away, so nothing is sent to the camera.
    ShowingGuard::Scope scope(Showing());
    FillExposureCombos();
    FillPictureCombos();
}

void FormParamImg::ShowAllParams()
{
    ShowingGuard::Scope scope(Showing());
    ShowImgParams();
    ShowTuning();
    ShowWhiteBalance();
    ShowExposure();
    ShowWdrAndColor();
}

// ---- The apply-at-once rule ----

bool FormParamImg::TakesChange(int kind)
{
    // Filling widgets from the record raises the same signals as a user's action; without this
    // test a load would write settings back.
    if (IsShowing())
        return false;
    if (kind == NSD_PARAM_AWB) {
        // The white balance record is never read, so it is never written.
        ShowTip(ui->label_tipMessage, false, tr("Failed to get parameters!"));
        return false;
    }
    return CheckLoaded(ui->label_tipMessage);
}

bool FormParamImg::Apply(int kind, const FieldAccess &field, quint32 value, bool keepUnsent)
{
    // An unchanged value is not sent again.
    if (field.get() == value)
        return false;
    // Decides what remains when CheckTicked refuses. Going from 2 to 3 with keepUnsent false
    // leaves the field at 2, so choosing 3 again tries again; with true the field is already 3,
    // and the same choice ends at the first test.
    if (keepUnsent)
        field.set(value);
    if (!CheckTicked())
        return false;
    field.set(value);
    m_sender.Drain(); // a slider's record on its way lands first
    DeviceToolsApp::SetParamToChecked(kind, Record(kind), m_channel, SubOf(kind));
    return true;
}

bool FormParamImg::ApplyChoice(QComboBox *box, int index, int kind, const FieldAccess &field)
{
    // The index is -1 while a box is empty, and a box with a single item offers no choice.
    if (index < 0 || box->count() <= 1 || !TakesChange(kind))
        return false;
    // The value comes from the item's data, since an item's position in the list need not equal
    // the value the record stores.
    return Apply(kind, field, box->itemData(index).toUInt(), false);
}

void FormParamImg::ApplySlider(QSlider *slider, QLabel *valueLabel, int value, int kind,
                               const FieldAccess &field)
{
    // QSlider limits the value to its range and emits nothing when it is unchanged. The lines
    // below therefore use slider->value(): 120 on a slider ending at 100 is shown and compared as
    // 100.
    slider->setValue(value);
    // A stored value beyond the slider's range shows as the slider holds it.
    valueLabel->setText(QString::number(slider->value()));
    if (!TakesChange(kind) || field.get() == quint32(slider->value()))
        return;
    // Set before the ticked cameras are checked, unlike in Apply without keepUnsent, so the record
    // follows the slider even if nothing is sent. The queue gets its own copy of the bytes, and
    // later steps do not alter a record already waiting.
    field.set(quint32(slider->value()));
    // While a write is on its way its fan-out holds the registry: the ticked cameras are counted
    // again when the next one starts.
    if (m_sender.Busy() || CheckTicked())
        m_sender.Queue(kind, QByteArray(static_cast<const char *>(Record(kind)), RecordSize(kind)), m_channel,
                       SubOf(kind));
}

int FormParamImg::RecordSize(int kind) const
{
    // Must name the same kinds as Record, with the same default: ApplySlider copies this many
    // bytes from the address Record returns, and a mismatch would read past a record or cut it
    // short.
    switch (kind) {
    case NSD_PARAM_IMG:
        return int(sizeof m_img);
    case NSD_PARAM_ISP:
        return int(sizeof m_isp);
    case NSD_PARAM_AE:
        return int(sizeof m_ae);
    default:
        return int(sizeof m_awb);
    }
}

void *FormParamImg::Record(int kind)
{
    switch (kind) {
    case NSD_PARAM_IMG:
        return &m_img;
    case NSD_PARAM_ISP:
        return &m_isp;
    case NSD_PARAM_AE:
        return &m_ae;
    default:
        return &m_awb;
    }
}

int FormParamImg::SubOf(int kind) const
{
    // The image record is read and written with sub-index 0. The others go back to the set they
    // were read from.
    return kind == NSD_PARAM_IMG ? 0 : m_profileSet;
}

// ---- Sections ----

void FormParamImg::SetUpSections()
{
    const std::pair<LockerButton *, QString> headers[] = {
        { ui->pushButton_d2n, tr("Auto Day-Night Switch") },
        { ui->pushButton_basic, tr("Basic") },
        { ui->pushButton_exposure, tr("Exposure") },
        { ui->pushButton_awb, tr("AWB") },
        { ui->pushButton_other, tr("Other") },
    };
    for (const auto &header : headers) {
        LockerButton *button = header.first;
        button->setLabelText(header.second);
        button->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
        // The object name in each selector limits the style to this button, so its child widgets
        // do not inherit it.
        button->setStyleSheet(QStringLiteral("#%1{background-color:transparent;border:none;}"
                                             "#%1:hover{background-color:rgba(195,195,195,0.4);}"
                                             "#%1:pressed{background-color:rgba(127,127,127,0.4);}")
                                  .arg(button->objectName()));
        button->textLabel()->setStyleSheet(QStringLiteral("QLabel{color:black}"));
        button->setEnabled(true);
    }
    // The day-night section belongs to the automatic profile, the other three to a fixed one, so a
    // header is visible only when its settings apply.
    RegisterSection(kD2nSection, ui->widget_d2n, ui->pushButton_d2n, kAutoGroup);
    RegisterSection(kBasicSection, ui->widget_basic, ui->pushButton_basic, kFixedGroup);
    RegisterSection(kExposureSection, ui->widget_exposure, ui->pushButton_exposure, kFixedGroup);
    RegisterSection(kOtherSection, ui->widget_other, ui->pushButton_other, kFixedGroup);
    for (QWidget *content :
         { ui->widget_d2n, ui->widget_basic, ui->widget_exposure, ui->widget_awb, ui->widget_other })
        content->hide();
    ui->widget_meteringMode->hide();
    // Runs after the registrations, as it sets only the headers found in m_sections.
    FollowProfileIndex();
}

void FormParamImg::RegisterSection(int key, QWidget *content, LockerButton *header, int group)
{
    m_sections.emplace(key, Section { content, header, group });
}

bool FormParamImg::GroupShown(int group) const
{
    // Judged by position, which relies on "Auto" being the first item. An empty box has index -1
    // and counts as a fixed profile.
    const bool automatic = ui->comboBox_profile->currentIndex() == 0;
    return group == kAutoGroup ? automatic : !automatic;
}

void FormParamImg::FollowProfileIndex()
{
    for (const auto &entry : m_sections) {
        const Section &section = entry.second;
        // Collapsing every section first means none stays open after its header disappears.
        Collapse(section.header, section.content);
        section.header->hide();
        section.header->setVisible(GroupShown(section.group));
    }
}

void FormParamImg::Collapse(LockerButton *header, QWidget *content)
{
    // Content, icon and expanded flag change together here; ToggleSection relies on the flag to
    // decide whether a click opens or closes.
    content->hide();
    header->setIconPixmap(QPixmap(QLatin1String(kCollapseIcon)));
    header->setExpanded(0);
}

void FormParamImg::ToggleSection(LockerButton *header, QWidget *content)
{
    if (header->isExpanded()) {
        Collapse(header, content);
        return;
    }
    // Opens one section and closes the rest. The clicked section is collapsed in its own turn too,
    // so it has to be opened after that step within the same pass.
    for (const auto &entry : m_sections) {
        const Section &section = entry.second;
        section.content->hide();
        if (GroupShown(section.group)) {
            Collapse(section.header, section.content);
            section.header->show();
        }
        if (section.header == header) {
            section.content->show();
            header->setIconPixmap(QPixmap(QLatin1String(kExpandIcon)));
            header->setExpanded(1);
        }
    }
}

void FormParamImg::on_pushButton_d2n_clicked()
{
    ToggleSection(ui->pushButton_d2n, ui->widget_d2n);
}

void FormParamImg::on_pushButton_basic_clicked()
{
    ToggleSection(ui->pushButton_basic, ui->widget_basic);
}

void FormParamImg::on_pushButton_exposure_clicked()
{
    ToggleSection(ui->pushButton_exposure, ui->widget_exposure);
}

void FormParamImg::on_pushButton_awb_clicked()
{
    ToggleSection(ui->pushButton_awb, ui->widget_awb);
}

void FormParamImg::on_pushButton_other_clicked()
{
    ToggleSection(ui->pushButton_other, ui->widget_other);
}

// ---- Reset, tips, events ----

void FormParamImg::on_pushButton_reset_clicked()
{
    // A slider value still waiting would otherwise reach the camera after the reset and undo part
    // of it.
    m_sender.Drain();
    const std::optional<int> result = ResetChecked(kResetModule);
    // An empty result means there is no outcome to report, so neither a tip nor a reload follows.
    if (!result)
        return;
    if (*result == 0)
        slot_successTip();
    else
        slot_failedTip();
    // Also after a failed reset, so the page shows what the camera reports and not what was loaded
    // before.
    Reload();
}

void FormParamImg::slot_successTip()
{
    ShowTip(ui->label_tipMessage, true, tr("Reset success!"));
}

void FormParamImg::slot_failedTip()
{
    ShowTip(ui->label_tipMessage, false, tr("Reset failure!"));
}

bool FormParamImg::eventFilter(QObject *watched, QEvent *event)
{
    // Each slider is offered together with the watched object. The event then goes on to the base
    // class, whose answer decides whether it is consumed.
    for (QSlider *slider : Sliders())
        SliderClick::Apply(watched, event, slider);
    return ParamPage::eventFilter(watched, event);
}

void FormParamImg::changeEvent(QEvent *event)
{
    ParamPage::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    {
        // Setting new texts can touch the profile box's items; blocked signals keep that from
        // being handled as a change of profile.
        const QSignalBlocker blocker(ui->comboBox_profile);
        ui->retranslateUi(this);
    }
    // The form's texts put "0" into the value labels; they show their sliders again.
    const std::pair<QSlider *, QLabel *> values[] = {
        { ui->horizontalSlider_d2nthreshold, ui->label_d2nthresholdTip },
        { ui->horizontalSlider_n2dthreshold, ui->label_n2dthresholdTip },
        { ui->horizontalSlider_icrSensitivity, ui->label_icrSensitivityTip },
        { ui->horizontalSlider_icrBright, ui->label_icrBrightTip },
        { ui->horizontalSlider_whiteBright, ui->label_whiteBrightTip },
        { ui->horizontalSlider_brightness, ui->label_brightnessTip },
        { ui->horizontalSlider_saturation, ui->label_saturationTip },
        { ui->horizontalSlider_sharpness, ui->label_sharpnessTip },
        { ui->horizontalSlider_contrast, ui->label_contrastTip },
        { ui->horizontalSlider_denoise, ui->label_denoiseTip },
        { ui->horizontalSlider_maxGain, ui->label_maxGainTip },
        { ui->horizontalSlider_fixedGain, ui->label_fixedGainTip },
    };
    // Read from the sliders and not from the records, so a label agrees with its slider even when
    // nothing is loaded.
    for (const auto &value : values)
        value.second->setText(QString::number(value.first->value()));
}
