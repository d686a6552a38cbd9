#include "device_protocol/paramptz.h"

#include <string>

namespace NETSDK {

namespace {

constexpr uint32_t kMsPerSecond = 1000;

} // namespace

int CParamPtz::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_PTZ_CFG_S *>(record);
    NodeList list(doc, "root/ptz");
    for (int i = 0; i < list.Count(); ++i) {
        const MERZAN::CHXmlElement *e = list.Item(i);
        auto attr = [e](const char *name) { return MERZAN::CHXml::GetAttribute(e, name); };
        rec->protocol = UIntOr(attr("protocol"), rec->protocol);
        rec->address = UIntOr(attr("address"), rec->address);
        rec->uartNo = UIntOr(attr("uart_no"), rec->uartNo);
        rec->watchEnable = UIntOr(attr("watchenable"), rec->watchEnable);
        rec->watchAction = UIntOr(attr("watchaction"), rec->watchAction);
        rec->watchActionType = UIntOr(attr("watchactiontype"), rec->watchActionType);
        const std::string watchTime = attr("watchtime");
        if (!watchTime.empty())
            rec->watchTime = ToUInt(watchTime, 0) / kMsPerSecond;
        rec->sensorType = UIntOr(attr("sensortype"), rec->sensorType);
        rec->powerActionType = UIntOr(attr("poweractiontype"), rec->powerActionType);
        rec->powerAction = UIntOr(attr("poweraction"), rec->powerAction);
        rec->powerTime = UIntOr(attr("powertime"), rec->powerTime);
        rec->zoomPos = UIntOr(attr("zoompos"), rec->zoomPos);
        rec->panPos = UIntOr(attr("panpos"), rec->panPos);
        rec->tiltPos = UIntOr(attr("tiltpos"), rec->tiltPos);
        rec->memoryOperateType = UIntOr(attr("memoryoperatetype"), rec->memoryOperateType);
        rec->memoryOperate = UIntOr(attr("memoryoperate"), rec->memoryOperate);
        rec->autoTrackEnable = UIntOr(attr("autotrackenable"), rec->autoTrackEnable);
        rec->targetLostReturnTime = UIntOr(attr("targetlostreturntime"), rec->targetLostReturnTime);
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
    w.Open("ptz")
        .AttrU("ch", 0)
        .AttrU("address", rec->address)
        .AttrU("protocol", rec->protocol)
        .AttrU("uart_no", rec->uartNo)
        .AttrU("watchenable", rec->watchEnable)
        .AttrU("watchaction", rec->watchAction)
        .Attr("watchtime", std::to_string(watchTimeMs))
        .AttrU("watchactiontype", rec->watchActionType)
        .AttrU("poweractiontype", rec->powerActionType)
        .AttrU("poweraction", rec->powerAction)
        .AttrU("sensortype", rec->sensorType)
        .AttrU("powertime", rec->powerTime)
        .AttrU("zoompos", rec->zoomPos)
        .AttrU("panpos", rec->panPos)
        .AttrU("tiltpos", rec->tiltPos)
        .AttrU("memoryoperatetype", rec->memoryOperateType)
        .AttrU("memoryoperate", rec->memoryOperate)
        .AttrU("autotrackenable", rec->autoTrackEnable)
        .AttrU("targetlostreturntime", rec->targetLostReturnTime)
        .Raw("/>");
    w.EndRoot(true);
    return 0;
}

} // namespace NETSDK
