/*
 * Converts one channel's on-screen display between XML and a packed record. Two field tables
 * describe the attributes of the display and of a single item, and a third table maps each item's
 * element name to its place in the record. Reading and writing both walk that third table, so an
 * item added there takes part in both. Reading picks the elements of the wanted channel, while
 * writing produces one element for the channel given.
 */
#include "device_protocol/paramosd.h"

#include "device_protocol/recordfields.h"

#include <cstring>

namespace NETSDK {

namespace {

// Attribute order of a write.
const RecordField kOsdFields[] = {
    NSD_NUMBER_FIELD(NSD_OSD_CFG_S, date_type),           NSD_NUMBER_FIELD(NSD_OSD_CFG_S, font_size),
    NSD_NUMBER_FIELD(NSD_OSD_CFG_S, transparency),        NSD_NUMBER_FIELD(NSD_OSD_CFG_S, transparencybg),
    NSD_NUMBER_FIELD(NSD_OSD_CFG_S, hoursystem),          NSD_NUMBER_FIELD(NSD_OSD_CFG_S, rotate),
    NSD_NUMBER_FIELD(NSD_OSD_CFG_S, fontinvertcolorhigh), NSD_NUMBER_FIELD(NSD_OSD_CFG_S, fontinvertcolorlow),
};

const RecordField kItemFields[] = {
    NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, on),    NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, bmp),
    NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, x),     NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, y),
    NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, width), NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, height),
    NSD_NUMBER_FIELD(NSD_OSD_ITEM_S, color),
};

// Ties an XML element name to byte offsets in the display record, so that one loop can serve items
// with and without text.
struct Item
{
    const char *name;
    size_t item; // offset of the NSD_OSD_ITEM_S
    size_t text; // offset of its char[64], or 0 for an item without text
};

// Offset 0 can mean "no text" because the record starts with the date item, never with a text. The
// order here is the order of the items in a request.
const Item kItems[] = {
    { "date", offsetof(NSD_OSD_CFG_S, date), 0 },
    { "title", offsetof(NSD_OSD_CFG_S, title), offsetof(NSD_OSD_CFG_S, title_text) },
    { "custom1", offsetof(NSD_OSD_CFG_S, custom1), offsetof(NSD_OSD_CFG_S, custom1_text) },
    { "custom2", offsetof(NSD_OSD_CFG_S, custom2), offsetof(NSD_OSD_CFG_S, custom2_text) },
    { "alarm", offsetof(NSD_OSD_CFG_S, alarm), 0 },
};

// The three text fields share this width of 64 bytes; one byte is kept for the terminating zero,
// which leaves 63 for text.
constexpr size_t kTextWidth = sizeof(NSD_OSD_CFG_S::title_text);

// Every text node of the element joined, so that a section split around "]]>"
// reads back whole.
std::string ElementText(const MERZAN::CHXmlElement *element)
{
    std::string text;
    if (!element)
        return text;
    // Only direct children count, and those that are not text are passed over. Sections holding
    // "a]]" and ">b" come back as "a]]>b".
    for (const TiXmlNode *child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText *part = child->ToText())
            text += part->ValueStr();
    }
    return text;
}

} // namespace

int CParamOsd::Parse(MERZAN::CHXml *doc, void *record, int channel, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *bytes = static_cast<unsigned char *>(record);
    NodeList elements(doc, "root/osd");
    bool found = false;
    // The loop does not stop at the first match: if a channel appears twice, the texts of the
    // later element win.
    for (int i = 0; i < elements.Count(); ++i) {
        MERZAN::CHXmlElement *osd = elements.Item(i);
        // Decimal; an element without "ch" belongs to channel 0.
        if (ToInt(MERZAN::CHXml::GetAttribute(osd, "ch"), 10) != channel)
            continue;
        found = true;
        CRecordFields::Read(osd, record, kOsdFields);
        for (const Item &item : kItems) {
            MERZAN::CHXmlElement *child = doc->SelectNode(item.name, osd);
            // A missing item leaves its numeric fields as they were, unlike its text, which is
            // emptied below.
            if (child)
                CRecordFields::Read(child, bytes + item.item, kItemFields);
            if (!item.text)
                continue;
            // Copied every time: a missing item or an empty text empties the field.
            const std::string text = ElementText(child);
            char *field = reinterpret_cast<char *>(bytes + item.text);
            // The cut falls between characters: after 62 ASCII bytes a three-byte character would
            // end at 65, so 62 bytes are kept and the last 2 are zeroed.
            const size_t keep = Utf8Prefix(text.data(), text.size(), kTextWidth - 1);
            std::memcpy(field, text.data(), keep);
            // At least one byte is left to clear since keep is at most 63, so the field is always
            // terminated and no old text remains behind it.
            std::memset(field + keep, 0, kTextWidth - keep);
        }
    }
    return Found(found);
}

int CParamOsd::Build(const void *record, std::string *xml, int channel, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *bytes = static_cast<const unsigned char *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Utf8);
    w.Open("osd").AttrU("ch", static_cast<uint32_t>(channel)).AttrU("key", 0);
    CRecordFields::Write(w, record, kOsdFields);
    w.Raw(">\n");
    for (const Item &item : kItems) {
        w.Open(item.name);
        CRecordFields::Write(w, bytes + item.item, kItemFields);
        w.Raw(">");
        const char *text = item.text ? reinterpret_cast<const char *>(bytes + item.text) : "";
        // The length is bounded by the field, because a caller's text may fill all 64 bytes
        // without a zero; the next step then cuts it to 63 at most.
        const size_t length = item.text ? strnlen(text, kTextWidth) : 0;
        w.CData(text, Utf8Prefix(text, length, kTextWidth - 1));
        w.Raw("</").Raw(item.name).Raw(">\n");
    }
    w.Raw("</osd>\n").EndRoot(true);
    return 0;
}

} // namespace NETSDK
