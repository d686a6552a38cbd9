/*
 * Reads the network storage capacity from one XML element; there is nothing to write back.
 */
#include "device_protocol/paramnasinfo.h"

namespace NETSDK {

int CParamNasInfo::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_NAS_INFO_S *>(record);
    const MERZAN::CHXmlElement *e = doc->SelectNode("root/nas", nullptr, 0);
    // Without the element both numbers stay as they were, and the result is still 0.
    if (!e)
        return 0;
    rec->total = ToUInt(MERZAN::CHXml::GetAttribute(e, "total"), 10);
    rec->free = ToUInt(MERZAN::CHXml::GetAttribute(e, "free"), 10);
    return 0;
}

int CParamNasInfo::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
