/*
 * Turns the parsed XML answer of an ability query into packed little-endian blocks in the caller's
 * buffer. ParseAbility walks the request slots, finds each id in kAbilities, and ReadBlock takes
 * the element path and item shape from that row's reader. A BlockWriter hands out item space
 * behind a 4-byte gap, and the gap receives the count only after the whole block has been read.
 * RequestName uses the same table, which keeps the names sent and the answers understood together.
 * The buffer is not cleared first, so item bytes for which the answer has no value mostly keep
 * what the caller put there.
 */
#include "device_protocol/paramability.h"

#include <cstdio>
#include <cstring>

namespace NETSDK {

namespace {

// How the answer of one id is read.
enum class Reader {
    None, // requested, no block
    InputSizes, // every "root/%slist/res": width, height
    Encoders, // every "root/%slist/venc": encodetype, bitratetype and profile children
    StreamSizes, // "res" children of every "root/%slist" of the stream
    Values, // text of every "root/%slist/%s"
    ProfileColors, // "color" children of every "root/%slist" of the profile (stream)
    StreamRange, // min, max of every "root/%s" of the stream
    Range, // min, max of every "root/%s"
    Single, // text of the first "root/%s": count 1 and the value
};

// One row decides both how an id is requested and how its answer is read, so another id with a
// known answer shape needs only a new row.
struct AbilityEntry
{
    int id;
    const char *name; // sent in the request
    const char *answerName; // read from the answer; null: the same
    Reader reader;
};

// Rows with Reader::None have a name to send but yield no block, so code walking the output has to
// skip those ids as well. Id 103 is sent as "quality" while its answer is looked up under
// "root/qulity".
const AbilityEntry kAbilities[] = {
    { 1, "vi", nullptr, Reader::InputSizes },
    { 2, "venc", nullptr, Reader::Encoders },
    { 3, "res", nullptr, Reader::StreamSizes },
    { 4, "sample", nullptr, Reader::Values },
    { 5, "awb", nullptr, Reader::Values },
    { 6, "ae", nullptr, Reader::Values },
    { 7, "aenc", nullptr, Reader::Values },
    { 8, "adec", nullptr, Reader::Values },
    { 9, "ain", nullptr, Reader::Values },
    { 10, "shutter", nullptr, Reader::Values },
    { 11, "photometry", nullptr, Reader::Values },
    { 12, "color", nullptr, Reader::ProfileColors },
    { 13, "wdr", nullptr, Reader::Values },
    { 14, "hdr", nullptr, Reader::None },
    { 15, "blc", nullptr, Reader::None },
    { 16, "stabilize", nullptr, Reader::None },
    { 17, "nuc_mode", nullptr, Reader::None },
    { 18, "slow_shutter", nullptr, Reader::None },
    { 19, "gamma", nullptr, Reader::None },
    { 20, "img_profile", nullptr, Reader::Values },
    { 21, "icr_mode", nullptr, Reader::Values },
    { 22, "iris_mode", nullptr, Reader::None },
    { 23, "dis", nullptr, Reader::None },
    { 24, "ldc", nullptr, Reader::None },
    { 25, "digital_zoom", nullptr, Reader::None },
    { 26, "af", nullptr, Reader::None },
    { 27, "wdr_type", nullptr, Reader::Values },
    { 28, "ir_bright_enable", nullptr, Reader::None },
    { 29, "hnr_mode", nullptr, Reader::None },
    { 100, "vbitrate", nullptr, Reader::StreamRange },
    { 101, "framerate", nullptr, Reader::Range },
    { 102, "gov", nullptr, Reader::Range },
    { 103, "quality", "qulity", Reader::Range },
    { 104, "gain", nullptr, Reader::Range },
    { 105, "saturation", nullptr, Reader::Range },
    { 106, "contrast", nullptr, Reader::Range },
    { 107, "brightness", nullptr, Reader::Range },
    { 108, "sharpness", nullptr, Reader::Range },
    { 109, "nr", nullptr, Reader::Range },
    { 110, "defog", nullptr, Reader::None },
    { 111, "hue", nullptr, Reader::None },
    { 112, "ir_brightness", nullptr, Reader::Range },
    { 113, "white_brightness", nullptr, Reader::Range },
    { 115, "recommend_vbitrate", nullptr, Reader::Range },
    { 200, "max_res", nullptr, Reader::None },
    { 201, "max_preset", nullptr, Reader::None },
    { 202, "max_scan", nullptr, Reader::None },
    { 203, "max_tour", nullptr, Reader::None },
    { 204, "max_track", nullptr, Reader::None },
    { 205, "max_group", nullptr, Reader::None },
    { 206, "max_mask", nullptr, Reader::None },
    { 213, "min_ai_face_pixel", nullptr, Reader::Single },
    { 214, "max_ai_face_pixel", nullptr, Reader::Single },
    { 215, "img_ae_flicker", nullptr, Reader::Single },
    { 300, "ai_vg", nullptr, Reader::Single },
    { 301, "ai_region", nullptr, Reader::Single },
    { 302, "ai_face", nullptr, Reader::Single },
    { 303, "ai_pv", nullptr, Reader::Single },
    { 304, "ai_face_recognition", nullptr, Reader::Single },
    { 305, "ai_pet", nullptr, Reader::Single },
};

// Searches the table from the top and returns a pointer into static data, so the result stays
// valid. An id without a row, such as 0 or 114, gives null, which both callers check.
const AbilityEntry *FindAbility(int id)
{
    for (const AbilityEntry &entry : kAbilities) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// Item sizes are part of the output layout that callers decode. An encoder item is 4 bytes plus 6
// bit-rate types plus 4 profiles, 14 in all. An input size takes 12 bytes although PutSize fills
// at most the first 4.
constexpr int kInputSizeItem = 12;
constexpr int kEncoderItem = 14;
constexpr int kSizeItem = 4;
constexpr int kValueItem = 4;
constexpr int kRangeItem = 8;
constexpr int kBitrateTypes = 6;
constexpr int kProfiles = 4;

// Writes single bytes, low byte first, so neither the host's byte order nor alignment matters;
// 14-byte items can leave the following blocks unaligned. 1920 (0x0780) is stored as 80 07, and
// bits above the lowest 16 are dropped.
void Put16(uint8_t *at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Decimal(const std::string &text)
{
    return CBaseParam::ToUInt(text, 10);
}

// Writes the items of one block after its count; knows where the buffer ends.
class BlockWriter
{
public:
    // The items pointer must not lie past end; ParseAbility checks for the 4 count bytes before it
    // builds the writer.
    BlockWriter(uint8_t *items, const uint8_t *end)
        : m_next(items)
        , m_end(end)
    {
    }

    // Room for the next item of the given size; it must end before the buffer's end.
    uint8_t *NextItem(int size)
    {
        // An item that would end exactly at the buffer's end is refused: a 4-byte item needs at
        // least 5 bytes left. One list value with its count therefore needs a 9-byte buffer.
        if (m_end - m_next <= size)
            return nullptr;
        uint8_t *item = m_next;
        m_next += size;
        ++m_count;
        return item;
    }
    // Room for a single value; it only has to fit.
    uint8_t *NextValue()
    {
        // Unlike NextItem, an exact fit is accepted, so a single value and its count fit in 8
        // bytes.
        if (m_end - m_next < kValueItem)
            return nullptr;
        uint8_t *item = m_next;
        m_next += kValueItem;
        ++m_count;
        return item;
    }
    // Counts the slots handed out, including those whose element had no text or attributes, so the
    // count always matches the bytes used.
    int32_t Count() const { return m_count; }
    // The first byte after the items, which is where the next block's count goes.
    uint8_t *End() const { return m_next; }

private:
    uint8_t *m_next;
    const uint8_t *m_end;
    int32_t m_count = 0;
};

// Writes width and height attributes of an element as two u16 at item.
void PutSize(uint8_t *item, MERZAN::CHXmlElement *element)
{
    const std::string width = MERZAN::CHXml::GetAttribute(element, "width");
    const std::string height = MERZAN::CHXml::GetAttribute(element, "height");
    // A missing attribute leaves its two bytes as they were instead of storing 0.
    if (!width.empty())
        Put16(item, Decimal(width));
    if (!height.empty())
        Put16(item + 2, Decimal(height));
}

void PutRange(uint8_t *item, MERZAN::CHXmlElement *element)
{
    const std::string min = MERZAN::CHXml::GetAttribute(element, "min");
    const std::string max = MERZAN::CHXml::GetAttribute(element, "max");
    if (!min.empty())
        Put32(item, Decimal(min));
    if (!max.empty())
        Put32(item + 4, Decimal(max));
}

// An element without the attribute never matches, not even stream 0, because the empty text is
// ruled out before it is converted.
bool MatchesStream(MERZAN::CHXmlElement *element, const char *attribute, uint8_t stream)
{
    const std::string text = MERZAN::CHXml::GetAttribute(element, attribute);
    return !text.empty() && Decimal(text) == stream;
}

// Fills the children of one encoder element into its item.
void PutEncoder(MERZAN::CHXml *doc, uint8_t *item, MERZAN::CHXmlElement *element)
{
    // Presets the 10 list bytes at offsets 4 to 13 to "none", so a camera naming two bit-rate
    // types leaves the other four at 0xFF. Bytes 2 and 3 are not written at all.
    std::memset(item + 4, 0xFF, kBitrateTypes + kProfiles);
    const std::string type = MERZAN::CHXml::GetAttribute(element, "encodetype");
    if (!type.empty())
        Put16(item, Decimal(type));

    CBaseParam::NodeList bitrates(doc, "bitratetype", element);
    // Children beyond the sixth are ignored; writing them would run into the profile bytes that
    // start at offset 10.
    for (int n = 0; n < bitrates.Count() && n < kBitrateTypes; ++n) {
        const std::string text = MERZAN::CHXml::GetText(bitrates.Item(n));
        // An empty child keeps 0xFF at its own position, so the later entries do not move up.
        if (!text.empty())
            item[4 + n] = static_cast<uint8_t>(Decimal(text));
    }
    CBaseParam::NodeList profiles(doc, "profile", element);
    for (int n = 0; n < profiles.Count() && n < kProfiles; ++n) {
        const std::string text = MERZAN::CHXml::GetText(profiles.Item(n));
        if (!text.empty())
            item[10 + n] = static_cast<uint8_t>(Decimal(text));
    }
}

// Reads one id's answer into its block; false when an item does not fit.
bool ReadBlock(MERZAN::CHXml *doc, const AbilityEntry &entry, uint8_t stream, BlockWriter *block)
{
    // The answer name replaces the request name in the paths below only where the row gives one.
    const char *name = entry.answerName ? entry.answerName : entry.name;
    // The longest path built from the present table is "root/img_profilelist/img_profile", 32
    // characters; snprintf would cut a path that exceeds the buffer.
    char path[64];

    switch (entry.reader) {
    case Reader::None:
        return true;
    case Reader::InputSizes:
    case Reader::Encoders: {
        const bool sizes = entry.reader == Reader::InputSizes;
        // Id 1 reads "root/vilist/res" and id 2 reads "root/venclist/venc". With no such element
        // the loop does not run and the block is just a count of 0.
        std::snprintf(path, sizeof(path), sizes ? "root/%slist/res" : "root/%slist/venc", name);
        CBaseParam::NodeList elements(doc, path);
        for (int i = 0; i < elements.Count(); ++i) {
            uint8_t *item = block->NextItem(sizes ? kInputSizeItem : kEncoderItem);
            if (!item)
                return false;
            if (sizes)
                PutSize(item, elements.Item(i));
            else
                PutEncoder(doc, item, elements.Item(i));
        }
        return true;
    }
    case Reader::StreamSizes:
    case Reader::ProfileColors: {
        const bool sizes = entry.reader == Reader::StreamSizes;
        std::snprintf(path, sizeof(path), "root/%slist", name);
        CBaseParam::NodeList lists(doc, path);
        for (int i = 0; i < lists.Count(); ++i) {
            MERZAN::CHXmlElement *list = lists.Item(i);
            // The answer can hold a list for several streams. Those that don't match are skipped
            // before an item is claimed, so they add nothing to the count; several matching lists
            // are joined into one block.
            if (!MatchesStream(list, sizes ? "stream" : "profile", stream))
                continue;
            CBaseParam::NodeList children(doc, sizes ? "res" : "color", list);
            for (int c = 0; c < children.Count(); ++c) {
                uint8_t *item = block->NextItem(sizes ? kSizeItem : kValueItem);
                if (!item)
                    return false;
                if (sizes) {
                    PutSize(item, children.Item(c));
                } else {
                    const std::string text = MERZAN::CHXml::GetText(children.Item(c));
                    if (!text.empty())
                        Put32(item, Decimal(text));
                }
            }
        }
        return true;
    }
    case Reader::Values: {
        // The name appears twice in the path: id 5 reads "root/awblist/awb".
        std::snprintf(path, sizeof(path), "root/%slist/%s", name, name);
        CBaseParam::NodeList elements(doc, path);
        for (int i = 0; i < elements.Count(); ++i) {
            uint8_t *item = block->NextItem(kValueItem);
            if (!item)
                return false;
            const std::string text = MERZAN::CHXml::GetText(elements.Item(i));
            if (!text.empty())
                Put32(item, Decimal(text));
        }
        return true;
    }
    case Reader::StreamRange:
    case Reader::Range: {
        std::snprintf(path, sizeof(path), "root/%s", name);
        CBaseParam::NodeList elements(doc, path);
        for (int i = 0; i < elements.Count(); ++i) {
            MERZAN::CHXmlElement *element = elements.Item(i);
            // Only ids with a per-stream range are filtered; for a plain Range each element found
            // becomes an item.
            if (entry.reader == Reader::StreamRange && !MatchesStream(element, "stream", stream))
                continue;
            uint8_t *item = block->NextItem(kRangeItem);
            if (!item)
                return false;
            PutRange(item, element);
        }
        return true;
    }
    case Reader::Single: {
        std::snprintf(path, sizeof(path), "root/%s", name);
        const std::string text = doc->SelectText(path, nullptr, 0);
        // Without text the block is still produced, with a count of 0 and no value.
        if (text.empty())
            return true;
        uint8_t *item = block->NextValue();
        if (!item)
            return false;
        // Read as signed and stored by its bit pattern, so an answer of -1 becomes FF FF FF FF.
        Put32(item, static_cast<uint32_t>(CBaseParam::ToInt(text, 10)));
        return true;
    }
    }
    return true;
}

} // namespace

// Gives the request spelling, never the answer spelling, and also covers ids that produce no
// block.
const char *CParamAbility::RequestName(int id)
{
    const AbilityEntry *entry = FindAbility(id);
    return entry ? entry->name : nullptr;
}

int CParamAbility::Parse(MERZAN::CHXml *, void *, int, int, int)
{
    return NETSDK_ERR_FAILED;
}

int CParamAbility::ParseAbility(MERZAN::CHXml *doc, void *out, int outSize,
                                const NSD_ABILITY_REQUEST *request)
{
    // A size of 0 passes here; it fails below only if the request has an id that needs a block.
    if (!doc || !out || !request || outSize < 0)
        return NETSDK_ERR_FAILED;
    uint8_t *position = static_cast<uint8_t *>(out);
    const uint8_t *end = position + outSize;

    for (uint16_t id : request->id) {
        // Empty slots, unknown ids and request-only ids are passed over without a placeholder. An
        // id given in two slots is answered twice.
        const AbilityEntry *entry = id ? FindAbility(id) : nullptr;
        if (!entry || entry->reader == Reader::None)
            continue;
        if (end - position < 4)
            return NETSDK_ERR_FAILED;
        // Items start after the space kept for the count, which is not known until the list has
        // been read.
        BlockWriter block(position + 4, end);
        if (!ReadBlock(doc, *entry, request->stream, &block))
            return NETSDK_ERR_FAILED;
        // On a failure above, this count is never written although some items may already be in
        // the buffer, so the run must not be walked after an error. On success a block of two
        // 4-byte values moves position by 12.
        Put32(position, static_cast<uint32_t>(block.Count()));
        position = block.End();
    }
    return 0;
}

} // namespace NETSDK
