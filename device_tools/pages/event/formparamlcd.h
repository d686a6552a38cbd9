#pragma once

#include "device_tools/pages/event/formparamaidetector.h"

#include "device_protocol/paramlinecrossing.h"

namespace Ui {
class FormParamLcd;
}

// The "Cross Line Detection" page: line-crossing detection of one video channel, its duration,
// the sensitivity of the line rules, the score threshold, how the camera marks targets and rule
// lines, and the alarm actions it triggers. Lines and schedule are edited in the popups and sent
// back by the page as loaded.
class FormParamLcd : public FormParamAiDetector
{
    Q_OBJECT

public:
    static constexpr int kMinIntervalS = 3;
    static constexpr int kMaxIntervalS = 255;
    // The rules whose sensitivity the slider sets; the others keep theirs.
    static constexpr int kSliderRules = 4;

    explicit FormParamLcd(QWidget *parent = nullptr);
    ~FormParamLcd() override;

public slots:
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_pushButton_area_clicked();

protected:
    int WriteEvent() override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    Ui::FormParamLcd *ui;
    NSD_LINE_CROSSING_CFG_S m_record {};
};
