#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// White balance of one channel and parameter set (kinds 10, 11 and 53, one and
// the same request), attributes of "root/awb".
struct NSD_AWB_CFG_S
{
    uint8_t mode;
    uint8_t rgb;
    uint16_t rgain;
    uint16_t grgain;
    uint16_t gbgain;
    uint16_t bgain;
    uint8_t reserved[54];
};

#pragma pack(pop)

static_assert(sizeof(NSD_AWB_CFG_S) == 64, "white-balance record size");
static_assert(offsetof(NSD_AWB_CFG_S, rgain) == 2, "white-balance record layout");
static_assert(offsetof(NSD_AWB_CFG_S, bgain) == 8, "white-balance record layout");

namespace NETSDK {

// Converter of the white balance, addressed by channel and parameter set like
// the exposure (CParamAE).
class CParamAWB : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
