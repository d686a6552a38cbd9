/*
 * Edits the weekly motion detection schedule by pointing ScheduleRecordEditor at the schedule
 * inside the motion record, the same record type that the motion page and the area editor use.
 */
#include "device_tools/pages/event/formparammotiontime.h"

#include "ui_formparammotiontime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammotion.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamMotionTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamMotionTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

// Kind, size and offset must all belong to NSD_MOTION_CFG_S, since the base sees only numbers. A
// change of struct has to be made in all three.
FormParamMotionTime::FormParamMotionTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent, { NSD_PARAM_MOTION, sizeof(NSD_MOTION_CFG_S), offsetof(NSD_MOTION_CFG_S, schedule) })
    , ui(new Ui::FormParamMotionTime)
{
    ui->setupUi(this);
    AttachForm();
}

// Frees just the struct of widget pointers; the widgets are children of this window and are
// destroyed with it.
FormParamMotionTime::~FormParamMotionTime()
{
    delete ui;
}
