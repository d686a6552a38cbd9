// RC4 object, password-field cipher, key ciphers and MD5 text.

#include "core_base/rc4cipher.h"
#include "core_base/strcipher.h"
#include "core_base/strutil.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rc4.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace MERZAN;

namespace {

// Enciphers text with a fresh cipher object and returns upper-case hex. The extra byte in the
// buffer keeps out.data() a usable pointer even for empty text.
std::string rc4Hex(const char *key, const std::string &text)
{
    std::vector<uint8_t> out(text.size() + 1);
    RC4Cipher rc4;
    EXPECT_TRUE(rc4.EncryptBuffer(reinterpret_cast<const uint8_t *>(text.data()),
                                  static_cast<int>(text.size()), out.data(), key));
    return BytesToHex(reinterpret_cast<const char *>(out.data()), static_cast<int>(text.size()));
}

// Gives a repeatable text of the wanted length with values from 1 to 255: n = 0 gives 1, n = 1
// gives 38, n = 7 gives 259 % 255 + 1 = 5. Without zero bytes, its length as a C string equals its
// real length.
std::string patternText(size_t length)
{
    std::string text;
    for (size_t n = 0; n < length; ++n)
        text.push_back(static_cast<char>(1 + (n * 37) % 255)); // no zero byte
    return text;
}

} // namespace

TEST(Cipher, Rc4KnownAnswers)
{
    const struct
    {
        const char *key, *text, *hex;
    } vectors[] = {
        { "Key", "Plaintext", "BBF316E8D940AF0AD3" },
        { "Wiki", "pedia", "1021BF0420" },
        { "Secret", "Attack at dawn", "459448701A190F4FA514250A38D4" },
    };
    for (const auto &v : vectors) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(rc4Hex(v.key, v.text), v.hex);
    }
}

TEST(Cipher, Rc4MatchesOpenSslForTheFieldKey)
{
    // RC4 works on a table of 256 bytes, so 255, 256 and 1000 lie just before, at and well past
    // the point where its index wraps.
    for (size_t length : { 1u, 5u, 255u, 256u, 1000u }) {
        SCOPED_TRACE(length);
        std::string data(length, '\0'); // keystream itself
        // Every third byte gets the low eight bits of its position; the zeros between them still
        // expose the bare keystream.
        for (size_t n = 0; n < length; n += 3)
            data[n] = static_cast<char>(n);
        std::vector<uint8_t> ours(length), theirs(length);
        RC4Cipher rc4;
        ASSERT_TRUE(rc4.EncryptBuffer(reinterpret_cast<const uint8_t *>(data.data()),
                                      static_cast<int>(length), ours.data(), kFieldCipherKey));
        // The library's key state advances as it enciphers, so it is set up anew for each length.
        // The key's closing zero is not part of the key.
        RC4_KEY key;
        RC4_set_key(&key, static_cast<int>(strlen(kFieldCipherKey)),
                    reinterpret_cast<const unsigned char *>(kFieldCipherKey));
        RC4(&key, length, reinterpret_cast<const unsigned char *>(data.data()), theirs.data());
        EXPECT_EQ(ours, theirs);
    }
}

TEST(Cipher, Rc4BufferRoundTripAndArguments)
{
    const uint8_t clear[] = { 'a', 0, 'b', 0, 0, 0xFF };
    uint8_t buf[sizeof(clear)];
    RC4Cipher rc4;
    ASSERT_TRUE(rc4.EncryptBuffer(clear, sizeof(clear), buf, "k1"));
    EXPECT_NE(memcmp(buf, clear, sizeof(clear)), 0);
    // A zero byte enciphers to the keystream byte itself, so a cipher that skipped zeros would
    // leave 0 here.
    EXPECT_NE(buf[1], 0); // zero bytes are enciphered like any other
    // RC4 is its own inverse, so enciphering again restores the text. This works on the same
    // object only because each call starts the keystream afresh from the key.
    ASSERT_TRUE(rc4.EncryptBuffer(buf, sizeof(buf), buf, "k1")); // in place
    EXPECT_EQ(memcmp(buf, clear, sizeof(clear)), 0);

    uint8_t untouched[2] = { 7, 7 };
    EXPECT_FALSE(rc4.EncryptBuffer(nullptr, 2, untouched, "k"));
    EXPECT_FALSE(rc4.EncryptBuffer(clear, 2, nullptr, "k"));
    EXPECT_FALSE(rc4.EncryptBuffer(clear, 2, untouched, nullptr));
    EXPECT_FALSE(rc4.EncryptBuffer(clear, 2, untouched, ""));
    // A length of zero is valid input and succeeds without writing, unlike the bad pointers and
    // the empty key above, which are refused.
    EXPECT_TRUE(rc4.EncryptBuffer(clear, 0, untouched, "k"));
    EXPECT_EQ(untouched[0], 7);
    EXPECT_EQ(untouched[1], 7);

    // A ciphertext with a zero byte inside is written whole.
    char out[5];
    memset(out, '#', sizeof(out));
    // The first keystream byte for "Key" is 0xEB ("P" is 0x50 and enciphers to 0xBB), so a first
    // byte of 0xEB becomes 0. The literal is split because "ab" would otherwise be read as part of
    // the hex escape.
    ASSERT_TRUE(rc4.EncryptString("\xEB"
                                  "ab",
                                  out, "Key"));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(BytesToHex(out, 3),
              rc4Hex("Key",
                     "\xEB"
                     "ab"));
    // No terminator is added after the ciphertext; the caller must know its length.
    EXPECT_EQ(out[3], '#');
    EXPECT_FALSE(rc4.EncryptString(nullptr, out, "Key"));
}

TEST(Cipher, FieldCipherText)
{
    const struct
    {
        const char *clear, *hex;
    } cases[] = { { "admin", "2ef6289e53" }, { "123456", "7ea076c30847" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clear);
        char out[32];
        // The filler shows where writing ends: "admin" yields ten hex digits, and everything from
        // out[10] on must still be 'Z', so no terminator is written.
        memset(out, 'Z', sizeof(out));
        ASSERT_TRUE(EncryptFieldHex(c.clear, out));
        const size_t n = 2 * strlen(c.clear);
        EXPECT_EQ(std::string(out, n), c.hex);
        for (size_t k = n; k < sizeof(out); ++k)
            EXPECT_EQ(out[k], 'Z') << k;

        std::string hex, back;
        ASSERT_TRUE(EncryptFieldText(c.clear, &hex));
        EXPECT_EQ(hex, c.hex);
        // Deciphering takes upper-case digits although enciphering produces lower-case ones.
        ASSERT_TRUE(DecryptFieldText(ToUpper(c.hex), &back));
        EXPECT_EQ(back, c.clear);

        char bytes[16];
        const int count = HexToBytes(c.hex, bytes, static_cast<int>(strlen(c.hex)));
        char clear[16];
        // DecryptField does not terminate its output, so the zeroed buffer supplies the end that
        // the string comparison needs.
        memset(clear, 0, sizeof(clear));
        ASSERT_TRUE(DecryptField(reinterpret_cast<const uint8_t *>(bytes), count, clear));
        EXPECT_STREQ(clear, c.clear);
    }
    char out[4] = { 'Z', 'Z', 'Z', 'Z' };
    // An empty text succeeds and writes nothing, while a null one fails.
    EXPECT_TRUE(EncryptFieldHex("", out));
    EXPECT_EQ(std::string(out, 4), "ZZZZ");
    EXPECT_FALSE(EncryptFieldHex(nullptr, out));
}

TEST(Cipher, FieldCipherRefusesTextsBeyondItsBuffer)
{
    for (size_t length : { 255u, 256u, 257u, 1000u }) {
        SCOPED_TRACE(length);
        // The expected outcome follows the shared constant, so the lengths around 256 test the
        // limit itself rather than a copy of it.
        const bool fits = length <= static_cast<size_t>(kFieldCipherMaxBytes);
        const std::string text = patternText(length);
        std::vector<char> out(2 * length + 8, 'Z');
        EXPECT_EQ(EncryptFieldHex(text.c_str(), out.data()), fits);
        if (fits) {
            std::string back;
            EXPECT_TRUE(DecryptFieldText(std::string(out.data(), 2 * length), &back));
            EXPECT_EQ(back, text);
        } else {
            // A refused text must leave the output untouched, not partly filled.
            EXPECT_EQ(std::string(out.begin(), out.end()), std::string(out.size(), 'Z'));
        }
        std::string hex;
        EXPECT_EQ(EncryptFieldText(text, &hex), fits);
        std::string back;
        // Two digits make one byte, so this is a ciphertext of exactly length bytes. Its content
        // does not matter; only the size decides.
        EXPECT_EQ(DecryptFieldText(std::string(2 * length, 'a'), &back), fits);
    }
    char out[300];
    std::vector<uint8_t> bytes(257, 1);
    EXPECT_FALSE(DecryptField(bytes.data(), 257, out));
}

TEST(Cipher, FieldDecipherStopsAtAZeroByte)
{
    const uint8_t clear[] = { 'p', 'w', 0, 'x' };
    uint8_t cipher[sizeof(clear)];
    RC4Cipher rc4;
    ASSERT_TRUE(rc4.EncryptBuffer(clear, sizeof(clear), cipher, kFieldCipherKey));
    char out[8];
    memset(out, '#', sizeof(out));
    ASSERT_TRUE(DecryptField(cipher, sizeof(cipher), out));
    // The third byte keeps its '#': deciphering stops at the zero without copying it.
    EXPECT_EQ(std::string(out, 3), "pw#");
}

TEST(Cipher, KeyCiphers)
{
    const std::string hex = EncryptHexWithKey("Plaintext", "Key");
    EXPECT_EQ(hex, "bbf316e8d940af0ad3");
    EXPECT_EQ(DecryptHexWithKey(hex.c_str(), "Key"), "Plaintext");
    EXPECT_EQ(DecryptHexWithKey("BBF316E8D940AF0AD3", "Key"), "Plaintext");

    // Bad input gives the part deciphered so far instead of an error. In "bb4zf3" the pair "bb"
    // gives "P", "4z" ends the work, and the valid "f3" after it is not used.
    const struct
    {
        const char *hex;
        const char *clear;
    } partial[] = {
        { "bbf316e8d940af0ad", "Plaintex" }, // odd last digit ignored
        { "bb4zf3", "P" }, // stops at a pair that is not hex
        { "b", "" },
        { "", "" },
    };
    for (const auto &c : partial) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(DecryptHexWithKey(c.hex, "Key"), c.clear);
    }
    // An empty result stands for empty text as well as for a null text or a missing key, so
    // callers cannot tell these apart.
    EXPECT_EQ(EncryptHexWithKey("", "Key"), "");
    EXPECT_EQ(EncryptHexWithKey("x", ""), "");
    EXPECT_EQ(EncryptHexWithKey(nullptr, "Key"), "");
    EXPECT_EQ(DecryptHexWithKey(hex.c_str(), nullptr), "");
    // 600 bytes is more than the field cipher accepts; the key ciphers must not share that limit.
    const std::string text = patternText(600);
    EXPECT_EQ(DecryptHexWithKey(EncryptHexWithKey(text.c_str(), "another key").c_str(), "another key"), text);
}

TEST(Cipher, Md5Hex)
{
    // The non-ASCII cases pin the encoding that is hashed: the same characters in anything but
    // UTF-8 would give other digests. The digest text is lower-case.
    const struct
    {
        const char *utf8, *digest;
    } cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "admin:123456", "2d08086927f4d87a31154aaf0ba2e067" },
        { "\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f" },
        { "\xE6\x91\x84\xE5\x83\x8F\xE6\x9C\xBA", "6dada0d4ce58b0a045903b5d411fcaa1" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Md5Hex(QString::fromUtf8(c.utf8)), QString::fromLatin1(c.digest));
    }
}
