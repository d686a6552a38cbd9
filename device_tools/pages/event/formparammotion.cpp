/*
 * Connects the motion record of one channel to the common detector page. The constructor lends
 * m_record to FormParamDetectorBase by address, together with the fields for its switch, duration
 * and action link. The overrides then tell the base which actions to list, which module to reset
 * and which popup holds the schedule. The channel box and the area button lead back into the base
 * through ChooseChannel and OpenEditor.
 */
#include "device_tools/pages/event/formparammotion.h"

#include "ui_formparammotion.h"

#include "device_tools/pages/event/formparammotionarea.h"
#include "device_tools/pages/event/formparammotiontime.h"

#include "device_protocol/paramkindtable.h"

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMotion", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamMotion", "Status"),
};

constexpr int kPtzAction = 3;
constexpr int kMotionModule = NSD_PARAM_MOTION;

} // namespace

FormParamMotion::FormParamMotion(QWidget *parent)
    : FormParamDetectorBase(parent)
    , ui(new Ui::FormParamMotion)
{
    ui->setupUi(this);
    // The two widgets exist only after setupUi. The addresses point into this object, so m_record
    // has to stay a member and not become a local or a replaceable copy.
    SetupFrame(ui->comboBox_chn, ui->widget_chn,
               { NSD_PARAM_MOTION, &m_record, sizeof m_record, PAGE_FIELD(m_record.on),
                 PAGE_FIELD(m_record.persistent), &m_record.link });
}

FormParamMotion::~FormParamMotion()
{
    delete ui;
}

void FormParamMotion::on_comboBox_chn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

// With valid 1, type 2 gets a row and type 3 does not; with valid 0 no type gets one.
bool FormParamMotion::ShowsAction(const NSD_ACTION_S &action) const
{
    // A PTZ action gets no row; its link goes back as read.
    return action.valid == 1 && action.action_type != kPtzAction;
}

int FormParamMotion::ResetModule() const
{
    return kMotionModule;
}

void FormParamMotion::OpenSchedule()
{
    OpenEditor<FormParamMotionTime>("time", tr("Time"), Channel());
}

void FormParamMotion::on_pushButton_area_clicked()
{
    OpenEditor<FormParamMotionArea>("area", tr("Area"), Channel());
}
