/*
 * Edits only the schedule inside the face detection record: the constructor gives the base editor
 * the record's size and the byte offset of the schedule, and KindFor() names the kind to use for
 * the camera at hand.
 */
#include "device_tools/pages/event/formparamfacetime.h"

#include "ui_formparamfacetime.h"

#include "device_protocol/paramface.h"
#include "device_protocol/paramkindtable.h"

#include <cstddef>

namespace {

// The standard texts of the page base and the schedule editors, translated in this editor's
// context.
[[maybe_unused]] const char *const kBaseTexts[] = {
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Get Parameters"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Failed to get parameters!"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Setup Parameters"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Please check the device!"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Configuration success!"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Configuration failure!"),
    QT_TRANSLATE_NOOP("FormParamFaceTime", "Warning"),
    QT_TRANSLATE_NOOP("FormParamFaceTime",
                      "The camera's schedule has time spans that this window cannot show. "
                      "Saving replaces them with the spans shown. Continue?"),
};

} // namespace

FormParamFaceTime::FormParamFaceTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_FACE, sizeof(NSD_FACE_CFG_S), offsetof(NSD_FACE_CFG_S, schedule) })
    , ui(new Ui::FormParamFaceTime)
{
    // The widgets must exist before AttachForm() can take up the form.
    ui->setupUi(this);
    AttachForm();
}

FormParamFaceTime::~FormParamFaceTime()
{
    delete ui;
}

// Size and offset are fixed in the constructor for both kinds, so this choice relies on both
// sharing the layout of NSD_FACE_CFG_S.
int FormParamFaceTime::KindFor(const DeviceObject &device) const
{
    return device.SupportsFaceEx() ? NSD_PARAM_FACEEX : NSD_PARAM_FACE;
}
