/*
 * Converts the RTP settings between the record and the attributes of a single "rtp" element. Parse
 * and Build each list the five fields themselves instead of sharing a table, so a new field has to
 * be added to both.
 */
#include "device_protocol/paramrtp.h"

#include "device_protocol/fieldtext.h"

namespace NETSDK {

int CParamRtp::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_RTP_CFG_S *>(record);
    const MERZAN::CHXmlElement *rtp = doc->SelectNode("root/rtp");
    auto attr = [rtp](const char *name) { return MERZAN::CHXml::GetAttribute(rtp, name); };

    // The present value is passed as the fallback, here and for the other numbers, so that an
    // answer lacking an attribute does not clear it.
    rec->enable = UIntOr(attr("enable"), rec->enable);
    rec->streamid = UIntOr(attr("streamid"), rec->streamid);
    rec->rtpport = UIntOr(attr("rtpport"), rec->rtpport);
    CFieldText::SetKeepLast(rec->url, sizeof(rec->url), attr("url"));
    rec->mtu = UIntOr(attr("mtu"), rec->mtu);
    return 0;
}

int CParamRtp::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_RTP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The text attribute takes the size of its array along, which gives the writer the limit of
    // the field.
    w.Open("rtp")
        .AttrU("enable", rec->enable)
        .AttrU("streamid", rec->streamid)
        .AttrU("rtpport", rec->rtpport)
        .Attr("url", rec->url, sizeof(rec->url))
        .AttrU("mtu", rec->mtu)
        .Raw(" />\n")
        .EndRoot(false);
    return 0;
}

} // namespace NETSDK
