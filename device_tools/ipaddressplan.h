#pragma once

#include <cstdint>
#include <vector>

// The addresses that an IP assignment gives its cameras, in order: consecutive from the start,
// skipping addresses whose host part is all zeros or all ones (at most five in a row; after
// five the sixth candidate is taken all the same). A gateway outside an address's subnet moves
// into it, keeping its host part, and stays moved for the cameras after it. All host order.
struct PlannedAddress
{
    uint32_t ip = 0;
    uint32_t gateway = 0;
};

// Tells where the cameras' addresses go one at a time, so that a camera that is skipped uses none.
class IpAddressPlan
{
public:
    IpAddressPlan(uint32_t start, uint32_t mask, uint32_t gateway);
    PlannedAddress Next();

    static std::vector<PlannedAddress> Addresses(uint32_t start, uint32_t mask, uint32_t gateway, int count);

private:
    bool Usable(uint32_t ip) const;

    uint32_t m_start;
    uint32_t m_mask;
    uint32_t m_gateway;
    uint32_t m_offset = 0;
    bool m_first = true;
};
