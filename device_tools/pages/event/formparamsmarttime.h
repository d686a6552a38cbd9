#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamSmartTime;
}

// The weekly schedule of human and vehicle detection on one video channel; polygons the
// answer leaves out go back empty (-1).
class FormParamSmartTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamSmartTime(QWidget *parent);
    ~FormParamSmartTime() override;

private:
    Ui::FormParamSmartTime *ui;
};
