/*
 * Turns texts into hex cipher text and back by two routes, and computes MD5 digests. The field
 * route uses OpenSSL's RC4 with a fixed key and fixed-size buffers; the other uses RC4Cipher with
 * a caller's key and buffers sized to the input. Cipher state is set up anew in each call, so
 * calls do not depend on one another.
 */
#include "core_base/strcipher.h"

#include "core_base/rc4cipher.h"
#include "core_base/strutil.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstring>
#include <vector>

namespace MERZAN {

const char kFieldCipherKey[] = "kvhtb";

namespace {

// Length of kFieldCipherKey without its terminating zero; the two have to change together.
const int kFieldKeyLength = 5;

// One routine serves both directions, since XOR with the same keystream undoes itself. Setting the
// key per call starts the keystream at its beginning, as decryption requires.
void fieldCrypt(const uint8_t *in, int length, uint8_t *out)
{
    RC4_KEY key;
    RC4_set_key(&key, kFieldKeyLength, reinterpret_cast<const unsigned char *>(kFieldCipherKey));
    RC4(&key, static_cast<size_t>(length), in, out);
}

void appendLowerHex(std::string &out, const uint8_t *bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t n = 0; n < count; ++n) {
        // High half first: 0x3C becomes "3c".
        out.push_back(digits[bytes[n] >> 4]);
        out.push_back(digits[bytes[n] & 0x0F]);
    }
}

} // namespace

bool EncryptFieldHex(const char *text, char *out)
{
    if (!text || !out)
        return false;
    // Counting stops at 257, enough to tell that a text is too long.
    const size_t n = strnlen(text, kFieldCipherMaxBytes + 1);
    if (n > static_cast<size_t>(kFieldCipherMaxBytes))
        return false;
    uint8_t cipher[kFieldCipherMaxBytes] = {};
    fieldCrypt(reinterpret_cast<const uint8_t *>(text), static_cast<int>(n), cipher);
    std::string hex;
    appendLowerHex(hex, cipher, n);
    memcpy(out, hex.data(), hex.size());
    return true;
}

bool DecryptField(const uint8_t *bytes, int length, char *out)
{
    if (!bytes || !out || length > kFieldCipherMaxBytes)
        return false;
    if (length <= 0)
        return true;
    uint8_t clear[kFieldCipherMaxBytes + 1] = {};
    fieldCrypt(bytes, length, clear);
    // clear has one zeroed byte beyond the longest input, so strlen stops inside it even after 256
    // deciphered bytes.
    memcpy(out, clear, strlen(reinterpret_cast<const char *>(clear)));
    return true;
}

bool EncryptFieldText(const std::string &text, std::string *hex)
{
    if (!hex)
        return false;
    // EncryptFieldHex writes no terminator; for 256 bytes of text the zeroed 513th byte supplies
    // it.
    char buf[2 * kFieldCipherMaxBytes + 1] = {};
    if (!EncryptFieldHex(text.c_str(), buf))
        return false;
    *hex = buf;
    return true;
}

bool DecryptFieldText(const std::string &hex, std::string *text)
{
    // The + 1 admits an odd last digit, which HexToBytes ignores: 513 characters still give 256
    // bytes.
    if (!text || hex.size() > 2 * static_cast<size_t>(kFieldCipherMaxBytes) + 1)
        return false;
    char bytes[kFieldCipherMaxBytes] = {};
    const int count = HexToBytes(hex.c_str(), bytes, static_cast<int>(hex.size()), kFieldCipherMaxBytes);
    char clear[kFieldCipherMaxBytes + 1] = {};
    if (!DecryptField(reinterpret_cast<const uint8_t *>(bytes), count, clear))
        return false;
    *text = clear;
    return true;
}

std::string EncryptHexWithKey(const char *text, const char *key)
{
    if (!text || !text[0] || !key || !key[0])
        return std::string();
    const size_t n = strlen(text);
    std::vector<uint8_t> cipher(n + 1, 0);
    RC4Cipher rc4;
    if (!rc4.EncryptBuffer(reinterpret_cast<const uint8_t *>(text), static_cast<int>(n), cipher.data(), key))
        return std::string();
    std::string hex;
    hex.reserve(2 * n);
    appendLowerHex(hex, cipher.data(), n);
    return hex;
}

std::string DecryptHexWithKey(const char *hex, const char *key)
{
    if (!hex || !hex[0] || !key || !key[0])
        return std::string();
    const size_t len = strlen(hex);
    std::vector<uint8_t> bytes(len / 2 + 1, 0);
    const int count = HexToBytes(hex, reinterpret_cast<char *>(bytes.data()), static_cast<int>(len),
                                 static_cast<int>(len / 2));
    // count is below len / 2 when reading stopped early. The extra zero byte ends the text for the
    // string built below, which also stops at an earlier zero byte.
    std::vector<uint8_t> clear(static_cast<size_t>(count) + 1, 0);
    RC4Cipher rc4;
    if (!rc4.EncryptBuffer(bytes.data(), count, clear.data(), key))
        return std::string();
    return std::string(reinterpret_cast<const char *>(clear.data()));
}

QString Md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace MERZAN
