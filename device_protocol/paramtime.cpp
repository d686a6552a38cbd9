/*
 * Converts the camera's date and time between the "time" element and the record. The year is
 * shifted by a fixed base and the seconds share a byte with reserved bits, so these two are
 * handled apart from the other fields in Parse.
 */
#include "device_protocol/paramtime.h"

namespace NETSDK {

namespace {

// Subtracted in Parse and added in Build, so both must use this one value. A byte then covers the
// years 1900 to 2155.
constexpr unsigned kYearBase = 1900;

} // namespace

int CParamTime::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_TIME_CFG_S *>(record);
    auto attr = [doc](const char *name) { return doc->SelectAttribute("root/time", name, nullptr, 0); };

    const std::string year = attr("year");
    // Tested by hand because the shift may apply only to a year that was received: "2025" gives
    // 125, while a missing year must leave the stored offset alone.
    if (!year.empty())
        rec->year = static_cast<uint8_t>(ToUInt(year, 0) - kYearBase);
    rec->month = UIntOr(attr("month"), rec->month);
    rec->day = UIntOr(attr("day"), rec->day);
    rec->week = UIntOr(attr("week"), rec->week);
    rec->hour = UIntOr(attr("hour"), rec->hour);
    rec->minute = UIntOr(attr("minute"), rec->minute);
    const std::string second = attr("second");
    if (!second.empty())
        rec->second = ToUInt(second, 0) & 0x3F; // the two upper bits of the byte stay
    return 0;
}

int CParamTime::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_TIME_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The stored 125 goes out as 2025. The sum is computed as unsigned, so it does not wrap at the
    // width of the byte.
    w.Open("time")
        .AttrU("year", rec->year + kYearBase)
        .AttrU("month", rec->month)
        .AttrU("day", rec->day)
        .AttrU("hour", rec->hour)
        .AttrU("minute", rec->minute)
        .AttrU("second", rec->second)
        .Raw(" />\n");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
