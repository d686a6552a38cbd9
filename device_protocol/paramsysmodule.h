#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Module record (kind 174): the camera's machine type, attribute "machine_type"
// of "root/sysinfo".
struct NSD_SYS_MODULE_S
{
    char machine_type[64];
};

#pragma pack(pop)

static_assert(sizeof(NSD_SYS_MODULE_S) == 64, "module record size");

namespace NETSDK {

// Converter of the module record (kind 174); read only, Build writes nothing.
class CParamSysModule : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
