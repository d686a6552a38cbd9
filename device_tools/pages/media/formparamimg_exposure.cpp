// The image page's "Exposure" section, all in the exposure record (kind 12) of the profile set.
#include "device_tools/pages/media/formparamimg.h"

#include "ui_formparamimg.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/paramkindtable.h"

#include <QSignalBlocker>

namespace {

// These are list numbers handed to Ability(), which returns the values the device offers for each
// control.
constexpr int kExposureList = 6;
constexpr int kShutterList = 10;
constexpr int kMeteringList = 11;
constexpr int kFlickerList = 215;
// Auto, 50HZ and 60HZ, as FillExposureCombos adds them. ShowExposure selects an entry only when
// the box holds exactly this many, so the two must change together.
constexpr int kFlickerItems = 3;

// Shutter texts by code.
const char *const kShutters[] = {
    "1/5",   "1/10",  "1/12",  "1/15",  "1/20",  "1/25",  "1/30",   "1/50",   "1/60",   "1/100",
    "1/120", "1/150", "1/180", "1/200", "1/250", "1/500", "1/1000", "1/2000", "1/4000", "1/8000",
};
// Bounds the codes FillShutters accepts, so a text is never looked up past the end of the table:
// codes 0 to 19 have one.
constexpr quint32 kShutterCodes = sizeof(kShutters) / sizeof(kShutters[0]);

} // namespace

// Binds the mode and metering boxes to their record fields. The shutter and flicker boxes get no
// binder here: FillExposureCombos fills them and ShowExposure selects their entry.
void FormParamImg::SetUpExposure()
{
    const ChoiceBinder::Names modes = { { tr("Auto"), 1 }, { tr("Manual"), 2 } };
    const ChoiceBinder::Names meters = { { tr("Average"), 0 },
                                         { tr("Center"), 1 },
                                         { tr("Strong light inhibition"), 2 },
                                         { tr("Customization"), 3 } };
    m_exposureMode = Bind<ChoiceBinder>(ui->comboBox_exposureMode, PAGE_FIELD(m_ae.mode),
                                        ChoiceBinder::FromNames(modes));
    m_metering = Bind<ChoiceBinder>(ui->comboBox_meteringMode, PAGE_FIELD(m_ae.meter),
                                    ChoiceBinder::FromNames(meters));
    for (ChoiceBinder *binder : { m_exposureMode, m_metering })
        binder->SetExtraItem(false);
    // Connected by hand, because the setters lack the on_object_signal names that Qt connects by
    // itself.
    connect(ui->horizontalSlider_maxGain, &QSlider::valueChanged, this, &FormParamImg::SetMaxGain);
    connect(ui->horizontalSlider_fixedGain, &QSlider::valueChanged, this, &FormParamImg::SetFixedGain);
}

// One range serves both gain sliders. Only 0 to 0 counts as no range; a single bound other than 0
// is enough, as in 0 to 100.
bool FormParamImg::HasGainRange() const
{
    const AbilityRange &gain = m_ranges[0];
    return gain.min != 0 || gain.max != 0;
}

// Has to run before ShowExposure, which can only select entries that are already in the lists.
void FormParamImg::FillExposureCombos()
{
    m_exposureMode->SetList(Ability(kExposureList));
    FillShutters(ui->comboBox_maxShutter);
    FillShutters(ui->comboBox_fixedShutter);
    m_metering->SetList(Ability(kMeteringList));

    const QVector<quint32> flicker = Ability(kFlickerList);
    // An empty list or a leading 0 means there is no flicker control. Emptiness is tested first
    // because first() needs an element.
    const bool hasFlicker = !flicker.isEmpty() && flicker.first() != 0;
    ui->widget_flicker->setVisible(hasFlicker);
    // The hidden box keeps its earlier entries, so ShowExposure tests the ability again and not
    // just the item count.
    if (!hasFlicker)
        return;
    QComboBox *box = ui->comboBox_forcedAntiFlicker;
    // Clearing the box and adding its first item change the current index; the blocker keeps that
    // from the slot that writes to the cameras.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(tr("Auto"), 0);
    box->addItem(tr("50HZ"), 1);
    box->addItem(tr("60HZ"), 2);
}

void FormParamImg::FillShutters(QComboBox *box)
{
    box->clear();
    // The first code expected is 0 with the extended list and 1 without it.
    const quint32 first = m_capability.shutterlist_extend != 0 ? 0 : 1;
    const QVector<quint32> codes = Ability(kShutterList);
    for (int i = 0; i < codes.size(); ++i) {
        const quint32 code = quint32(i) + first;
        // An entry counts only if its value equals its position plus the first code. Without the
        // extended list, 1, 2, 0, 4 gives 1/10, 1/12 and 1/20: the third entry is not 3 and is
        // left out.
        if (codes[i] == code && code < kShutterCodes)
            box->addItem(QLatin1String(kShutters[code]), code);
    }
}

void FormParamImg::ShowExposure()
{
    m_exposureMode->Show();
    // Called directly, since selecting the index that is already current sends no signal and the
    // rows would stay as they were.
    ShowExposureRows(ui->comboBox_exposureMode->currentIndex());
    SelectData(ui->comboBox_maxShutter, m_ae.max_shutter);
    SelectData(ui->comboBox_fixedShutter, m_ae.fix_shutter);
    // The stored gains are unsigned; the cap keeps values above INT_MAX from turning negative as
    // int.
    SetMaxGain(int(std::min<quint32>(m_ae.max_gain, INT_MAX)));
    SetFixedGain(int(std::min<quint32>(m_ae.fix_gain, INT_MAX)));
    m_metering->Show();
    const QVector<quint32> flicker = Ability(kFlickerList);
    // Type 1 is a forced frequency: antiflicker 0 selects 50HZ at index 1, and 1 selects 60HZ at
    // index 2. With another type Auto is selected.
    if (!flicker.isEmpty() && flicker.first() != 0
        && ui->comboBox_forcedAntiFlicker->count() == kFlickerItems)
        ui->comboBox_forcedAntiFlicker->setCurrentIndex(m_ae.flicker_type == 1 ? m_ae.antiflicker + 1 : 0);
}

// ---- Controls ----

void FormParamImg::on_comboBox_exposureMode_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // The rows follow the selection whatever ApplyChoice does with the new value.
    ShowExposureRows(index);
    ApplyChoice(ui->comboBox_exposureMode, index, NSD_PARAM_AE, PAGE_FIELD(m_ae.mode));
}

void FormParamImg::on_comboBox_maxShutter_currentIndexChanged(int index)
{
    ApplyChoice(ui->comboBox_maxShutter, index, NSD_PARAM_AE, PAGE_FIELD(m_ae.max_shutter));
}

void FormParamImg::on_comboBox_fixedShutter_currentIndexChanged(int index)
{
    ApplyChoice(ui->comboBox_fixedShutter, index, NSD_PARAM_AE, PAGE_FIELD(m_ae.fix_shutter));
}

void FormParamImg::on_comboBox_meteringMode_currentIndexChanged(int index)
{
    ApplyChoice(ui->comboBox_meteringMode, index, NSD_PARAM_AE, PAGE_FIELD(m_ae.meter));
}

void FormParamImg::on_comboBox_forcedAntiFlicker_currentIndexChanged(int index)
{
    QComboBox *box = ui->comboBox_forcedAntiFlicker;
    if (index < 0 || box->count() <= 1 || !TakesChange(NSD_PARAM_AE) || !CheckTicked())
        return;
    // Every change of the selection writes, without comparing.
    const quint32 choice = box->itemData(index).toUInt();
    // The reverse of ShowExposure: 50HZ carries 1 and is stored as antiflicker 0 with type 1, 60HZ
    // carries 2 and is stored as 1. Auto sets both fields to 0.
    m_ae.antiflicker = choice == 0 ? 0 : quint8(choice - 1);
    m_ae.flicker_type = choice == 0 ? 0 : 1;
    m_sender.Drain();
    // The whole exposure record is sent, so its other fields go out as m_ae holds them.
    DeviceToolsApp::SetParamToChecked(NSD_PARAM_AE, &m_ae, m_channel, m_profileSet);
}

// Serves both the slider's signal and ShowExposure, which passes the stored gain.
void FormParamImg::SetMaxGain(int value)
{
    ApplySlider(ui->horizontalSlider_maxGain, ui->label_maxGainTip, value, NSD_PARAM_AE,
                PAGE_FIELD(m_ae.max_gain));
}

void FormParamImg::SetFixedGain(int value)
{
    ApplySlider(ui->horizontalSlider_fixedGain, ui->label_fixedGainTip, value, NSD_PARAM_AE,
                PAGE_FIELD(m_ae.fix_gain));
}

// Auto, at position 0, shows the longest shutter and gain rows; position 1 shows the fixed ones.
// Other positions, including -1 for no selection, leave the rows alone.
void FormParamImg::ShowExposureRows(int index)
{
    // Rows follow the position in the list, not the value.
    if (index != 0 && index != 1)
        return;
    const bool automatic = index == 0;
    ui->widget_maxShutter->setVisible(automatic);
    ui->widget_fixedShutter->setVisible(!automatic);
    ShowMaxGain(automatic);
    ShowFixedGain(!automatic);
}

void FormParamImg::ShowMaxGain(bool show)
{
    // Without a gain range the row stays hidden in both modes.
    const bool shown = show && HasGainRange();
    ui->widget_maxGain->setVisible(shown);
    ui->label_maxGainTip->setVisible(shown);
}

void FormParamImg::ShowFixedGain(bool show)
{
    const bool shown = show && HasGainRange();
    ui->widget_fixedGain->setVisible(shown);
    ui->label_fixedGainTip->setVisible(shown);
}
