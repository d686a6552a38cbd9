#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// FTP upload server (kind 29), attributes of the "root/ftp" element whose "ch"
// is the channel. psw is clear text here (all 16 bytes may hold it) and
// enciphered on the wire.
struct NSD_FTP_CFG_S
{
    char url[64]; // server address
    char user[32];
    char psw[16];
    char path[128]; // remote folder; the camera expands $DATE, $IP and $TITLE
    uint16_t port;
    uint8_t reserved[66];
};

#pragma pack(pop)

static_assert(sizeof(NSD_FTP_CFG_S) == 308, "FTP record size");
static_assert(offsetof(NSD_FTP_CFG_S, psw) == 96, "FTP record layout");
static_assert(offsetof(NSD_FTP_CFG_S, path) == 112, "FTP record layout");
static_assert(offsetof(NSD_FTP_CFG_S, port) == 240, "FTP record layout");

namespace NETSDK {

// Converter of the FTP server. A matching element replaces every text (a missing
// attribute empties it); a later element of the same channel wins.
class CParamFtp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
