// A discovery answer as it arrives on the socket: frame checks, deciphering and the
// record filled from its XML.
#include "device_protocol/searchframe.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Exactly the bytes received, so a read past them is caught.
    const std::vector<uint8_t> datagram(data, data + size);
    NETSDK::DeviceSearchRecord record {};
    NETSDK::DecodeSearchReply(datagram.data(), static_cast<int>(datagram.size()), &record);
    return 0;
}
