/*
 * Converts between text, numbers and hex, and compares, searches, splits and rewrites strings.
 * Outside Windows, formatted output runs under a scope object that selects the "C" locale, and
 * floating-point input goes through strtod_l. Case changes are done by hand on ASCII letters, so
 * they ignore the locale too. The std::string overloads of the number readers forward to the const
 * char * versions, which keeps null handling and range limits in one place.
 */
#include "core_base/strutil.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifndef _WIN32
#include <locale.h>
#endif

namespace MERZAN {

namespace {

// Qt switches the C library to the user's locale on start-up; numbers sent
// to cameras must keep "." as decimal point, so numeric texts go through the
// "C" locale. (The Windows C runtime keeps "C" unless told otherwise.)
#ifndef _WIN32
locale_t cLocale()
{
    // Created once, on first use, and never freed, because the scopes and strtod_l calls share it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Switches the locale of the calling thread for the life of the object; other threads keep theirs.
class CLocaleScope
{
public:
    CLocaleScope()
        : m_old(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(nullptr))
    {
    }
    ~CLocaleScope()
    {
        // A null m_old means no switch took place, so there is nothing to restore.
        if (m_old)
            uselocale(m_old);
    }

private:
    locale_t m_old;
};

double strtodC(const char *text)
{
    return cLocale() ? strtod_l(text, nullptr, cLocale()) : strtod(text, nullptr);
}
#else
class CLocaleScope
{
};

double strtodC(const char *text)
{
    return strtod(text, nullptr);
}
#endif

std::string formatV(const char *fmt, va_list args)
{
    if (!fmt)
        return std::string();
    CLocaleScope scope;
    va_list measure;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_copy(measure, args);
    int len = vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (len <= 0)
        return std::string();
    // vsnprintf also writes a terminating zero; the extra byte holds it and the resize drops it.
    std::string out(static_cast<size_t>(len) + 1, '\0');
    vsnprintf(&out[0], out.size(), fmt, args);
    out.resize(static_cast<size_t>(len));
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int lowerAscii(int c)
{
    // Only A to Z change; bytes from 0x80 up pass through, which keeps UTF-8 sequences intact.
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

int upperAscii(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace

std::string BytesToHex(const char *bytes, int len)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    if (!bytes || len < 1)
        return out;
    out.reserve(static_cast<size_t>(len) * 2);
    for (int i = 0; i < len; ++i) {
        // A plain char may be signed, and a negative value would index outside digits.
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

// Both digits are checked before a byte is stored, so out holds whole pairs: "1F2" with count 3
// stores 0x1F and returns 1.
int HexToBytes(const char *hex, char *out, int count, int outSize)
{
    if (!hex || !out || count < 1)
        return 0;
    int written = 0;
    for (int i = 0; i + 1 < count && written < outSize; i += 2) {
        const int hi = hexDigit(hex[i]);
        if (hi < 0)
            break;
        const int lo = hexDigit(hex[i + 1]);
        if (lo < 0)
            break;
        out[written++] = static_cast<char>((hi << 4) | lo);
    }
    return written;
}

// No output limit here: out needs room for count / 2 bytes.
int HexToBytes(const char *hex, char *out, int count)
{
    return HexToBytes(hex, out, count, INT_MAX);
}

int StrToInt(const char *text, int base)
{
    if (!text)
        return 0;
    // Read as long long so that the clamps can see the overflow: "3000000000" returns INT_MAX.
    const long long v = strtoll(text, nullptr, base);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int StrToInt(const std::string &text, int base)
{
    return StrToInt(text.c_str(), base);
}

// Parses the sign apart from the digits so that a negative text wraps in 32 bits: "-1" gives
// 4294967295. A magnitude beyond 32 bits returns UINT32_MAX before the sign is applied.
uint32_t StrToUInt(const char *text, int base)
{
    if (!text)
        return 0;
    const char *p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    else if (*p == '+')
        ++p;
    // Only a digit may follow the sign.
    const int first = lowerAscii(static_cast<unsigned char>(*p));
    // strtoull accepts blanks and a sign of its own, so without this test "--5" would come out as
    // UINT32_MAX instead of 0. Letters pass because bases above 10 use them as digits.
    if (!((first >= '0' && first <= '9') || (first >= 'a' && first <= 'z')))
        return 0;
    // Out of range reads as the largest value, as on a 32-bit long.
    const unsigned long long v = strtoull(p, nullptr, base);
    if (v > UINT32_MAX)
        return UINT32_MAX;
    const uint32_t magnitude = static_cast<uint32_t>(v);
    return negative ? static_cast<uint32_t>(0u - magnitude) : magnitude;
}

uint32_t StrToUInt(const std::string &text, int base)
{
    return StrToUInt(text.c_str(), base);
}

float StrToFloat(const char *text)
{
    return text ? static_cast<float>(strtodC(text)) : 0.0f;
}

float StrToFloat(const std::string &text)
{
    return StrToFloat(text.c_str());
}

double StrToDouble(const char *text)
{
    return text ? strtodC(text) : 0.0;
}

double StrToDouble(const std::string &text)
{
    return StrToDouble(text.c_str());
}

std::string IntToStr(int value)
{
    return StrFormat("%d", value);
}

std::string UIntToStr(unsigned value)
{
    return StrFormat("%u", value);
}

std::string DoubleToStr(double value)
{
    return StrFormat("%f", value);
}

std::string FloatToStr(float value, unsigned decimals)
{
    char fmt[32];
    // Builds the format first: decimals 2 gives "%.2f", which turns 3.14159 into "3.14".
    snprintf(fmt, sizeof(fmt), "%%.%uf", decimals);
    char buf[64] = {};
    {
        CLocaleScope scope;
        // Results longer than 63 characters are cut to fit buf.
        snprintf(buf, sizeof(buf), fmt, static_cast<double>(value));
    }
    return std::string(buf);
}

std::string StrFormat(const char *fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = formatV(fmt, args);
    va_end(args);
    return out;
}

int RandomNumberEx(bool noSeed)
{
    static std::atomic<bool> seeded(false);
    // exchange lets one caller do the seeding even when several threads arrive together. noSeed
    // leaves the flag alone, so a later call can still seed.
    if (!noSeed && !seeded.exchange(true))
        srand(static_cast<unsigned>(time(nullptr)));
    return rand();
}

int RandomNumber()
{
    return RandomNumberEx(false);
}

uint32_t RandomNumber32()
{
    const uint32_t first = static_cast<uint32_t>(RandomNumber());
    const uint32_t second = static_cast<uint32_t>(RandomNumber());
    // Joins the low 16 bits of both draws: 0x1234 and 0x5678 give 0x12345678.
    return (first << 16) | (second & 0xFFFF);
}

int StrCaseCompare(const char *a, const char *b)
{
    // A null argument counts as equal, so callers that must tell null from text test for it first.
    if (!a || !b || a == b)
        return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (;; ++p, ++q) {
        const int x = lowerAscii(*p);
        const int y = lowerAscii(*q);
        if (x != y || x == 0)
            return x - y;
    }
}

int StrNCaseCompare(const char *a, const char *b, int n)
{
    if (!a || !b || n <= 0)
        return 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (int i = 0; i < n; ++i) {
        if (p[i] == 0 || q[i] == 0)
            return static_cast<int>(p[i]) - static_cast<int>(q[i]);
        const int x = lowerAscii(p[i]);
        const int y = lowerAscii(q[i]);
        if (x != y)
            return x - y;
    }
    return 0;
}

const char *MemFind(const char *data, const char *pattern, unsigned dataLen)
{
    if (!data || !pattern || data == pattern)
        return nullptr;
    const size_t plen = strlen(pattern);
    if (plen == 0)
        return data;
    if (plen > dataLen)
        return nullptr;
    // The bound keeps memcmp inside data, which needs no terminating zero: with 10 bytes and a
    // 3-byte pattern the last i is 7.
    for (size_t i = 0; i + plen <= dataLen; ++i) {
        if (memcmp(data + i, pattern, plen) == 0)
            return data + i;
    }
    return nullptr;
}

char *SafeStrCopy(char *dst, const char *src, unsigned size)
{
    if (!dst || !src || size == 0)
        return nullptr;
    // Leaves at least one byte for the zero fill, so dst is terminated even when src is cut.
    const size_t len = strnlen(src, size - 1);
    memcpy(dst, src, len);
    memset(dst + len, 0, size - len);
    return dst;
}

std::string ToLower(const char *text)
{
    std::string out(text ? text : "");
    for (char &c : out)
        c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
    return out;
}

std::string ToUpper(const char *text)
{
    std::string out(text ? text : "");
    for (char &c : out)
        c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
    return out;
}

std::string ReplaceAll(const char *text, const char *from, const char *to)
{
    if (!text || !text[0])
        return std::string();
    std::string out(text);
    if (!from || !from[0])
        return out;
    const std::string needle(from);
    const std::string replacement(to ? to : "");
    std::string result;
    size_t pos = 0;
    for (;;) {
        const size_t hit = out.find(needle, pos);
        if (hit == std::string::npos)
            break;
        result.append(out, pos, hit - pos);
        result.append(replacement);
        // Continues after the match in the source text, so inserted text is not searched again and
        // replacing "a" with "aa" ends.
        pos = hit + needle.size();
    }
    result.append(out, pos, std::string::npos);
    return result;
}

void SplitString(const std::string &text, const char *delim, std::vector<std::string> *out)
{
    if (!delim || !out)
        return;
    const std::string d(delim);
    if (d.empty()) {
        if (!text.empty())
            out->push_back(text);
        return;
    }
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(d, pos);
        const size_t end = hit == std::string::npos ? text.size() : hit;
        // Skips empty pieces: "a,,b" split at "," yields "a" and "b".
        if (end > pos)
            out->push_back(text.substr(pos, end - pos));
        if (hit == std::string::npos)
            break;
        pos = hit + d.size();
    }
}

void SplitAnyOf(const std::string &text, const char *delims, std::vector<std::string> *out)
{
    if (!delims || !out)
        return;
    size_t pos = 0;
    for (;;) {
        // Each character of delims separates on its own; an empty set finds none, which leaves the
        // whole text as one piece.
        const size_t hit = delims[0] ? text.find_first_of(delims, pos) : std::string::npos;
        const size_t end = hit == std::string::npos ? text.size() : hit;
        if (end > pos)
            out->push_back(text.substr(pos, end - pos));
        if (hit == std::string::npos)
            break;
        pos = hit + 1;
    }
}

} // namespace MERZAN
