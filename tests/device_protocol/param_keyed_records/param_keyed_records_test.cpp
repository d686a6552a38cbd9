// Every converter that selects by channel, stream, port or set: an answer without the asked key
// fails the read and leaves the record as it was; lists that may be empty stay good reads.
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/baseparam.h"
#include "device_protocol/paramkindtable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One buffer size serves every kind, so the tests can go through the table by number without
// naming a record type.
constexpr size_t kRecordBytes = 1 << 18; // larger than any record

// Pairs an answer that holds only key 0 with a key it lacks. A row differs from the answer in one
// of channel or sub, so a failed read points to that key alone.
struct KeyedCase
{
    int kind;
    const char *element; // the answer's element for channel 0 (and set or stream 0)
    int channel; // a key the answer lacks
    int sub;
};

// Kinds 8 and 12 have two rows because both keys select there: for kind 8 the first asks for
// channel 1, the second for channel 0 with stream 1.
const KeyedCase kCases[] = {
    { 3, "<video ch='0' vi_width='1'><venc streamid='0' width='1'/></video>", 1, 0 },
    { 4, "<audio ch='0' volume='1'/>", 1, 0 },
    { 5, "<osd ch='0'/>", 1, 0 },
    { 6, "<img ch='0' brightness='1'/>", 1, 0 },
    { 7, "<mask ch='0' on='1'/>", 1, 0 },
    { 8, "<roi ch='0' stream='0' on='1'/>", 1, 0 },
    { 8, "<roi ch='0' stream='0' on='1'/>", 0, 1 },
    { 9, "<motion ch='0' on='1'/>", 1, 0 },
    { 10, "<awb ch='0' id='0' mode='1'/>", 1, 0 },
    { 11, "<awb ch='0' id='0' mode='1'/>", 0, 1 },
    { 12, "<ae ch='0' id='0' mode='1'/>", 0, 1 },
    { 12, "<ae ch='0' id='0' mode='1'/>", 1, 0 },
    { 13, "<isp ch='0' id='0' wdr='1'/>", 1, 0 },
    { 14, "<isp ch='0' id='0' wdr='1'/>", 0, 1 },
    { 29, "<ftp ch='0' url='a'/>", 1, 0 },
    { 30, "<smtp ch='0' hub='a'/>", 1, 0 },
    { 31, "<uart ch='0' baudrate='9600'/>", 1, 0 },
    { 52, "<di ch='0' on='1'/>", 1, 0 },
    { 53, "<awb ch='0' id='0' mode='1'/>", 0, 1 },
    { 59, "<docfg ch='0' on='1'/>", 1, 0 },
    { 101, "<perimeter ch='0' on='1'/>", 1, 0 },
    { 102, "<linecrossing ch='0' on='1'/>", 1, 0 },
    { 105, "<perimeterintrusion ch='0' on='1'/>", 1, 0 },
    { 106, "<face ch='0' on='1'/>", 1, 0 },
    { 136, "<digitptz ch='0' on='1'/>", 1, 0 },
    { 182, "<face ch='0' on='1'/>", 1, 0 },
    { 183, "<perimeter ch='0' on='1'/>", 1, 0 },
    { 184, "<linecrossing ch='0' on='1'/>", 1, 0 },
    { 185, "<perimeterintrusion ch='0' on='1'/>", 1, 0 },
    { 186, "<face ch='0' on='1'/>", 1, 0 },
    { 187, "<workingstatus ch='0'><ai_pv>1</ai_pv></workingstatus>", 1, 0 },
};

// The caller owns the new converter. An unknown kind, or an entry without a create function, gives
// an empty pointer.
std::unique_ptr<NETSDK::CBaseParam> Converter(int kind)
{
    const NETSDK::ParamKindEntry *entry = NETSDK::FindParamKind(kind);
    return std::unique_ptr<NETSDK::CBaseParam>(entry && entry->create ? entry->create() : nullptr);
}

// Document and converter are new on each call, so nothing carries over from one read to the next;
// only the caller's record does.
int Parse(int kind, const std::string &answer, std::vector<unsigned char> *record, int channel, int sub)
{
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    const auto converter = Converter(kind);
    EXPECT_TRUE(converter) << kind;
    // EXPECT_TRUE does not leave the function, so a missing converter has to be caught here before
    // the call.
    return converter ? converter->Parse(&doc, record->data(), channel, sub, 0) : -1;
}

} // namespace

TEST(KeyedRecords, AnAnswerWithoutTheKeyFailsAndLeavesTheRecord)
{
    for (const KeyedCase &c : kCases) {
        const std::string answer = std::string("<root><code>0</code>") + c.element + "</root>";
        std::vector<unsigned char> record(kRecordBytes, 0);
        // Reading with key 0 must succeed first. That proves the answer itself is good, so the
        // failure below can only come from the missing key.
        EXPECT_EQ(Parse(c.kind, answer, &record, 0, 0), 0) << c.kind << " " << c.element;

        // The non-zero fill makes a stray clear visible as well as a stray value.
        const std::vector<unsigned char> before(kRecordBytes, 0x5A);
        record = before;
        EXPECT_EQ(Parse(c.kind, answer, &record, c.channel, c.sub), NETSDK_ERR_NO_RECORD)
            << c.kind << " channel " << c.channel << " sub " << c.sub;
        EXPECT_TRUE(record == before) << c.kind;

        record = before;
        // With no element at all, even key 0 has to fail.
        EXPECT_EQ(Parse(c.kind, "<root><code>0</code></root>", &record, 0, 0), NETSDK_ERR_NO_RECORD)
            << c.kind;
        EXPECT_TRUE(record == before) << c.kind;
    }
}

// Presets, tours, tracks, users, voice files, certificates and Wi-Fi clients may be empty.
TEST(KeyedRecords, EmptyListsStayGoodReads)
{
    for (int kind : { 54, 126, 127, 128, 171, 180, 189, 191, 192 }) {
        std::vector<unsigned char> record(kRecordBytes, 0);
        EXPECT_EQ(Parse(kind, "<root><code>0</code></root>", &record, 0, 0), 0) << kind;
    }
}
