// Every record converter's Parse on any answer: the first byte picks the kind from
// the kind table, the second the channel; the rest is the answer body.
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/paramkindtable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace NETSDK;

namespace {

// Room for the largest record.
constexpr size_t kRecordRoom = 512 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    size_t count = 0;
    const ParamKindEntry *table = ParamKindTable(&count);
    const ParamKindEntry &entry = table[data[0] % count];
    if (!entry.create)
        return 0;
    const int channel = data[1] % 4;
    const std::string body(reinterpret_cast<const char *>(data + 2), size - 2);

    MERZAN::CHXml doc;
    if (!doc.Parse(body.c_str(), 1))
        return 0;
    static std::vector<unsigned char> record(kRecordRoom);
    std::fill(record.begin(), record.end(), 0);
    std::unique_ptr<CBaseParam> converter(entry.create());
    if (!converter)
        return 0;
    converter->Parse(&doc, record.data(), channel, data[1] >> 2, 0);
    std::string xml;
    converter->Build(record.data(), &xml, channel, data[1] >> 2);
    return 0;
}
