/*
 * Copies the file names of an answer into the list by position, up to the size of the array.
 */
#include "device_protocol/paramvoicefile.h"

namespace NETSDK {

int CParamVoiceFile::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *list = static_cast<NSD_VOICE_FILE_LIST_S *>(record);
    NodeList files(doc, "root/file");
    for (int n = 0; n < files.Count() && n < NSD_VOICE_FILE_MAX; ++n) {
        NSD_VOICE_FILE_S &entry = list->file[n];
        // The index follows the element, not the names found: if the second of three has no name,
        // the third still goes to entry 2.
        if (SetText(entry.name, sizeof(entry.name), MERZAN::CHXml::GetAttribute(files.Item(n), "name")))
            entry.valid = 1;
    }
    return 0;
}

int CParamVoiceFile::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
