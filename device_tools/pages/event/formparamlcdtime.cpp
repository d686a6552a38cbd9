/*
 * Edits the weekly line crossing schedule by telling ScheduleRecordEditor which record to work on
 * and where the schedule lies in it; the class itself adds only its form.
 */
#include "device_tools/pages/event/formparamlcdtime.h"

#include "ui_formparamlcdtime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamLcdTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamLcdTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

// The base gets a kind, a size and a byte offset instead of a type. All three must describe the
// same struct, because the compiler cannot notice a mismatch.
FormParamLcdTime::FormParamLcdTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_LINECROSSING, sizeof(NSD_LINE_CROSSING_CFG_S),
                             offsetof(NSD_LINE_CROSSING_CFG_S, schedule) })
    , ui(new Ui::FormParamLcdTime)
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the widgets. The base constructor could not do this
    // step itself, as it runs before ui is set.
    AttachForm();
}

FormParamLcdTime::~FormParamLcdTime()
{
    delete ui;
}
