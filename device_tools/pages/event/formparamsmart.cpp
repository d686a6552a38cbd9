/*
 * Shows human and vehicle detection of one channel, with most of the work done by the base page
 * through a description of the record. The constructor hands SetupFrame the record, its switch and
 * its action links, then binds the two picture options to further fields of the same record. The
 * schedule and area popups are opened for the current channel.
 */
#include "device_tools/pages/event/formparamsmart.h"

#include "ui_formparamsmart.h"

#include "device_tools/pages/checkbinder.h"
#include "device_tools/pages/event/formparamsmartarea.h"
#include "device_tools/pages/event/formparamsmarttime.h"

#include "device_protocol/paramkindtable.h"

#include <cstring>

namespace {

// The texts of the page base and the frame, translated in this page's context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmart", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Action trigger"),
    QT_TRANSLATE_NOOP("FormParamSmart", "Status"),
};

} // namespace

FormParamSmart::FormParamSmart(QWidget *parent)
    : FormParamAiDetector(AiDetectorRule::HumanVehicle(), parent)
    , ui(new Ui::FormParamSmart)
{
    ui->setupUi(this);
    // The frame keeps working on m_record through the pointers given here, so the record has to be
    // a member that lives as long as the page.
    SetupFrame(
        ui->comboBox_chn, ui->widget_chn,
        { NSD_PARAM_PERIMETER, &m_record, sizeof m_record, PAGE_FIELD(m_record.on), {}, &m_record.link });
    Bind<CheckBinder>(ui->checkBox_drawOsd, PAGE_FIELD(m_record.draw_video_osd));
    BindBlink(ui->comboBox_osdRuleBlink, PAGE_FIELD(m_record.rect_osd_flicker_mode));
}

FormParamSmart::~FormParamSmart()
{
    delete ui;
}

void FormParamSmart::PresetEvent()
{
    std::memset(&m_record, 0, sizeof m_record);
    // Has to follow the memset, which would wipe the marks. Zero could pass for a real coordinate,
    // so a zeroed polygon is not yet an empty one.
    UnsetPoints(m_record.polygon);
}

void FormParamSmart::on_comboBox_chn_currentIndexChanged(int index)
{
    ChooseChannel(index);
}

int FormParamSmart::ResetModule() const
{
    return NSD_PARAM_PERIMETER;
}

void FormParamSmart::OpenSchedule()
{
    OpenEditor<FormParamSmartTime>("time", tr("Time"), Channel());
}

void FormParamSmart::on_pushButton_area_clicked()
{
    OpenEditor<FormParamSmartArea>("area", tr("Area"), Channel());
}
