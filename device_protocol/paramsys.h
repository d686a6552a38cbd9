/*
 * Defines the packed record that holds the camera's system information and the converter that
 * fills it from an answer. The record has a fixed size of 168 bytes, and the assertions below it
 * stop the build when a field moves.
 */
#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// System information (kind 0), attributes of "root/sysinfo". Read once at login.
struct NSD_SYS_INFO_S
{
    // Together with the 48 reserved bytes this takes 64 bytes, which puts machinetype at offset
    // 64.
    char id[16];
    uint8_t reserved1[48];
    char machinetype[24];
    char serial[24];
    // Twelve single bytes start here at offset 112, so sensortype falls on 124. A new byte among
    // them would shift all that follows.
    uint8_t channelnum;
    uint8_t streamnum;
    uint8_t alarmin;
    uint8_t alarmout;
    uint8_t rs232;
    uint8_t rs485;
    uint8_t enable_ain;
    uint8_t enable_talk;
    uint8_t disknum;
    uint8_t language;
    uint8_t hardflip;
    uint8_t lenstype;
    uint16_t sensortype;
    uint16_t facetype;
    uint32_t externaltype;
    uint32_t odm;
    uint8_t hwplatform;
    uint8_t hwplatform_child;
    uint8_t hardware_version;
    uint8_t video_offline_mode;
    uint32_t language_list;
    uint8_t inner_vi;
    uint8_t wifi;
    // Fills the record from offset 146 up to 168; a field added at the end has to take its bytes
    // from here.
    uint8_t reserved2[22];
};

#pragma pack(pop)

static_assert(sizeof(NSD_SYS_INFO_S) == 168, "system information size");
static_assert(offsetof(NSD_SYS_INFO_S, machinetype) == 64, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, channelnum) == 112, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, sensortype) == 124, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, externaltype) == 128, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, odm) == 132, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, hwplatform) == 136, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, language_list) == 140, "system information layout");
static_assert(offsetof(NSD_SYS_INFO_S, wifi) == 145, "system information layout");

namespace NETSDK {

// Converter of the system information (kind 0); read only, Build writes nothing.
class CParamSys : public CBaseParam
{
public:
    // The channel, sub and reserved arguments have no effect on the result.
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
