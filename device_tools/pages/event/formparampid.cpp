/*
 * Shows and edits perimeter intrusion for one channel. The constructor binds each control to a
 * field of m_record, and the base classes carry the load and save around them. Direction and
 * sensitivity exist once per rule but have one control each, which is bound to polygon 0.
 * WriteEvent copies a changed value to the other rules of the page before the base sends the
 * record.
 */
#include "device_tools/pages/event/formparampid.h"

#include "ui_formparampid.h"

#include "device_tools/pages/choicebinder.h"
#include "device_tools/pages/event/formparampidarea.h"
#include "device_tools/pages/event/formparampidtime.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPid", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPid", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPid", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamPid", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamPid", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamPid", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamPid", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamPid", "Status"),
};

} // namespace

FormParamPid::FormParamPid(QWidget *parent)
    : FormParamAiDetector(AiDetectorRule::Intrusion(), parent)
    , ui(new Ui::FormParamPid)
{
    ui->setupUi(this);
    // The empty fifth entry is where the motion page passes its duration field; here the time is
    // bound separately through BindInterval. enableOn has to be set before SetupFrame receives the
    // event.
    Event event { NSD_PARAM_PERIMETER_INTRUSION, &m_record, sizeof m_record,
                  PAGE_FIELD(m_record.on),       {},        &m_record.link };
    event.enableOn = CheckBinder::On::NonZero;
    SetupFrame(ui->comboBox_chn, ui->widget_chn, event);
    Bind<CheckBinder>(ui->checkBox_drawFlag, PAGE_FIELD(m_record.drawline_flag), CheckBinder::On::NonZero);
    Bind<CheckBinder>(ui->checkBox_drawOsd, PAGE_FIELD(m_record.draw_video_osd), CheckBinder::On::NonZero);
    const ChoiceBinder::Names directions
        = { { tr("Enter"), 0 }, { tr("Leave"), 1 }, { tr("Enter+Leave"), 2 } };
    m_direct = Bind<ChoiceBinder>(ui->comboBox_direct, PAGE_FIELD(m_record.polygon[0].direct),
                                  ChoiceBinder::FromNames(directions));
    {
        // WriteEvent spreads the direction once m_direct counts as touched, so filling the list
        // must not pass for a user's choice. The block ends the scope right after the filling.
        ShowingGuard::Scope scope(Showing());
        m_direct->SetList({ 0, 1, 2 });
    }
    BindBlink(ui->comboBox_osdRuleBlink, PAGE_FIELD(m_record.rect_osd_flicker_mode));
    BindInterval(ui->lineEdit_detectInterval, PAGE_FIELD(m_record.leave_interval), kMinIntervalS,
                 kMaxIntervalS);
    // Sensitivity is a plain field of polygon 0, while the threshold is the record's score, handed
    // over as a float through a pair of functions. These capture this and so use the m_record of
    // the moment.
    BindSliders({ ui->horizontalSlider_sensitivity, ui->label_sensitivityTip, ui->horizontalSlider_threshold,
                  ui->label_thresholdTip },
                PAGE_FIELD(m_record.polygon[0].sensitivity),
                { [this]() { return m_record.score; }, [this](float score) { m_record.score = score; } });
}

FormParamPid::~FormParamPid()
{
    delete ui;
}

void FormParamPid::PresetEvent()
{
    // The order matters: zeroing after UnsetPoints would wipe out what it puts into the polygons.
    std::memset(&m_record, 0, sizeof m_record);
    UnsetPoints(m_record.polygon);
}

// Polygon 0 must already hold the page's values here. Untouched values are not copied, so rules
// that differ stay different: with directions 0, 1, 2, 2 a change of sensitivity alone keeps all
// four, while choosing Leave makes them 1, 1, 1, 1. The base call comes last so that it works on
// the finished record.
int FormParamPid::WriteEvent()
{
    const NSD_PID_POLYGON_S &first = m_record.polygon[0];
    for (int rule = 1; rule < kPageRules; ++rule) {
        if (m_direct->IsTouched())
            m_record.polygon[rule].direct = first.direct;
        if (SensitivityMoved())
            m_record.polygon[rule].sensitivity = first.sensitivity;
    }
    return FormParamAiDetector::WriteEvent();
}

void FormParamPid::on_comboBox_chn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

int FormParamPid::ResetModule() const
{
    return NSD_PARAM_PERIMETER_INTRUSION;
}

void FormParamPid::OpenSchedule()
{
    OpenEditor<FormParamPidTime>("time", tr("Time"), Channel());
}

void FormParamPid::on_pushButton_area_clicked()
{
    OpenEditor<FormParamPidArea>("area", tr("Area"), Channel(), PagePopups::HalfWidth(0.6));
}
