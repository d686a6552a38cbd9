#include "device_tools/pages/event/formparamsmarttime.h"

#include "ui_formparamsmarttime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramperimeter.h"

#include <cstddef>

FormParamSmartTime::FormParamSmartTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_PERIMETER, sizeof(NSD_PERIMETER_CFG_S),
                             offsetof(NSD_PERIMETER_CFG_S, schedule), offsetof(NSD_PERIMETER_CFG_S, polygon),
                             sizeof(NSD_PERIMETER_CFG_S) })
    , ui(new Ui::FormParamSmartTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamSmartTime::~FormParamSmartTime()
{
    delete ui;
}
