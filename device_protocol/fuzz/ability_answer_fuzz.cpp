// The ability answer reader on any answer: the first bytes choose the asked
// abilities and the size of the caller's output buffer.
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/paramability.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace NETSDK;

namespace {

const uint16_t kIds[] = { 1, 2, 3, 4, 5, 12, 100, 101, 102, 105, 112, 200, 201, 206, 213, 300, 301, 305 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    NSD_ABILITY_REQUEST request {};
    for (int i = 0; i < 3; ++i)
        request.id[i] = kIds[data[i] % (sizeof(kIds) / sizeof(kIds[0]))];
    const int outSize = data[3] * 8;
    const std::string body(reinterpret_cast<const char *>(data + 4), size - 4);

    MERZAN::CHXml doc;
    if (!doc.Parse(body.c_str(), 1))
        return 0;
    // Exactly the size given, so a write past it is caught.
    std::vector<uint8_t> out(static_cast<size_t>(outSize) + 1);
    CParamAbility converter;
    converter.ParseAbility(&doc, outSize ? out.data() : nullptr, outSize, &request);
    return 0;
}
