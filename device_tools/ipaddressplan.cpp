/*
 * Hands out one address per call, counting up from the start and carrying the moved gateway from
 * call to call.
 */
#include "device_tools/ipaddressplan.h"

#include "core_base/iputil.h"

namespace {

constexpr uint32_t kMaxSkipped = 5;

} // namespace

IpAddressPlan::IpAddressPlan(uint32_t start, uint32_t mask, uint32_t gateway)
    : m_start(start)
    , m_mask(mask)
    , m_gateway(gateway)
{
}

// With a /24 mask this rules out .0 and .255; with /31 or /32 no address passes.
bool IpAddressPlan::Usable(uint32_t ip) const
{
    const uint32_t host = ip & ~m_mask;
    return host != 0 && host != ~m_mask;
}

PlannedAddress IpAddressPlan::Next()
{
    uint32_t offset = 0;
    if (m_first) {
        m_first = false;
        m_offset = 1;
    } else {
        offset = m_offset;
        for (uint32_t extra = 1; !Usable(m_start + offset) && extra <= kMaxSkipped; ++extra)
            offset = m_offset + extra;
        m_offset = offset + 1;
    }
    const uint32_t ip = m_start + offset;
    m_gateway = MERZAN::MergeNetHost(ip, m_mask, m_gateway);
    return PlannedAddress { ip, m_gateway };
}

std::vector<PlannedAddress> IpAddressPlan::Addresses(uint32_t start, uint32_t mask, uint32_t gateway,
                                                     int count)
{
    IpAddressPlan plan(start, mask, gateway);
    std::vector<PlannedAddress> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back(plan.Next());
    return addresses;
}
