/*
 * Exercises SimParamStore, which keeps XML documents under request paths, and the SimFixture
 * header that tells it how. A fixture's header comment names the get and set paths of a document
 * and may give a store mode, children to keep and a kind. The tests parse fixtures, hand them to
 * reset(), write through a set path and read the result back through the matching get path.
 * Documents are mostly compared after normalized(), so quoting and layout do not matter.
 */
#include "tools/simcam/simfixture.h"
#include "tools/simcam/simparamstore.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

namespace {

// Parses the text and prints it again with TinyXML, so that both sides of a comparison get the
// same quotes and indentation. Attribute and element order survive this, so a store that reordered
// them would still fail the comparison.
QByteArray normalized(const QByteArray &xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return QByteArray(printer.CStr());
}

// Joins header and body with the line break that separates them in a fixture. It uses EXPECT
// because ASSERT needs a function returning void, so after a parse failure the caller still
// receives a fixture.
SimFixture fixture(const char *header, const QByteArray &body)
{
    SimFixture f;
    QString error;
    EXPECT_TRUE(SimFixture::parse(QByteArray(header) + "\n" + body, QStringLiteral("test"), &f, &error))
        << qPrintable(error);
    return f;
}

TEST(SimParamStore, WritesFollowTheFixtureStoreMode)
{
    struct Row
    {
        const char *name;
        const char *header;
        QByteArray stored;
        QByteArray written;
        int code;
        QByteArray expected;
    };
    // A header without a store mode behaves like merge. In the first row the written element has
    // ch 1, so x becomes 9 there, y stays 2 and the element with ch 0 is untouched. With "keep:
    // s", the written t of ch 0 has no s and retains both stored ones, while the t of ch 1 brings
    // its own s, so id 5 replaces id 2. A refused write must leave the stored document as it was.
    const Row rows[] = {
        { "attributes merge into the element of the same ch", "<!-- get: /g?get=a set: /g?set=a -->",
          R"(<root><a ch="0" x="1" y="2"/><a ch="1" x="1" y="2"/></root>)", "<root><a ch='1' x='9'/></root>",
          0, R"(<root><a ch="0" x="1" y="2"/><a ch="1" x="9" y="2"/></root>)" },
        { "children merge, new elements are appended", "<!-- get: /g?get=a set: /g?set=a store: merge -->",
          R"(<root><n on="1"><s on="0" t="60"/></n></root>)",
          "<root><n on='0'><s on='1'/></n><m v='1'/></root>", 0,
          R"(<root><n on="0"><s on="1" t="60"/></n><m v="1"/></root>)" },
        { "element texts are replaced", "<!-- get: /g?get=a set: /g?set=a -->",
          "<root><c>1</c><d>2</d></root>", "<root><c>0</c></root>", 0, "<root><c>0</c><d>2</d></root>" },
        { "element mode replaces the matching element whole",
          "<!-- get: /g?get=a set: /g?set=a store: element -->",
          R"(<root><t id="0"><p i="1"/><p i="2"/></t><t id="1"><p i="5"/></t></root>)",
          "<root><t id='0'><p i='3'/></t></root>", 0,
          R"(<root><t id="0"><p i="3"/></t><t id="1"><p i="5"/></t></root>)" },
        { "element mode keeps the named children a written element lacks",
          "<!-- get: /g?get=a set: /g?set=a store: element keep: s -->",
          R"(<root><t ch="0" on="1"><a>1</a><s id="0"/><s id="1"/></t><t ch="1"><s id="2"/></t></root>)",
          "<root><t ch='0' on='0'><a>2</a></t><t ch='1'><s id='5'/></t></root>", 0,
          R"(<root><t ch="0" on="0"><a>2</a><s id="0"/><s id="1"/></t><t ch="1"><s id="5"/></t></root>)" },
        { "replace mode keeps what was written", "<!-- get: /g?get=a set: /g?set=a store: replace -->",
          "<root><a x=\"1\"/></root>", "<root><b/></root>", 0, "<root><b/></root>" },
        { "none mode keeps the fixture", "<!-- get: /g?get=a set: /g?set=a store: none -->",
          "<root><a x=\"1\"/></root>", "<root><b/></root>", 0, "<root><a x=\"1\"/></root>" },
        { "the image record's profile is a value, not a key", "<!-- get: /g?get=a set: /g?set=a -->",
          R"(<root><img ch="0" profile="0" x="1"/></root>)", "<root><img ch='0' profile='1'/></root>", 0,
          R"(<root><img ch="0" profile="1" x="1"/></root>)" },
        { "unparsable XML is refused", "<!-- get: /g?get=a set: /g?set=a -->", "<root><a x=\"1\"/></root>",
          "<root><a x='2'", 532225, "<root><a x=\"1\"/></root>" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SimParamStore store;
        // Every row gets a new store, so a write from one row cannot show up in the next.
        store.reset({ fixture(row.header, row.stored) }, {});
        EXPECT_EQ(store.write(QStringLiteral("/g?set=a"), row.written), row.code);
        QByteArray now;
        // The write used the set path and this read uses the get path; the fixture header is what
        // ties both to one document.
        ASSERT_TRUE(store.read(QStringLiteral("/g?get=a"), &now));
        EXPECT_EQ(normalized(now), normalized(row.expected));
    }
}

TEST(SimParamStore, ValuesAreFilledInEscaped)
{
    SimParamStore store;
    // The value holds the characters that XML reserves. Put in raw, its double quote would end the
    // name attribute early. The third argument gives a start body for a path that no fixture here
    // names.
    store.reset({ fixture("<!-- get: /g?get=a -->", R"(<root><a name="${NAME}" port="${PORT}"/></root>)") },
                { { QStringLiteral("NAME"), QStringLiteral("a<b & 'c\"") },
                  { QStringLiteral("PORT"), QStringLiteral("80") } },
                { { QStringLiteral("/g?get=b"), "<root><b/></root>" } });
    QByteArray body;
    ASSERT_TRUE(store.read(QStringLiteral("/g?get=a"), &body));
    TiXmlDocument doc;
    doc.Parse(body.constData(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_NE(doc.RootElement(), nullptr);
    // The parser undoes the escaping, so getting the original text back shows that it was escaped
    // exactly once.
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("a")->Attribute("name"), "a<b & 'c\"");
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("a")->Attribute("port"), "80");
    EXPECT_TRUE(store.read(QStringLiteral("/g?get=b"), &body));
    // Compared byte for byte, without normalized(): this body must come back as it was given.
    EXPECT_EQ(body, "<root><b/></root>");
}

// A camera's own ability list replaces the generic one, or adds it; others stay as they were.
TEST(SimParamStore, AbilityListsPerCamera)
{
    SimParamStore store;
    store.reset({ fixture("<!-- get: /cgi/ability.cgi store: none -->",
                          "<root><samplelist><sample>8000</sample></samplelist><aenclist><aenc>3</aenc></"
                          "aenclist></root>") },
                {});
    // The name "aenc" stands for an aenclist element with aenc children. The expected order 3, 6,
    // 4 is the order given here, not a sorted one.
    store.setAbilityList(QStringLiteral("aenc"),
                         { QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("4") });
    // An empty list is still a list: the answer must contain an empty ainlist element instead of
    // leaving it out.
    store.setAbilityList(QStringLiteral("ain"), {});
    QByteArray body;
    ASSERT_TRUE(store.readAbilities(
        { QStringLiteral("sample"), QStringLiteral("aenc"), QStringLiteral("ain") }, &body));
    EXPECT_EQ(normalized(body),
              normalized("<root><samplelist><sample>8000</sample></samplelist>"
                         "<aenclist><aenc>3</aenc><aenc>6</aenc><aenc>4</aenc></aenclist>"
                         "<ainlist/></root>"));
}

// A reset of a kind puts the documents of the fixtures naming it back as they started, bodies
// given at the start included; other documents keep their writes.
TEST(SimParamStore, ResetRestoresTheKindsItNames)
{
    // The third document starts from the body passed to reset(), x=5, which takes precedence over
    // the x=1 in its fixture.
    SimParamStore store;
    store.reset({ fixture("<!-- get: /g?get=a set: /g?set=a store: element kind: 52 -->",
                          "<root><a x=\"1\"/></root>"),
                  fixture("<!-- get: /g?get=b set: /g?set=b store: element kind: 59 -->",
                          "<root><b x=\"1\"/></root>"),
                  fixture("<!-- get: /g?get=c set: /g?set=c store: element kind: 9 -->",
                          "<root><c x=\"1\"/></root>") },
                {}, { { QStringLiteral("/g?get=c"), "<root><c x=\"5\"/></root>" } });
    // All three documents are changed to x=2 first, a value none of them started with, so a
    // restored document can be told from one that kept its write.
    for (const char *name : { "a", "b", "c" })
        ASSERT_EQ(store.write(QStringLiteral("/g?set=%1").arg(QLatin1String(name)),
                              QByteArray("<root><") + name + " x='2'/></root>"),
                  0);
    // No fixture has kind 3, so nothing is restored and the result is false.
    EXPECT_FALSE(store.restoreKinds({ 3 }));
    // Kinds 52 and 9 bring a back to 1 and c back to 5. Kind 59 is not named, so b keeps the
    // written 2.
    EXPECT_TRUE(store.restoreKinds({ 52, 9 }));
    const struct
    {
        const char *key;
        QByteArray expected;
    } rows[] = { { "/g?get=a", "<root><a x=\"1\"/></root>" },
                 { "/g?get=b", "<root><b x=\"2\"/></root>" },
                 { "/g?get=c", "<root><c x=\"5\"/></root>" } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.key);
        QByteArray now;
        ASSERT_TRUE(store.read(QLatin1String(row.key), &now));
        EXPECT_EQ(normalized(now), normalized(row.expected));
    }
}

TEST(SimFixture, HeaderNamesTheKeys)
{
    struct Row
    {
        const char *text;
        bool ok;
        QStringList gets;
        QStringList sets;
    };
    // A get path is required and may be repeated, while the set path is optional. An unknown store
    // mode, a kind that is not a number and an unknown key each fail the parse instead of being
    // ignored.
    const Row rows[] = {
        { "<!-- get: /a?get=x set: /a?set=x -->\n<root/>", true, { "/a?get=x" }, { "/a?set=x" } },
        { "<!-- get: /a?get=x /a?get=y -->\n<root/>", true, { "/a?get=x", "/a?get=y" }, {} },
        { "<!-- set: /a?set=x -->\n<root/>", false, {}, {} },
        { "<root/>", false, {}, {} },
        { "<!-- get: /a?get=x store: sometimes -->\n<root/>", false, {}, {} },
        { "<!-- get: /a?get=x kind: three -->\n<root/>", false, {}, {} },
        { "<!-- get: /a?get=x color: 3 -->\n<root/>", false, {}, {} },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        SimFixture f;
        QString error;
        EXPECT_EQ(SimFixture::parse(row.text, QStringLiteral("t"), &f, &error), row.ok);
        if (row.ok) {
            EXPECT_EQ(f.gets, row.gets);
            EXPECT_EQ(f.sets, row.sets);
            // The body starts after the header comment and its line break, so neither may remain
            // in it.
            EXPECT_EQ(f.body, "<root/>");
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

} // namespace
