#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One file the camera holds for its HTTPS service.
struct NSD_HTTPS_FILE_S
{
    char name[64];
    union {
        uint8_t present; // 1 when the entry holds a name
        uint8_t used; // the same flag
    };
    uint8_t reserved[3];
};

// The camera's files of one type (kind 180; the request's sub-index is the type:
// 0 ".crt", 1 ".key", 2 ".pwd"), from the "root/file" elements in order.
struct NSD_HTTPS_FILE_LIST_S
{
    NSD_HTTPS_FILE_S file[3];
};

#pragma pack(pop)

static_assert(sizeof(NSD_HTTPS_FILE_S) == 68, "HTTPS file entry size");
static_assert(offsetof(NSD_HTTPS_FILE_S, present) == 64, "HTTPS file entry layout");
static_assert(sizeof(NSD_HTTPS_FILE_LIST_S) == 204, "HTTPS file list size");

namespace NETSDK {

// Reader of an HTTPS file list; read only (Build returns 0 and writes nothing).
// Element i feeds entry i, so an element without a name leaves a gap.
class CParamHttpsFile : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
