#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamMotionTime;
}

// The weekly schedule of motion detection on one video channel.
class FormParamMotionTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamMotionTime(QWidget *parent);
    ~FormParamMotionTime() override;

private:
    Ui::FormParamMotionTime *ui;
};
