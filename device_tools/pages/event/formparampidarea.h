#pragma once

#include "device_tools/pages/event/formparamareabase.h"

#include "device_protocol/paramperimeterintrusion.h"

// The area editor of perimeter intrusion: per rule its polygon over the channel's live picture,
// its switch and its targets, for up to four rules.
class FormParamPidArea : public FormParamAreaBase
{
    Q_OBJECT

public:
    explicit FormParamPidArea(QWidget *parent = nullptr);
    ~FormParamPidArea() override;

protected:
    int RuleCount(const NSD_AI_RULE_NUM_S &counts) const override { return counts.max_ai_region_rule; }
    int Kind() const override;

private:
    NSD_PERIMETER_INTRUSION_CFG_S m_record {};
};
