#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Digital zoom of one channel (kind 136).
struct NSD_DIGIT_PTZ_CFG_S
{
    uint8_t enable;
    uint8_t multiple;
    uint8_t reserved[30];
};

#pragma pack(pop)

static_assert(sizeof(NSD_DIGIT_PTZ_CFG_S) == 32, "digital zoom record size");

namespace NETSDK {

// Converter of the digital zoom (kind 136), element "digitptz" whose "ch" is the
// channel (an element without "ch" matches none).
class CParamDigitPtz : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
