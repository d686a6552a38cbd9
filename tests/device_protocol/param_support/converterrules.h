#pragma once

// Checks that every record converter shares, and uniform record fillers.

#include "tests/device_protocol/param_support/paramtest.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace paramtest {

// A record with every byte set to byte.
template<typename Record> Record Filled(unsigned char byte)
{
    Record record;
    std::memset(&record, byte, sizeof(record));
    return record;
}

// One converter with the size of the record its Parse fills.
struct ConverterCase
{
    const char *name;
    NETSDK::CBaseParam *(*make)();
    size_t recordSize;
    bool keyed; // reads select by channel, stream or set: an answer without the key fails
};

template<typename Converter, typename Record> ConverterCase Case(const char *name)
{
    return { name, []() -> NETSDK::CBaseParam * { return new Converter(); }, sizeof(Record), false };
}

template<typename Converter, typename Record> ConverterCase KeyedCase(const char *name)
{
    return { name, []() -> NETSDK::CBaseParam * { return new Converter(); }, sizeof(Record), true };
}

// Every converter: a null record is refused by Parse and by a writing Build (a
// read-only Build reports 0 and writes nothing), and an answer without the
// converter's element leaves the record byte for byte as it was (and fails a keyed read).
inline void ExpectSharedRules(const std::vector<ConverterCase> &cases)
{
    MERZAN::CHXml empty;
    ASSERT_TRUE(empty.Parse("<root><code>0</code><other ch='0' id='1'/></root>", 1));
    for (const ConverterCase &c : cases) {
        std::unique_ptr<NETSDK::CBaseParam> converter(c.make());
        EXPECT_EQ(converter->Parse(&empty, nullptr, 0, 0, 0), NETSDK_ERR_FAILED) << c.name;
        std::vector<unsigned char> record(c.recordSize, 0x5A);
        EXPECT_EQ(converter->Parse(&empty, record.data(), 0, 0, 0), c.keyed ? NETSDK_ERR_NO_RECORD : 0)
            << c.name;
        EXPECT_EQ(record, std::vector<unsigned char>(c.recordSize, 0x5A)) << c.name;
        std::string xml = "unchanged";
        const int built = converter->Build(nullptr, &xml, 0, 0);
        EXPECT_TRUE(built == NETSDK_ERR_FAILED || (built == 0 && xml == "unchanged")) << c.name;
    }
}

} // namespace paramtest
