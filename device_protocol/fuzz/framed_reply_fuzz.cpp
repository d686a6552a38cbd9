// The framed replies a camera sends during an upgrade: 28-byte progress and done
// records, arriving in any cut.
#include "device_protocol/cuploadobj.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using NETSDK::CUploadObj;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const CUploadObj::ReplyScan scan = CUploadObj::ScanReplies(bytes.data(), static_cast<int>(bytes.size()));
    if (scan.consumed < 0 || static_cast<size_t>(scan.consumed) > size
        || scan.consumed % CUploadObj::kReplySize != 0)
        std::abort();
    return 0;
}
