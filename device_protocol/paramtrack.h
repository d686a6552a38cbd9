#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One PTZ track, from a "root/track" element.
struct NSD_PTZ_TRACK_S
{
    uint8_t present; // set to 1 by a read
    uint8_t reserved1[29];
    uint16_t interval; // "timein_terval"
    uint8_t reserved2[392];
};

// The camera's tracks (kind 128): entry i holds the track with id i.
struct NSD_PTZ_TRACK_CFG_S
{
    NSD_PTZ_TRACK_S track[8];
};

#pragma pack(pop)

static_assert(sizeof(NSD_PTZ_TRACK_S) == 424, "track record size");
static_assert(offsetof(NSD_PTZ_TRACK_S, interval) == 30, "track record layout");
static_assert(sizeof(NSD_PTZ_TRACK_CFG_S) == 8 * 424, "track list size");

namespace NETSDK {

// Converter of the PTZ tracks (kind 128); read only: Build writes nothing.
class CParamTrack : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
