#pragma once

#include "device_tools/pages/event/formparamdetectorbase.h"

#include "device_protocol/paramdoalarm.h"
#include "device_protocol/paramio.h"

#include <memory>

namespace Ui {
class FormParamIO;
}

class ChoiceBinder;

// The "Digital I/O Alarm" page: one alarm input (switch, contact type, duration, linked actions,
// schedule popup) and one alarm output (contact type), read in one load and written in one save,
// the output only after the input was written.
class FormParamIO : public FormParamDetectorBase
{
    Q_OBJECT

public:
    explicit FormParamIO(QWidget *parent = nullptr);
    ~FormParamIO() override;

    int OutputChannel() const { return m_outChannel; }

public slots:
    void on_comboBox_alarmInChn_currentIndexChanged(int index);
    void on_comboBox_alarmOutChn_currentIndexChanged(int index);

protected:
    void BuildChannels(const NSD_SYS_INFO_S &info) override;
    // The input part is shown before the output is read.
    bool ReadMore(DeviceObject &device) override;
    void ShowParams() override;
    int WriteEvent() override;
    int ResetModule() const override;
    void OpenSchedule() override;

private:
    Ui::FormParamIO *ui;
    NSD_ALARM_IN_CFG_S m_in {};
    NSD_ALARM_OUT_CFG_S m_out {};
    int m_outChannel = 0;
    // Shown and stored with the output record, apart from the input's fields.
    std::unique_ptr<ChoiceBinder> m_outLevel;
};
