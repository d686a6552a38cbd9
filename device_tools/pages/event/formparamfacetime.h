#pragma once

#include "device_tools/pages/event/schedulerecordeditor.h"

namespace Ui {
class FormParamFaceTime;
}

// The weekly schedule of face detection on one video channel, read and written as "faceex"
// (kind 182) when the editor's camera supports it, else as "face" (kind 106).
class FormParamFaceTime : public ScheduleRecordEditor
{
    Q_OBJECT

public:
    explicit FormParamFaceTime(QWidget *parent);
    ~FormParamFaceTime() override;

protected:
    int KindFor(const DeviceObject &device) const override;

private:
    Ui::FormParamFaceTime *ui;
};
