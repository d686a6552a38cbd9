#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// PTZ module type (kind 190): the text of "root/ptztype".
struct NSD_PTZ_TYPE_S
{
    char type[32];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_TYPE_S) == 32, "PTZ type record size");

namespace NETSDK {

// Converter of the PTZ module type (kind 190); read only: Build writes nothing.
class CParamPtzType : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
