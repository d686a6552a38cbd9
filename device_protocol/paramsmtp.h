#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// E-mail server (kind 30), attributes of the "root/smtp" element whose "ch" is
// the channel. psw is clear text here (all 16 bytes may hold it) and enciphered
// on the wire.
struct NSD_SMTP_CFG_S
{
    char hub[64]; // server address
    char addr[64]; // sender address
    char user[32];
    char psw[16];
    char recipient_addr[200]; // separated by ";"
    char title[32]; // subject
    uint8_t enable_ssl;
    uint16_t port;
};

#pragma pack(pop)

static_assert(sizeof(NSD_SMTP_CFG_S) == 411, "e-mail record size");
static_assert(offsetof(NSD_SMTP_CFG_S, psw) == 160, "e-mail record layout");
static_assert(offsetof(NSD_SMTP_CFG_S, recipient_addr) == 176, "e-mail record layout");
static_assert(offsetof(NSD_SMTP_CFG_S, enable_ssl) == 408, "e-mail record layout");
static_assert(offsetof(NSD_SMTP_CFG_S, port) == 409, "e-mail record layout");

namespace NETSDK {

// Converter of the e-mail server. Reads as the FTP record does; the request
// always carries channel 0.
class CParamSmtp : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
