#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamPidTime;
}

// The weekly schedule of perimeter intrusion on one video channel; fields of the four rules
// the camera writes that the answer leaves out go back as -1.
class FormParamPidTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamPidTime(QWidget *parent);
    ~FormParamPidTime() override;

private:
    Ui::FormParamPidTime *ui;
};
