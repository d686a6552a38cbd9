#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Processor load and free memory (kind 177), attributes of "root/resource".
struct NSD_RESOURCE_MONITOR_S
{
    float cpuOccupy; // "cpu_occupy": percent
    int32_t memFree; // "mem_free": kilobytes, decimal
};

#pragma pack(pop)

static_assert(sizeof(NSD_RESOURCE_MONITOR_S) == 8, "resource record size");
static_assert(offsetof(NSD_RESOURCE_MONITOR_S, memFree) == 4, "resource record layout");

namespace NETSDK {

// Converter of the resource figures (kind 177); read only, it keeps the base's
// failing Build.
class CParamResourceMonitor : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
