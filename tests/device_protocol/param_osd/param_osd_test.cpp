/*
 * Checks the converter for the osd record in both directions. ParseInto runs an XML answer through
 * CParamOsd into an NSD_OSD_CFG_S, and Built turns such a record into the request text, which is
 * compared byte for byte. The parse tests cover which osd element belongs to the asked channel,
 * which fields survive a missing attribute, and how long texts are cut; the last test closes the
 * loop by parsing what was built.
 */
#include "device_protocol/paramosd.h"
#include "tests/device_protocol/param_support/paramtest.h"

#include <cstring>

using paramtest::Built;
using paramtest::kUtf8Head;
using paramtest::ParseInto;
using paramtest::Patterned;
using paramtest::Repeat;

TEST(OsdParse, ChannelIsDecimalAndDefaultsToZero)
{
    // A row is used when the decimal value of "ch" equals the asked channel, and a missing or
    // empty "ch" counts as 0. So "0x1" reads as 0: it matches channel 0 and not channel 1.
    const struct
    {
        const char *ch; // null: no attribute
        int channel;
        bool used;
    } cases[] = {
        { nullptr, 0, true }, { nullptr, 1, false }, { "", 0, true },    { "1", 1, true },
        { " 1", 1, true },    { "1", 0, false },     { "0x1", 0, true }, // decimal stops at the x
        { "0x1", 1, false },  { "-1", -1, true },
    };
    for (const auto &c : cases) {
        const std::string ch = c.ch ? std::string(" ch='") + c.ch + "'" : std::string();
        // The record starts zeroed, so a font_size still at 0 proves that an element for another
        // channel wrote nothing.
        NSD_OSD_CFG_S rec {};
        ASSERT_EQ(
            ParseInto<NETSDK::CParamOsd>("<root><osd" + ch + " font_size='3'/></root>", &rec, c.channel),
            c.used ? 0 : NETSDK_ERR_NO_RECORD);
        EXPECT_EQ(rec.font_size, c.used ? 3u : 0u) << (c.ch ? c.ch : "none") << " for " << c.channel;
    }
}

TEST(OsdParse, ItemsAndTexts)
{
    // The untouched copy is what later checks compare with; the pattern makes a kept field
    // distinguishable from one that was zeroed.
    NSD_OSD_CFG_S before = Patterned<NSD_OSD_CFG_S>();
    std::memcpy(before.custom2_text, "old", 4);
    NSD_OSD_CFG_S rec = before;
    const std::string title = Repeat("t", 70);
    ASSERT_EQ(ParseInto<NETSDK::CParamOsd>(
                  "<root><osd ch='0' date_type='0x10' font_size='1' transparency='2' transparencybg='3'"
                  " rotate='4' hoursystem='1' fontinvertcolorhigh='65535' fontinvertcolorlow='7'>"
                  "<date on='1' bmp='0' x='2' y='3' width='30' height='5' color='4294967295'/>"
                  "<title on='1' x='70'><![CDATA["
                      + title
                      + "]]></title>"
                        "<custom1 x='9'><![CDATA[a ' & < ]]]]><![CDATA[> b]]></custom1>"
                        "<alarm on='0' y='50'/></osd></root>",
                  &rec),
              0);
    // Unlike "ch", this attribute honours the hex prefix: 0x10 gives 16.
    EXPECT_EQ(rec.date_type, 16u);
    EXPECT_EQ(rec.font_size, 1u);
    EXPECT_EQ(rec.transparency, 2u);
    EXPECT_EQ(rec.transparencybg, 3u);
    EXPECT_EQ(rec.rotate, 4u);
    EXPECT_EQ(rec.hoursystem, 1u);
    EXPECT_EQ(rec.fontinvertcolorhigh, 65535);
    EXPECT_EQ(rec.fontinvertcolorlow, 7);

    EXPECT_EQ(+rec.date.on, 1);
    EXPECT_EQ(+rec.date.bmp, 0);
    EXPECT_EQ(rec.date.color, 0xFFFFFFFFu);
    EXPECT_EQ(rec.date.x, 2);
    EXPECT_EQ(rec.date.y, 3);
    EXPECT_EQ(rec.date.width, 30);
    EXPECT_EQ(rec.date.height, 5);
    EXPECT_EQ(rec.title.x, 70);
    EXPECT_EQ(rec.title.y, before.title.y); // attribute missing: kept
    EXPECT_EQ(rec.alarm.y, 50);

    // Of the 70 characters 63 stay, since the last byte of the field is kept for the terminating
    // zero.
    EXPECT_EQ(std::string(rec.title_text), Repeat("t", 63));
    EXPECT_STREQ(rec.custom1_text, "a ' & < ]]> b"); // a section split around "]]>" reads whole
    // No custom2 element: the item stays, its text is emptied.
    EXPECT_EQ(std::memcmp(&rec.custom2, &before.custom2, sizeof(rec.custom2)), 0);
    EXPECT_STREQ(rec.custom2_text, "");
    EXPECT_EQ(std::memcmp(rec.reserved, before.reserved, sizeof(rec.reserved)), 0);
}

TEST(OsdParse, LongTextsCutOnCharacterBoundaries)
{
    const std::string e = "\xC3\xA9"; // two bytes
    const std::string yen = "\xE5\x86\x86"; // three bytes
    // At most 63 bytes are stored, and a character that would cross that limit is dropped whole.
    // For example 61 letters plus a three-byte character make 64 bytes, so only the 61 remain,
    // while 21 three-byte characters fill the 63 exactly.
    const struct
    {
        std::string text;
        std::string stored;
    } cases[] = {
        { Repeat("a", 63), Repeat("a", 63) },
        { Repeat("a", 64), Repeat("a", 63) },
        { Repeat("a", 62) + e, Repeat("a", 62) }, // the second byte would be the 64th
        { Repeat("a", 61) + e + "b", Repeat("a", 61) + e },
        { Repeat("a", 61) + yen, Repeat("a", 61) },
        { Repeat(yen, 22), Repeat(yen, 21) },
    };
    for (const auto &c : cases) {
        NSD_OSD_CFG_S rec {};
        ASSERT_EQ(ParseInto<NETSDK::CParamOsd>(
                      "<root><osd><title><![CDATA[" + c.text + "]]></title></osd></root>", &rec),
                  0);
        EXPECT_EQ(std::string(rec.title_text), c.stored) << c.text.size();

        // A full field without its zero byte is written the same way.
        NSD_OSD_CFG_S full {};
        // A text of 64 bytes or more fills the field with no terminator, so the builder has to
        // stop at the field size by itself and apply the same character rule.
        std::memcpy(full.title_text, c.text.data(), std::min(c.text.size(), sizeof(full.title_text)));
        const std::string xml = Built<NETSDK::CParamOsd>(&full);
        EXPECT_NE(xml.find("><![CDATA[" + c.stored + "]]></title>"), std::string::npos) << c.text.size();
    }
}

TEST(OsdBuild, FiveItemsWithTheirTexts)
{
    NSD_OSD_CFG_S rec {};
    rec.date = { 1, 0, {}, 8, 2, 3, 30, 5, {} };
    // The colour is above the signed 32-bit maximum, so it would come out negative if it were
    // printed as signed.
    rec.title = { 1, 1, {}, 4000000000u, 70, 90, 20, 5, {} };
    rec.alarm = { 0, 0, {}, 2, 50, 50, 10, 5, {} };
    rec.date_type = 3;
    rec.font_size = 1;
    rec.transparency = 2;
    rec.transparencybg = 4;
    rec.rotate = 5;
    rec.hoursystem = 6;
    rec.fontinvertcolorhigh = 7;
    rec.fontinvertcolorlow = 8;
    std::memcpy(rec.title_text, "Gate 'A' & <B>", 15);
    std::memcpy(rec.custom1_text, "x]]>y", 6);

    // The channel argument becomes "ch". A "]]>" inside a text would end its section early, so it
    // is written as "]]", a section end, a new section start and ">".
    EXPECT_EQ(
        Built<NETSDK::CParamOsd>(&rec, 2),
        std::string(kUtf8Head)
            + "<osd ch='2' key='0' date_type='3' font_size='1' transparency='2' transparencybg='4'"
              " hoursystem='6' rotate='5' fontinvertcolorhigh='7' fontinvertcolorlow='8'>\n"
              "<date on='1' bmp='0' x='2' y='3' width='30' height='5' color='8'><![CDATA[]]></date>\n"
              "<title on='1' bmp='1' x='70' y='90' width='20' height='5' color='4000000000'>"
              "<![CDATA[Gate 'A' & <B>]]></title>\n"
              "<custom1 on='0' bmp='0' x='0' y='0' width='0' height='0' color='0'>"
              "<![CDATA[x]]]]><![CDATA[>y]]></custom1>\n"
              "<custom2 on='0' bmp='0' x='0' y='0' width='0' height='0' color='0'><![CDATA[]]></custom2>\n"
              "<alarm on='0' bmp='0' x='50' y='50' width='10' height='5' color='2'><![CDATA[]]></alarm>\n"
              "</osd>\n</root>\n");

    // What a build writes reads back as the same record.
    NSD_OSD_CFG_S back {};
    // The read must ask for channel 2 as well, because the built element carries ch='2'. Both
    // records began zeroed, which lets memcmp cover reserved bytes and text tails too.
    ASSERT_EQ(ParseInto<NETSDK::CParamOsd>(Built<NETSDK::CParamOsd>(&rec, 2), &back, 2), 0);
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);
}
