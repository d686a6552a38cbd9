/*
 * Reads the SD card numbers of an answer into the record through a field table; there is no
 * request to build.
 */
#include "device_protocol/paramstorage.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kSdFields[] = {
    NSD_NUMBER_FIELD(NSD_SD_INFO_S, total),
    NSD_NUMBER_FIELD(NSD_SD_INFO_S, free),
    NSD_NUMBER_FIELD(NSD_SD_INFO_S, formate),
};

} // namespace

int CParamStorage::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    // The record is passed on untyped and filled by the table's offsets, so it must be an
    // NSD_SD_INFO_S.
    CRecordFields::Read(doc->SelectNode("root/sd", nullptr, 0), record, kSdFields);
    return 0;
}

int CParamStorage::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
