/*
 * Copies the text of one XML element into the mobile id record, and on the write side merely
 * checks that a record was given.
 */
#include "device_protocol/parammobilecuid.h"

namespace NETSDK {

int CParamMobileCUID::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_MOBILE_CUID_S *>(record);
    CopyText(rec->cuid, sizeof(rec->cuid), doc->SelectText("root/cuid"));
    return 0;
}

int CParamMobileCUID::Build(const void *record, std::string *, int, int)
{
    return record ? 0 : NETSDK_ERR_FAILED;
}

} // namespace NETSDK
