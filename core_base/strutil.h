#pragma once
// Text, number and hexadecimal helpers shared by the protocol and the pages.
// Number texts are always read and written with "." as decimal point,
// whatever the process locale says.

#include <cstdint>
#include <string>
#include <vector>

namespace MERZAN {

// Two upper-case digits per byte; empty for null bytes or len < 1.
std::string BytesToHex(const char *bytes, int len);
// Reads count hex characters in pairs (either case) into out and returns the
// number of bytes written. Stops before the first pair that is not hex and
// ignores an odd last character, so at most count / 2 bytes are written.
int HexToBytes(const char *hex, char *out, int count);
// The same, writing at most outSize bytes.
int HexToBytes(const char *hex, char *out, int count, int outSize);

int StrToInt(const char *text, int base = 10);
int StrToInt(const std::string &text, int base = 10);
uint32_t StrToUInt(const char *text, int base = 10);
uint32_t StrToUInt(const std::string &text, int base = 10);
float StrToFloat(const char *text);
float StrToFloat(const std::string &text);
double StrToDouble(const char *text);
double StrToDouble(const std::string &text);
std::string IntToStr(int value);
std::string UIntToStr(unsigned value);
std::string DoubleToStr(double value);
std::string FloatToStr(float value, unsigned decimals);
std::string StrFormat(const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// rand(); the first call with noSeed false seeds the generator once.
int RandomNumberEx(bool noSeed);
int RandomNumber();
uint32_t RandomNumber32();

int StrCaseCompare(const char *a, const char *b);
int StrNCaseCompare(const char *a, const char *b, int n);
const char *MemFind(const char *data, const char *pattern, unsigned dataLen);
// Copies at most size - 1 characters, zero-fills the rest of the field.
char *SafeStrCopy(char *dst, const char *src, unsigned size);
std::string ToLower(const char *text);
std::string ToUpper(const char *text);
std::string ReplaceAll(const char *text, const char *from, const char *to);
// Appends the non-empty pieces between delimiters; out is not cleared.
void SplitString(const std::string &text, const char *delim, std::vector<std::string> *out);
void SplitAnyOf(const std::string &text, const char *delims, std::vector<std::string> *out);

} // namespace MERZAN
