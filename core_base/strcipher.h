#pragma once
// Password-field cipher, ciphers with a caller's key, and the MD5 digest
// used by the camera login.

#include <QString>

#include <cstdint>
#include <string>

namespace MERZAN {

// The cameras expect this key for every password field.
extern const char kFieldCipherKey[];
// Longest text the field cipher takes, in bytes.
constexpr int kFieldCipherMaxBytes = 256;

// RC4 under the field key, written as two lower-case hex digits per byte
// into out (2 * strlen(text) characters, no terminating zero). Refuses a
// null argument or a text longer than kFieldCipherMaxBytes, writing nothing.
bool EncryptFieldHex(const char *text, char *out);
// Deciphers length bytes (at most kFieldCipherMaxBytes) and copies the text
// up to its first zero byte into out, without a terminating zero.
bool DecryptField(const uint8_t *bytes, int length, char *out);
// The same two on std::string: clear text to hex text and back. Hex text
// is read in pairs up to the first pair that is not hex.
bool EncryptFieldText(const std::string &text, std::string *hex);
bool DecryptFieldText(const std::string &hex, std::string *text);

// RC4 under key; lower-case hex text of the result. Empty for a null or
// empty argument.
std::string EncryptHexWithKey(const char *text, const char *key);
// Reverses EncryptHexWithKey; stops at the first pair that is not hex and
// ignores an odd last digit.
std::string DecryptHexWithKey(const char *hex, const char *key);

// MD5 of the UTF-8 bytes of text as 32 lower-case hex digits.
QString Md5Hex(const QString &text);

} // namespace MERZAN
