#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// The camera's customer files (kind 189): name i belongs to the i-th "root/file"
// element of the answer.
struct NSD_OEM_FILE_LIST_S
{
    char name[128][64];
};

#pragma pack(pop)

static_assert(sizeof(NSD_OEM_FILE_LIST_S) == 128 * 64, "customer file list size");

namespace NETSDK {

// Converter of the customer file list (kind 189); read only: Build writes nothing.
// An element without a name leaves its slot as it was, so the list is not packed.
class CParamOemFiles : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
