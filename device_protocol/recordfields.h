#pragma once

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/xmlwriter.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace NETSDK {

// One attribute of a packed record: its XML name and where its field sits.
// Tables of them, in the record's attribute order, drive both reading and
// writing; build entries with NSD_NUMBER_FIELD / NSD_TEXT_FIELD.
struct RecordField
{
    enum Kind : uint8_t {
        Unsigned, // "%u"; read with base 0 and cut to the field's width
        Signed, // "%d"; read with base 0
        Text, // fixed-width text, copied only when the attribute is not empty
        TextAlways, // fixed-width text, copied every time (a missing attribute clears it)
    };

    const char *name;
    size_t offset;
    size_t size;
    Kind kind;
};

template<typename T> constexpr RecordField::Kind NumberKind()
{
    return std::is_signed<T>::value ? RecordField::Signed : RecordField::Unsigned;
}

// clang-format off
#define NSD_NUMBER_FIELD(Record, member) \
    ::NETSDK::RecordField { #member, offsetof(Record, member), sizeof(Record::member), \
                            ::NETSDK::NumberKind<decltype(Record::member)>() }
#define NSD_TEXT_FIELD(Record, member, kind) \
    ::NETSDK::RecordField { #member, offsetof(Record, member), sizeof(Record::member), ::NETSDK::RecordField::kind }
// The same for a field whose attribute has another name than the member.
#define NSD_NAMED_NUMBER_FIELD(Record, member, attribute) \
    ::NETSDK::RecordField { attribute, offsetof(Record, member), sizeof(Record::member), \
                            ::NETSDK::NumberKind<decltype(Record::member)>() }
#define NSD_NAMED_TEXT_FIELD(Record, member, attribute, kind) \
    ::NETSDK::RecordField { attribute, offsetof(Record, member), sizeof(Record::member), ::NETSDK::RecordField::kind }
// clang-format on

// Reads and writes the attributes a field table names, and picks the elements
// of a list that feed a record.
class CRecordFields
{
public:
    // Each field from the element's attribute of its name; numbers and Text only
    // when the attribute is not empty.
    static void Read(const MERZAN::CHXmlElement *element, void *record, const RecordField *fields, int count);
    // " name='value'" for each field in table order; texts escaped and bounded
    // by their width.
    static void Write(CXmlWriter &w, const void *record, const RecordField *fields, int count);

    template<size_t N>
    static void Read(const MERZAN::CHXmlElement *element, void *record, const RecordField (&fields)[N])
    {
        Read(element, record, fields, static_cast<int>(N));
    }
    template<size_t N> static void Write(CXmlWriter &w, const void *record, const RecordField (&fields)[N])
    {
        Write(w, record, fields, static_cast<int>(N));
    }

    // True when the element's "ch" is not empty and, read with base 0, equals channel.
    static bool IsChannel(const MERZAN::CHXmlElement *element, int channel);
    // The entry an array record's element feeds: its "ch" (or the named index
    // attribute, such as "id") read with base 0, or -1 when that is empty or not
    // below size.
    static int ArrayIndex(const MERZAN::CHXmlElement *element, int size, const char *attribute = "ch");

    // The elements of a path whose "ch" is the channel, in document order; an
    // element without "ch" matches no channel.
    static std::vector<MERZAN::CHXmlElement *> ChannelElements(MERZAN::CHXml *doc, const char *path,
                                                               int channel);
    // The elements of a path with the entry each feeds (ArrayIndex), in document
    // order; elements without an entry are left out.
    static std::vector<std::pair<int, MERZAN::CHXmlElement *>>
    IndexedElements(MERZAN::CHXml *doc, const char *path, int size, const char *attribute = "ch");
};

} // namespace NETSDK
