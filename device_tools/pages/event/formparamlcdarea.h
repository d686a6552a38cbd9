#pragma once

#include "device_tools/pages/event/formparamareabase.h"

#include "device_protocol/paramlinecrossing.h"

class QComboBox;

// The line editor of line crossing: per rule its line over the channel's live picture, its
// crossing direction, switch and targets, for up to four rules.
class FormParamLcdArea : public FormParamAreaBase
{
    Q_OBJECT

public:
    explicit FormParamLcdArea(QWidget *parent = nullptr);
    ~FormParamLcdArea() override;

public slots:
    void on_comboBox_direct_currentIndexChanged(int index);

protected:
    int RuleCount(const NSD_AI_RULE_NUM_S &counts) const override { return counts.max_ai_vg_rule; }
    int Kind() const override;
    void AreaCleared() override;
    void ShowParams() override;

private:
    QComboBox *m_direct = nullptr;
    NSD_LINE_CROSSING_CFG_S m_record {};
};
