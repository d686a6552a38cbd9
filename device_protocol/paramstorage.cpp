#include "device_protocol/paramstorage.h"

namespace NETSDK {

int CParamStorage::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SD_INFO_S *>(record);
    auto attr = [doc](const char *name) { return doc->SelectAttribute("root/sd", name, nullptr, 0); };
    rec->total = UIntOr(attr("total"), rec->total);
    rec->free = UIntOr(attr("free"), rec->free);
    rec->formate = UIntOr(attr("formate"), rec->formate);
    return 0;
}

int CParamStorage::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
