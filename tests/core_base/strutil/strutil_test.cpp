// Hexadecimal, number and text helpers.

#include "core_base/strutil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace MERZAN;

// Bytes from 0x80 up are negative where char is signed; they must still give two digits each, 80
// and not FFFFFF80.
TEST(StrUtil, BytesToHexAndBack)
{
    const char bytes[] = { 0x00, 0x7F, static_cast<char>(0x80), static_cast<char>(0xFF) };
    EXPECT_EQ(BytesToHex(bytes, 4), "007F80FF");
    EXPECT_EQ(BytesToHex("abc", 3), "616263");
    EXPECT_EQ(BytesToHex(nullptr, 4), "");
    EXPECT_EQ(BytesToHex(bytes, 0), "");

    char out[4] = {};
    // The third argument counts hex digits, not bytes, while the result counts bytes written: 8
    // digits give 4. Lower-case digits are read too.
    EXPECT_EQ(HexToBytes("007f80ff", out, 8), 4);
    EXPECT_EQ(memcmp(out, bytes, 4), 0);

    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string hex = BytesToHex(all.data(), 256);
    // HexToBytes writes through a bare pointer, so the string needs its full 256 bytes beforehand.
    // The round trip covers every byte value, the zero byte included.
    std::string back(256, '\0');
    EXPECT_EQ(HexToBytes(hex.c_str(), &back[0], static_cast<int>(hex.size())), 256);
    EXPECT_EQ(back, all);
}

// Reading ends at whichever comes first: the digit count, the end of the text, a pair that is not
// hex, or a full destination. "414z4344" gives only 41, since 4z is no pair, and the good pairs
// after it are not looked at.
TEST(StrUtil, HexToBytesNeverWritesPastWhatItRead)
{
    const struct
    {
        const char *hex;
        int count;
        int outSize;
        int written;
        const char *bytes;
    } cases[] = {
        { "4142", 4, 8, 2, "AB" },     { "41424", 5, 8, 2, "AB" }, // odd tail ignored
        { "414z4344", 8, 8, 1, "A" }, // stops at the first pair that is not hex
        { "41", 100, 8, 1, "A" }, // count beyond the text stops at its end
        { "41424344", 8, 2, 2, "AB" }, // bounded by the destination
        { "41", 1, 8, 0, "" },         { "41", 0, 8, 0, "" },      { "", 2, 8, 0, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hex) + " count " + std::to_string(c.count));
        // Two bytes more than the largest outSize in the table, all preset to '#', so a write past
        // the result shows up.
        char out[10];
        memset(out, '#', sizeof(out));
        EXPECT_EQ(HexToBytes(c.hex, out, c.count, c.outSize), c.written);
        EXPECT_EQ(std::string(out, c.written), c.bytes);
        // Starting right after the result also proves that no terminator is added; a caller that
        // wants text must end it itself.
        for (int n = c.written; n < 10; ++n)
            EXPECT_EQ(out[n], '#') << n;
    }
    char out[2];
    EXPECT_EQ(HexToBytes(nullptr, out, 2), 0);
    EXPECT_EQ(HexToBytes("41", nullptr, 2), 0);
}

TEST(StrUtil, NumberTexts)
{
    // Reading skips leading blanks and stops at the first character that does not fit, with 0 when
    // nothing was read, so "- 5" gives 0. Values out of range are held at the limit. A small
    // negative wraps in the unsigned reader, -7 becoming 0xFFFFFFF9. Base 0 goes by the prefix:
    // 0x1F is hex and 017 is octal, 15.
    const struct
    {
        const char *text;
        int base;
        int asInt;
        uint32_t asUInt;
    } ints[] = {
        { "42", 10, 42, 42u },
        { "  -7", 10, -7, 0xFFFFFFF9u },
        { "0x1F", 16, 31, 31u },
        { "0x1F", 0, 31, 31u },
        { "017", 0, 15, 15u },
        { "12abc", 10, 12, 12u },
        { "abc", 10, 0, 0u },
        { "", 10, 0, 0u },
        { "4294967295", 10, INT_MAX, 0xFFFFFFFFu },
        { "99999999999", 10, INT_MAX, 0xFFFFFFFFu },
        { "-99999999999", 10, INT_MIN, 0xFFFFFFFFu },
        { "+5", 10, 5, 5u },
        { "- 5", 10, 0, 0u },
    };
    for (const auto &c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text, c.base), c.asInt);
        EXPECT_EQ(StrToInt(std::string(c.text), c.base), c.asInt);
        EXPECT_EQ(StrToUInt(c.text, c.base), c.asUInt);
        EXPECT_EQ(StrToUInt(std::string(c.text), c.base), c.asUInt);
    }
    EXPECT_EQ(StrToInt(static_cast<const char *>(nullptr), 10), 0);
    EXPECT_EQ(StrToUInt(static_cast<const char *>(nullptr), 10), 0u);

    EXPECT_FLOAT_EQ(StrToFloat("0.85"), 0.85f);
    EXPECT_FLOAT_EQ(StrToFloat(std::string("7.00xyz")), 7.0f);
    EXPECT_DOUBLE_EQ(StrToDouble("-1.25e2"), -125.0);
    EXPECT_DOUBLE_EQ(StrToDouble("none"), 0.0);
    EXPECT_DOUBLE_EQ(StrToDouble(static_cast<const char *>(nullptr)), 0.0);

    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(UIntToStr(4294967295u), "4294967295");
    EXPECT_EQ(DoubleToStr(1.5), "1.500000");
    // 1e20 is exact in a double, so each digit is fixed; with the point and six decimals the text
    // is 28 characters long.
    EXPECT_EQ(DoubleToStr(1e20), "100000000000000000000.000000");
    EXPECT_EQ(FloatToStr(1.5f, 2), "1.50");
    EXPECT_EQ(FloatToStr(7.0f, 2), "7.00");
    EXPECT_EQ(FloatToStr(0.125f, 0), "0");
    // One digit, the point and 200 decimals would need 202 characters; the text is cut to 63.
    EXPECT_EQ(FloatToStr(1.0f, 200).size(), 63u); // bounded
    EXPECT_EQ(StrFormat("%s=%d/%.1f", "a", 3, 0.5), "a=3/0.5");
    // StrFormat, unlike FloatToStr, must not cut: the result grows with the text.
    EXPECT_EQ(StrFormat("%s", std::string(5000, 'x').c_str()).size(), 5000u);
    EXPECT_EQ(StrFormat("%s", ""), "");
}

TEST(StrUtil, Random)
{
    RandomNumber();
    bool differs = false;
    const uint32_t first = RandomNumber32();
    // One repeat may happen by chance, so up to 20 more draws are compared with the first and a
    // single different one is enough.
    for (int n = 0; n < 20 && !differs; ++n)
        differs = RandomNumber32() != first;
    EXPECT_TRUE(differs);
    EXPECT_GE(RandomNumberEx(true), 0);
}

TEST(StrUtil, CaseInsensitiveCompare)
{
    EXPECT_EQ(StrCaseCompare("Hello", "hELLO"), 0);
    EXPECT_LT(StrCaseCompare("abc", "abd"), 0);
    EXPECT_GT(StrCaseCompare("abcd", "ABC"), 0);
    // A null argument gives 0, the same answer as equal texts, so a caller must rule out null
    // before trusting a match.
    EXPECT_EQ(StrCaseCompare(nullptr, "a"), 0);
    const char *same = "x";
    EXPECT_EQ(StrCaseCompare(same, same), 0);

    EXPECT_EQ(StrNCaseCompare("ABCdef", "abcXYZ", 3), 0);
    EXPECT_NE(StrNCaseCompare("ABCdef", "abcXYZ", 4), 0);
    // The first two letters match, then the end of "ab" meets 'c': 0 - 'c' is -99. The exact value
    // shows that letters are compared in lower case, as 'C' would give -67.
    EXPECT_EQ(StrNCaseCompare("ab", "abc", 3), -'c');
    EXPECT_EQ(StrNCaseCompare("aB", "Ab", 2), 0);
    EXPECT_EQ(StrNCaseCompare("a", "b", 0), 0);
    EXPECT_EQ(StrNCaseCompare(nullptr, "b", 3), 0);
}

TEST(StrUtil, MemFindAndSafeCopy)
{
    // Seven bytes with a zero in the middle, so a search that stopped there as in a C string would
    // miss the "cd" at offset 3.
    const char data[] = "ab\0cdcd";
    EXPECT_EQ(MemFind(data, "cd", 7), data + 3);
    // Four bytes end after the first 'c', and a match must lie wholly inside the given length.
    EXPECT_EQ(MemFind(data, "cd", 4), nullptr);
    EXPECT_EQ(MemFind(data, "", 7), data);
    // The same pointer for both gives null, although the text it points to, "ab", does stand at
    // the start of the data.
    EXPECT_EQ(MemFind(data, data, 7), nullptr);
    EXPECT_EQ(MemFind(nullptr, "a", 7), nullptr);
    EXPECT_EQ(MemFind("ab", "abc", 2), nullptr);

    // The size given to the copy includes the terminator, so a 16-byte field keeps 15 characters
    // at most: 15 fits whole, 16 and 20 are cut.
    const struct
    {
        size_t length;
        size_t kept;
    } copies[] = { { 15, 15 }, { 16, 15 }, { 20, 15 }, { 0, 0 } };
    for (const auto &c : copies) {
        SCOPED_TRACE(c.length);
        // One byte more than the size passed on; the last '#' must survive.
        char field[17];
        memset(field, '#', sizeof(field));
        const std::string src(c.length, 'x');
        EXPECT_EQ(SafeStrCopy(field, src.c_str(), 16), field);
        EXPECT_EQ(std::string(field), std::string(c.kept, 'x'));
        // The rest of the field is filled with zeros, not just ended by one, so no old bytes stay
        // behind the text.
        for (size_t n = c.kept; n < 16; ++n)
            EXPECT_EQ(field[n], 0) << n;
        EXPECT_EQ(field[16], '#');
    }
    char field[4] = { 'a', 'b', 'c', 'd' };
    // Size 0 leaves no room even for the terminator, so nothing is written; the check of field[0]
    // at the end confirms it.
    EXPECT_EQ(SafeStrCopy(field, "x", 0), nullptr);
    EXPECT_EQ(SafeStrCopy(field, nullptr, 4), nullptr);
    EXPECT_EQ(SafeStrCopy(nullptr, "x", 4), nullptr);
    EXPECT_EQ(field[0], 'a');
}

TEST(StrUtil, CaseReplaceAndSplit)
{
    // Only ASCII letters change; the two UTF-8 bytes of an accented capital pass through as they
    // are.
    EXPECT_EQ(ToLower("AbC-1\xC3\x89"), "abc-1\xC3\x89");
    EXPECT_EQ(ToUpper("aBc-1"), "ABC-1");
    EXPECT_EQ(ToUpper(nullptr), "");

    // Matches are taken from left to right without overlap, so "aaa" becomes "b" plus the
    // left-over "a". An empty search text changes nothing.
    const struct
    {
        const char *text, *from, *to, *result;
    } replacements[] = {
        { "a-b-c", "-", "+", "a+b+c" }, { "abc", "x", "y", "abc" }, { "aaa", "aa", "b", "ba" },
        { "abab", "ab", "", "" },       { "abc", "", "x", "abc" },  { "", "a", "b", "" },
        { "x.y", ".", "::", "x::y" },
    };
    for (const auto &c : replacements) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result);
    }
    EXPECT_EQ(ReplaceAll(nullptr, "a", "b"), "");

    using Pieces = std::vector<std::string>;
    // Empty pieces are dropped, at the ends and in between. SplitString takes the delimiter as a
    // whole, so "a,b" is not cut at ",;", while SplitAnyOf cuts at each of its characters.
    const struct
    {
        const char *text, *delim;
        bool anyOf;
        Pieces pieces;
    } splits[] = {
        { "1.2.3.4", ".", false, { "1", "2", "3", "4" } },
        { "", ".", false, {} },
        { "..a..b.", ".", false, { "a", "b" } },
        { "a::b:c", "::", false, { "a", "b:c" } },
        { "abc", "", false, { "abc" } },
        { "a,b;c", ",;", true, { "a", "b", "c" } },
        { ",;a", ",;", true, { "a" } },
        { "a,b", ",;", false, { "a,b" } },
    };
    for (const auto &c : splits) {
        SCOPED_TRACE(std::string(c.text) + " at " + c.delim);
        // Pieces are added behind what the vector holds; a caller that reuses one must clear it
        // first.
        Pieces out = { "kept" };
        if (c.anyOf)
            SplitAnyOf(c.text, c.delim, &out);
        else
            SplitString(c.text, c.delim, &out);
        Pieces expected = { "kept" };
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);
    }
    Pieces out;
    // A null delimiter yields nothing, unlike the empty one above, which yields the whole text.
    SplitString("a.b", nullptr, &out);
    EXPECT_TRUE(out.empty());
}
