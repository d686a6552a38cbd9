#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// The camera's date and time (kind 2), attributes of "root/time".
struct NSD_TIME_CFG_S
{
    uint8_t year; // years since 1900 (125 for 2025)
    uint8_t month; // 1 to 12
    uint8_t day;
    uint8_t week; // day of the week as the camera sends it; never written
    uint8_t hour;
    uint8_t minute;
    uint8_t second : 6; // 0 to 59
    uint8_t reserved1 : 2;
    uint8_t reserved2;
};

#pragma pack(pop)

static_assert(sizeof(NSD_TIME_CFG_S) == 8, "time record size");
static_assert(offsetof(NSD_TIME_CFG_S, week) == 3, "time record layout");
static_assert(offsetof(NSD_TIME_CFG_S, minute) == 5, "time record layout");
static_assert(offsetof(NSD_TIME_CFG_S, reserved2) == 7, "time record layout");

namespace NETSDK {

// Converter of the date and time (kind 2); its text also serves the time check.
// The year travels as the calendar year and is kept as years since 1900.
class CParamTime : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
