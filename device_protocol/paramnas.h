#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Network storage settings (kind 33), attributes of the "root/nas" element of
// channel 0.
struct NSD_NAS_CFG_S
{
    char server[64]; // "server"
    char path[128]; // "path": shared folder on the server
    uint32_t fileSystem; // "file_system": the camera's number for the share's type
};

#pragma pack(pop)

static_assert(sizeof(NSD_NAS_CFG_S) == 196, "NAS record size");
static_assert(offsetof(NSD_NAS_CFG_S, path) == 64, "NAS record layout");
static_assert(offsetof(NSD_NAS_CFG_S, fileSystem) == 192, "NAS record layout");

namespace NETSDK {

// Converter of the network storage settings (kind 33). Only elements whose "ch"
// reads 0 count, the last of them wins; its server and path are always taken,
// so a missing attribute empties the field.
class CParamNas : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
