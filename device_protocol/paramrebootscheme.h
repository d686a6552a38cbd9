#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Scheduled restart (kind 60), attributes of "root/rebootscheme".
struct NSD_REBOOT_SCHEME_CFG_S
{
    uint8_t on; // "on"
    uint8_t everyday; // "everyday": not 0 restarts every day, 0 on the weekday in week
    uint8_t reserved[2];
    uint8_t week; // "week"
    uint8_t hour; // "hour"
    uint8_t minute; // "minute"
    uint8_t second; // "second"
};

#pragma pack(pop)

static_assert(sizeof(NSD_REBOOT_SCHEME_CFG_S) == 8, "reboot scheme record size");
static_assert(offsetof(NSD_REBOOT_SCHEME_CFG_S, week) == 4, "reboot scheme record layout");
static_assert(offsetof(NSD_REBOOT_SCHEME_CFG_S, second) == 7, "reboot scheme record layout");

namespace NETSDK {

// Converter of the scheduled restart (kind 60).
class CParamRebootScheme : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
