#pragma once

#include "device_tools/pages/event/formparamaidetector.h"

#include "device_protocol/paramperimeterintrusion.h"

class ChoiceBinder;

namespace Ui {
class FormParamPid;
}

// The "Perimeter Protection" page: perimeter intrusion detection of one video channel, the marks
// the camera draws, the crossing direction that raises the alarm, duration, sensitivity, score
// threshold and the alarm actions it triggers. Areas, their targets and the schedule are edited in
// the popups and sent back by the page as loaded.
class FormParamPid : public FormParamAiDetector
{
    Q_OBJECT

public:
    static constexpr int kMinIntervalS = 3;
    static constexpr int kMaxIntervalS = 255;
    // The rules whose direction and sensitivity the page sets; the others keep theirs.
    static constexpr int kPageRules = 4;

    explicit FormParamPid(QWidget *parent = nullptr);
    ~FormParamPid() override;

public slots:
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_pushButton_area_clicked();

protected:
    void PresetEvent() override;
    int WriteEvent() override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    Ui::FormParamPid *ui;
    NSD_PERIMETER_INTRUSION_CFG_S m_record {};
    ChoiceBinder *m_direct = nullptr;
};
