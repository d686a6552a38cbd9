/*
 * Pins how DeadlineMs turns a requested duration into a deadline: values below 500 rise to 500,
 * values that fit an int are kept, and larger ones give -1.
 */
#include "device_protocol/cmultisocket.h"

#include <gtest/gtest.h>

using NETSDK::CMultiSocket;

namespace {

TEST(DiscoveryDurations, DeadlineOfASearch)
{
    const std::vector<std::pair<unsigned, int>> table = {
        { 0u, 500 },         { 1u, 500 },         { 499u, 500 },
        { 500u, 500 },       { 10000u, 10000 },   { 0x7FFFFFFFu, 0x7FFFFFFF },
        { 0x80000000u, -1 }, { 0xFFFFFFFEu, -1 }, { 0xFFFFFFFFu, -1 },
    };
    for (const auto &row : table)
        EXPECT_EQ(CMultiSocket::DeadlineMs(row.first), row.second) << row.first;
}

} // namespace
