/*
 * Fills the capability record from the texts of separate elements, driven by a table that pairs
 * each element path with a field offset. Parse presets two fields, then walks the table and stores
 * each text that is not empty, as one byte or as 32 bits depending on where the field lies. The
 * record's layout is therefore part of the logic: the position of `present` divides the two
 * widths.
 */
#include "device_protocol/paramsyscapability.h"

#include <cstring>

namespace NETSDK {

namespace {

// One table row: where a value is found in the answer and where it goes in the record. The width
// is not stored, as Parse derives it from the offset.
struct CapabilityField
{
    // Full path from the root. It cannot be derived from the field name: ieee8021x is read from
    // "sys_cap_8021x", and face_pid_hide and sensor_flip have other prefixes.
    const char *element;
    // Offset in SysCapability. Below that of `present` the field is one byte, above it a 32-bit
    // number, so a new field must be declared on the side that fits its type.
    size_t offset;
};

// Takes the offset from the field itself, so rows stay right when the record is rearranged. The
// order of the rows need not follow the record.
#define CAP_FIELD(field, element)                                                                            \
    {                                                                                                        \
        element, offsetof(SysCapability, field)                                                              \
    }

// Feature bytes and numbers, in the order the answer is read.
const CapabilityField kFields[] = {
    CAP_FIELD(rotate, "root/sys_cap_rotate"),
    CAP_FIELD(mirror, "root/sys_cap_mirror"),
    CAP_FIELD(vmotion, "root/sys_cap_vmotion"),
    CAP_FIELD(vilost, "root/sys_cap_vilost"),
    CAP_FIELD(netbroken, "root/sys_cap_netbroken"),
    CAP_FIELD(sensorcrop, "root/sys_cap_sensorcrop"),
    CAP_FIELD(ptzcfg, "root/sys_cap_ptzcfg"),
    CAP_FIELD(triggeract, "root/sys_cap_triggeract"),
    CAP_FIELD(ipv6, "root/sys_cap_ipv6"),
    CAP_FIELD(pppoe, "root/sys_cap_pppoe"),
    CAP_FIELD(ddns, "root/sys_cap_ddns"),
    CAP_FIELD(rtp, "root/sys_cap_rtp"),
    CAP_FIELD(ieee8021x, "root/sys_cap_8021x"),
    CAP_FIELD(upnp, "root/sys_cap_upnp"),
    CAP_FIELD(qos, "root/sys_cap_qos"),
    CAP_FIELD(ip_filter, "root/sys_cap_ip_filter"),
    CAP_FIELD(wifi, "root/sys_cap_wifi"),
    CAP_FIELD(bluetooth, "root/sys_cap_bluetooth"),
    CAP_FIELD(gps, "root/sys_cap_gps"),
    CAP_FIELD(wiegand, "root/sys_cap_wiegand"),
    CAP_FIELD(vpn, "root/sys_cap_vpn"),
    CAP_FIELD(security, "root/sys_cap_security"),
    CAP_FIELD(ftp, "root/sys_cap_ftp"),
    CAP_FIELD(nas, "root/sys_cap_nas"),
    CAP_FIELD(smtp, "root/sys_cap_smtp"),
    CAP_FIELD(snmp, "root/sys_cap_snmp"),
    CAP_FIELD(rtsp, "root/sys_cap_rtsp"),
    CAP_FIELD(rtmp, "root/sys_cap_rtmp"),
    CAP_FIELD(ntp, "root/sys_cap_ntp"),
    CAP_FIELD(https, "root/sys_cap_https"),
    CAP_FIELD(meari, "root/sys_cap_meari"),
    CAP_FIELD(hik, "root/sys_cap_hik"),
    CAP_FIELD(gb28181, "root/sys_cap_gb28181"),
    CAP_FIELD(gb1400, "root/sys_cap_gb1400"),
    CAP_FIELD(onvif, "root/sys_cap_onvif"),
    CAP_FIELD(mobile, "root/sys_cap_mobile"),
    CAP_FIELD(mqtt, "root/sys_cap_mqtt"),
    CAP_FIELD(stitchcfg, "root/sys_cap_stitchcfg"),
    CAP_FIELD(sdcard, "root/sys_cap_sdcard"),
    CAP_FIELD(audioaec, "root/sys_cap_audioaec"),
    CAP_FIELD(video_pal_ntsc, "root/sys_cap_video_pal_ntsc"),
    CAP_FIELD(shutterlist_extend, "root/sys_cap_shutterlist_extend"),
    CAP_FIELD(denoise_level_num, "root/sys_cap_denoise_level_num"),
    CAP_FIELD(digitptz, "root/sys_cap_digitptz"),
    CAP_FIELD(digitptz_level_num, "root/sys_cap_digitptz_level_num"),
    CAP_FIELD(webtype, "root/sys_cap_webtype"),
    CAP_FIELD(wdr_level, "root/sys_cap_wdr_level"),
    CAP_FIELD(stitch_distance_min, "root/sys_cap_stitch_distance_min"),
    CAP_FIELD(stitch_distance_max, "root/sys_cap_stitch_distance_max"),
    CAP_FIELD(face_pid_hide, "root/ai_cap_face_pid_hide"),
    CAP_FIELD(sensor_flip, "root/video_sensor_flip"),
    CAP_FIELD(md_alarm, "root/sys_cap_md_alarm"),
    CAP_FIELD(video_h265ex, "root/sys_cap_video_h265ex"),
};

#undef CAP_FIELD

} // namespace

int CParamSysCapability::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<SysCapability *>(record);
    // A second view of the same memory, for writing by offset; rec is used for the fields known by
    // name.
    auto *bytes = static_cast<uint8_t *>(record);
    // These defaults must be set before the loop, which skips missing elements and overwrites them
    // only with a value from the answer. The other fields have no default and keep what the
    // caller's record held.
    rec->sdcard = 1;
    rec->audioaec = 1;

    for (const CapabilityField &field : kFields) {
        const std::string text = doc->SelectText(field.element, nullptr, 0);
        // An element that is there but empty counts as missing, so it does not turn a field to 0.
        if (text.empty())
            continue;
        const int32_t value = ToInt(text, 0);
        // For example, mirror at offset 1 is below 37 and gets one byte, while ptzcfg at 38 gets
        // the four bytes 38 to 41. A byte field keeps only the low eight bits, so 256 would be
        // stored as 0.
        if (field.offset < offsetof(SysCapability, present)) {
            bytes[field.offset] = static_cast<uint8_t>(value);
        } else {
            // Unaligned 32-bit field: copy its bytes, little-endian as the record is.
            std::memcpy(bytes + field.offset, &value, sizeof(value));
        }
        // The presence of the element counts, not its value: a rotate of "0" sets the mark too.
        // Nothing here clears it, so a reused record keeps the mark of an earlier answer.
        if (field.offset == offsetof(SysCapability, rotate))
            rec->present = 1;
    }
    return 0;
}

} // namespace NETSDK
