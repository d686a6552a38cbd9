// Test-side view of the discovery frame: an independent RC4 and a reply builder.
#pragma once

#include <openssl/rc4.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace framehelpers {

// RC4 is symmetric, so this both enciphers and deciphers. The key state is set up anew on each
// call, so every buffer starts at the beginning of the key stream.
inline std::vector<uint8_t> Rc4(const std::string &key, const uint8_t *data, size_t length)
{
    RC4_KEY state;
    RC4_set_key(&state, int(key.size()), reinterpret_cast<const unsigned char *>(key.data()));
    std::vector<uint8_t> out(length);
    RC4(&state, length, data, out.data());
    return out;
}

// Built from the byte range and not from a C string, so zero bytes in the result are kept.
inline std::string Rc4Text(const std::string &key, const uint8_t *data, size_t length)
{
    const std::vector<uint8_t> plain = Rc4(key, data, length);
    return std::string(plain.begin(), plain.end());
}

// Writes the highest byte first whatever the host's byte order. The four bytes must already exist
// in the vector.
inline void PutBig32(std::vector<uint8_t> &d, size_t at, uint32_t v)
{
    d[at] = uint8_t(v >> 24);
    d[at + 1] = uint8_t(v >> 16);
    d[at + 2] = uint8_t(v >> 8);
    d[at + 3] = uint8_t(v);
}

inline uint32_t GetBig32(const std::vector<uint8_t> &d, size_t at)
{
    return (uint32_t(d[at]) << 24) | (uint32_t(d[at + 1]) << 16) | (uint32_t(d[at + 2]) << 8) | d[at + 3];
}

// A camera's answer as the frame description gives it. keyLength is what body byte 74 says;
// the session key itself is always sessionKey (enciphered with the discovery key).
struct Reply
{
    uint8_t mode = 2;
    uint32_t command = 23;
    uint32_t magic = 0x11332244;
    std::string xml;
    int8_t keyLength = 4;
    std::string sessionKey = "5a3c";
    // The 64-bit type leaves room for -1 as a marker next to any 32-bit length, such as
    // 0xFFFFFFF0.
    int64_t xmlLengthField = -1; // -1: the real length
    int64_t headerLengthField = -1; // -1: 80 + XML length

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> d(108, 0);
        d[0] = 0xFE;
        d[1] = 0x51;
        d[12] = mode;
        PutBig32(d, 28, magic);
        PutBig32(d, 32, command);
        d[36] = 1;
        d[100] = 1;
        // Body byte 74 sits at 28 + 74 = 102. A negative length such as -1 is stored as 0xFF.
        d[102] = uint8_t(keyLength);
        const std::vector<uint8_t> key
            = Rc4("lq_finder_tok", reinterpret_cast<const uint8_t *>(sessionKey.data()), sessionKey.size());
        // The key starts at byte 68, so a 16-byte key ends at 83, well before the fields from byte
        // 100 on.
        std::memcpy(&d[68], key.data(), key.size());
        const uint32_t length = uint32_t(xml.size());
        PutBig32(d, 24, headerLengthField < 0 ? 80 + length : uint32_t(headerLengthField));
        PutBig32(d, 104, xmlLengthField < 0 ? length : uint32_t(xmlLengthField));
        const auto *text = reinterpret_cast<const uint8_t *>(xml.data());
        if (mode == 3) {
            // The XML is enciphered with the whole session key, even when the announced key length
            // says something else. Any mode other than 3 leaves it clear, including modes the
            // decoder must reject.
            const std::vector<uint8_t> sealed = Rc4(sessionKey, text, xml.size());
            d.insert(d.end(), sealed.begin(), sealed.end());
        } else {
            d.insert(d.end(), text, text + xml.size());
        }
        return d;
    }
};

} // namespace framehelpers
