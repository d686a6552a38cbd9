#pragma once

#include <cstdint>

namespace MERZAN {

// RC4 stream cipher. Every EncryptBuffer call sets its key again, so one
// object serves any number of keys and keeps no position between calls.
class RC4Cipher
{
public:
    static constexpr int kMaxKeyLength = 256;

    RC4Cipher() = default;

    // Key schedule; keys longer than 256 bytes use their first 256.
    void SetKey(const uint8_t *key, int length);
    // XORs length bytes of keystream into buffer in place.
    void Crypt(uint8_t *buffer, int length);
    // Enciphers (or deciphers) length bytes of src into dst under the
    // zero-terminated key. src and dst may be the same buffer. False for a
    // null argument or an empty key.
    bool EncryptBuffer(const uint8_t *src, int length, uint8_t *dst, const char *key);
    // Enciphers the zero-terminated src into dst: strlen(src) bytes, no
    // terminating zero.
    bool EncryptString(const char *src, char *dst, const char *key);

private:
    uint8_t m_state[256] = {};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
};

} // namespace MERZAN
