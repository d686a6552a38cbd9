/*
 * Converts the time server and daylight-saving settings to and from XML. The XML nests summer
 * inside ntp, and begin and end inside summer; Parse reaches each by its path, and Build opens and
 * closes them in that order. ParseDst and BuildDst each serve both ends of the summer period and
 * have to agree on the attribute names.
 */
#include "device_protocol/paramntp.h"

#include "core_base/strutil.h"

namespace NETSDK {

namespace {

// Fills one end of the summer period. Without the element dst is left alone; with it, each field
// offers its current value as the fallback.
void ParseDst(MERZAN::CHXml *doc, const char *path, NSD_DST_TIME_S *dst)
{
    MERZAN::CHXmlElement *e = doc->SelectNode(path, nullptr, 0);
    if (!e)
        return;
    auto attr = [e](const char *name) { return MERZAN::CHXml::GetAttribute(e, name); };
    dst->month = CBaseParam::UIntOr(attr("month"), dst->month);
    dst->weekIndex = CBaseParam::UIntOr(attr("week_index"), dst->weekIndex);
    dst->weekday = CBaseParam::UIntOr(attr("week"), dst->weekday);
    dst->hour = CBaseParam::UIntOr(attr("hour"), dst->hour);
    dst->minute = CBaseParam::UIntOr(attr("minute"), dst->minute);
}

// Writes one end of the summer period as a self-closed element; name is its tag, begin or end.
void BuildDst(CXmlWriter &w, const char *name, const NSD_DST_TIME_S &dst)
{
    w.Open(name)
        .AttrU("month", dst.month)
        .AttrU("week_index", dst.weekIndex)
        .AttrU("week", dst.weekday)
        .AttrU("hour", dst.hour)
        .AttrU("minute", dst.minute)
        .Raw("/>\n");
}

} // namespace

int CParamNtp::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_NTP_CFG_S *>(record);
    auto ntp = [doc](const char *name) { return doc->SelectAttribute("root/ntp", name, nullptr, 0); };

    rec->on = UIntOr(ntp("on"), rec->on);
    const std::string timezone = ntp("timezone");
    // An empty text is not converted, so an answer without a time zone keeps the old one.
    if (!timezone.empty())
        rec->timezone = MERZAN::StrToFloat(timezone);
    rec->refreshTime = UIntOr(ntp("reftime"), rec->refreshTime);
    SetText(rec->server, sizeof(rec->server), ntp("server"));
    rec->clientIndex = UIntOr(ntp("clientindex"), rec->clientIndex);
    rec->port = UIntOr(ntp("ntpport"), rec->port);

    auto summer
        = [doc](const char *name) { return doc->SelectAttribute("root/ntp/summer", name, nullptr, 0); };
    rec->dstOn = UIntOr(summer("on"), rec->dstOn);
    rec->dstOffset = UIntOr(summer("advancetime"), rec->dstOffset);
    ParseDst(doc, "root/ntp/summer/begin", &rec->dstBegin);
    ParseDst(doc, "root/ntp/summer/end", &rec->dstEnd);
    return 0;
}

int CParamNtp::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_NTP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // Two decimals are enough for quarter-hour zones: 5.75 goes out as 5.75.
    w.Open("ntp")
        .AttrU("on", rec->on)
        .AttrFloat("timezone", rec->timezone, 2)
        .AttrU("reftime", rec->refreshTime)
        .Attr("server", rec->server, sizeof(rec->server))
        .AttrU("clientindex", rec->clientIndex)
        .AttrU("ntpport", rec->port)
        .Raw(">\n");
    // The summer element is left open for its two children and has to be closed before ntp.
    w.Open("summer").AttrU("on", rec->dstOn).AttrU("advancetime", rec->dstOffset).Raw(">\n");
    BuildDst(w, "begin", rec->dstBegin);
    BuildDst(w, "end", rec->dstEnd);
    w.Raw("</summer>\n</ntp>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
