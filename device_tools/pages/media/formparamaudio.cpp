/*
 * Loads a camera's audio record with the choices it supports, shows them through binders and saves
 * the record on demand. ReadParams fetches the record, the lists and the capabilities into
 * members, and ShowParams turns these into combo items, visible rows and active binders. The save
 * handler checks the input, lets the active binders write into m_record and sends it. Fields
 * without an active binder go back as they were read.
 */
#include "device_tools/pages/media/formparamaudio.h"

#include "ui_formparamaudio.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/numberbinder.h"

#include "device_protocol/paramkindtable.h"

#include <algorithm>
#include <cstring>

namespace {

// The page base's standard texts, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamAudio", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamAudio", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamAudio", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamAudio", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamAudio", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamAudio", "Configuration failure!"),
};

const ChoiceBinder::Names kInputTypes = { { QStringLiteral("MIC"), 1 }, { QStringLiteral("LINE"), 2 } };
const ChoiceBinder::Names kEncodings = { { QStringLiteral("G711A"), 3 },
                                         { QStringLiteral("G711U"), 4 },
                                         { QStringLiteral("PCM"), 5 },
                                         { QStringLiteral("AAC"), 7 } };

// The next list of an ability answer: a count, then that many values; the count is used only as
// far as values remain in the area.
QVector<quint32> TakeList(const qint32 *area, int size, int *pos)
{
    QVector<quint32> values;
    // Once the area is used up, this list and those after it come out empty.
    if (*pos >= size)
        return values;
    const quint32 count = quint32(area[(*pos)++]);
    // {2, 8000, 16000, 1, 3} gives 8000 and 16000 and leaves *pos at 3, the next count. The count
    // is compared unsigned, so a -1 becomes a huge number and is cut to the values that remain.
    const int n = int(std::min<quint32>(count, quint32(size - *pos)));
    for (int i = 0; i < n; ++i)
        values << quint32(area[(*pos)++]);
    return values;
}

} // namespace

FormParamAudio::FormParamAudio(QWidget *parent)
    : ParamPage(parent)
    , ui(new Ui::FormParamAudio)
{
    ui->setupUi(this);
    SetTipLine(ui->label_tipMessage);

    // The binders reach m_record through this page for each read and write, so the record may be
    // zeroed and refilled at any time without binding again.
    m_enable = Bind<CheckBinder>(ui->checkBox_enable, PAGE_FIELD(m_record.on));
    m_aec = Bind<CheckBinder>(ui->checkBox_aec, PAGE_FIELD(m_record.enable_aec));
    m_aec->SetActive(false); // until a load finds echo cancellation offered
    m_inputType = Bind<ChoiceBinder>(ui->comboBox_inputType, PAGE_FIELD(m_record.input_type),
                                     ChoiceBinder::FromNames(kInputTypes));
    m_encodeType = Bind<ChoiceBinder>(ui->comboBox_encodeType, PAGE_FIELD(m_record.encode_type),
                                      ChoiceBinder::FromNames(kEncodings));
    m_sampleRate = Bind<ChoiceBinder>(ui->comboBox_samplingRate, PAGE_FIELD(m_record.sample_rate),
                                      ChoiceBinder::Decimal());
    // Levels count from 0 and read from "1".
    m_denoiseLevel = Bind<ChoiceBinder>(ui->comboBox_denoiseLevel, PAGE_FIELD(m_record.denoise_level),
                                        ChoiceBinder::Decimal(1));
    // Stays off until ShowDenoiseLevels finds at least two levels to choose from.
    m_denoiseLevel->SetActive(false);
    m_captureVolume
        = Bind<NumberBinder>(ui->lineEdit_captureVolume, PAGE_FIELD(m_record.capture_volume), 0, 255);
    m_playbackVolume
        = Bind<NumberBinder>(ui->lineEdit_playbackVolume, PAGE_FIELD(m_record.playback_volume), 0, 255);

    // The input type is filled, set and saved, but its row is never shown.
    ui->widget_inputType->hide();

    // ReadAbilities takes the lists from the answer in this same order: sampling rates, encodings,
    // input types. Changing one order means changing the other.
    m_abilityRequest.id[0] = NSD_ABILITY_SAMPLE;
    m_abilityRequest.id[1] = NSD_ABILITY_AENC;
    m_abilityRequest.id[2] = NSD_ABILITY_AIN;

    ui->widget_denoiseLevel->hide();
}

FormParamAudio::~FormParamAudio()
{
    delete ui;
}

bool FormParamAudio::ReadParams(DeviceObject &device)
{
    // Emptied before the first request, so a load that fails halfway leaves no list from a camera
    // loaded earlier.
    std::memset(&m_record, 0, sizeof m_record);
    m_sampleRates.clear();
    m_encodings.clear();
    m_inputTypes.clear();
    if (device.GetParam(NSD_PARAM_AUDIO, &m_record, 0, 0) != 0)
        return false;
    if (!ReadAbilities(device))
        return false;
    const SysCapability capability = device.GetCapability();
    m_aecOffered = capability.audioaec != 0;
    // With the upper limit of 255 the levels run from 0 to 254, which still fits the 8-bit field.
    m_denoiseLevels = std::clamp(int(capability.denoise_level_num), 0, kMaxDenoiseLevels);
    return true;
}

bool FormParamAudio::ReadAbilities(DeviceObject &device)
{
    // Zeroed, so any part the answer does not fill reads as a count of 0 and gives an empty list.
    // GetAbility is told the size in bytes, while TakeList counts integers.
    qint32 area[kAbilityInts] = {};
    if (device.GetAbility(&m_abilityRequest, area, int(sizeof area), nullptr) != 0)
        return false;
    int pos = 0;
    m_sampleRates = TakeList(area, kAbilityInts, &pos);
    m_encodings = TakeList(area, kAbilityInts, &pos);
    m_inputTypes = TakeList(area, kAbilityInts, &pos);
    return true;
}

void FormParamAudio::ShowParams()
{
    // Lists and active states come before ShowFields: an inactive binder skips its Show, and a
    // combo box needs its items before a value can be selected.
    m_sampleRate->SetList(m_sampleRates);
    m_encodeType->SetList(m_encodings);
    m_inputType->SetList(m_inputTypes);

    m_aec->SetActive(m_aecOffered);
    ui->widget_aec->setVisible(m_aecOffered);
    ShowDenoiseLevels();

    ShowFields();
}

void FormParamAudio::ShowDenoiseLevels()
{
    // Three levels give the values 0, 1 and 2, shown as "1", "2" and "3".
    QVector<quint32> levels;
    for (int level = 0; level < m_denoiseLevels; ++level)
        levels << quint32(level);
    m_denoiseLevel->SetList(levels);
    // One level alone is never shown, and a save writes it (level 0).
    const bool shown = m_denoiseLevels >= 2;
    // With no levels at all the binder is off as well, and the field is saved as it was read.
    m_denoiseLevel->SetActive(shown);
    ui->widget_denoiseLevel->setVisible(shown);
}

void FormParamAudio::on_pushButton_save_clicked()
{
    if (!CheckLoaded(ui->label_tipMessage))
        return;
    // Both volumes are checked before anything is stored, so a bad entry leaves m_record
    // unchanged. The first one without a value is put back and the save ends.
    for (NumberBinder *volume : { m_captureVolume, m_playbackVolume }) {
        if (!volume->HasValue()) {
            // Inside the scope the restored text does not count as a change made by the user.
            ShowingGuard::Scope scope(Showing());
            volume->Restore();
            slot_failedTip();
            return;
        }
    }
    if (!CheckTicked())
        return;
    StoreFields();
    // Must follow StoreFields and write the field directly, as the binder is inactive with a
    // single level.
    if (m_denoiseLevels == 1)
        m_record.denoise_level = 0;
    SaveToChecked(NSD_PARAM_AUDIO, &m_record, 0, 0, ui->label_tipMessage);
}
