#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace NETSDK {

// Encoding named in the declaration of a request's XML text. Only the declared
// name differs; the bytes are written the same way.
enum class XmlEncoding { Utf8, Gbk };

// Appends the XML text of a request to a string.
//
// Every text that comes from a record or from outside goes through Attr*(),
// Text() or CData() and is escaped there: & < > ' " become entities, and a CDATA
// text is split wherever it holds "]]>". Plain values are unchanged on the wire.
// Markup (tag openings, endings, line feeds) goes through Raw() as written.
//
// Attributes are written as a blank, the name, "='", the value and "'", so
// "<net" + Attr("ch", ...) + Raw(" />\n") gives "<net ch='0' />\n".
//
// Texts of fixed-width record fields are read up to their terminating zero and
// never past their width (pass the field's size as width).
//
// Example:
//   CXmlWriter w(xml);                       // xml is cleared
//   w.BeginRoot(XmlEncoding::Utf8);          // declaration and "<root>\n"
//   w.Open("deviceinfo").Attr("name", rec->name, sizeof(rec->name)).Raw(">\n");
//   w.Raw("</deviceinfo>\n").EndRoot(true);  // "</root>\n"
class CXmlWriter
{
public:
    static constexpr size_t kNoLimit = static_cast<size_t>(-1);

    // Starts a new text: *out is cleared.
    explicit CXmlWriter(std::string *out);

    // "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n" (or "GBK").
    CXmlWriter &BeginRoot(XmlEncoding encoding = XmlEncoding::Utf8);
    // "</root>\n", or "</root>" without the line feed.
    CXmlWriter &EndRoot(bool lineFeed = true);

    // Markup written as it stands.
    CXmlWriter &Raw(const char *markup);
    CXmlWriter &Raw(const std::string &markup);
    // "<" and the element name.
    CXmlWriter &Open(const char *name);

    // Attribute forms: " name='value'".
    CXmlWriter &Attr(const char *name, const char *text, size_t width = kNoLimit);
    CXmlWriter &Attr(const char *name, const std::string &text);
    CXmlWriter &AttrU(const char *name, uint32_t value); // "%u"
    CXmlWriter &AttrI(const char *name, int32_t value); // "%d"
    CXmlWriter &AttrIp(const char *name, uint32_t hostOrderIp); // dotted text
    CXmlWriter &AttrMac(const char *name, const uint8_t *mac); // "%02X:%02X:..."
    CXmlWriter &AttrFloat(const char *name, float value, unsigned decimals);
    // The field cipher's lower-case hex form of a clear-text password field;
    // an empty password gives an empty value.
    CXmlWriter &AttrPassword(const char *name, const char *text, size_t width);

    // Escaped element text.
    CXmlWriter &Text(const char *text, size_t width = kNoLimit);
    CXmlWriter &Text(const std::string &text);
    CXmlWriter &TextU(uint32_t value);
    CXmlWriter &TextI(int32_t value);
    // "<name>value</name>".
    CXmlWriter &ElementU(const char *name, uint32_t value);
    CXmlWriter &ElementI(const char *name, int32_t value);
    CXmlWriter &Element(const char *name, const char *text, size_t width = kNoLimit);
    // "<![CDATA[" text "]]>", any "]]>" inside the text split across two sections.
    CXmlWriter &CData(const char *text, size_t width = kNoLimit);

    // The escaped form of a text (at most width bytes, up to its first zero byte).
    static std::string Escape(const char *text, size_t width = kNoLimit);
    static std::string Escape(const std::string &text);
    // A complete CDATA section of the text.
    static std::string CDataSection(const char *text, size_t width = kNoLimit);
    // The XML declaration and "<root>\n" for the encoding.
    static const char *Declaration(XmlEncoding encoding);

private:
    std::string *m_out;
};

} // namespace NETSDK
