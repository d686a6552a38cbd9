/*
 * Shows one channel's line-crossing record and sends it back as edited. The constructor ties the
 * widgets to fields of m_record, and the base does the loading, checking and saving through these
 * bindings. Only the spread of the sensitivity over several rules is added here, in WriteEvent().
 * Lines and schedule have no widgets on the page and are edited in popups opened for the current
 * channel.
 */
#include "device_tools/pages/event/formparamlcd.h"

#include "ui_formparamlcd.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/pages/event/formparamlcdtime.h"

#include "device_protocol/paramkindtable.h"

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamLcd", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamLcd", "Status"),
};

} // namespace

FormParamLcd::FormParamLcd(QWidget *parent)
    : FormParamAiDetector(AiDetectorRule::CrossLine(), parent)
    , ui(new Ui::FormParamLcd)
{
    // Creates the widgets whose pointers the calls below hand to the base.
    ui->setupUi(this);
    SetupFrame(
        ui->comboBox_chn, ui->widget_chn,
        { NSD_PARAM_LINECROSSING, &m_record, sizeof m_record, PAGE_FIELD(m_record.on), {}, &m_record.link });
    Bind<CheckBinder>(ui->checkBox_drawFlag, PAGE_FIELD(m_record.drawline_flag));
    Bind<CheckBinder>(ui->checkBox_drawOsd, PAGE_FIELD(m_record.draw_video_osd));
    BindBlink(ui->comboBox_osdRuleBlink, PAGE_FIELD(m_record.rect_osd_flicker_mode));
    BindInterval(ui->lineEdit_detectInterval, PAGE_FIELD(m_record.leave_interval), kMinIntervalS,
                 kMaxIntervalS);
    // The slider shows rule 0's sensitivity, whatever the other rules hold.
    BindSliders({ ui->horizontalSlider_sensitivity, ui->label_sensitivityTip, ui->horizontalSlider_threshold,
                  ui->label_thresholdTip },
                PAGE_FIELD(m_record.line[0].sensitivity),
                { [this]() { return m_record.score; }, [this](float score) { m_record.score = score; } });
}

FormParamLcd::~FormParamLcd()
{
    delete ui;
}

int FormParamLcd::WriteEvent()
{
    // Rules 1 to 3 take over rule 0's value only if the slider was moved, so differing values
    // loaded from the camera survive a save that changes something else. With 30, 50, 50 and 50
    // loaded and the slider untouched, all four go back as they were. The copy has to be done
    // before the base sends the record.
    if (SensitivityMoved()) {
        for (int rule = 1; rule < kSliderRules; ++rule)
            m_record.line[rule].sensitivity = m_record.line[0].sensitivity;
    }
    return FormParamAiDetector::WriteEvent();
}

void FormParamLcd::on_comboBox_chn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

int FormParamLcd::ResetModule() const
{
    return NSD_PARAM_LINECROSSING;
}

void FormParamLcd::OpenSchedule()
{
    OpenEditor<FormParamLcdTime>("time", tr("Time"), Channel());
}

void FormParamLcd::on_pushButton_area_clicked()
{
    OpenEditor<FormParamLcdArea>("area", tr("Area"), Channel(), PagePopups::HalfWidth(0.6));
}
