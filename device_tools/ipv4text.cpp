/*
 * Converts between IPv4 text and host-order numbers, leaving parsing to PageChecks.
 */
#include "device_tools/ipv4text.h"

#include "core_base/iputil.h"
#include "device_tools/pages/pagechecks.h"

namespace Ipv4Text {

bool IsValid(const QString &text)
{
    return PageChecks::IsIpv4Text(text);
}

// Unreadable text gives 0xFFFFFFFF, the same number as 255.255.255.255.
uint32_t ToHostOrder(const QString &text)
{
    quint32 ip = 0;
    return PageChecks::ReadIpv4(text, &ip) ? ip : 0xFFFFFFFFu;
}

QString FromHostOrder(uint32_t ip)
{
    return QString::fromStdString(MERZAN::HostOrderToIp(ip));
}

} // namespace Ipv4Text
