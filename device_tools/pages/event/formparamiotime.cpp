#include "device_tools/pages/event/formparamiotime.h"

#include "ui_formparamiotime.h"

#include "device_protocol/paramio.h"
#include "device_protocol/paramkindtable.h"

#include <cstddef>

FormParamIOTime::FormParamIOTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent, { NSD_PARAM_ALARM_IO, sizeof(NSD_ALARM_IN_CFG_S), offsetof(NSD_ALARM_IN_CFG_S, schedule) })
    , ui(new Ui::FormParamIOTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamIOTime::~FormParamIOTime()
{
    delete ui;
}
