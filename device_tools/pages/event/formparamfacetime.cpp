#include "device_tools/pages/event/formparamfacetime.h"

#include "ui_formparamfacetime.h"

#include "device_protocol/paramface.h"
#include "device_protocol/paramkindtable.h"

#include <cstddef>

FormParamFaceTime::FormParamFaceTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_FACE, sizeof(NSD_FACE_CFG_S), offsetof(NSD_FACE_CFG_S, schedule) })
    , ui(new Ui::FormParamFaceTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamFaceTime::~FormParamFaceTime()
{
    delete ui;
}

int FormParamFaceTime::KindFor(const DeviceObject &device) const
{
    return device.SupportsFaceEx() ? NSD_PARAM_FACEEX : NSD_PARAM_FACE;
}
