/*
 * Compares two measures of how deeply XML is nested: a scan over the raw text, and the tree that
 * parsing the same text builds. The inputs are chosen where the two could drift apart, such as
 * multi-byte characters, references, quoted tags and cut-off text. The later tests go through
 * CHXml, which must refuse a document past its nesting limit and survive broken fragments.
 */
#include "core_base/tinyxml/hxml.h"
#include "core_base/tinyxml/hxmltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace MERZAN;

namespace {

std::string Repeat(const std::string &unit, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += unit;
    return out;
}

} // namespace

// The model keeps what it built up to an error, so its tree shows how deep it went.
TEST(XmlNesting, DepthMatchesTheModel)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // bound: what the scan reports where it allows for either encoding a declaration picks.
    struct Case
    {
        std::string text;
        int depth;
        // At -1 the scan must give exactly depth. The GBK row sets 5: its tree is 2 deep, but read
        // as UTF-8 each \xE4 would hide a closing tag, giving 1 + 4.
        int bound = -1;
    } cases[] = {
        { "<root><a><b/></a><c>x</c></root>", 3 },
        { "<a/><b><c/></b>", 2 },
        { "<?xml version=\"1.0\"?><!-- <a><a><a> --><r><![CDATA[<b><b>]]></r>", 1 },
        { "<r a=\"</r><x><y>\" b='<z>'><s/></r>", 2 },
        { "<r a=b><s/></r>", 2 },
        { "<r><s></t><u/></s></r>", 2 },
        { "<r><s></s\n ><t><u/></t ></r>", 3 },
        { "<r><s></sx><t/></s></r>", 2 },
        { "<r>text<!DOCTYPE <x>><s/></r>", 2 },
        { "<r>< s><t/></r>", 2 },
        // A multi-byte lead byte swallows the "</" after it: the elements nest instead.
        { bom + Repeat("<a>\xF0</a>", 5), 5 },
        { utf8Declaration + "<r>" + Repeat("<a>\xE4</a>", 4) + "</r>", 5 },
        { "<?xml version=\"1.0\" encoding=\"GBK\"?><r>" + Repeat("<a>\xE4</a>", 4) + "</r>", 2, 5 },
        { "<r>" + Repeat("<a>\xE4</a>", 4) + "</r>", 2 },
        // A numeric reference reaches to the next ";".
        { "<r>" + Repeat("<a>&#x</a>x;", 3) + "</r>", 4 },
        { "<r>" + Repeat("<a>&#</a>#1;", 3) + "</r>", 4 },
        { "<r a=\"&#x\">x;\"><s/></r>", 2 },
        { "<r>&#x12</r>", 1 },
        // Truncated input: the model stops, at most a few bytes past the end.
        { "<a><b><c", 3 },
        { bom + "<a><b>\xF0", 2 },
        { "<a><b c=\"", 2 },
        { "<a><!--", 1 },
        { "<?xml", 0 },
        { "<?xml encoding=", 0 },
        { "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string buffer = NormalizeXmlText(c.text.c_str());
        EXPECT_EQ(XmlNestingDepth(buffer.c_str()), c.bound < 0 ? c.depth : c.bound);
        CHXmlDocument doc;
        // The result is ignored because broken rows are compared too. With the encoding left
        // unknown, the byte order mark or declaration in the text decides how lead bytes are read.
        doc.Parse(buffer.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
        EXPECT_EQ(XmlElementDepth(&doc), c.depth);
    }
}

TEST(XmlNesting, DeepDocumentsAreRefused)
{
    // Exactly kMaxNesting levels still pass and one more fails. In the \xF0 row the lead byte
    // takes "</a" with it, so what looks like siblings nests 100000 deep.
    struct Case
    {
        std::string text;
        bool ok;
    } cases[] = {
        { Repeat("<a>", CHXml::kMaxNesting) + Repeat("</a>", CHXml::kMaxNesting), true },
        { Repeat("<a>", CHXml::kMaxNesting + 1) + Repeat("</a>", CHXml::kMaxNesting + 1), false },
        { Repeat("<a>", 200000), false },
        { "\xEF\xBB\xBF<r>" + Repeat("<a>\xF0</a>", 100000) + "</r>", false },
        // Many elements side by side are fine.
        { "<root>" + Repeat("<a x=\"1\"><b/></a>", 20000) + "</root>", true },
    };
    for (const Case &c : cases) {
        // Traces the length, since the text itself can be hundreds of thousands of bytes long.
        SCOPED_TRACE(c.text.size());
        CHXml xml;
        EXPECT_EQ(xml.Parse(c.text.c_str(), 1), c.ok);
        EXPECT_EQ(xml.RootElement() != nullptr, c.ok);
    }
}

// No result is compared: the test passes when parsing and the lookups on whatever was left behind
// return at all.
TEST(XmlNesting, MalformedInputNeverCrashes)
{
    const char *const texts[] = {
        "<",
        "<a",
        "<a b=",
        "<a b='x",
        "<?xml",
        "<?xml version=",
        "<!--",
        "<![CDATA[",
        "<!",
        "&#x",
        "<a>&#x",
        "<a>&#1",
        "\xF0",
        "<a>\xF0",
        "<a b=\"\xF0\">",
        "<?xml encoding='UTF-8'?><a>\xF4",
        "<a></",
        "<a/",
        "<a><b>\xE0",
        "<a x=\xF0",
        "\xEF\xBB",
        "\xEF\xBB\xBF<a>\xEF\xBF",
        "<a>]]>",
        "<a b='1' b='2'/>",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        CHXml xml;
        xml.Parse(text, 1);
        xml.SelectText("a/b");
        xml.SelectAttribute("a", "b");
        // The caller owns the node list, so it goes straight to FreeList.
        CHXml::FreeList(xml.SelectNodes("a"));
    }
}
