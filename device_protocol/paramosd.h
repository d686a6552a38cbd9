#pragma once

#include "device_protocol/baseparam.h"

#pragma pack(push, 1)

// One display item: position and size in percent of the picture.
struct NSD_OSD_ITEM_S
{
    uint8_t on;
    uint8_t bmp;
    uint8_t reserved1[2];
    uint32_t color;
    uint16_t x;
    uint16_t y;
    uint16_t width;
    uint16_t height;
    uint8_t reserved2[16];
};

// On-screen display of one channel (kind 5). Texts are UTF-8 with a zero byte.
struct NSD_OSD_CFG_S
{
    NSD_OSD_ITEM_S date;
    NSD_OSD_ITEM_S title;
    NSD_OSD_ITEM_S custom1;
    NSD_OSD_ITEM_S custom2;
    NSD_OSD_ITEM_S alarm;
    uint32_t date_type;
    char title_text[64];
    char custom1_text[64];
    char custom2_text[64];
    uint32_t font_size;
    uint32_t transparency;
    uint32_t transparencybg;
    uint32_t rotate;
    uint32_t hoursystem;
    uint16_t fontinvertcolorhigh;
    uint16_t fontinvertcolorlow;
    uint8_t reserved[32];
};

#pragma pack(pop)

static_assert(sizeof(NSD_OSD_ITEM_S) == 32, "display item size");
static_assert(offsetof(NSD_OSD_ITEM_S, color) == 4, "display item layout");
static_assert(offsetof(NSD_OSD_ITEM_S, x) == 8, "display item layout");
static_assert(offsetof(NSD_OSD_ITEM_S, height) == 14, "display item layout");
static_assert(sizeof(NSD_OSD_CFG_S) == 412, "display record size");
static_assert(offsetof(NSD_OSD_CFG_S, alarm) == 128, "display record layout");
static_assert(offsetof(NSD_OSD_CFG_S, date_type) == 160, "display record layout");
static_assert(offsetof(NSD_OSD_CFG_S, title_text) == 164, "display record layout");
static_assert(offsetof(NSD_OSD_CFG_S, custom2_text) == 292, "display record layout");
static_assert(offsetof(NSD_OSD_CFG_S, font_size) == 356, "display record layout");
static_assert(offsetof(NSD_OSD_CFG_S, hoursystem) == 372, "display record layout");

namespace NETSDK {

// Converter of the on-screen display (kind 5), element "osd" whose decimal "ch"
// is the channel (no "ch": channel 0) with the items "date", "title",
// "custom1", "custom2" and "alarm". Item texts travel as CDATA; a text longer
// than its field is cut before the character that does not fit whole.
class CParamOsd : public CBaseParam
{
public:
    int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved) override;
    int Build(const void *record, std::string *xml, int channel, int sub) override;
};

} // namespace NETSDK
