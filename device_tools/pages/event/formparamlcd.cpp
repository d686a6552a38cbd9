#include "device_tools/pages/event/formparamlcd.h"

#include "ui_formparamlcd.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/event/formparamlcdarea.h"
#include "device_tools/pages/event/formparamlcdtime.h"
#include "device_tools/pages/sliderclick.h"

#include "device_protocol/paramkindtable.h"

#include <QRegExpValidator>

#include <cmath>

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
    for (QSlider *slider : { ui->horizontalSlider_sensitivity, ui->horizontalSlider_threshold }) {
        slider->setRange(0, 100);
        slider->installEventFilter(this);
    }
    connect(ui->horizontalSlider_sensitivity, &QSlider::valueChanged, this, &FormParamLcd::SetSensitivity);
    connect(ui->horizontalSlider_threshold, &QSlider::valueChanged, this, &FormParamLcd::SetThreshold);
}

FormParamLcd::~FormParamLcd()
{
    delete ui;
}

bool FormParamLcd::eventFilter(QObject *watched, QEvent *event)
{
    SliderClick::Apply(watched, event, ui->horizontalSlider_sensitivity);
    SliderClick::Apply(watched, event, ui->horizontalSlider_threshold);
    return FormParamAiDetector::eventFilter(watched, event);
}

void FormParamLcd::SetSensitivity(int value)
{
    ui->horizontalSlider_sensitivity->setValue(value);
    ui->label_sensitivityTip->setText(QString::number(value));
    if (!IsShowing())
        m_sensitivityMoved = true;
}

void FormParamLcd::SetThreshold(int value)
{
    ui->horizontalSlider_threshold->setValue(value);
    ui->label_thresholdTip->setText(QString::number(value));
    if (!IsShowing())
        m_thresholdMoved = true;
}

void FormParamLcd::ShowMore()
{
    ShowingGuard::Scope scope(Showing());
    ui->lineEdit_detectInterval->setText(QString::number(m_record.leave_interval));
    SetSensitivity(m_record.line[0].sensitivity);
    const float score = m_record.score;
    SetThreshold(std::isfinite(score) ? int(qBound(0.0f, score, 100.0f)) : 0); // towards zero
    m_sensitivityMoved = false;
    m_thresholdMoved = false;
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
    if (m_sensitivityMoved) {
        for (int rule = 0; rule < kSliderRules; ++rule)
            m_record.line[rule].sensitivity = uint8_t(ui->label_sensitivityTip->text().toUInt());
    }
    if (m_thresholdMoved)
        m_record.score = float(ui->label_thresholdTip->text().toUInt());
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
