/*
 * Copies text into fixed-width character fields and zero-fills behind it, each function with its
 * own rule for the field's last byte.
 */
#include "device_protocol/fieldtext.h"

#include "device_protocol/baseparam.h"

#include <algorithm>
#include <cstring>

namespace NETSDK {

namespace {

// Room for every clear text the base's password reader can give.
constexpr size_t kClearBuffer = 256;

} // namespace

bool CFieldText::SetKeepLast(char *field, size_t width, const std::string &text)
{
    if (text.empty() || !field || width == 0)
        return false;
    const size_t room = width - 1;
    // With width 8 and the text "abc", room is 7: three bytes are copied, bytes 3 to 6 zeroed,
    // byte 7 untouched.
    const size_t length = CBaseParam::Utf8Prefix(text.c_str(), std::strlen(text.c_str()), room);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, room - length);
    return true;
}

void CFieldText::CopyPassword(char *field, size_t width, const std::string &hex)
{
    if (!field || width == 0)
        return;
    char clear[kClearBuffer] = {};
    CBaseParam::SetPassword(clear, sizeof(clear), hex);
    // The count stops at width, so a clear text of 10 characters fills a field of 8 and leaves
    // nothing to zero.
    const size_t length = strnlen(clear, width);
    std::memcpy(field, clear, length);
    std::memset(field + length, 0, width - length);
}

} // namespace NETSDK
