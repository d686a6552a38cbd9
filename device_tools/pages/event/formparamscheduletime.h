#pragma once

#include "device_tools/pages/event/scheduleeditor.h"

#include "device_protocol/paramaction.h"
#include "device_protocol/paramscheme.h"

class QStandardItemModel;

namespace Ui {
class FormParamScheduleTime;
}

// The editor of one arming scheme: its week and the alarm actions it triggers. Both records are
// read from channel 0 of the editor's camera; the save sends all eight schemes, only the edited
// one with segments (a camera keeps the week of a scheme sent without any).
class FormParamScheduleTime : public ScheduleEditor
{
    Q_OBJECT

public:
    explicit FormParamScheduleTime(QWidget *parent);
    ~FormParamScheduleTime() override;

    // The scheme edited, 0 to 7; any other index loads nothing and saves nothing.
    void SetSchemeIndex(int index);
    // The camera; the load follows 10 ms later.
    void SetMac(const QString &mac);

private slots:
    // The user's tick links the action to the scheme; an untick removes every entry naming it.
    void slot_checkBox_stateChanged();

protected:
    bool CanLoad() const override;
    bool ReadParams(DeviceObject &device) override;
    void ShowParams() override;
    NSD_WEEK_SCHEDULE_S *EditedSchedule() override;
    int SendToChecked() override;

private:
    NSD_SCHEME_S &Scheme() { return m_schemes.scheme[m_index]; }
    void ShowActionTable();

    Ui::FormParamScheduleTime *ui;
    QStandardItemModel *m_model;
    int m_index = 0;
    NSD_SCHEME_CFG_S m_schemes {};
    NSD_ACTION_CFG_S m_actions {};
};
