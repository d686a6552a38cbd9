#include "device_tools/pages/event/formparampidtime.h"

#include "ui_formparampidtime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramperimeterintrusion.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamPidTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamPidTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamPidTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

// The areas the record's writer sends, whose fields read -1 when the answer leaves them out.
constexpr size_t kSentAreas = 4;

} // namespace

FormParamPidTime::FormParamPidTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent,
        { NSD_PARAM_PERIMETER_INTRUSION, sizeof(NSD_PERIMETER_INTRUSION_CFG_S),
          offsetof(NSD_PERIMETER_INTRUSION_CFG_S, schedule), offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon),
          offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon) + kSentAreas * sizeof(NSD_PID_POLYGON_S) })
    , ui(new Ui::FormParamPidTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamPidTime::~FormParamPidTime()
{
    delete ui;
}
