/*
 * Converts the exposure settings of one channel and parameter set between "ae" elements and an
 * NSD_AE_CFG_S. Parse and Build share the kAeFields table, so a field added there is both read and
 * written. SetElements does the selection by "ch" and "id" for Parse and is public for other
 * records addressed the same way.
 */
#include "device_protocol/paramae.h"

#include "device_protocol/recordfields.h"

#include <algorithm>

namespace NETSDK {

namespace {

// Request order: flicker_type comes right after fix_shutter.
const RecordField kAeFields[] = {
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, mode),         NSD_NUMBER_FIELD(NSD_AE_CFG_S, meter),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, antiflicker),  NSD_NUMBER_FIELD(NSD_AE_CFG_S, fixgain_flag),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, max_shutter),  NSD_NUMBER_FIELD(NSD_AE_CFG_S, fix_shutter),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, flicker_type), NSD_NUMBER_FIELD(NSD_AE_CFG_S, max_gain),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, fix_gain),     NSD_NUMBER_FIELD(NSD_AE_CFG_S, nuc_mode),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, blc),          NSD_NUMBER_FIELD(NSD_AE_CFG_S, hl),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, nuc_interval), NSD_NUMBER_FIELD(NSD_AE_CFG_S, smooth_interval),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, fix_again),    NSD_NUMBER_FIELD(NSD_AE_CFG_S, fix_dgain),
    NSD_NUMBER_FIELD(NSD_AE_CFG_S, fix_ispgain),  NSD_NUMBER_FIELD(NSD_AE_CFG_S, slow_shutter),
};

} // namespace

std::vector<MERZAN::CHXmlElement *> CParamAE::SetElements(MERZAN::CHXml *doc, const char *path, int channel,
                                                          int set)
{
    // The channel filter runs first; the erase below then drops elements of other sets. remove_if
    // keeps the survivors in document order, which Parse depends on when elements repeat.
    std::vector<MERZAN::CHXmlElement *> matches = CRecordFields::ChannelElements(doc, path, channel);
    matches.erase(std::remove_if(matches.begin(), matches.end(),
                                 [set](const MERZAN::CHXmlElement *e) {
                                     const std::string id = MERZAN::CHXml::GetAttribute(e, "id");
                                     // The empty test keeps an element without "id" from being
                                     // taken for set 0. Base 0 also accepts prefixed numbers, so
                                     // "0x2" matches set 2.
                                     return id.empty() || ToUInt(id, 0) != static_cast<uint32_t>(set);
                                 }),
                  matches.end());
    return matches;
}

int CParamAE::Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    // Every matching element is applied; the last one wins per attribute.
    const auto matches = SetElements(doc, "root/ae", channel, sub);
    // If two elements match and the first gives mode 1 and max_gain 30 while the second gives only
    // mode 2, the record ends with mode 2 and max_gain 30.
    for (MERZAN::CHXmlElement *entry : matches)
        CRecordFields::Read(entry, record, kAeFields);
    return Found(!matches.empty());
}

int CParamAE::Build(const void *record, std::string *xml, int channel, int sub)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The set number goes out as "id", the same attribute SetElements compares on reading.
    w.Open("ae").AttrU("ch", static_cast<uint32_t>(channel)).AttrU("id", static_cast<uint32_t>(sub));
    CRecordFields::Write(w, record, kAeFields);
    w.Raw(">\n</ae>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
