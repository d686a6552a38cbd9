/*
 * Reads processor load and free memory from the "resource" element, each independently of the
 * other.
 */
#include "device_protocol/paramresourcemonitor.h"

#include "core_base/strutil.h"

namespace NETSDK {

int CParamResourceMonitor::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_RESOURCE_MONITOR_S *>(record);
    const std::string cpu = doc->SelectAttribute("root/resource", "cpu_occupy", nullptr, 0);
    // Without this test a missing attribute would replace the last known load with the conversion
    // of an empty text.
    if (!cpu.empty())
        rec->cpuOccupy = MERZAN::StrToFloat(cpu);
    rec->memFree = IntOr(doc->SelectAttribute("root/resource", "mem_free", nullptr, 0), rec->memFree, 10);
    return 0;
}

} // namespace NETSDK
