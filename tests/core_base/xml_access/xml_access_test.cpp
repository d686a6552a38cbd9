/*
 * Puts the CHXml wrapper through its whole course: text or a file is parsed into a tree,
 * slash-separated paths pick elements, text and attributes out of it, and the tree is written back
 * to disk. The parse tests each build their own document, while the lookup tests share one fixed
 * answer that is parsed afresh before each of them. Lookups that find nothing give null, false or
 * an empty string, so much of the checking is about telling such results apart. The file test
 * works in a temporary folder and depends on its order, since it reloads and then overwrites the
 * file it saved.
 */
#include "core_base/tinyxml/hxml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace MERZAN;

namespace {

// The document as the model prints it, to compare trees.
std::string Printed(const CHXml &xml)
{
    // The printer walks the tree as a visitor, so two documents with equal trees give equal text
    // whatever line ends their sources had.
    CHXmlPrinter printer;
    xml.Document().Accept(&printer);
    return printer.Str();
}

// Each part serves a test: two code elements and two venc elements for the index, an empty
// attribute and an empty element to compare with missing ones, and a comment in front of text.
const char *const kAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<root>\n"
                            "  <code>0</code>\n"
                            "  <code>532229</code>\n"
                            "  <videolist>\n"
                            "    <venc ch=\"1\" res=\"\"><bitrate>2048</bitrate></venc>\n"
                            "    <venc ch=\"2\"><bitrate>512</bitrate></venc>\n"
                            "  </videolist>\n"
                            "  <name><!-- no text --> cam</name>\n"
                            "  <empty></empty>\n"
                            "</root>\n";

// GoogleTest builds a new fixture for each test, so changes to the tree do not carry over. A
// failed parse in SetUp is fatal and keeps the test body from running.
class XmlAnswer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(xml.Parse(kAnswer, 1)); }
    CHXml xml;
};

} // namespace

// The verdict and the root are separate answers. A lone declaration or comment parses well without
// giving a root, while an unclosed root fails and still leaves its element in the tree. A caller
// must therefore check both.
TEST(XmlParse, VerdictOnTexts)
{
    struct Case
    {
        const char *text;
        bool ok;
        bool hasRoot;
    } cases[] = {
        { "", false, false },
        { nullptr, false, false },
        { "<root><code>0</code></root>", true, true },
        { "<?xml version=\"1.0\"?>", true, false },
        { "<!-- only a comment -->", true, false },
        { "   \n\t ", false, false },
        { "<root><code>0</code>", false, true },
        { "<root></wrong>", false, true },
        { "\xEF\xBB\xBF<root/>", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        CHXml xml;
        EXPECT_EQ(xml.Parse(c.text, 1), c.ok);
        EXPECT_EQ(xml.RootElement() != nullptr, c.hasRoot);
    }
}

TEST(XmlParse, EmptyTextClearsEarlierTree)
{
    CHXml xml;
    ASSERT_TRUE(xml.Parse("<root><code>7</code></root>", 1));
    // Proves that there was a tree to clear; otherwise the checks after the empty parse would pass
    // for nothing.
    ASSERT_NE(xml.SelectNode("root/code"), nullptr);
    EXPECT_FALSE(xml.Parse("", 1));
    EXPECT_TRUE(xml.Document().Error());
    EXPECT_EQ(xml.RootElement(), nullptr);
    EXPECT_EQ(xml.Document().FirstChild(), nullptr);
    EXPECT_EQ(xml.SelectText("root/code"), "");

    // A good parse after a failed one leaves no error behind, and Clear empties both.
    ASSERT_TRUE(xml.Parse("<root><code>8</code></root>", 1));
    EXPECT_FALSE(xml.Document().Error());
    EXPECT_EQ(xml.SelectText("root/code"), "8");
    xml.Clear();
    EXPECT_EQ(xml.RootElement(), nullptr);
    EXPECT_FALSE(xml.Document().Error());
}

TEST(XmlParse, LineEndsAreNormalised)
{
    // Line ends stand in an attribute, between elements and inside text, so each of these places
    // is covered.
    const std::string lf = "<root a=\"x\ny\">\n<code>1\n2</code>\n</root>\n";
    CHXml reference;
    ASSERT_TRUE(reference.Parse(lf.c_str(), 1));
    for (const char *ending : { "\r\n", "\r" }) {
        std::string text;
        // Only the line ends differ from the reference. A "\r\n" must count as one line end, not
        // two, for the trees to match.
        for (char c : lf)
            text += c == '\n' ? std::string(ending) : std::string(1, c);
        CHXml xml;
        ASSERT_TRUE(xml.Parse(text.c_str(), 1));
        EXPECT_EQ(Printed(xml), Printed(reference));
        EXPECT_EQ(xml.SelectAttribute("root", "a"), "x\ny");
    }
}

TEST(XmlParse, WhiteSpaceCondensedInTextKeptInAttributes)
{
    CHXml xml;
    ASSERT_TRUE(xml.Parse("<root><t>  one \t two\r\n\n  three  </t><w>  \n </w>"
                          "<a v=\"  x \t y  \"/></root>",
                          1));
    // Each run of blanks, tabs and line ends becomes one space, and those at both ends go.
    EXPECT_EQ(xml.SelectText("root/t"), "one two three");
    EXPECT_EQ(xml.SelectText("root/w"), "");
    // Text made only of white space leaves no node at all, not an empty one.
    EXPECT_EQ(xml.SelectNode("root/w")->FirstChild(), nullptr);
    EXPECT_EQ(xml.SelectAttribute("root/a", "v"), "  x \t y  ");
}

TEST(XmlParse, CharacterReferencesFollowTheEncoding)
{
    // 0x4E2D and 20013 are the same character, three bytes in UTF-8. Either the declaration or a
    // leading byte order mark makes the document UTF-8. The expected text is written in two pieces
    // because the letter A right behind \xAD would be read as a further hex digit. CDATA keeps its
    // blanks and its angle brackets.
    struct Case
    {
        const char *text;
        std::string expected;
    } cases[] = {
        { "<root><t>&lt;a&gt; &amp; &quot;&apos;</t></root>", "<a> & \"'" },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><t>&#x4E2D;&#65;</t></root>",
          "\xE4\xB8\xAD"
          "A" },
        { "\xEF\xBB\xBF<root><t>&#20013;</t></root>", "\xE4\xB8\xAD" },
        { "<?xml version=\"1.0\" encoding=\"GBK\"?><root><t>&#65;&#x42;</t></root>", "AB" },
        { "<root><t><![CDATA[ <raw>  kept ]]></t></root>", " <raw>  kept " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CHXml xml;
        ASSERT_TRUE(xml.Parse(c.text, 1));
        EXPECT_EQ(xml.SelectText("root/t"), c.expected);
    }
}

TEST_F(XmlAnswer, PathLookups)
{
    // The pointer belongs to the tree in xml and serves as the starting point for the relative
    // paths in the table.
    CHXmlElement *videolist = xml.SelectNode("root/videolist");
    ASSERT_NE(videolist, nullptr);
    // Without a context the first name must be the root's own; with one, the path starts at its
    // children, unless a leading slash sends it back to the document. The index counts from 0 over
    // all matches together: bitrate 1 is the one in the second venc, though each venc has only
    // one. Paths are plain, case-sensitive names between single slashes; wildcards, predicates,
    // dots, blanks and other XPath forms select nothing.
    struct Case
    {
        const char *path;
        CHXmlElement *context;
        int index;
        const char *text; // null: nothing selected
    } cases[] = {
        { "root/code", nullptr, 0, "0" },
        { "/root/code", nullptr, 0, "0" },
        { "root/code", nullptr, 1, "532229" },
        { "root/code", nullptr, 2, nullptr },
        { "root/code", nullptr, -1, nullptr },
        { "root/videolist/venc/bitrate", nullptr, 1, "512" },
        { "root", nullptr, 0, "" },
        { "venc/bitrate", videolist, 0, "2048" },
        { "bitrate", videolist, 0, nullptr },
        { "/root/code", videolist, 0, "0" },
        { "code", nullptr, 0, nullptr },
        { "root/Code", nullptr, 0, nullptr },
        { "", nullptr, 0, nullptr },
        { "/", nullptr, 0, nullptr },
        { "", videolist, 0, nullptr },
        { "root/", nullptr, 0, nullptr },
        { "root//code", nullptr, 0, nullptr },
        { "//code", nullptr, 0, nullptr },
        { "root/*", nullptr, 0, nullptr },
        { "root/code[2]", nullptr, 0, nullptr },
        { "root/@a", nullptr, 0, nullptr },
        { "root/code/text()", nullptr, 0, nullptr },
        { "./root/code", nullptr, 0, nullptr },
        { "root/../root/code", nullptr, 0, nullptr },
        { "root / code", nullptr, 0, nullptr },
        { "root|root/code", nullptr, 0, nullptr },
        { nullptr, nullptr, 0, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path ? c.path : "(null)") + (c.context ? " in videolist" : "") + " #"
                     + std::to_string(c.index));
        CHXmlElement *found = xml.SelectNode(c.path, c.context, c.index);
        EXPECT_EQ(found != nullptr, c.text != nullptr);
        std::string out = "stale";
        // True needs an element with text that is not empty. For "root" the element is found but
        // its text is empty, so this gives false while SelectNode succeeds.
        EXPECT_EQ(xml.SelectTextInto(&out, c.path, c.context, c.index), c.text && *c.text);
        // The output is overwritten on failure too, so "stale" may not survive a miss.
        EXPECT_EQ(out, c.text ? c.text : "");
        EXPECT_EQ(xml.SelectText(c.path, c.context, c.index), c.text ? c.text : "");
    }
}

TEST_F(XmlAnswer, TextAndAttributes)
{
    // The last argument is the index among the matches, here the second venc; the null before it
    // means no context.
    EXPECT_EQ(xml.SelectAttribute("root/videolist/venc", "ch", nullptr, 1), "2");
    // Present but empty reads like missing.
    EXPECT_EQ(xml.SelectAttribute("root/videolist/venc", "res"), "");
    EXPECT_EQ(xml.SelectAttribute("root/videolist/venc", "nosuch"), "");
    EXPECT_EQ(xml.SelectAttribute("root/missing", "ch"), "");
    EXPECT_EQ(xml.SelectAttribute("root/videolist/venc", nullptr), "");
    // A comment in front of the text hides it.
    EXPECT_EQ(xml.SelectText("root/name"), "");
    std::string out = "stale";
    EXPECT_FALSE(xml.SelectTextInto(&out, "root/empty"));
    EXPECT_EQ(out, "");
    // Null elements are accepted here, so the result of a failed lookup can be passed straight on.
    EXPECT_FALSE(CHXml::GetTextInto(&out, nullptr));
    EXPECT_EQ(CHXml::GetText(nullptr), "");
    EXPECT_EQ(CHXml::GetAttribute(nullptr, "ch"), "");
    EXPECT_STREQ(xml.SelectNode("root/code")->GetText(), "0");
}

TEST_F(XmlAnswer, NodeLists)
{
    // The list is handed to the caller, who gives it back through FreeList, as done below once the
    // checks are over.
    CHXmlNodeList *list = xml.SelectNodes("root/videolist/venc");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(CHXml::ListCount(list), 2);
    EXPECT_EQ(CHXml::GetAttribute(CHXml::ListItem(list, 0), "ch"), "1");
    EXPECT_EQ(CHXml::GetAttribute(CHXml::ListItem(list, 1), "ch"), "2");
    EXPECT_EQ(xml.SelectText("bitrate", CHXml::ListItem(list, 1)), "512");
    EXPECT_EQ(CHXml::ListItem(list, 2), nullptr);
    EXPECT_EQ(CHXml::ListItem(list, -1), nullptr);
    // As unsigned, -1 becomes the largest index, so the upper bound alone must catch it.
    EXPECT_EQ(list->Item(static_cast<unsigned>(-1)), nullptr);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    CHXml::FreeList(list);

    // No match gives null rather than an empty list. ListCount, ListItem and FreeList take that
    // null, so a loop over the count needs no check of its own, but a direct call on the list
    // does.
    EXPECT_EQ(xml.SelectNodes("root/nosuch"), nullptr);
    EXPECT_EQ(xml.SelectNodes("root/*"), nullptr);
    EXPECT_EQ(CHXml::ListCount(nullptr), 0);
    EXPECT_EQ(CHXml::ListItem(nullptr, 0), nullptr);
    CHXml::FreeList(nullptr);
}

TEST_F(XmlAnswer, NodeSelectionOnNodes)
{
    CHXmlElement *name = xml.SelectNode("root/name");
    ASSERT_NE(name, nullptr);
    // A null path takes every child, of every kind; entries that are no elements read as null.
    CHXmlNodeList children;
    EXPECT_TRUE(SelectNodes(name, &children, nullptr));
    ASSERT_EQ(children.Count(), 2);
    EXPECT_EQ(ChildCount(name), 2);
    // The children are the comment and the text after it, in document order. ListItem returns
    // elements only and gives null for the text, although the entry exists.
    EXPECT_NE(children.Item(0)->ToComment(), nullptr);
    EXPECT_EQ(CHXml::ListItem(&children, 1), nullptr);

    CHXmlElement *root = xml.RootElement();
    CHXmlNodeList named;
    // The path is followed first and the name then filters what it found.
    EXPECT_TRUE(SelectNodesNamed(root, &named, "venc", "videolist/venc"));
    EXPECT_EQ(named.Count(), 2);
    CHXmlNodeList none;
    // The result tells whether the path matched, not whether the name did: here it is true with an
    // empty list, so a caller that needs entries must look at Count.
    EXPECT_TRUE(SelectNodesNamed(root, &none, "other", "videolist/venc"));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(SelectNodesNamed(root, &none, "venc", "nosuch"));
    EXPECT_FALSE(SelectNodes(root, &none, "nosuch"));
    EXPECT_EQ(ChildCount(nullptr), 0);

    EXPECT_EQ(CHXml::GetParentElement(name), root);
    // The parent of the root is the document, which is a node but no element.
    EXPECT_EQ(CHXml::GetParentElement(root), nullptr);
    // Document() hands out a const reference while the call takes a pointer to a non-const node;
    // nothing is changed through it.
    EXPECT_EQ(CHXml::GetParentElement(const_cast<CHXmlDocument *>(&xml.Document())), nullptr);
    EXPECT_EQ(CHXml::GetParentElement(nullptr), nullptr);
    EXPECT_EQ(xml.GetName(root), "root");
    EXPECT_EQ(xml.GetName(nullptr), "");
}

TEST(XmlParse, OtherRootNameSelectsNothingByRootPaths)
{
    CHXml xml;
    ASSERT_TRUE(xml.Parse("<reply mac=\"00:11:22:33:44:55\" ip=\"10.0.0.2\"><code>0</code></reply>", 1));
    // A path names the root as its first step, so an answer with another root matches nothing
    // below "root", even though its code element is there.
    EXPECT_EQ(xml.SelectNode("root/code"), nullptr);
    EXPECT_EQ(xml.SelectNodes("root/code"), nullptr);
    ASSERT_NE(xml.RootElement(), nullptr);
    EXPECT_EQ(CHXml::GetAttribute(xml.RootElement(), "mac"), "00:11:22:33:44:55");
    EXPECT_EQ(xml.SelectText("reply/code"), "0");

    // Without a root element nothing is looked up at all.
    ASSERT_TRUE(xml.Parse("<?xml version=\"1.0\"?><!-- c -->", 1));
    EXPECT_EQ(xml.RootElement(), nullptr);
    EXPECT_EQ(xml.SelectNode("/"), nullptr);
    EXPECT_EQ(xml.SelectNodes("root"), nullptr);
}

TEST(XmlFile, LoadAndSave)
{
    // mkdtemp writes the final name into this array, so it must be writable and not a pointer to a
    // literal.
    char dir[] = "/tmp/xml_access_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string missing = std::string(dir) + "/missing.xml";
    const std::string saved = std::string(dir) + "/saved.xml";
    const std::string empty = std::string(dir) + "/empty.xml";
    std::ofstream(empty).close();

    CHXml xml;
    // The capture has to begin before the load, since the message about the missing file goes to
    // standard output. The text is compared whole, including the path and the line end.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml.LoadFile(missing.c_str(), 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CHXmlFOpen(" + missing + ") is NULL\n");
    EXPECT_EQ(xml.Document().ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_FALSE(xml.LoadFile(empty.c_str(), 1));
    // An empty file opens well but has no content, so its error differs from that of a missing
    // file.
    EXPECT_EQ(xml.Document().ErrorId(), TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);

    CHXml fresh;
    // No file was loaded, so there is no name to save under.
    EXPECT_FALSE(fresh.SaveFile());
    ASSERT_TRUE(fresh.Parse("\xEF\xBB\xBF<root>\r\n<code>5</code></root>", 1));
    ASSERT_TRUE(fresh.SaveFileAs(saved.c_str()));
    EXPECT_FALSE(fresh.SaveFileAs((std::string(dir) + "/no/such/dir.xml").c_str()));

    ASSERT_TRUE(xml.LoadFile(saved.c_str(), 1));
    EXPECT_EQ(xml.SelectText("root/code"), "5");
    // With null, GetName gives the document's own name, which after a load is the file path; for a
    // document parsed only from text it was empty.
    EXPECT_EQ(xml.GetName(nullptr), saved);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The byte order mark is remembered from the parse and written back as the first three bytes.
    EXPECT_EQ(bytes.str().substr(0, 3), "\xEF\xBB\xBF");

    // A parse without the mark writes none.
    ASSERT_TRUE(xml.Parse("<root><code>6</code></root>", 1));
    ASSERT_TRUE(xml.SaveFileAs(saved.c_str()));
    std::ifstream again(saved, std::ios::binary);
    EXPECT_EQ(again.get(), '<');

    // rmdir removes only an empty folder, so both files must go first; the missing file was never
    // made.
    std::remove(saved.c_str());
    std::remove(empty.c_str());
    rmdir(dir);
}
