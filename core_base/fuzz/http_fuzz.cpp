// Feeds any bytes as an HTTP stream, once whole and once in chunks whose sizes the first
// byte chooses. Both must agree on whether the stream is valid, and a valid one must give
// the same texts (on an error http-parser drops what it held back of the failing chunk).
#include "core_base/http/chttpparser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace MERZAN;

namespace {

bool Same(const CHttpParser &a, const CHttpParser &b)
{
    return a.GetContent() == b.GetContent() && a.GetBody() == b.GetBody()
        && a.GetAuthScheme() == b.GetAuthScheme() && a.GetRealm() == b.GetRealm()
        && a.GetNonce() == b.GetNonce() && a.GetQop() == b.GetQop()
        && a.IsHeadersComplete() == b.IsHeadersComplete() && a.IsMessageComplete() == b.IsMessageComplete()
        && a.IsRequest() == b.IsRequest() && a.StatusCode() == b.StatusCode() && a.Method() == b.Method();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = data[0] % 16 + 1;
    const char *text = reinterpret_cast<const char *>(data + 1);
    const int length = static_cast<int>(size - 1);

    CHttpParser whole;
    const int wholeResult = whole.Parse(text, length);
    CHttpParser chunks;
    int chunksResult = 0;
    for (int at = 0; at < length; at += static_cast<int>(chunk)) {
        const int count = std::min(static_cast<int>(chunk), length - at);
        chunksResult = chunks.Parse(text + at, count);
    }
    if (length == 0)
        chunksResult = chunks.Parse(text, 0);
    if (wholeResult != chunksResult || (wholeResult == 0 && !Same(whole, chunks)))
        std::abort();
    return 0;
}
