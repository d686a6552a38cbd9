#include "device_tools/pages/event/formparamlcdtime.h"

#include "ui_formparamlcdtime.h"

#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramlinecrossing.h"

#include <cstddef>

FormParamLcdTime::FormParamLcdTime(QWidget *parent)
    : ScheduleRecordEditor(parent,
                           { NSD_PARAM_LINECROSSING, sizeof(NSD_LINE_CROSSING_CFG_S),
                             offsetof(NSD_LINE_CROSSING_CFG_S, schedule) })
    , ui(new Ui::FormParamLcdTime)
{
    ui->setupUi(this);
    AttachForm();
}

FormParamLcdTime::~FormParamLcdTime()
{
    delete ui;
}
