/*
 * Moves data between packed binary records and XML attributes, driven by tables that give each
 * attribute's name, offset, width and kind. Read converts the attribute text and stores it through
 * StoreNumber or the text copiers; given the same table, Write takes the opposite path through
 * LoadNumber. The remaining functions choose which elements feed a record, by channel number or by
 * array index, and hand back pointers for the caller to read from. No state is kept between calls.
 */
#include "device_protocol/recordfields.h"

#include "device_protocol/baseparam.h"

#include <cstring>

namespace NETSDK {

namespace {

// Keeps the low bytes that fit the field, so 300 in a one-byte field becomes 44. The copy goes
// through memcpy because a field of a packed record may be unaligned. A width other than 1, 2 or 4
// stores nothing.
void StoreNumber(unsigned char *field, size_t size, uint32_t value)
{
    switch (size) {
    case 1: {
        const uint8_t v = static_cast<uint8_t>(value);
        std::memcpy(field, &v, 1);
        break;
    }
    case 2: {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(field, &v, 2);
        break;
    }
    case 4:
        std::memcpy(field, &value, 4);
        break;
    default:
        break;
    }
}

// The field's value, sign-extended for signed fields.
uint32_t LoadNumber(const unsigned char *field, size_t size, bool isSigned)
{
    switch (size) {
    case 1: {
        uint8_t v;
        std::memcpy(&v, field, 1);
        // Byte 0xFE becomes 0xFFFFFFFE for a signed field, which Write casts back to -2; for an
        // unsigned field it stays 254.
        return isSigned ? static_cast<uint32_t>(static_cast<int8_t>(v)) : v;
    }
    case 2: {
        uint16_t v;
        std::memcpy(&v, field, 2);
        return isSigned ? static_cast<uint32_t>(static_cast<int16_t>(v)) : v;
    }
    case 4: {
        uint32_t v;
        std::memcpy(&v, field, 4);
        return v;
    }
    default:
        return 0;
    }
}

} // namespace

void CRecordFields::Read(const MERZAN::CHXmlElement *element, void *record, const RecordField *fields,
                         int count)
{
    if (!element || !record)
        return;
    auto *bytes = static_cast<unsigned char *>(record);
    for (int i = 0; i < count; ++i) {
        const RecordField &f = fields[i];
        const std::string text = MERZAN::CHXml::GetAttribute(element, f.name);
        char *field = reinterpret_cast<char *>(bytes + f.offset);
        switch (f.kind) {
        case RecordField::Unsigned:
            // An empty attribute leaves the number as it was, so a default put in the record
            // beforehand survives.
            if (!text.empty())
                StoreNumber(bytes + f.offset, f.size, CBaseParam::ToUInt(text, 0));
            break;
        case RecordField::Signed:
            if (!text.empty())
                StoreNumber(bytes + f.offset, f.size, static_cast<uint32_t>(CBaseParam::ToInt(text, 0)));
            break;
        case RecordField::Text:
            CBaseParam::SetText(field, f.size, text);
            break;
        case RecordField::TextAlways:
            CBaseParam::CopyText(field, f.size, text);
            break;
        }
    }
}

void CRecordFields::Write(CXmlWriter &w, const void *record, const RecordField *fields, int count)
{
    const auto *bytes = static_cast<const unsigned char *>(record);
    for (int i = 0; i < count; ++i) {
        const RecordField &f = fields[i];
        const unsigned char *field = bytes + f.offset;
        switch (f.kind) {
        case RecordField::Unsigned:
            w.AttrU(f.name, LoadNumber(field, f.size, false));
            break;
        case RecordField::Signed:
            w.AttrI(f.name, static_cast<int32_t>(LoadNumber(field, f.size, true)));
            break;
        case RecordField::Text:
        case RecordField::TextAlways:
            w.Attr(f.name, reinterpret_cast<const char *>(field), f.size);
            break;
        }
    }
}

bool CRecordFields::IsChannel(const MERZAN::CHXmlElement *element, int channel)
{
    const std::string ch = MERZAN::CHXml::GetAttribute(element, "ch");
    return !ch.empty() && CBaseParam::ToUInt(ch, 0) == static_cast<uint32_t>(channel);
}

int CRecordFields::ArrayIndex(const MERZAN::CHXmlElement *element, int size, const char *attribute)
{
    const std::string text = MERZAN::CHXml::GetAttribute(element, attribute);
    if (text.empty())
        return -1;
    const uint32_t index = CBaseParam::ToUInt(text, 0);
    // The unsigned comparison also rejects huge values before the cast: with size 4, index 3 is
    // accepted, while 4 or 4294967295 gives -1.
    return index < static_cast<uint32_t>(size) ? static_cast<int>(index) : -1;
}

std::vector<MERZAN::CHXmlElement *> CRecordFields::ChannelElements(MERZAN::CHXml *doc, const char *path,
                                                                   int channel)
{
    std::vector<MERZAN::CHXmlElement *> matches;
    CBaseParam::NodeList list(doc, path);
    for (int n = 0; n < list.Count(); ++n) {
        if (IsChannel(list.Item(n), channel))
            matches.push_back(list.Item(n));
    }
    // These are pointers, not copies of the elements, so they are of use only while doc lives.
    return matches;
}

std::vector<std::pair<int, MERZAN::CHXmlElement *>>
CRecordFields::IndexedElements(MERZAN::CHXml *doc, const char *path, int size, const char *attribute)
{
    std::vector<std::pair<int, MERZAN::CHXmlElement *>> entries;
    CBaseParam::NodeList list(doc, path);
    for (int n = 0; n < list.Count(); ++n) {
        const int index = ArrayIndex(list.Item(n), size, attribute);
        // Two elements with the same index are both kept; a caller that reads them in turn lets
        // the later one overwrite the earlier.
        if (index >= 0)
            entries.emplace_back(index, list.Item(n));
    }
    return entries;
}

} // namespace NETSDK
