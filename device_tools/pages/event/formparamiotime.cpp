/*
 * Edits only the schedule inside an alarm input's record, by giving the base editor the record's
 * kind, its size and the byte offset of the schedule within it.
 */
#include "device_tools/pages/event/formparamiotime.h"

#include "ui_formparamiotime.h"

#include "device_protocol/paramio.h"
#include "device_protocol/paramkindtable.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamIOTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamIOTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamIOTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

// The size and the offset must come from the same struct as the kind, or the base would take other
// bytes for the schedule.
FormParamIOTime::FormParamIOTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent, { NSD_PARAM_ALARM_IO, sizeof(NSD_ALARM_IN_CFG_S), offsetof(NSD_ALARM_IN_CFG_S, schedule) })
    , ui(new Ui::FormParamIOTime)
{
    // Has to precede AttachForm(), which needs the form's widgets in place.
    ui->setupUi(this);
    AttachForm();
}

FormParamIOTime::~FormParamIOTime()
{
    delete ui;
}
