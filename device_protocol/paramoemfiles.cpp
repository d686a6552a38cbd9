/*
 * Copies the names of the answer's file elements into fixed slots by position; the write direction
 * leaves the output string untouched and still reports success.
 */
#include "device_protocol/paramoemfiles.h"

namespace NETSDK {

int CParamOemFiles::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_OEM_FILE_LIST_S *>(record);
    // Slots come from the record itself: 8192 / 64 = 128, so a 129th element is ignored.
    constexpr int kMaxFiles = sizeof(rec->name) / sizeof(rec->name[0]);
    NodeList list(doc, "root/file");
    for (int i = 0; i < list.Count() && i < kMaxFiles; ++i)
        SetText(rec->name[i], sizeof(rec->name[i]), MERZAN::CHXml::GetAttribute(list.Item(i), "name"));
    return 0;
}

int CParamOemFiles::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
