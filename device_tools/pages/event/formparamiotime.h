#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamIOTime;
}

// The weekly schedule of one alarm input.
class FormParamIOTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamIOTime(QWidget *parent);
    ~FormParamIOTime() override;

private:
    Ui::FormParamIOTime *ui;
};
