#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamLcdTime;
}

// The weekly schedule of line crossing on one video channel.
class FormParamLcdTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamLcdTime(QWidget *parent);
    ~FormParamLcdTime() override;

private:
    Ui::FormParamLcdTime *ui;
};
