/*
 * Copies the link values from the element texts of an answer into one flat record, each falling
 * back to the value already there.
 */
#include "device_protocol/paramuserlink.h"

namespace NETSDK {

int CParamUserLink::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_USER_LINK_S *>(record);
    const std::string rtmp = doc->SelectText("root/rtmplink/av");
    rec->rtmplink = UIntOr(rtmp, rec->rtmplink);
    rec->rtsplink = UIntOr(doc->SelectText("root/rtsplink/av"), rec->rtsplink);
    rec->netsdklink = UIntOr(doc->SelectText("root/netsdklink/av"), rec->netsdklink);
    rec->h5link = UIntOr(doc->SelectText("root/h5link/av"), rec->h5link);
    rec->mearilink = UIntOr(doc->SelectText("root/mearilink/av"), rec->mearilink);
    // Set here but not cleared otherwise, so a record used for several answers must be zeroed
    // before each for the flag to describe the latest.
    if (!rtmp.empty())
        rec->present = 1;
    return 0;
}

} // namespace NETSDK
