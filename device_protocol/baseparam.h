#pragma once

#include "core_base/tinyxml/hxml.h"
#include "device_protocol/netsdk_def.h"
#include "device_protocol/xmlwriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace NETSDK {

// Base of every record converter: one stateless object per request that turns a
// camera's parsed XML answer into the caller's packed record (Parse) or the record
// into the XML text of a set request (Build). A converter adds no fields; the
// parameter object makes it with new, calls it on its own thread and deletes it.
//
// Parse(doc, record, channel, sub, reserved):
//   0                        the record holds what the answer carried; fields the
//                            answer lacks keep the caller's values
//   NSD_CODE_NO_SUCH_OPTION  the answer's code says the camera lacks the option
//   NETSDK_ERR_NO_RECORD     the request named a channel, stream or set and the answer holds no
//                            element with that key (the record may be partly filled)
//   NETSDK_ERR_FAILED        null record (the base: always)
// Build(record, xml, channel, sub): replaces *xml with the complete request text
//   and returns 0, or NETSDK_ERR_FAILED for a null record (the base: always).
//
// Reading an answer: look values up with CHXml (SelectAttribute, SelectText,
// SelectNodes ...) and store them with the helpers below, which change a field
// only when its text is not empty. Numbers use base 0 unless a record says
// base 10 ("0x1f" is 31 with base 0 and 0 with base 10) and keep the low bits
// that fit the field.
//
// Writing a request: use CXmlWriter (xmlwriter.h); it escapes every text.
class CBaseParam
{
public:
    CBaseParam() = default;
    virtual ~CBaseParam();

    virtual int Parse(MERZAN::CHXml *doc, void *record, int channel, int sub, int reserved);
    virtual int Build(const void *record, std::string *xml, int channel, int sub);

    // Field cipher of password attributes: RC4 under the fixed field key over the
    // text up to its zero byte, written as lower-case hex ("%02x" per byte) to out,
    // which the caller zero-fills with room for 2 * length + 1 bytes.
    static void EncodePassword(const char *text, char *out);
    // Deciphers length bytes (at most 256) and copies the clear text up to its
    // first zero byte to out, which the caller zero-fills.
    static void DecodePassword(const unsigned char *bytes, int length, char *out);
    // "%02x" of one byte into out (three bytes with the terminating zero).
    static void FormatHexByte(char *out, unsigned char byte);

    // ---- Parse helpers ----
    // Records are packed, so number fields are never passed by pointer: the
    // *Or() forms take the field's current value and give it back unchanged when
    // the text is empty, e.g. rec->listen = UIntOr(text, rec->listen);

    // Unsigned number (StrToUInt) cut to the field's width.
    template<typename T> static T UIntOr(const std::string &text, T current, int base = 0)
    {
        return text.empty() ? current : static_cast<T>(ToUInt(text, base));
    }
    // Signed number (StrToInt) cut to the field's width.
    template<typename T> static T IntOr(const std::string &text, T current, int base = 0)
    {
        return text.empty() ? current : static_cast<T>(ToInt(text, base));
    }
    // Dotted IPv4 text as a host-order number (0xFFFFFFFF for no address).
    static uint32_t IpOr(const std::string &text, uint32_t current);
    // Decimal fraction times 100 ("0.5" is 50.0).
    static float ScoreOr(const std::string &text, float current);

    // Byte fields (texts, MACs) are changed in place; each returns whether it
    // wrote the field.
    // How many bytes of text (length bytes) to keep within limit bytes without
    // splitting a UTF-8 sequence.
    static size_t Utf8Prefix(const char *text, size_t length, size_t limit);
    // Text into a fixed-width field (at most width - 1 bytes, cut on a character
    // boundary, the rest of the field zero), only when the text is not empty.
    static bool SetText(char *field, size_t width, const std::string &text);
    // The same, always: an empty text empties the field.
    static void CopyText(char *field, size_t width, const std::string &text);
    // "%x:%x:%x:%x:%x:%x" into six bytes, only when all six parts are read.
    static bool SetMac(uint8_t *mac, const std::string &text);
    // "%x-%x-%x-%x-%x-%x" into six bytes, only when all six parts are read.
    static bool SetMacDash(uint8_t *mac, const std::string &text);
    // Hex text of an enciphered password into the clear-text field: at most 127
    // bytes, converted up to the first pair that is not hex.
    static bool SetPassword(char *field, size_t width, const std::string &hex);

    // The elements a path selects (CHXml::SelectNodes), released when it goes out
    // of scope. An empty selection counts 0.
    class NodeList
    {
    public:
        NodeList(MERZAN::CHXml *doc, const char *path, MERZAN::CHXmlElement *context = nullptr);
        ~NodeList();
        NodeList(const NodeList &) = delete;
        NodeList &operator=(const NodeList &) = delete;

        int Count() const;
        MERZAN::CHXmlElement *Item(int index) const;

    private:
        MERZAN::CHXmlNodeList *m_list;
    };

    // True when the text of "root/code", read with base 0, is 532229.
    static bool IsNoSuchOption(MERZAN::CHXml *doc);
    // First step of the readers of kinds a camera may lack: NETSDK_ERR_FAILED for a
    // null document or record, NSD_CODE_NO_SUCH_OPTION when the answer's code says
    // so (the record stays untouched), else 0 to read on.
    static int PrecheckAnswer(MERZAN::CHXml *doc, const void *record);
    // Last step of the readers that select by a key: 0 when the answer held an element with
    // the asked key, else NETSDK_ERR_NO_RECORD.
    static int Found(bool found) { return found ? 0 : NETSDK_ERR_NO_RECORD; }

    static uint32_t ToUInt(const std::string &text, int base);
    static int32_t ToInt(const std::string &text, int base);
};

} // namespace NETSDK
