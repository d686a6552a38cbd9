/*
 * Builds the XML text of a request by appending to a string that the caller owns and must keep
 * alive. Numbers, addresses and passwords are first turned into text and then passed on to Attr()
 * or Raw(). Attribute and element texts run through AppendEscaped(), after BoundedLength() has
 * settled how many bytes of a fixed-width field count; CDataSection() keeps the bytes and splits
 * sections instead. Nothing tracks nesting, so callers close what they open, in the right order.
 */
#include "device_protocol/xmlwriter.h"

#include "core_base/iputil.h"
#include "core_base/strutil.h"
#include "device_protocol/baseparam.h"

#include <cstring>
#include <vector>

namespace NETSDK {

namespace {

// A field that fills its width has no terminating zero, so the search stops at the width: a 4-byte
// field holding "abcd" gives 4, one holding "ab", a zero and "x" gives 2. A null text counts as
// empty.
size_t BoundedLength(const char *text, size_t width)
{
    if (!text)
        return 0;
    if (width == CXmlWriter::kNoLimit)
        return std::strlen(text);
    const void *end = std::memchr(text, 0, width);
    return end ? static_cast<size_t>(static_cast<const char *>(end) - text) : width;
}

// Works byte by byte, which suits both declared encodings: neither UTF-8 nor GBK uses a byte below
// 0x40 inside a multi-byte character, so no part of one is mistaken for a mark to be escaped.
void AppendEscaped(std::string *out, const char *text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        switch (c) {
        case '&':
            out->append("&amp;");
            break;
        case '<':
            out->append("&lt;");
            break;
        case '>':
            out->append("&gt;");
            break;
        case '\'':
            out->append("&apos;");
            break;
        case '"':
            out->append("&quot;");
            break;
        default:
            out->push_back(c);
        }
    }
}

} // namespace

CXmlWriter::CXmlWriter(std::string *out)
    : m_out(out)
{
    m_out->clear();
}

const char *CXmlWriter::Declaration(XmlEncoding encoding)
{
    return encoding == XmlEncoding::Gbk ? "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<root>\n"
                                        : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
}

CXmlWriter &CXmlWriter::BeginRoot(XmlEncoding encoding)
{
    return Raw(Declaration(encoding));
}

CXmlWriter &CXmlWriter::EndRoot(bool lineFeed)
{
    return Raw(lineFeed ? "</root>\n" : "</root>");
}

CXmlWriter &CXmlWriter::Raw(const char *markup)
{
    // Null markup adds nothing, and the chain goes on.
    if (markup)
        m_out->append(markup);
    return *this;
}

CXmlWriter &CXmlWriter::Raw(const std::string &markup)
{
    m_out->append(markup);
    return *this;
}

CXmlWriter &CXmlWriter::Open(const char *name)
{
    m_out->push_back('<');
    return Raw(name);
}

// The value stands in single quotes, so escaping the apostrophe keeps a text from ending its
// attribute early. The name is written unescaped.
CXmlWriter &CXmlWriter::Attr(const char *name, const char *text, size_t width)
{
    m_out->push_back(' ');
    m_out->append(name);
    m_out->append("='");
    AppendEscaped(m_out, text, BoundedLength(text, width));
    m_out->push_back('\'');
    return *this;
}

CXmlWriter &CXmlWriter::Attr(const char *name, const std::string &text)
{
    m_out->push_back(' ');
    m_out->append(name);
    m_out->append("='");
    AppendEscaped(m_out, text.data(), text.size());
    m_out->push_back('\'');
    return *this;
}

CXmlWriter &CXmlWriter::AttrU(const char *name, uint32_t value)
{
    return Attr(name, MERZAN::UIntToStr(value));
}

CXmlWriter &CXmlWriter::AttrI(const char *name, int32_t value)
{
    return Attr(name, MERZAN::IntToStr(value));
}

CXmlWriter &CXmlWriter::AttrIp(const char *name, uint32_t hostOrderIp)
{
    return Attr(name, MERZAN::HostOrderToIp(hostOrderIp));
}

CXmlWriter &CXmlWriter::AttrMac(const char *name, const uint8_t *mac)
{
    return Attr(name, MERZAN::FormatMac(mac));
}

CXmlWriter &CXmlWriter::AttrFloat(const char *name, float value, unsigned decimals)
{
    return Attr(name, MERZAN::FloatToStr(value, decimals));
}

CXmlWriter &CXmlWriter::AttrPassword(const char *name, const char *text, size_t width)
{
    // The copy gives the cipher a zero-terminated text even when the field is full.
    const std::string clear(text ? text : "", BoundedLength(text, width));
    // Two hex digits for each password byte and one place for the terminating zero: 6 bytes need
    // 13.
    std::vector<char> hex(2 * clear.size() + 1, 0);
    CBaseParam::EncodePassword(clear.c_str(), hex.data());
    return Attr(name, hex.data());
}

CXmlWriter &CXmlWriter::Text(const char *text, size_t width)
{
    AppendEscaped(m_out, text, BoundedLength(text, width));
    return *this;
}

CXmlWriter &CXmlWriter::Text(const std::string &text)
{
    AppendEscaped(m_out, text.data(), text.size());
    return *this;
}

// Goes through Raw(), since decimal digits need no escaping.
CXmlWriter &CXmlWriter::TextU(uint32_t value)
{
    return Raw(MERZAN::UIntToStr(value));
}

CXmlWriter &CXmlWriter::TextI(int32_t value)
{
    return Raw(MERZAN::IntToStr(value));
}

CXmlWriter &CXmlWriter::ElementU(const char *name, uint32_t value)
{
    Open(name).Raw(">").TextU(value);
    return Raw("</").Raw(name).Raw(">");
}

CXmlWriter &CXmlWriter::ElementI(const char *name, int32_t value)
{
    Open(name).Raw(">").TextI(value);
    return Raw("</").Raw(name).Raw(">");
}

CXmlWriter &CXmlWriter::Element(const char *name, const char *text, size_t width)
{
    Open(name).Raw(">").Text(text, width);
    return Raw("</").Raw(name).Raw(">");
}

CXmlWriter &CXmlWriter::CData(const char *text, size_t width)
{
    return Raw(CDataSection(text, width));
}

std::string CXmlWriter::Escape(const char *text, size_t width)
{
    std::string out;
    AppendEscaped(&out, text, BoundedLength(text, width));
    return out;
}

std::string CXmlWriter::Escape(const std::string &text)
{
    std::string out;
    AppendEscaped(&out, text.data(), text.size());
    return out;
}

// For "a]]>b" the first section takes "a]]" and the second starts with ">b", so a parser that
// joins the sections gets the same text back. The search goes on from the ">" and so finds later
// endings too.
std::string CXmlWriter::CDataSection(const char *text, size_t width)
{
    const std::string body(text ? text : "", BoundedLength(text, width));
    std::string out = "<![CDATA[";
    size_t from = 0;
    for (size_t at = body.find("]]>"); at != std::string::npos; at = body.find("]]>", from)) {
        // Close the section between "]]" and ">" and open a new one.
        out.append(body, from, at + 2 - from);
        out.append("]]><![CDATA[");
        from = at + 2;
    }
    // Takes what follows the last split, or the whole body when there was none.
    out.append(body, from, std::string::npos);
    out.append("]]>");
    return out;
}

} // namespace NETSDK
