#include "device_tools/pages/event/formparammotiontime.h"

#include "ui_formparammotiontime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/parammotion.h"

#include <cstddef>

FormParamMotionTime::FormParamMotionTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent, { NSD_PARAM_MOTION, sizeof(NSD_MOTION_CFG_S), offsetof(NSD_MOTION_CFG_S, schedule) })
    , ui(new Ui::FormParamMotionTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamMotionTime::~FormParamMotionTime()
{
    delete ui;
}
