#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// PTZ settings (kind 125), attributes of the "root/ptz" elements.
struct NSD_PTZ_CFG_S
{
    uint16_t protocol; // "protocol"
    uint16_t address; // "address"
    uint8_t uartNo; // "uart_no"
    uint8_t watchEnable; // "watchenable": idle action on
    uint8_t watchAction; // "watchaction": action id
    uint8_t watchActionType; // "watchactiontype"
    uint32_t watchTime; // idle wait in seconds; "watchtime" in milliseconds
    uint16_t sensorType; // "sensortype"
    uint8_t powerActionType; // "poweractiontype"
    uint8_t powerAction; // "poweraction": action id
    uint32_t powerTime; // "powertime"
    uint32_t zoomPos; // "zoompos"
    uint16_t panPos; // "panpos"
    uint16_t tiltPos; // "tiltpos"
    uint8_t memoryOperateType; // "memoryoperatetype"
    uint8_t memoryOperate; // "memoryoperate"
    uint8_t autoTrackEnable; // "autotrackenable"
    uint16_t targetLostReturnTime; // "targetlostreturntime", seconds
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_CFG_S) == 33, "PTZ record size");
static_assert(offsetof(NSD_PTZ_CFG_S, uartNo) == 4, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, watchTime) == 8, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, sensorType) == 12, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, powerTime) == 16, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, zoomPos) == 20, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, memoryOperateType) == 28, "PTZ record layout");
static_assert(offsetof(NSD_PTZ_CFG_S, targetLostReturnTime) == 31, "PTZ record layout");

namespace NETSDK {

// Converter of the PTZ settings (kind 125). Every "root/ptz" element is read in
// turn, so the last value of each attribute wins. The idle wait is kept in
// seconds (a read drops the milliseconds' remainder) and written in milliseconds.
class CParamPtz : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
