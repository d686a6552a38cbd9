#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One serial port (kind 31): the "root/uart" element of the requested channel.
struct NSD_UART_CFG_S
{
    uint32_t baudRate; // "buadrate" (so spelled by the camera)
    uint8_t dataBits; // "databit"
    uint8_t stopBits; // "stopbit"
    uint8_t parity; // "parity": the camera's number of one of its five settings
    uint8_t flowControl; // "flowctrl"
    char devName[64]; // "devname"
    uint8_t gpio; // "gpio"
    uint8_t usePtz; // "useptz": the port drives the PTZ unit
};

#pragma pack(pop)

static_assert(sizeof(NSD_UART_CFG_S) == 74, "serial port record size");
static_assert(offsetof(NSD_UART_CFG_S, dataBits) == 4, "serial port record layout");
static_assert(offsetof(NSD_UART_CFG_S, devName) == 8, "serial port record layout");
static_assert(offsetof(NSD_UART_CFG_S, gpio) == 72, "serial port record layout");

namespace NETSDK {

// Converter of one serial port (kind 31), chosen by the channel argument. An
// element without "ch" is channel 0; when several match, the last wins; its
// device name is always taken, so a missing "devname" empties it.
class CParamUart : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
