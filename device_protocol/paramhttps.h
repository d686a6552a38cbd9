#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Files the HTTPS service uses (kind 36), attributes of "root/https".
struct NSD_HTTPS_CFG_S
{
    char crt_path[64]; // certificate (file type 0)
    char key_path[64]; // private key (file type 1)
    char key_pwd_path[64]; // key password (file type 2); may be empty
    uint8_t reserved[128];
};

#pragma pack(pop)

static_assert(sizeof(NSD_HTTPS_CFG_S) == 320, "HTTPS record size");
static_assert(offsetof(NSD_HTTPS_CFG_S, key_path) == 64, "HTTPS record layout");
static_assert(offsetof(NSD_HTTPS_CFG_S, key_pwd_path) == 128, "HTTPS record layout");

namespace NETSDK {

// Converter of the HTTPS files; a name changes only when the answer carries one.
class CParamHttps : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
