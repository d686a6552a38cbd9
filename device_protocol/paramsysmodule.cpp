/*
 * Copies the camera's machine type from an answer into the record, bounded by the array size;
 * Build reports success and leaves xml as it was.
 */
#include "device_protocol/paramsysmodule.h"

namespace NETSDK {

int CParamSysModule::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SYS_MODULE_S *>(record);
    SetText(rec->machine_type, sizeof(rec->machine_type),
            doc->SelectAttribute("root/sysinfo", "machine_type", nullptr, 0));
    return 0;
}

int CParamSysModule::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
