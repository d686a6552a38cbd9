#include "device_tools/pages/event/formparampidtime.h"

#include "ui_formparampidtime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramperimeterintrusion.h"

#include <cstddef>

FormParamPidTime::FormParamPidTime(QWidget *parent)
    : ScheduleRecordEditor(
        parent,
        { NSD_PARAM_PERIMETER_INTRUSION, sizeof(NSD_PERIMETER_INTRUSION_CFG_S),
          offsetof(NSD_PERIMETER_INTRUSION_CFG_S, schedule), offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon),
          offsetof(NSD_PERIMETER_INTRUSION_CFG_S, polygon) + 4 * sizeof(NSD_PID_POLYGON_S) })
    , ui(new Ui::FormParamPidTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamPidTime::~FormParamPidTime()
{
    delete ui;
}
