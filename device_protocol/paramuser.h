#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One user account: read from a "root/user" element, written as a password change.
struct NSD_USER_S
{
    char name[32]; // read from "name", written as "username"
    char password[16]; // new password, written as "newpwd"; may fill the field without a zero
    uint8_t groupid; // "groupid"; always written as 0
    uint8_t used; // "used"; always written as 1
    char currentPassword[66]; // written as "oldpwd"
};

// The camera's accounts (kind 54): entry i holds the user with id i.
struct NSD_USER_CFG_S
{
    NSD_USER_S user[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_USER_S) == 116, "user record size");
static_assert(offsetof(NSD_USER_S, password) == 32, "user record layout");
static_assert(offsetof(NSD_USER_S, groupid) == 48, "user record layout");
static_assert(offsetof(NSD_USER_S, used) == 49, "user record layout");
static_assert(offsetof(NSD_USER_S, currentPassword) == 50, "user record layout");
static_assert(sizeof(NSD_USER_CFG_S) == 8 * 116, "user list size");

namespace NETSDK {

// Converter of the user accounts (kind 54). Parse takes the list into an
// NSD_USER_CFG_S; Build takes one NSD_USER_S and writes its password change, both
// passwords through the field cipher. Passwords are never read from an answer.
class CParamUser : public CBaseParam
{
public:
    static constexpr int kMaxUsers = 8;

    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
