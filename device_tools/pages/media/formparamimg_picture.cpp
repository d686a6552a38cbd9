// The image page's "Basic" and "Other" sections, in the tuning record (kind 14)
// of the profile set, and the never shown white balance section (kind 11, never
// read, so never written).
#include "device_tools/pages/media/formparamimg.h"

#include "ui_formparamimg.h"

#include "device_tools/devicetoolsapp.h"

#include "device_protocol/paramkindtable.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// The first three are list numbers for Ability(); the last one caps the WDR levels offered and
// accepted.
constexpr int kWhiteBalanceList = 5;
constexpr int kColorList = 12;
constexpr int kWdrTypeList = 27;
constexpr int kMaxWdrLevels = 255;

} // namespace

// Runs before any list is filled or value shown, because FillPictureCombos and the show methods
// use the binders made here.
void FormParamImg::SetUpPicture()
{
    const ChoiceBinder::Names wdrTypes = { { tr("Close"), 0 }, { tr("DWDR"), 1 }, { tr("WDR"), 2 } };
    const ChoiceBinder::Names colors = { { tr("Color"), 1 }, { tr("Black White"), 2 } };
    const ChoiceBinder::Names whiteBalances = { { tr("Auto"), 1 }, { tr("Manual"), 2 } };
    m_wdrType = Bind<ChoiceBinder>(ui->comboBox_wdrType, PAGE_FIELD(m_isp.wdr_type),
                                   ChoiceBinder::FromNames(wdrTypes));
    m_color = Bind<ChoiceBinder>(ui->comboBox_color, PAGE_FIELD(m_isp.color_mode),
                                 ChoiceBinder::FromNames(colors));
    m_whiteBalance = Bind<ChoiceBinder>(ui->comboBox_whiteBalance, PAGE_FIELD(m_awb.mode),
                                        ChoiceBinder::FromNames(whiteBalances));
    for (ChoiceBinder *binder : { m_wdrType, m_color, m_whiteBalance })
        binder->SetExtraItem(false);

    // Accepts whole numbers from 0 to 100 without leading zeros: 7, 42 and 100 pass, 07 and 101 do
    // not. The page owns the one validator that the four edits share.
    auto *gainValidator
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9]|[1-9]\\d|100)$")), this);
    for (QLineEdit *edit : GainEdits())
        edit->setValidator(gainValidator);

    // Each slider is paired with the setter that ShowTuning also calls, so a user's move and a
    // load take the same path.
    const std::pair<QSlider *, void (FormParamImg::*)(int)> sliderSlots[] = {
        { ui->horizontalSlider_brightness, &FormParamImg::SetBrightness },
        { ui->horizontalSlider_saturation, &FormParamImg::SetSaturation },
        { ui->horizontalSlider_sharpness, &FormParamImg::SetSharpness },
        { ui->horizontalSlider_contrast, &FormParamImg::SetContrast },
        { ui->horizontalSlider_denoise, &FormParamImg::SetDeNoise },
    };
    for (const auto &slot : sliderSlots)
        connect(slot.first, &QSlider::valueChanged, this, slot.second);
}

// ShowWhiteBalance pairs these edits with its gains by index, so the order rg, gr, gb, bg has to
// match there.
QList<QLineEdit *> FormParamImg::GainEdits() const
{
    return { ui->lineEdit_rgGain, ui->lineEdit_grGain, ui->lineEdit_gbGain, ui->lineEdit_bgGain };
}

// Brings the level count into 0 to 255: -3 becomes 0 and 300 becomes 255. A count of 0 keeps the
// level row hidden.
int FormParamImg::WdrLevelCount() const
{
    return std::clamp(m_wdrLevels, 0, kMaxWdrLevels);
}

// The type list is set before the level row is decided, because ShowWdrLevelRow reads the value of
// the selected type.
void FormParamImg::FillPictureCombos()
{
    m_whiteBalance->SetList(Ability(kWhiteBalanceList));

    const QVector<quint32> types = Ability(kWdrTypeList);
    ui->widget_wdrType->setVisible(!types.isEmpty());
    ui->widget_wdrLevel->setVisible(!types.isEmpty());
    m_wdrType->SetList(types);

    QComboBox *levels = ui->comboBox_wdrLevel;
    levels->clear();
    const int count = WdrLevelCount();
    // Text and item data are the same number and start at 1, so a count of 3 offers 1, 2 and 3.
    for (int level = 1; level <= count; ++level)
        levels->addItem(QString::number(level), level);
    // Narrows the visibility set above: having types is not enough, the selected one must be other
    // than 0 and there must be levels.
    ShowWdrLevelRow(ui->comboBox_wdrType->currentIndex());
}

void FormParamImg::FillColors()
{
    // The scope covers the refill, marking the index changes it causes as the page's own and not
    // the user's.
    ShowingGuard::Scope scope(Showing());
    m_color->SetList(Ability(kColorList));
}

// Goes by the value of the entry and not its position, so "Close" with value 0 hides the row
// wherever it stands in the list. An index of -1 hides it too.
void FormParamImg::ShowWdrLevelRow(int typeIndex)
{
    const bool on = typeIndex >= 0 && ui->comboBox_wdrType->itemData(typeIndex).toUInt() != 0;
    ui->widget_wdrLevel->setVisible(on && WdrLevelCount() > 0);
}

// Passes the record's own values through the slider setters, which bring the sliders and their
// tips in line with it.
void FormParamImg::ShowTuning()
{
    SetBrightness(m_isp.brightness);
    SetSaturation(m_isp.saturation);
    SetSharpness(m_isp.sharpness);
    SetContrast(m_isp.contrast);
    SetDeNoise(m_isp.noise);
}

void FormParamImg::ShowWhiteBalance()
{
    m_whiteBalance->Show();
    const quint16 gains[] = { m_awb.rgain, m_awb.grgain, m_awb.gbgain, m_awb.bgain };
    const QList<QLineEdit *> edits = GainEdits();
    // Setting a text fires textChanged, but ChangeGain then finds the same number as in the record
    // and does nothing.
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(QString::number(gains[i]));
}

void FormParamImg::ShowWdrAndColor()
{
    m_wdrType->Show();
    // Needed even after Show(), as no signal comes when the type's index stays the same.
    ShowWdrLevelRow(ui->comboBox_wdrType->currentIndex());
    if (WdrLevelCount() > 0) {
        // The stored level with its fraction cut; levels past the list select
        // nothing.
        const double stored = double(m_isp.wdr_level);
        // The range is tested before the cast, because a negative, huge or NaN float has no valid
        // quint32 value. 3.7 selects level 3 and 255.9 selects 255, while 0.5 and 256 leave the
        // selection alone.
        if (stored >= 1 && stored < kMaxWdrLevels + 1)
            SelectData(ui->comboBox_wdrLevel, quint32(stored));
    }
    m_color->Show();
}

// ---- Sliders ----

void FormParamImg::SetBrightness(int value)
{
    ApplySlider(ui->horizontalSlider_brightness, ui->label_brightnessTip, value, NSD_PARAM_ISP,
                PAGE_FIELD(m_isp.brightness));
}

void FormParamImg::SetSaturation(int value)
{
    ApplySlider(ui->horizontalSlider_saturation, ui->label_saturationTip, value, NSD_PARAM_ISP,
                PAGE_FIELD(m_isp.saturation));
}

void FormParamImg::SetSharpness(int value)
{
    ApplySlider(ui->horizontalSlider_sharpness, ui->label_sharpnessTip, value, NSD_PARAM_ISP,
                PAGE_FIELD(m_isp.sharpness));
}

void FormParamImg::SetContrast(int value)
{
    ApplySlider(ui->horizontalSlider_contrast, ui->label_contrastTip, value, NSD_PARAM_ISP,
                PAGE_FIELD(m_isp.contrast));
}

void FormParamImg::SetDeNoise(int value)
{
    ApplySlider(ui->horizontalSlider_denoise, ui->label_denoiseTip, value, NSD_PARAM_ISP,
                PAGE_FIELD(m_isp.noise));
}

// ---- WDR and colour ----

void FormParamImg::on_comboBox_wdrType_currentIndexChanged(int index)
{
    // Comes before ApplyChoice, so the level row matches the selection even if the new type is not
    // taken over.
    ShowWdrLevelRow(index);
    ApplyChoice(ui->comboBox_wdrType, index, NSD_PARAM_ISP, PAGE_FIELD(m_isp.wdr_type));
}

void FormParamImg::on_comboBox_wdrLevel_currentIndexChanged(int index)
{
    QComboBox *box = ui->comboBox_wdrLevel;
    // With one level or none there is nothing to choose. The tests stop at the first failure, so
    // CheckTicked runs only once TakesChange has agreed.
    if (index < 0 || box->count() <= 1 || !TakesChange(NSD_PARAM_ISP) || !CheckTicked())
        return;
    // Every change of the selection writes, without comparing.
    m_isp.wdr_level = float(box->itemData(index).toInt());
    m_sender.Drain();
    // Sends the complete tuning record, not the level alone.
    DeviceToolsApp::SetParamToChecked(NSD_PARAM_ISP, &m_isp, m_channel, m_profileSet);
}

void FormParamImg::on_comboBox_color_currentIndexChanged(int index)
{
    ApplyChoice(ui->comboBox_color, index, NSD_PARAM_ISP, PAGE_FIELD(m_isp.color_mode));
}

// ---- White balance ----

void FormParamImg::on_comboBox_whiteBalance_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // Position 0 hides the four gains and position 1 shows them; later positions leave them as
    // they are.
    if (index <= 1)
        ui->widget_rgbg->setVisible(index == 1);
    ApplyChoice(ui->comboBox_whiteBalance, index, NSD_PARAM_AWB, PAGE_FIELD(m_awb.mode));
}

// Empty text reads as 0, so clearing an edit counts as a change only if the stored gain is not 0.
// The typed value itself is not stored.
void FormParamImg::ChangeGain(QLineEdit *edit, const FieldAccess &gain)
{
    // The white balance record was never read: a new value only brings the refusal tip.
    if (edit->text().toUInt() != gain.get())
        TakesChange(NSD_PARAM_AWB);
}

void FormParamImg::on_lineEdit_rgGain_textChanged(const QString &)
{
    ChangeGain(ui->lineEdit_rgGain, PAGE_FIELD(m_awb.rgain));
}

void FormParamImg::on_lineEdit_grGain_textChanged(const QString &)
{
    ChangeGain(ui->lineEdit_grGain, PAGE_FIELD(m_awb.grgain));
}

void FormParamImg::on_lineEdit_gbGain_textChanged(const QString &)
{
    ChangeGain(ui->lineEdit_gbGain, PAGE_FIELD(m_awb.gbgain));
}

void FormParamImg::on_lineEdit_bgGain_textChanged(const QString &)
{
    ChangeGain(ui->lineEdit_bgGain, PAGE_FIELD(m_awb.bgain));
}
