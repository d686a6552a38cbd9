#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One alarm (relay) output (kind 59).
struct NSD_ALARM_OUT_CFG_S
{
    uint8_t type; // 1 normally closed, 0 normally open
};

#pragma pack(pop)

static_assert(sizeof(NSD_ALARM_OUT_CFG_S) == 1, "alarm output record size");

namespace NETSDK {

// Converter of the alarm output (kind 59), element "docfg" whose "ch" is the
// output number.
class CParamDoAlarm : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
