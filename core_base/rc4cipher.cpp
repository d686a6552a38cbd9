/*
 * Scrambles a byte buffer with a keystream drawn from a 256-entry table; because the step is an
 * XOR, the same call also restores the data. EncryptString measures its text and passes it to
 * EncryptBuffer, which keys the table through SetKey and then runs Crypt. Crypt moves the table
 * and both indexes on, so consecutive calls continue one keystream until SetKey rewinds it.
 */
#include "core_base/rc4cipher.h"

#include <cstring>
#include <vector>

namespace MERZAN {

void RC4Cipher::SetKey(const uint8_t *key, int length)
{
    for (int p = 0; p < 256; ++p)
        m_state[p] = static_cast<uint8_t>(p);
    m_i = 0;
    m_j = 0;
    // Leaves before p % length below could divide by zero.
    if (!key || length <= 0)
        return;
    if (length > kMaxKeyLength)
        length = kMaxKeyLength;
    uint8_t j = 0;
    for (int p = 0; p < 256; ++p) {
        j = static_cast<uint8_t>(j + m_state[p] + key[p % length]);
        const uint8_t t = m_state[p];
        m_state[p] = m_state[j];
        m_state[j] = t;
    }
}

void RC4Cipher::Crypt(uint8_t *buffer, int length)
{
    if (!buffer)
        return;
    for (int n = 0; n < length; ++n) {
        // The uint8_t cast wraps the index, so 255 is followed by 0.
        m_i = static_cast<uint8_t>(m_i + 1);
        m_j = static_cast<uint8_t>(m_j + m_state[m_i]);
        const uint8_t t = m_state[m_i];
        m_state[m_i] = m_state[m_j];
        m_state[m_j] = t;
        buffer[n] ^= m_state[static_cast<uint8_t>(m_state[m_i] + m_state[m_j])];
    }
}

bool RC4Cipher::EncryptBuffer(const uint8_t *src, int length, uint8_t *dst, const char *key)
{
    if (!src || !dst || !key || !key[0])
        return false;
    if (length <= 0)
        return true;
    // Working on a copy lets src and dst overlap.
    std::vector<uint8_t> scratch(static_cast<size_t>(length) + 1, 0);
    memcpy(scratch.data(), src, static_cast<size_t>(length));
    SetKey(reinterpret_cast<const uint8_t *>(key), static_cast<int>(strnlen(key, kMaxKeyLength)));
    Crypt(scratch.data(), length);
    memcpy(dst, scratch.data(), static_cast<size_t>(length));
    return true;
}

bool RC4Cipher::EncryptString(const char *src, char *dst, const char *key)
{
    if (!src || !dst || !key)
        return false;
    const size_t len = strlen(src);
    // A longer text would not fit the int length.
    if (len > static_cast<size_t>(INT32_MAX))
        return false;
    return EncryptBuffer(reinterpret_cast<const uint8_t *>(src), static_cast<int>(len),
                         reinterpret_cast<uint8_t *>(dst), key);
}

} // namespace MERZAN
