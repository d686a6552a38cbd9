#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// The camera's mobile id (kind 173): text of "root/cuid", Base64.
struct NSD_MOBILE_CUID_S
{
    char cuid[256];
};

#pragma pack(pop)

static_assert(sizeof(NSD_MOBILE_CUID_S) == 256, "mobile id record size");

namespace NETSDK {

// Reader of the mobile id; read only (Build returns 0 and writes nothing). The
// text is replaced on every read.
class CParamMobileCUID : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
