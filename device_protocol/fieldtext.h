#pragma once

#include <cstddef>
#include <string>

namespace NETSDK {

// Text copies of the service records whose bounds differ from the usual
// "width - 1 characters and a zero".
class CFieldText
{
public:
    // At most width - 1 characters into the field, the rest of those bytes zero;
    // the field's last byte stays as it was. Only when the text is not empty.
    static bool SetKeepLast(char *field, size_t width, const std::string &text);

    // The hex text of an enciphered password into a clear-text field that the whole
    // width may fill: a value of exactly width characters keeps no terminator, a
    // longer one is cut, the rest of the field is zero. An empty text empties it.
    static void CopyPassword(char *field, size_t width, const std::string &hex);
};

} // namespace NETSDK
