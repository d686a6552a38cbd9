/*
 * Converts the network storage settings to and from the attributes of one XML element. Both
 * directions are tied to channel 0, whatever channel the caller passes.
 */
#include "device_protocol/paramnas.h"

#include "device_protocol/recordfields.h"

namespace NETSDK {

int CParamNas::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_NAS_CFG_S *>(record);
    for (const MERZAN::CHXmlElement *e : CRecordFields::ChannelElements(doc, "root/nas", 0)) {
        CopyText(rec->server, sizeof(rec->server), MERZAN::CHXml::GetAttribute(e, "server"));
        CopyText(rec->path, sizeof(rec->path), MERZAN::CHXml::GetAttribute(e, "path"));
        rec->fileSystem = UIntOr(MERZAN::CHXml::GetAttribute(e, "file_system"), rec->fileSystem);
    }
    // No matching element is no error: the record keeps its values and the result is still 0.
    return 0;
}

int CParamNas::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_NAS_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The element is written with channel 0, the value Parse filters on.
    w.Open("nas")
        .AttrU("ch", 0)
        .Attr("server", rec->server, sizeof(rec->server))
        .Attr("path", rec->path, sizeof(rec->path))
        .AttrU("file_system", rec->fileSystem)
        .Raw(" >\n</nas>\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
