#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// When daylight-saving time starts or ends: attributes of "begin" and "end".
struct NSD_DST_TIME_S
{
    uint8_t month; // "month"
    uint8_t weekIndex; // "week_index": which week of the month
    uint8_t weekday; // "week"
    uint8_t hour;
    uint8_t minute;
};

// NTP and daylight-saving settings (kind 28): "root/ntp", "root/ntp/summer" and
// its children "begin" and "end".
struct NSD_NTP_CFG_S
{
    uint8_t on; // ntp "on"
    uint8_t clientIndex; // ntp "clientindex", kept and written back
    uint8_t dstOn; // summer "on"
    uint8_t refreshTime; // ntp "reftime", in the camera's unit
    float timezone; // ntp "timezone": hours from GMT (8, 5.5, -3.5)
    char server[64]; // ntp "server"
    NSD_DST_TIME_S dstBegin;
    NSD_DST_TIME_S dstEnd;
    uint16_t dstOffset; // summer "advancetime", minutes
    uint16_t port; // ntp "ntpport"
};

#pragma pack(pop)

static_assert(sizeof(NSD_DST_TIME_S) == 5, "daylight-saving time size");
static_assert(sizeof(NSD_NTP_CFG_S) == 86, "NTP record size");
static_assert(offsetof(NSD_NTP_CFG_S, timezone) == 4, "NTP record layout");
static_assert(offsetof(NSD_NTP_CFG_S, server) == 8, "NTP record layout");
static_assert(offsetof(NSD_NTP_CFG_S, dstBegin) == 72, "NTP record layout");
static_assert(offsetof(NSD_NTP_CFG_S, dstEnd) == 77, "NTP record layout");
static_assert(offsetof(NSD_NTP_CFG_S, dstOffset) == 82, "NTP record layout");
static_assert(offsetof(NSD_NTP_CFG_S, port) == 84, "NTP record layout");

namespace NETSDK {

// Converter of the NTP and daylight-saving settings (kind 28). The time zone is
// written with two decimals ("8.00", "-3.50") whatever the process locale.
class CParamNtp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
