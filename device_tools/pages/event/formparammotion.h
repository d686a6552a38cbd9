#pragma once

#include "device_tools/pages/event/formparamdetectorbase.h"

#include "device_protocol/parammotion.h"

namespace Ui {
class FormParamMotion;
}

// The "Motion Detection" page: motion detection of one video channel, its alarm duration and the
// alarm actions it triggers. The grid, sensitivity, threshold and schedule are edited in the popups
// and sent back by the page as loaded.
class FormParamMotion : public FormParamDetectorBase
{
    Q_OBJECT

public:
    explicit FormParamMotion(QWidget *parent = nullptr);
    ~FormParamMotion() override;

public slots:
    void on_comboBox_chn_currentIndexChanged(int index);
    void on_pushButton_area_clicked();

protected:
    bool ShowsAction(const NSD_ACTION_S &action) const override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    Ui::FormParamMotion *ui;
    NSD_MOTION_CFG_S m_record {};
};
