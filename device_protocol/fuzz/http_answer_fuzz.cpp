// Feeds any bytes as a camera's HTTP answer in pieces whose sizes the first byte
// chooses: header end, Content-Length, the end of the root element and the
// percent-decoding of the body. Whole or in pieces, the outcome must agree.
#include "device_protocol/httpanswer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using NETSDK::CHttpAnswer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = data[0] % 32 + 1;
    const char *text = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;
    const size_t capacity = 2048;

    CHttpAnswer whole(capacity, 1024);
    CHttpAnswer pieces(capacity, 1024);
    whole.Add(text, std::min(length, whole.Room() + 1));
    for (size_t at = 0; at < length && pieces.CurrentState() == CHttpAnswer::State::Partial; at += chunk)
        pieces.Add(text + at, std::min({ chunk, length - at, pieces.Room() + 1 }));
    whole.Closed();
    pieces.Closed();

    // Nothing beyond the capacity is kept; a whole answer reads the same either way.
    if (whole.Size() > capacity || pieces.Size() > capacity)
        std::abort();
    if (whole.CurrentState() == CHttpAnswer::State::Complete
        && pieces.CurrentState() == CHttpAnswer::State::Complete && whole.ContentLength() >= 0
        && whole.Body() != pieces.Body())
        std::abort();
    pieces.DecodedBody();
    CHttpAnswer::RootEnded(std::string(text, length));
    return 0;
}
