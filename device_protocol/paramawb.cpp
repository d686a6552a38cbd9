/*
 * Converts white balance settings between XML and a record, one channel and parameter set at a
 * time. One field table serves both directions, so an entry added to it is read and written alike.
 * Finding the elements is left to CParamAE, whose addressing this converter shares.
 */
#include "device_protocol/paramawb.h"

#include "device_protocol/paramae.h"
#include "device_protocol/recordfields.h"

namespace NETSDK {

namespace {

const RecordField kAwbFields[] = {
    NSD_NUMBER_FIELD(NSD_AWB_CFG_S, mode),   NSD_NUMBER_FIELD(NSD_AWB_CFG_S, rgb),
    NSD_NUMBER_FIELD(NSD_AWB_CFG_S, rgain),  NSD_NUMBER_FIELD(NSD_AWB_CFG_S, grgain),
    NSD_NUMBER_FIELD(NSD_AWB_CFG_S, gbgain), NSD_NUMBER_FIELD(NSD_AWB_CFG_S, bgain),
};

} // namespace

int CParamAWB::Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    const auto matches = CParamAE::SetElements(doc, "root/awb", channel, sub);
    for (MERZAN::CHXmlElement *entry : matches)
        CRecordFields::Read(entry, record, kAwbFields);
    // With no match the loop has not run and the record is as the caller left it; the result alone
    // tells the two cases apart.
    return Found(!matches.empty());
}

int CParamAWB::Build(const void *record, std::string *xml, int channel, int sub)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // Neither number may be negative, since the cast would write -1 as 4294967295.
    w.Open("awb").AttrU("ch", static_cast<uint32_t>(channel)).AttrU("id", static_cast<uint32_t>(sub));
    CRecordFields::Write(w, record, kAwbFields);
    w.Raw("/>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
