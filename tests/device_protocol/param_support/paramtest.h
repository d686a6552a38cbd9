#pragma once

// Helpers of the record converter tests: parse an answer text into a record,
// build a record's request text.

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paramtest {

constexpr char kUtf8Head[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";

template<typename Converter>
int ParseInto(const std::string &answer, void *record, int channel = 0, int sub = 0)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    Converter converter;
    return converter.Parse(&doc, record, channel, sub, 0);
}

// The request text; the old content of the string must be replaced, not appended to.
template<typename Converter> std::string Built(const void *record, int channel = 0, int sub = 0)
{
    Converter converter;
    std::string xml = "stale";
    EXPECT_EQ(converter.Build(record, &xml, channel, sub), 0);
    return xml;
}

inline std::string Repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Fills a record with a byte pattern, so that a field a converter should not touch shows.
template<typename Record> Record Patterned(unsigned char seed = 0x5A)
{
    Record record;
    auto *bytes = reinterpret_cast<unsigned char *>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return record;
}

// A record held in a byte buffer, as the round-trip tests keep one per kind.
template<typename Record> Record &As(std::vector<char> &bytes)
{
    return *reinterpret_cast<Record *>(bytes.data());
}

template<typename Record> const Record &As(const std::vector<char> &bytes)
{
    return *reinterpret_cast<const Record *>(bytes.data());
}

} // namespace paramtest
