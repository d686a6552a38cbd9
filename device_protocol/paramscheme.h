#pragma once

#include "device_protocol/baseparam.h"
#include "device_protocol/eventtypes.h"

#pragma pack(push, 1)

// One arming scheme: a weekly schedule and the actions it triggers.
struct NSD_SCHEME_S
{
    uint8_t on;
    uint8_t type; // passed through
    uint8_t reserved1[2];
    NSD_WEEK_SCHEDULE_S schedule;
    NSD_ACTION_LINK_S link;
    char name[16]; // Latin-1
    uint8_t reserved2[44];
};

constexpr int NSD_SCHEME_COUNT = 8;

// The camera's eight arming schemes (kinds 51, 55), scheme[i] is "ch" i.
struct NSD_SCHEME_CFG_S
{
    NSD_SCHEME_S scheme[NSD_SCHEME_COUNT];
};

#pragma pack(pop)

static_assert(sizeof(NSD_SCHEME_S) == 320, "scheme size");
static_assert(offsetof(NSD_SCHEME_S, schedule) == 4, "scheme layout");
static_assert(offsetof(NSD_SCHEME_S, link) == 228, "scheme layout");
static_assert(offsetof(NSD_SCHEME_S, name) == 260, "scheme layout");
static_assert(sizeof(NSD_SCHEME_CFG_S) == 2560, "scheme record size");

namespace NETSDK {

// Converter of the arming schemes (kinds 51, 55), elements "scheme" indexed by
// "ch". Build always writes all eight schemes as the record holds them.
class CParamScheme : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
