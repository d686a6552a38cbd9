#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Capability record (kind 178), texts of child elements of the answer's root.
// Readers test `present` before they use the other fields.
struct SysCapability
{
    uint8_t rotate;
    uint8_t mirror;
    uint8_t vmotion;
    uint8_t vilost;
    uint8_t netbroken;
    uint8_t sensorcrop;
    uint8_t triggeract;
    uint8_t ipv6;
    uint8_t pppoe;
    uint8_t ddns;
    uint8_t rtp;
    uint8_t ieee8021x; // "sys_cap_8021x"
    uint8_t upnp;
    uint8_t qos;
    uint8_t ip_filter;
    uint8_t wifi;
    uint8_t bluetooth;
    uint8_t gps;
    uint8_t wiegand;
    uint8_t vpn;
    uint8_t security;
    uint8_t ftp;
    uint8_t nas;
    uint8_t smtp;
    uint8_t snmp;
    uint8_t rtsp;
    uint8_t rtmp;
    uint8_t ntp;
    uint8_t https;
    uint8_t meari;
    uint8_t hik;
    uint8_t gb28181;
    uint8_t gb1400;
    uint8_t onvif;
    uint8_t mobile;
    uint8_t mqtt;
    uint8_t stitchcfg;
    uint8_t present; // 1 once the answer held "sys_cap_rotate"
    int32_t ptzcfg;
    int32_t sdcard; // 1 when the answer lacks it
    int32_t audioaec; // 1 when the answer lacks it
    int32_t video_pal_ntsc;
    int32_t shutterlist_extend;
    int32_t denoise_level_num;
    int32_t digitptz;
    int32_t digitptz_level_num;
    int32_t webtype;
    int32_t wdr_level;
    int32_t stitch_distance_min;
    int32_t stitch_distance_max;
    int32_t face_pid_hide;
    int32_t sensor_flip;
    int32_t md_alarm;
    int32_t video_h265ex;
};

#pragma pack(pop)

static_assert(sizeof(SysCapability) == 102, "capability record size");
static_assert(offsetof(SysCapability, stitchcfg) == 36, "capability record layout");
static_assert(offsetof(SysCapability, present) == 37, "capability record layout");
static_assert(offsetof(SysCapability, ptzcfg) == 38, "capability record layout");
static_assert(offsetof(SysCapability, sdcard) == 42, "capability record layout");
static_assert(offsetof(SysCapability, webtype) == 70, "capability record layout");
static_assert(offsetof(SysCapability, face_pid_hide) == 86, "capability record layout");
static_assert(offsetof(SysCapability, video_h265ex) == 98, "capability record layout");

namespace NETSDK {

// Converter of the capability record (kind 178); read only, Build keeps the
// base's failure.
class CParamSysCapability : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
};

} // namespace NETSDK
