/*
 * Checks the datagram that BuildSearchRequest returns, byte by byte. One test pins the constant
 * bytes and the XML tail, the next deciphers the two random fields back into their hex text, and
 * the last builds two requests from different values and compares the rest. The random fields sit
 * at offsets 37 to 40 and 68 to 71, exactly the gaps that the table of constant bytes leaves open.
 */
#include "device_protocol/searchframe.h"
#include "framehelpers.h"

#include <gtest/gtest.h>

using namespace NETSDK;
using framehelpers::Rc4Text;

namespace {

const char kRequestXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> "
                           "<MulticastRequestCommand DeviceType=\"0\" />";

struct FixedBytes
{
    size_t first;
    std::vector<uint8_t> bytes; // one byte repeated over [first, last] when size 1 and last given
    size_t last;
};

TEST(DiscoveryRequest, FixedBytesAsTheFrameSays)
{
    const std::vector<uint8_t> d = BuildSearchRequest(0x1234, 0xabcd);
    // 108 bytes precede the XML, which is 99 (0x63) bytes long, so the total is 207. The length at
    // offset 24 counts what follows offset 28: 207 - 28 = 179 = 0xB3.
    ASSERT_EQ(d.size(), 207u);

    const std::vector<FixedBytes> table = {
        { 0, { 0xFE, 0x51 }, 1 },
        { 2, { 0x00 }, 11 },
        { 12, { 0x02 }, 12 },
        { 13, { 0x00 }, 23 },
        { 24, { 0x00, 0x00, 0x00, 0xB3 }, 27 },
        { 28, { 0x11, 0x33, 0x22, 0x44 }, 31 },
        { 32, { 0x00, 0x00, 0x00, 0x18 }, 35 },
        { 36, { 0x01 }, 36 },
        { 41, { 0x00 }, 67 },
        { 72, { 0x00 }, 99 },
        { 100, { 0x01, 0x01, 0x00, 0x00 }, 103 },
        { 104, { 0x00, 0x00, 0x00, 0x63 }, 107 },
    };
    for (const FixedBytes &row : table) {
        for (size_t i = row.first; i <= row.last; ++i) {
            // A one-byte row repeats its byte over the whole range; a longer row is indexed from
            // its start, so offset 30 in the row starting at 28 expects bytes[2], 0x22.
            const uint8_t expected = row.bytes.size() == 1 ? row.bytes[0] : row.bytes[i - row.first];
            EXPECT_EQ(d[i], expected) << "byte " << i;
        }
    }
    EXPECT_EQ(std::string(d.begin() + 108, d.end()), kRequestXml);
}

TEST(DiscoveryRequest, RandomValuesAreEnciphered)
{
    struct Case
    {
        uint16_t check, nonce;
        const char *checkText, *nonceText;
    };
    for (const Case &c : { Case { 0x1234, 0xabcd, "1234", "abcd" }, Case { 0x0000, 0xffff, "0000", "ffff" },
                           Case { 0x00a5, 0x0007, "00a5", "0007" } }) {
        const std::vector<uint8_t> d = BuildSearchRequest(c.check, c.nonce);
        // Each value travels as four lower-case hex digits with leading zeros, so 0x00a5 must
        // decipher to "00a5".
        EXPECT_EQ(Rc4Text(NSD_CHECK_KEY, &d[37], 4), c.checkText);
        EXPECT_EQ(Rc4Text("lq_finder_tok", &d[68], 4), c.nonceText);
    }
    EXPECT_EQ(std::string(NSD_CHECK_KEY).size(), 7u);
}

TEST(DiscoveryRequest, OnlyTheRandomFieldsChange)
{
    const std::vector<uint8_t> a = BuildSearchRequest(1, 2);
    const std::vector<uint8_t> b = BuildSearchRequest(0x7777, 0x8888);
    for (size_t i = 0; i < a.size(); ++i) {
        const bool random = (i >= 37 && i <= 40) || (i >= 68 && i <= 71);
        if (!random) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i;
        }
    }
}

} // namespace
