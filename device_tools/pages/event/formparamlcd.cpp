#include "device_tools/pages/event/formparamlcd.h"

#include "ui_formparamlcd.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/pages/event/formparamlcdtime.h"

#include "device_protocol/paramkindtable.h"

#include <QRegExpValidator>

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

// The line editor: half the available width and 0.6 of its height.
QSize AreaSize(const QRect &available)
{
    return QSize(available.width() / 2, qRound(available.height() * 0.6));
}

} // namespace

FormParamLcd::FormParamLcd(QWidget *parent)
    : FormParamAiDetector(AiDetectorRule::CrossLine(), parent)
    , ui(new Ui::FormParamLcd)
{
    ui->setupUi(this);
    SetupFrame(
        ui->comboBox_chn, ui->widget_chn,
        { NSD_PARAM_LINECROSSING, &m_record, sizeof m_record, PAGE_FIELD(m_record.on), {}, &m_record.link });
    Bind<CheckBinder>(ui->checkBox_drawFlag, PAGE_FIELD(m_record.drawline_flag));
    Bind<CheckBinder>(ui->checkBox_drawOsd, PAGE_FIELD(m_record.draw_video_osd));
    BindBlink(ui->comboBox_osdRuleBlink, PAGE_FIELD(m_record.rect_osd_flicker_mode));
    ui->lineEdit_detectInterval->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->lineEdit_detectInterval));
    BindSliders({ ui->horizontalSlider_sensitivity, ui->label_sensitivityTip, ui->horizontalSlider_threshold,
                  ui->label_thresholdTip },
                PAGE_FIELD(m_record.line[0].sensitivity),
                { [this]() { return m_record.score; }, [this](float score) { m_record.score = score; } });
}

FormParamLcd::~FormParamLcd()
{
    delete ui;
}

void FormParamLcd::ShowMore()
{
    ShowingGuard::Scope scope(Showing());
    ui->lineEdit_detectInterval->setText(QString::number(m_record.leave_interval));
}

bool FormParamLcd::CheckInput()
{
    bool ok = false;
    const int seconds = ui->lineEdit_detectInterval->text().toInt(&ok, 10);
    if (ok && seconds >= kMinIntervalS && seconds <= kMaxIntervalS)
        return true;
    ShowingGuard::Scope scope(Showing());
    ui->lineEdit_detectInterval->setText(QString::number(m_record.leave_interval));
    return false;
}

int FormParamLcd::WriteEvent()
{
    m_record.leave_interval = uint8_t(ui->lineEdit_detectInterval->text().toInt());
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
    OpenEditor<FormParamLcdArea>("area", tr("Area"), Channel(), AreaSize);
}
