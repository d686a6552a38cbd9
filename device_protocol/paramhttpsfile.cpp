/*
 * Copies the names of the first three files listed in a camera's XML answer into a fixed record,
 * marking the entries that got one.
 */
#include "device_protocol/paramhttpsfile.h"

#include <algorithm>

namespace NETSDK {

int CParamHttpsFile::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_HTTPS_FILE_LIST_S *>(record);
    const NodeList files(doc, "root/file");
    const int count = std::min(files.Count(), 3);
    for (int i = 0; i < count; ++i) {
        NSD_HTTPS_FILE_S &entry = rec->file[i];
        // This method sets present but does not clear it, so a gap reads as 0 only in a record the
        // caller zeroed.
        if (SetText(entry.name, sizeof(entry.name), MERZAN::CHXml::GetAttribute(files.Item(i), "name")))
            entry.present = 1;
    }
    return 0;
}

int CParamHttpsFile::Build(const void *record, std::string *, int, int)
{
    return record ? 0 : NETSDK_ERR_FAILED;
}

} // namespace NETSDK
