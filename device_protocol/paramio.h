#pragma once

#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One alarm input (kind 52).
struct NSD_ALARM_IN_CFG_S
{
    uint8_t type; // 1 normally closed, 0 normally open
    uint8_t on;
    uint8_t reserved1[2];
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    uint32_t persistent; // milliseconds
    uint8_t reserved2[60];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ALARM_IN_CFG_S) == 324, "alarm input record size");
static_assert(offsetof(NSD_ALARM_IN_CFG_S, schedule) == 4, "alarm input record layout");
static_assert(offsetof(NSD_ALARM_IN_CFG_S, link) == 228, "alarm input record layout");
static_assert(offsetof(NSD_ALARM_IN_CFG_S, persistent) == 260, "alarm input record layout");

namespace NETSDK {

// Converter of the alarm input (kind 52), element "di" whose "ch" is the input
// number; an element without "ch" is never used.
class CParamIO : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
