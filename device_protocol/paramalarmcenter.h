#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Alarm-centre reporting (kind 32), attributes of "root/alarmcenter".
struct NSD_ALARM_CENTER_CFG_S
{
    uint8_t open;
    uint16_t port; // decimal on the wire
    uint8_t reserved1[9];
    char domain[64]; // server address
    uint8_t reserved2[180];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ALARM_CENTER_CFG_S) == 256, "alarm-centre record size");
static_assert(offsetof(NSD_ALARM_CENTER_CFG_S, port) == 1, "alarm-centre record layout");
static_assert(offsetof(NSD_ALARM_CENTER_CFG_S, domain) == 12, "alarm-centre record layout");

namespace NETSDK {

// Converter of the alarm centre; its port is read as a decimal number only.
class CParamAlarmCenter : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
