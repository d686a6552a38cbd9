#include "device_protocol/paramnas.h"

namespace NETSDK {

int CParamNas::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_NAS_CFG_S *>(record);
    NodeList list(doc, "root/nas");
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        const std::string ch = MERZAN::CHXml::GetAttribute(e, "ch");
        if (ch.empty() || ToUInt(ch, 0) != 0)
            continue;
        CopyText(rec->server, sizeof(rec->server), MERZAN::CHXml::GetAttribute(e, "server"));
        CopyText(rec->path, sizeof(rec->path), MERZAN::CHXml::GetAttribute(e, "path"));
        rec->fileSystem = UIntOr(MERZAN::CHXml::GetAttribute(e, "file_system"), rec->fileSystem);
    }
    return 0;
}

int CParamNas::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_NAS_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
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
