#pragma once

#include <QString>

#include <cstdint>

// The popups' IPv4 fields: the one pattern every address text must match as a whole, and its
// reading as dotted decimal (leading zeros are decimal: "192.168.001.010" is 192.168.1.10).
namespace Ipv4Text {

bool IsValid(const QString &text);
// Host-order number of a text that IsValid accepts; 0xFFFFFFFF for any other text.
uint32_t ToHostOrder(const QString &text);
QString FromHostOrder(uint32_t ip);

} // namespace Ipv4Text
