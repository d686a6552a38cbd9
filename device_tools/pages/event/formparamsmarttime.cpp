/*
 * Edits the weekly schedule inside the human and vehicle detection record. The work is done by the
 * base editor, which gets the record's kind, size and offsets here and needs no knowledge of the
 * structure; this class adds the form and the translated texts.
 */
#include "device_tools/pages/event/formparamsmarttime.h"

#include "ui_formparamsmarttime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramperimeter.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamSmartTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamSmartTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

// The offsets come from the structure itself, so they follow a change of its layout. The last two
// numbers are the start of the polygons and the full record size.
FormParamSmartTime::FormParamSmartTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_PERIMETER, sizeof(NSD_PERIMETER_CFG_S),
                             offsetof(NSD_PERIMETER_CFG_S, schedule), offsetof(NSD_PERIMETER_CFG_S, polygon),
                             sizeof(NSD_PERIMETER_CFG_S) })
    , ui(new Ui::FormParamSmartTime)
{
    ui->setupUi(this);
    // Has to come after setupUi, as the form's widgets do not exist before it.
    AttachForm();
}

FormParamSmartTime::~FormParamSmartTime()
{
    delete ui;
}
