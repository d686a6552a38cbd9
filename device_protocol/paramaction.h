#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// Parameter groups of an alarm action; action_type chooses the one in force.
struct NSD_ACTION_SNAP_S // type 1, element "snap"
{
    uint16_t num;
    uint16_t interval;
    uint8_t snap_streamid;
};

struct NSD_ACTION_RECORD_S // type 2, element "record"
{
    uint32_t streamid;
    uint8_t audio;
    uint8_t timelapse;
    uint16_t prerectime;
    uint8_t timelapse_playfr;
};

struct NSD_ACTION_PTZ_S // type 3, element "ptz"
{
    uint16_t cmd;
    uint8_t param1;
    uint8_t param2;
};

struct NSD_ACTION_DO_S // type 4, element "do" (relay output)
{
    uint32_t status;
};

struct NSD_ACTION_LIGHT_S // type 6, element "light"
{
    uint32_t status;
    uint8_t light_frequency;
};

struct NSD_ACTION_VOICE_S // type 7, element "voice"
{
    uint8_t num;
    uint8_t fileid;
    uint16_t interval;
};

union NSD_ACTION_PARAM_U {
    NSD_ACTION_SNAP_S snap;
    NSD_ACTION_RECORD_S record;
    NSD_ACTION_PTZ_S ptz;
    NSD_ACTION_DO_S do_; // element "do"
    NSD_ACTION_LIGHT_S light;
    NSD_ACTION_VOICE_S voice;
    uint8_t reserved[36];
};

// One alarm action.
struct NSD_ACTION_S
{
    uint8_t valid; // 1 = the slot is in use
    uint8_t reserved1[3];
    char action_name[16];
    uint8_t action_type; // 0 none, 1 snapshot, 2 record, 3 PTZ, 4 relay, 5 reboot, 6 light, 7 voice
    uint8_t dev_chn;
    uint16_t prepare_second;
    uint32_t action_millisec;
    uint32_t save_type; // 0x01 SD, 0x02 FTP, 0x04 e-mail, 0x10 NAS
    uint8_t ftp_id; // 255 = none
    uint8_t smtp_id; // 255 = none
    uint8_t act_mode;
    uint8_t reserved2;
    NSD_ACTION_PARAM_U parameters;
};

constexpr int NSD_ACTION_COUNT = 8;

// The camera's eight alarm actions (kind 50), action[i] is "ch" i.
struct NSD_ACTION_CFG_S
{
    NSD_ACTION_S action[NSD_ACTION_COUNT];
};

#pragma pack(pop)

static_assert(sizeof(NSD_ACTION_PARAM_U) == 36, "action parameter size");
static_assert(sizeof(NSD_ACTION_S) == 72, "action size");
static_assert(offsetof(NSD_ACTION_S, action_name) == 4, "action layout");
static_assert(offsetof(NSD_ACTION_S, action_type) == 20, "action layout");
static_assert(offsetof(NSD_ACTION_S, action_millisec) == 24, "action layout");
static_assert(offsetof(NSD_ACTION_S, ftp_id) == 32, "action layout");
static_assert(offsetof(NSD_ACTION_S, parameters) == 36, "action layout");
static_assert(sizeof(NSD_ACTION_CFG_S) == 576, "action record size");

namespace NETSDK {

// Converter of the alarm actions (kind 50), elements "action" indexed by "ch".
// Parse fills an NSD_ACTION_CFG_S; Build writes ONE NSD_ACTION_S whose index is
// the channel argument.
class CParamAction : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
