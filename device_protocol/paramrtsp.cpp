/*
 * Moves the RTSP service settings between the "root/rtsp" attributes and the packed record, one
 * attribute per field in both directions. Parse merges an answer into the record it is given,
 * while Build sends that record's settings whole. A change to one setting therefore starts from a
 * record that already holds the others.
 */
#include "device_protocol/paramrtsp.h"

#include "device_protocol/fieldtext.h"

namespace NETSDK {

int CParamRtsp::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_RTSP_CFG_S *>(record);
    auto attr = [doc](const char *name) { return doc->SelectAttribute("root/rtsp", name, nullptr, 0); };

    // The field's own value is the fallback, which is what keeps it when the attribute is missing;
    // a constant here would overwrite the caller's setting.
    rec->port = UIntOr(attr("port"), rec->port);
    rec->rtspsport = UIntOr(attr("rtspsport"), rec->rtspsport);
    rec->authorized = UIntOr(attr("authorized"), rec->authorized);
    rec->mtu = UIntOr(attr("mtu"), rec->mtu);
    CFieldText::SetKeepLast(rec->videoflag, sizeof(rec->videoflag), attr("videoflag"));
    CFieldText::SetKeepLast(rec->audioflag, sizeof(rec->audioflag), attr("audioflag"));
    CFieldText::SetKeepLast(rec->audiobackflag, sizeof(rec->audiobackflag), attr("audiobackflag"));
    return 0;
}

int CParamRtsp::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_RTSP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("rtsp")
        .AttrU("port", rec->port)
        .AttrU("rtspsport", rec->rtspsport)
        .AttrU("authorized", rec->authorized)
        .AttrU("mtu", rec->mtu)
        .Attr("videoflag", rec->videoflag, sizeof(rec->videoflag))
        .Attr("audioflag", rec->audioflag, sizeof(rec->audioflag))
        .Attr("audiobackflag", rec->audiobackflag, sizeof(rec->audiobackflag))
        .Raw(" />\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
