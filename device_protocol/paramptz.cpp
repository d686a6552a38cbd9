/*
 * Moves PTZ settings between the record and the attributes of a "ptz" element. Two field tables
 * serve both Parse and Build, and "watchtime" is handled by hand between them because its unit
 * differs: milliseconds in the XML, seconds in the record. A new plain number belongs in one of
 * the tables, at the place where a write should send it.
 */
#include "device_protocol/paramptz.h"

#include "device_protocol/recordfields.h"

#include <string>

namespace NETSDK {

namespace {

// Used for both directions, so a read of "90500" stores 90 and the next write sends "90000".
constexpr uint32_t kMsPerSecond = 1000;

// Attributes in the order a write sends them; "watchtime" goes between the two.
const RecordField kBeforeWatchTime[] = {
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, address, "address"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, protocol, "protocol"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, uartNo, "uart_no"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, watchEnable, "watchenable"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, watchAction, "watchaction"),
};
const RecordField kAfterWatchTime[] = {
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, watchActionType, "watchactiontype"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, powerActionType, "poweractiontype"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, powerAction, "poweraction"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, sensorType, "sensortype"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, powerTime, "powertime"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, zoomPos, "zoompos"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, panPos, "panpos"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, tiltPos, "tiltpos"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, memoryOperateType, "memoryoperatetype"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, memoryOperate, "memoryoperate"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, autoTrackEnable, "autotrackenable"),
    NSD_NAMED_NUMBER_FIELD(NSD_PTZ_CFG_S, targetLostReturnTime, "targetlostreturntime"),
};

} // namespace

// With no "ptz" element the loop does not run, and the call still returns 0 with the record
// unchanged.
int CParamPtz::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_CFG_S *>(record);
    NodeList list(doc, "root/ptz");
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        CRecordFields::Read(e, rec, kBeforeWatchTime);
        CRecordFields::Read(e, rec, kAfterWatchTime);
        const std::string watchTime = MERZAN::CHXml::GetAttribute(e, "watchtime");
        // A missing attribute must not reach the conversion, or it would overwrite the stored
        // wait. An explicit "0" is not empty and does set the wait to 0.
        if (!watchTime.empty())
            rec->watchTime = ToUInt(watchTime, 0) / kMsPerSecond;
    }
    return 0;
}

int CParamPtz::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_PTZ_CFG_S *>(record);
    // In 64 bits, so that a wait beyond what 32-bit milliseconds hold is not wrapped.
    const uint64_t watchTimeMs = static_cast<uint64_t>(rec->watchTime) * kMsPerSecond;
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    // The channel argument is not used; the element is sent for channel 0.
    w.Open("ptz").AttrU("ch", 0);
    CRecordFields::Write(w, rec, kBeforeWatchTime);
    // Formatted here from the 64-bit product: 5000000 seconds become "5000000000", which is above
    // the 32-bit limit of 4294967295.
    w.Attr("watchtime", std::to_string(watchTimeMs));
    CRecordFields::Write(w, rec, kAfterWatchTime);
    // The settings are attributes only, so the element closes itself without children.
    w.Raw("/>").EndRoot(true);
    return 0;
}

} // namespace NETSDK
