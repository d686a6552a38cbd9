/*
 * Converts between the text of camera answers and the fixed-width fields of packed records, for
 * converters that derive from this base. A reader starts with PrecheckAnswer, walks elements
 * through NodeList, stores values with the *Or and Set helpers and ends with Found. SetText and
 * CopyText share the cut made by Utf8Prefix, while SetPassword chains hex decoding, the field
 * cipher and a bounded copy. Apart from NodeList, which owns one selection, nothing here keeps
 * state between calls.
 */
#include "device_protocol/baseparam.h"

#include "core_base/iputil.h"
#include "core_base/strcipher.h"
#include "core_base/strutil.h"

#include <cstdio>
#include <cstring>

namespace NETSDK {

namespace {

// Clear-text buffer of a password attribute; the cipher text fills at most all
// but its last byte.
constexpr int kPasswordBuffer = 128;

} // namespace

CBaseParam::~CBaseParam() = default;

// A converter that overrides only one direction answers the other with this failure and leaves the
// arguments untouched.
int CBaseParam::Parse(MERZAN::CHXml *, void *, int, int, int)
{
    return NETSDK_ERR_FAILED;
}

int CBaseParam::Build(const void *, std::string *, int, int)
{
    return NETSDK_ERR_FAILED;
}

void CBaseParam::EncodePassword(const char *text, char *out)
{
    if (!text || !out)
        return;
    MERZAN::EncryptFieldHex(text, out);
}

void CBaseParam::DecodePassword(const unsigned char *bytes, int length, char *out)
{
    if (!bytes || !out || length <= 0)
        return;
    MERZAN::DecryptField(bytes, length, out);
}

void CBaseParam::FormatHexByte(char *out, unsigned char byte)
{
    std::snprintf(out, 3, "%02x", byte);
}

uint32_t CBaseParam::ToUInt(const std::string &text, int base)
{
    return MERZAN::StrToUInt(text, base);
}

int32_t CBaseParam::ToInt(const std::string &text, int base)
{
    return MERZAN::StrToInt(text, base);
}

size_t CBaseParam::Utf8Prefix(const char *text, size_t length, size_t limit)
{
    if (!text || length <= limit)
        return text ? length : 0;
    // Since length is greater than limit here, text[keep] lies inside the text. With "aé" (61 C3
    // A9) and limit 2, text[2] is A9, a continuation byte, so keep drops to 1 and the whole "é" is
    // left out.
    size_t keep = limit;
    // Back off while the first byte left out continues a sequence.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return keep;
}

bool CBaseParam::SetText(char *field, size_t width, const std::string &text)
{
    if (text.empty())
        return false;
    CopyText(field, width, text);
    return true;
}

void CBaseParam::CopyText(char *field, size_t width, const std::string &text)
{
    if (!field || width == 0)
        return;
    // strnlen ends the text at an embedded zero byte, and width - 1 reserves room for the
    // terminator. Clearing the rest removes a longer old value: "abc" in a field of 8 bytes is
    // followed by five zeros.
    const size_t keep = Utf8Prefix(text.c_str(), strnlen(text.c_str(), text.size()), width - 1);
    std::memcpy(field, text.data(), keep);
    std::memset(field + keep, 0, width - keep);
}

uint32_t CBaseParam::IpOr(const std::string &text, uint32_t current)
{
    return text.empty() ? current : MERZAN::IpToHostOrder(text);
}

bool CBaseParam::SetMac(uint8_t *mac, const std::string &text)
{
    return !text.empty() && MERZAN::ParseMac(text.c_str(), mac);
}

bool CBaseParam::SetMacDash(uint8_t *mac, const std::string &text)
{
    return !text.empty() && MERZAN::ParseMacDash(text.c_str(), mac);
}

bool CBaseParam::SetPassword(char *field, size_t width, const std::string &hex)
{
    if (hex.empty())
        return false;
    char bytes[kPasswordBuffer] = {};
    // Caps the input at 256 digits, while the conversion stops at 127 bytes, so the last byte of
    // the buffer stays zero.
    const int digits = hex.size() < static_cast<size_t>(2 * kPasswordBuffer) ? static_cast<int>(hex.size())
                                                                             : 2 * kPasswordBuffer;
    const int count = MERZAN::HexToBytes(hex.c_str(), bytes, digits, kPasswordBuffer - 1);
    char clear[kPasswordBuffer] = {};
    // With no bytes converted this returns at once and clear stays an empty text, which is then
    // what the field is given.
    DecodePassword(reinterpret_cast<const unsigned char *>(bytes), count, clear);
    MERZAN::SafeStrCopy(field, clear, static_cast<unsigned>(width));
    return true;
}

float CBaseParam::ScoreOr(const std::string &text, float current)
{
    // In double: "0.53" stays 53 and is written back as "0.53".
    return text.empty() ? current : static_cast<float>(MERZAN::StrToDouble(text) * 100.0);
}

CBaseParam::NodeList::NodeList(MERZAN::CHXml *doc, const char *path, MERZAN::CHXmlElement *context)
    : m_list(doc ? doc->SelectNodes(path, context) : nullptr)
{
}

CBaseParam::NodeList::~NodeList()
{
    MERZAN::CHXml::FreeList(m_list);
}

int CBaseParam::NodeList::Count() const
{
    return MERZAN::CHXml::ListCount(m_list);
}

MERZAN::CHXmlElement *CBaseParam::NodeList::Item(int index) const
{
    return MERZAN::CHXml::ListItem(m_list, index);
}

bool CBaseParam::IsNoSuchOption(MERZAN::CHXml *doc)
{
    if (!doc)
        return false;
    const std::string code = doc->SelectText("root/code", nullptr, 0);
    return !code.empty() && MERZAN::StrToUInt(code, 0) == static_cast<uint32_t>(NSD_CODE_NO_SUCH_OPTION);
}

int CBaseParam::PrecheckAnswer(MERZAN::CHXml *doc, const void *record)
{
    // Must come first: IsNoSuchOption is false for a null document, which would otherwise read as
    // 0, the signal to read on.
    if (!doc || !record)
        return NETSDK_ERR_FAILED;
    return IsNoSuchOption(doc) ? NSD_CODE_NO_SUCH_OPTION : 0;
}

} // namespace NETSDK
