/*
 * Fills the system information record from the attributes of one "sysinfo" element. Parse copies
 * three texts and then the numbers, each looked up by its own name, so the order of the lines does
 * not matter. Nothing is ever sent back, and Build leaves its arguments alone.
 */
#include "device_protocol/paramsys.h"

namespace NETSDK {

int CParamSys::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_SYS_INFO_S *>(record);
    auto attr = [doc](const char *name) { return doc->SelectAttribute("root/sysinfo", name, nullptr, 0); };

    // The array size goes with each text as the limit of the copy: 16 bytes for id, 24 for the
    // other two.
    SetText(rec->id, sizeof(rec->id), attr("id"));
    SetText(rec->machinetype, sizeof(rec->machinetype), attr("machinetype"));
    SetText(rec->serial, sizeof(rec->serial), attr("serial"));
    // From here on a missing attribute leaves the field at what the caller put there. With a
    // record zeroed beforehand, an answer without "wifi" reads as wifi 0.
    rec->channelnum = UIntOr(attr("channelnum"), rec->channelnum);
    rec->streamnum = UIntOr(attr("streamnum"), rec->streamnum);
    rec->alarmin = UIntOr(attr("alarmin"), rec->alarmin);
    rec->alarmout = UIntOr(attr("alarmout"), rec->alarmout);
    rec->rs232 = UIntOr(attr("rs232"), rec->rs232);
    rec->rs485 = UIntOr(attr("rs485"), rec->rs485);
    rec->enable_ain = UIntOr(attr("enable_ain"), rec->enable_ain);
    rec->enable_talk = UIntOr(attr("enable_talk"), rec->enable_talk);
    rec->disknum = UIntOr(attr("disknum"), rec->disknum);
    rec->language = UIntOr(attr("language"), rec->language);
    rec->hardflip = UIntOr(attr("hardflip"), rec->hardflip);
    rec->lenstype = UIntOr(attr("lenstype"), rec->lenstype);
    rec->sensortype = UIntOr(attr("sensortype"), rec->sensortype);
    rec->facetype = UIntOr(attr("facetype"), rec->facetype);
    rec->externaltype = UIntOr(attr("externaltype"), rec->externaltype);
    rec->odm = UIntOr(attr("odm"), rec->odm);
    rec->hwplatform = UIntOr(attr("hwplatform"), rec->hwplatform);
    rec->hwplatform_child = UIntOr(attr("hwplatform_child"), rec->hwplatform_child);
    rec->hardware_version = UIntOr(attr("hardware_version"), rec->hardware_version);
    rec->video_offline_mode = UIntOr(attr("video_offline_mode"), rec->video_offline_mode);
    rec->language_list = UIntOr(attr("language_list"), rec->language_list);
    rec->inner_vi = UIntOr(attr("inner_vi"), rec->inner_vi);
    rec->wifi = UIntOr(attr("wifi"), rec->wifi);
    // 0 tells only that both pointers were given; it is returned even when the answer held none of
    // the attributes.
    return 0;
}

// Returns success with xml untouched, so the result alone does not tell a caller that there is no
// request to send.
int CParamSys::Build(const void *, std::string *, int, int)
{
    return 0;
}

} // namespace NETSDK
