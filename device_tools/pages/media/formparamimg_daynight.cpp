// The image page's day-night mode and its "Auto Day-Night Switch" section, all in the image
// record (kind 6, id 0).
#include "device_tools/pages/media/formparamimg.h"

#include "ui_formparamimg.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/paramkindtable.h"

namespace {

constexpr quint32 kHour_s = 3600;
constexpr quint32 kMinute_s = 60;
constexpr int kLastHour = 23;
constexpr int kMinutes = 60;
// Bits of facetype, tested one by one, so a camera with both kinds of light has both set: 2 + 4 =
// 6.
constexpr quint16 kInfraredLights = 2;
constexpr quint16 kWhiteLights = 4;
// Values of the light mode items, compared with the item data and not with the position in the
// list.
constexpr quint32 kInfrared = 0;
constexpr quint32 kWhite = 1;
constexpr quint32 kSmart = 2;

} // namespace

// Only whole hours count. With 23400 (6:30) and 64800 (18:00) the day list is 0 to 17 and the
// night list 7 to 23. Equal hours pass the check, but then neither list holds that hour.
bool FormParamImg::ScheduleHours(quint32 n2dSec, quint32 d2nSec, QVector<int> *dayHours,
                                 QVector<int> *nightHours)
{
    const int day = int(n2dSec / kHour_s);
    const int night = int(d2nSec / kHour_s);
    if (day > night)
        return false;
    dayHours->clear();
    nightHours->clear();
    // The bound keeps a switch time past the end of the day from adding hours above 23.
    for (int h = 0; h < std::min(night, kLastHour + 1); ++h)
        *dayHours << h;
    for (int h = day + 1; h <= kLastHour; ++h)
        *nightHours << h;
    return true;
}

// The first item with the value wins; without a match the selection stays as it is. A changed
// selection runs the box's slot, so callers that only show values need the showing scope.
void FormParamImg::SelectData(QComboBox *box, quint32 value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toUInt() == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

// ---- Showing the image record ----

void FormParamImg::ShowLightRows()
{
    const quint16 faces = m_sysInfo.facetype;
    // A camera with one kind of light leaves this list empty, and the light mode slot and
    // ShowImgParams both go by the item count.
    ui->comboBox_lightMode->clear();
    ui->widget_whiteBright->setVisible(faces & kWhiteLights);
    ui->widget_icrBright->setVisible(faces & kInfraredLights);
    const bool both = (faces & kWhiteLights) && (faces & kInfraredLights);
    if (both) {
        m_lightMode->SetList({ kInfrared, kWhite, kSmart });
        m_ledControl->SetList({ 0, 1 });
        m_ledControl->Show();
    }
    ui->widget_lightMode->setVisible(both);
    ui->widget_ledControlMode->setVisible(both);
}

void FormParamImg::ShowImgParams()
{
    // The setters and selections below run the same slots as a user's change. Inside this scope
    // TakesChange is false, so showing stored values sends nothing.
    ShowingGuard::Scope scope(Showing());
    SetD2NThresHold(m_img.d2n_threshold);
    SetN2DThresHold(m_img.n2d_threshold);
    SetSensitivity(m_img.sensitivity);
    SetICRBright(m_img.ir_bright);
    SetWhiteBright(m_img.white_bright);

    // ShowLightRows may have left both brightness rows visible; the light mode slot then narrows
    // them to the selected mode, so it has to run for index 0 too.
    m_lightMode->Show();
    // The box reports no change to the index it has already.
    if (ui->comboBox_lightMode->count() > 0 && ui->comboBox_lightMode->currentIndex() == 0)
        on_comboBox_lightMode_currentIndexChanged(0);

    // The lists must be filled before the SelectData calls, which can only pick items already in
    // the box.
    BuildTimeLists();
    m_profile->Show();
    m_dnMode->Show();
    SelectData(ui->comboBox_dHour, m_img.n2d_sec / kHour_s);
    // Minutes within the hour: 23400 / 60 = 390, and 390 % 60 = 30.
    SelectData(ui->comboBox_dMin, m_img.n2d_sec / kMinute_s % kMinutes);
    SelectData(ui->comboBox_nHour, m_img.d2n_sec / kHour_s);
    SelectData(ui->comboBox_nMin, m_img.d2n_sec / kMinute_s % kMinutes);
}

void FormParamImg::BuildTimeLists()
{
    for (QComboBox *box : { ui->comboBox_dMin, ui->comboBox_nMin }) {
        box->clear();
        for (int m = 0; m < kMinutes; ++m)
            box->addItem(QString::number(m), m);
    }
    QVector<int> dayHours;
    QVector<int> nightHours;
    // When the hours are refused, both hour boxes keep their former items; the minute boxes are
    // already rebuilt.
    if (!ScheduleHours(m_img.n2d_sec, m_img.d2n_sec, &dayHours, &nightHours))
        return;
    const std::pair<QComboBox *, const QVector<int> *> lists[]
        = { { ui->comboBox_dHour, &dayHours }, { ui->comboBox_nHour, &nightHours } };
    for (const auto &list : lists) {
        list.first->clear();
        for (int h : *list.second)
            list.first->addItem(QString::number(h), h);
    }
}

// ---- Sliders ----

void FormParamImg::SetD2NThresHold(int value)
{
    ApplySlider(ui->horizontalSlider_d2nthreshold, ui->label_d2nthresholdTip, value, NSD_PARAM_IMG,
                PAGE_FIELD(m_img.d2n_threshold));
}

void FormParamImg::SetN2DThresHold(int value)
{
    ApplySlider(ui->horizontalSlider_n2dthreshold, ui->label_n2dthresholdTip, value, NSD_PARAM_IMG,
                PAGE_FIELD(m_img.n2d_threshold));
}

void FormParamImg::SetSensitivity(int value)
{
    ApplySlider(ui->horizontalSlider_icrSensitivity, ui->label_icrSensitivityTip, value, NSD_PARAM_IMG,
                PAGE_FIELD(m_img.sensitivity));
}

void FormParamImg::SetICRBright(int value)
{
    ApplySlider(ui->horizontalSlider_icrBright, ui->label_icrBrightTip, value, NSD_PARAM_IMG,
                PAGE_FIELD(m_img.ir_bright));
}

void FormParamImg::SetWhiteBright(int value)
{
    ApplySlider(ui->horizontalSlider_whiteBright, ui->label_whiteBrightTip, value, NSD_PARAM_IMG,
                PAGE_FIELD(m_img.white_bright));
}

// ---- Combo boxes ----

void FormParamImg::on_comboBox_profile_currentIndexChanged(int index)
{
    // Runs before the checks, because the section headers depend on the index also when a stored
    // value is being shown.
    FollowProfileIndex();
    QComboBox *box = ui->comboBox_profile;
    if (index < 0 || box->count() <= 1 || !TakesChange(NSD_PARAM_IMG))
        return;
    const quint32 profile = box->itemData(index).toUInt();
    if (profile == m_img.profile)
        return;
    // A write on its way holds the registry until it ends, so the ticked cameras are counted
    // when this write starts, as for a slider.
    if (!m_sender.Busy() && !CheckTicked())
        return;
    // Must be set before ChangeProfile, which copies the image record for its write.
    m_img.profile = quint8(profile);
    // Mode 1 uses profile set 0, every other mode set 1.
    m_profileSet = m_img.profile == kDayProfile ? 0 : 1;
    ChangeProfile();
}

void FormParamImg::ChangeProfile()
{
    struct Outcome
    {
        ReadBack read;
        bool ready = false;
        bool complete = false;
    };
    // Everything is captured by value, as the work runs off the window's thread and must not touch
    // the page's members. The copy from Current() supplies the values for whatever a failed read
    // does not fill.
    const auto work = [mac = GetMac(), channel = m_channel, img = m_img, read = Current()] {
        DeviceToolsApp::SetParamToChecked(NSD_PARAM_IMG, &img, channel, 0);
        Outcome outcome { read };
        DeviceState state = DeviceState::Absent;
        // The write goes to the ticked cameras, but only the page's current camera is read back.
        const DevicePtr device = FindDevice(mac, &state);
        outcome.ready = state == DeviceState::Ready;
        // The order matters: the device is used only when ready, and the records come before the
        // abilities because the image record decides the profile set.
        outcome.complete = outcome.ready && ReadRecords(*device, channel, &outcome.read)
            && ReadAbilities(*device, channel, &outcome.read);
        return outcome;
    };
    const auto done = [this](const Outcome &outcome) {
        // Taken even after a failure, so records read before the failing one are kept. Clearing
        // the loaded mark then makes TakesChange refuse further changes until a new load.
        Take(outcome.read);
        if (!outcome.complete) {
            ClearLoaded();
            // The box appears only when a ready camera failed to answer; an absent or unready one
            // just voids the loaded mark.
            if (outcome.ready)
                ShowGetFailed();
            return;
        }
        // The other ability lists keep the items of the last load.
        FillColors();
        ShowAllParams();
    };
    // A slider's record on its way lands first.
    m_work.Start(ui->frame_img, work, done, &m_sender);
}

void FormParamImg::on_comboBox_dnMode_currentIndexChanged(int index)
{
    // Rows follow the position in the list, not the value.
    switch (index) {
    // An emptied list reports -1; the rows stay as they are and nothing is sent.
    case -1:
        return;
    case 0:
        ui->widget_d2nthreshold->show();
        ui->widget_icrSensitivity->show();
        ui->widget_schedule->hide();
        break;
    case 1:
        ui->widget_d2nthreshold->hide();
        ui->widget_icrSensitivity->show();
        ui->widget_schedule->hide();
        break;
    case 2:
        ui->widget_d2nthreshold->hide();
        ui->widget_icrSensitivity->hide();
        ui->widget_schedule->show();
        break;
    // A position above 2 changes no rows, yet its value is still applied below.
    default:
        break;
    }
    if (ApplyChoice(ui->comboBox_dnMode, index, NSD_PARAM_IMG, PAGE_FIELD(m_img.icr_mode)))
        ReReadRecords(); // the records follow the camera; the widgets stay
}

void FormParamImg::on_comboBox_lightMode_currentIndexChanged(int index)
{
    QComboBox *box = ui->comboBox_lightMode;
    if (index < 0 || box->count() <= 1)
        return;
    const quint32 mode = box->itemData(index).toUInt();
    // Smart mode keeps both brightness rows; a value outside the three leaves the rows alone.
    if (mode == kInfrared || mode == kWhite || mode == kSmart) {
        ui->widget_icrBright->setVisible(mode != kWhite);
        ui->widget_whiteBright->setVisible(mode != kInfrared);
    }
    ApplyChoice(box, index, NSD_PARAM_IMG, PAGE_FIELD(m_img.light_mode));
}

void FormParamImg::on_comboBox_ledControlMode_currentIndexChanged(int index)
{
    ApplyChoice(ui->comboBox_ledControlMode, index, NSD_PARAM_IMG, PAGE_FIELD(m_img.bright_control_mode));
}

void FormParamImg::on_comboBox_dHour_currentIndexChanged(int index)
{
    // The day boxes set n2d_sec and the night boxes d2n_sec, the same pairing as in ShowImgParams.
    ChangeSwitchHour(ui->comboBox_dHour, index, PAGE_FIELD(m_img.n2d_sec));
}

void FormParamImg::on_comboBox_nHour_currentIndexChanged(int index)
{
    ChangeSwitchHour(ui->comboBox_nHour, index, PAGE_FIELD(m_img.d2n_sec));
}

void FormParamImg::on_comboBox_dMin_currentIndexChanged(int index)
{
    ChangeSwitchMinute(ui->comboBox_dMin, index, PAGE_FIELD(m_img.n2d_sec));
}

void FormParamImg::on_comboBox_nMin_currentIndexChanged(int index)
{
    ChangeSwitchMinute(ui->comboBox_nMin, index, PAGE_FIELD(m_img.d2n_sec));
}

void FormParamImg::ChangeSwitchHour(QComboBox *box, int index, const FieldAccess &time)
{
    if (index < 0 || box->count() <= 1 || !TakesChange(NSD_PARAM_IMG))
        return;
    const quint32 stored = time.get();
    const quint32 hour = box->itemData(index).toUInt();
    // Compares whole hours, so reselecting the stored hour sends nothing whatever the stored
    // minutes are.
    if (hour * kHour_s == stored / kHour_s * kHour_s)
        return;
    // The minutes are kept and odd seconds dropped: 23400 (6:30) with hour 7 gives 25200 + 1800 =
    // 27000 (7:30). With no camera ticked the record still takes the value, but nothing is read
    // back and the hour lists stay.
    if (!Apply(NSD_PARAM_IMG, time, hour * kHour_s + stored / kMinute_s % kMinutes * kMinute_s, true))
        return;
    bool read = false;
    {
        DeviceState state = DeviceState::Absent;
        const DevicePtr device = FindDevice(GetMac(), &state);
        if (state != DeviceState::Ready)
            return;
        read = device->GetParam(NSD_PARAM_IMG, &m_img, m_channel, 0) == 0;
    } // the device is let go before the box runs its own event loop
    if (!read) {
        ClearLoaded();
        ShowGetFailed();
        return;
    }
    // Moving the day hour from 6 to 7 makes the night list start at 8. The rebuild runs in the
    // showing scope, so it does not come back here as a new change.
    ShowImgParams(); // the hour lists follow the new limits
}

void FormParamImg::ChangeSwitchMinute(QComboBox *box, int index, const FieldAccess &time)
{
    if (index < 0 || box->count() <= 1 || !TakesChange(NSD_PARAM_IMG))
        return;
    const quint32 stored = time.get();
    const quint32 minute = box->itemData(index).toUInt();
    if (minute == stored / kMinute_s % kMinutes)
        return;
    // The hour is kept: 23400 (6:30) with minute 45 gives 21600 + 2700 = 24300. The hour lists
    // depend on whole hours alone, so they need no rebuild here.
    Apply(NSD_PARAM_IMG, time, stored / kHour_s * kHour_s + minute * kMinute_s, true);
}
