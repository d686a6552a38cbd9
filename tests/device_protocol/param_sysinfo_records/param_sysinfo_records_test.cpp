/*
 * Checks four converters for what a camera reports about itself: system information, machine type,
 * device information and capabilities. Each test parses a short answer into a record filled with
 * one known byte, so that written, kept and defaulted fields can be told apart. The converters
 * differ in what a missing value does: system information keeps the caller's bytes, device
 * information clears most fields, and capabilities mix kept values with two defaults. They differ
 * in Build as well: two report success and write nothing, one sends the camera's name, and one
 * refuses. No session or camera is involved.
 */
#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramsysmodule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Parses answer and runs the converter on record.
template<typename Converter> int ParseInto(const std::string &answer, void *record)
{
    // A malformed answer marks the test as failed but does not stop it. The converter's own result
    // is returned for the caller to assert.
    MERZAN::CHXml doc;
    EXPECT_TRUE(doc.Parse(answer.c_str(), 1)) << answer;
    Converter converter;
    return converter.Parse(&doc, record, 0, 0, 0);
}

// The fill decides what a test can see. Zero gives terminated texts and clean numbers, while a
// value such as 0x5A or 0xAB makes an untouched field recognisable.
template<typename Record> Record Filled(unsigned char byte)
{
    Record record;
    std::memset(&record, byte, sizeof(record));
    return record;
}

// Mixes decimal and hexadecimal numbers on purpose of coverage, for example odm='0x10' and
// language_list='0xFFFF'. It also serves the null record test, which needs an answer that really
// contains the element.
const char kSysInfoAnswer[]
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<root><code>0</code>"
      "<sysinfo id='IPC0001' machinetype='QV-B2210' serial='SN20250101' channelnum='1' "
      "streamnum='3' alarmin='1' alarmout='1' rs232='0' rs485='1' enable_ain='1' "
      "enable_talk='1' disknum='1' language='2' hardflip='0' lenstype='5' sensortype='0x1234' "
      "facetype='7' externaltype='0x30000' odm='0x10' hwplatform='9' hwplatform_child='2' "
      "hardware_version='3' video_offline_mode='1' language_list='0xFFFF' inner_vi='1' "
      "wifi='1'/></root>";

} // namespace

TEST(SysInfo, FixtureFillsEveryField)
{
    // The zero fill is what the check of the reserved bytes at the end compares against.
    NSD_SYS_INFO_S rec = Filled<NSD_SYS_INFO_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamSys>(kSysInfoAnswer, &rec), 0);
    EXPECT_STREQ(rec.id, "IPC0001");
    EXPECT_STREQ(rec.machinetype, "QV-B2210");
    EXPECT_STREQ(rec.serial, "SN20250101");
    EXPECT_EQ(+rec.channelnum, 1);
    EXPECT_EQ(+rec.streamnum, 3);
    EXPECT_EQ(+rec.rs485, 1);
    EXPECT_EQ(+rec.language, 2);
    EXPECT_EQ(+rec.lenstype, 5);
    EXPECT_EQ(+rec.sensortype, 0x1234);
    EXPECT_EQ(+rec.facetype, 7);
    EXPECT_EQ(+rec.externaltype, 0x30000u);
    // '0x10' is read as hexadecimal, giving 16.
    EXPECT_EQ(+rec.odm, 16u);
    EXPECT_EQ(+rec.hwplatform, 9);
    EXPECT_EQ(+rec.hwplatform_child, 2);
    EXPECT_EQ(+rec.hardware_version, 3);
    EXPECT_EQ(+rec.language_list, 0xFFFFu);
    EXPECT_EQ(+rec.inner_vi, 1);
    EXPECT_EQ(+rec.wifi, 1);
    // The reserved spans are never written.
    for (unsigned char b : rec.reserved1)
        ASSERT_EQ(b, 0);
}

// For this converter an empty attribute is the same as a missing one, and both leave the field
// alone. A number too large for its field is neither refused nor clamped but loses its upper bits.
TEST(SysInfo, MissingAttributesKeepTheCallersBytesAndNumbersKeepTheirLowBits)
{
    NSD_SYS_INFO_S rec = Filled<NSD_SYS_INFO_S>(0x5A);
    ASSERT_EQ(ParseInto<NETSDK::CParamSys>("<root><sysinfo streamnum='300' channelnum=''/></root>", &rec), 0);
    // 300 is 0x12C; the low byte 0x2C is 44.
    EXPECT_EQ(+rec.streamnum, 44);
    EXPECT_EQ(+rec.channelnum, 0x5A);
    // Four kept fill bytes, read as one 32-bit number.
    EXPECT_EQ(+rec.odm, 0x5A5A5A5Au);
    // Texts are kept too: a missing id is not emptied, so a caller that wants an empty text must
    // clear the record beforehand.
    EXPECT_EQ(rec.id[0], 0x5A);

    NSD_SYS_INFO_S untouched = Filled<NSD_SYS_INFO_S>(0x5A);
    ASSERT_EQ(ParseInto<NETSDK::CParamSys>("<root><code>0</code></root>", &untouched), 0);
    NSD_SYS_INFO_S reference = Filled<NSD_SYS_INFO_S>(0x5A);
    // Without a sysinfo element the read still succeeds, so its result alone does not tell a
    // caller whether anything was filled in.
    EXPECT_EQ(std::memcmp(&untouched, &reference, sizeof(reference)), 0);
}

TEST(SysInfo, ReadOnlyAndNullRecord)
{
    NETSDK::CParamSys sys;
    NETSDK::CParamSysModule module;
    MERZAN::CHXml doc;
    // The answer holds a valid sysinfo element, so the failures below can come only from the null
    // record.
    ASSERT_TRUE(doc.Parse(kSysInfoAnswer, 1));
    EXPECT_EQ(sys.Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(module.Parse(&doc, nullptr, 0, 0, 0), NETSDK_ERR_FAILED);
    std::string xml = "unchanged";
    NSD_SYS_INFO_S rec {};
    // Building is not an error for these two read-only kinds: the result is 0 and the string keeps
    // its content. The capability converter, by contrast, returns a failure.
    EXPECT_EQ(sys.Build(&rec, &xml, 0, 0), 0);
    EXPECT_EQ(module.Build(&rec, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "unchanged");
}

// The three reads share one record and depend on their order: the last one shows that an empty
// attribute keeps the text left by the one before it.
TEST(SysModule, MachineTypeIsBoundedByItsField)
{
    NSD_SYS_MODULE_S rec = Filled<NSD_SYS_MODULE_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamSysModule>("<root><sysinfo machine_type='QV-D4120-Z'/></root>", &rec),
              0);
    EXPECT_STREQ(rec.machine_type, "QV-D4120-Z");

    const std::string longType(70, 'M');
    ASSERT_EQ(
        ParseInto<NETSDK::CParamSysModule>("<root><sysinfo machine_type='" + longType + "'/></root>", &rec),
        0);
    // 70 characters are cut to 63, and the string ends there because a zero follows in the field.
    EXPECT_EQ(std::string(rec.machine_type), std::string(63, 'M'));

    ASSERT_EQ(ParseInto<NETSDK::CParamSysModule>("<root><sysinfo machine_type=''/></root>", &rec), 0);
    EXPECT_EQ(std::string(rec.machine_type), std::string(63, 'M'));
}

TEST(DeviceInfo, FixtureFillsEveryField)
{
    NSD_DEVICE_INFO_CFG_S rec = Filled<NSD_DEVICE_INFO_CFG_S>(0);
    // This answer mixes number formats: the address parts of mac_addr are hexadecimal without a
    // prefix, and the ports are decimal.
    ASSERT_EQ(ParseInto<NETSDK::CParamDeviceInfo>(
                  "<root><code>0</code><deviceinfo name='Gate camera' mac_addr='00:1a:2b:3c:4d:5e' "
                  "ip='192.168.1.10' submask='255.255.255.0' gateway='192.168.1.1' listen_port='0x22' "
                  "http_port='80' update_port='60001' id='IPC0001' version='V1.0.3.24-build:20250422080009' "
                  "serial='SN20250101'/></root>",
                  &rec),
              0);
    EXPECT_STREQ(rec.name, "Gate camera");
    const uint8_t mac[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    EXPECT_EQ(std::memcmp(rec.mac, mac, 6), 0);
    EXPECT_EQ(+rec.ip, 0xC0A8010Au);
    EXPECT_EQ(+rec.submask, 0xFFFFFF00u);
    EXPECT_EQ(+rec.gateway, 0xC0A80101u);
    EXPECT_EQ(+rec.listen_port, 0); // decimal only: "0x22" reads as 0
    EXPECT_EQ(+rec.http_port, 80);
    // 60001 is above 32767, so the port has to be held as an unsigned number if it takes 16 bits.
    EXPECT_EQ(+rec.update_port, 60001);
    EXPECT_STREQ(rec.id, "IPC0001");
    EXPECT_STREQ(rec.version, "V1.0.3.24-build:20250422080009");
    EXPECT_STREQ(rec.serial, "SN20250101");
}

TEST(DeviceInfo, EveryFieldButTheMacIsRewritten)
{
    NSD_DEVICE_INFO_CFG_S rec = Filled<NSD_DEVICE_INFO_CFG_S>(0);
    // Old values that the next read has to remove, although its answer mentions neither of them.
    std::strcpy(rec.name, "old name");
    rec.http_port = 8080;
    ASSERT_EQ(
        ParseInto<NETSDK::CParamDeviceInfo>("<root><deviceinfo mac_addr='01:02:03:04:05:06'/></root>", &rec),
        0);
    EXPECT_STREQ(rec.name, "");
    // A missing address does not read as 0 but as all bits set, the value inet_addr also gives for
    // text that is no address. Callers have to test for it instead of for zero.
    EXPECT_EQ(+rec.ip, 0xFFFFFFFFu);
    EXPECT_EQ(+rec.http_port, 0);
    const uint8_t mac[6] = { 0x00, 0x02, 0x03, 0x04, 0x05, 0x06 };
    EXPECT_EQ(std::memcmp(rec.mac, mac, 6), 0);

    // The parts must be separated by colons. With dashes the read still returns 0, but the six
    // bytes remain zero.
    NSD_DEVICE_INFO_CFG_S dashed = Filled<NSD_DEVICE_INFO_CFG_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamDeviceInfo>("<root><deviceinfo mac_addr='01-02-03-04-05-06'/></root>",
                                                  &dashed),
              0);
    const uint8_t zero[6] = {};
    EXPECT_EQ(std::memcmp(dashed.mac, zero, 6), 0);
}

TEST(DeviceInfo, BuildWritesTheNameOnly)
{
    // The attribute column is the name as it must appear in the request, with quote, angle
    // brackets and ampersand escaped. An empty name is still written, as an empty attribute.
    const struct
    {
        const char *name;
        const char *attribute;
    } cases[] = {
        { "Gate camera", "Gate camera" },
        { "", "" },
        { "Bob's <cam> & co", "Bob&apos;s &lt;cam&gt; &amp; co" },
    };
    for (const auto &c : cases) {
        NSD_DEVICE_INFO_CFG_S rec = Filled<NSD_DEVICE_INFO_CFG_S>(0);
        std::strcpy(rec.name, c.name);
        // A non-zero address that would show up in the exact comparison below if Build wrote more
        // than the name.
        rec.ip = 0x01020304;
        std::string xml;
        NETSDK::CParamDeviceInfo converter;
        ASSERT_EQ(converter.Build(&rec, &xml, 0, 0), 0);
        EXPECT_EQ(xml,
                  std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<deviceinfo name='")
                      + c.attribute + "'>\n</deviceinfo>\n</root>\n");

        // And back: the camera reads the same name.
        NSD_DEVICE_INFO_CFG_S back = Filled<NSD_DEVICE_INFO_CFG_S>(0);
        // Reads the request as if it were an answer, which works because both use the same element
        // and attribute, and shows that the escaping is undone completely.
        ASSERT_EQ(ParseInto<NETSDK::CParamDeviceInfo>(xml, &back), 0);
        EXPECT_STREQ(back.name, c.name);
    }

    // A name that fills its field without a terminating zero stays within it.
    NSD_DEVICE_INFO_CFG_S full = Filled<NSD_DEVICE_INFO_CFG_S>('N');
    std::string xml;
    NETSDK::CParamDeviceInfo converter;
    ASSERT_EQ(converter.Build(&full, &xml, 0, 0), 0);
    // Every byte of the record is 'N', including those after the name. Exactly 32 letters before
    // the closing quote therefore prove that Build stops at the end of the field and not at the
    // next zero.
    EXPECT_NE(xml.find("name='" + std::string(32, 'N') + "'"), std::string::npos);
    EXPECT_EQ(converter.Build(nullptr, &xml, 0, 0), NETSDK_ERR_FAILED);
}

// The presence byte is tied to sys_cap_rotate alone. The SD card and echo fields become 1 without
// being mentioned, while other absent capabilities keep the caller's bytes.
TEST(Capability, OnlyRotateSetsPresenceAndTheTwoDefaults)
{
    SysCapability cap = Filled<SysCapability>(0xAB);
    ASSERT_EQ(ParseInto<NETSDK::CParamSysCapability>("<root><sys_cap_rotate>1</sys_cap_rotate></root>", &cap),
              0);
    EXPECT_EQ(+cap.rotate, 1);
    EXPECT_EQ(+cap.present, 1);
    EXPECT_EQ(+cap.sdcard, 1);
    EXPECT_EQ(+cap.audioaec, 1);
    EXPECT_EQ(+cap.mirror, 0xAB);
    EXPECT_EQ(+cap.stitchcfg, 0xAB);
    // The cast compares the raw 32 bits, since a signed field full of 0xAB would be negative.
    EXPECT_EQ(static_cast<uint32_t>(cap.ptzcfg), 0xABABABABu);
    EXPECT_EQ(static_cast<uint32_t>(cap.video_h265ex), 0xABABABABu);
}

// The two defaults do not depend on rotate: audioaec becomes 1 here as well. An explicit value
// wins over the default, as the 0 for sdcard shows.
TEST(Capability, WithoutRotateThePresenceByteStays)
{
    SysCapability cap = Filled<SysCapability>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamSysCapability>(
                  "<root><sys_cap_wifi>1</sys_cap_wifi><sys_cap_sdcard>0</sys_cap_sdcard></root>", &cap),
              0);
    EXPECT_EQ(+cap.present, 0);
    EXPECT_EQ(+cap.wifi, 1);
    EXPECT_EQ(+cap.sdcard, 0);
    EXPECT_EQ(+cap.audioaec, 1);
}

TEST(Capability, FixtureValuesAndBases)
{
    SysCapability cap = Filled<SysCapability>(0);
    // Set beforehand because the answer contains an empty sys_cap_onvif element, which has to
    // leave this 9 in place.
    cap.onvif = 9;
    ASSERT_EQ(ParseInto<NETSDK::CParamSysCapability>(
                  "<root><code>0</code><sys_cap_rotate>1</sys_cap_rotate><sys_cap_ftp>0x101</sys_cap_ftp>"
                  "<sys_cap_8021x>1</sys_cap_8021x><sys_cap_ptzcfg>-1</sys_cap_ptzcfg>"
                  "<sys_cap_webtype>010</sys_cap_webtype><sys_cap_onvif></sys_cap_onvif>"
                  "<ai_cap_face_pid_hide>1</ai_cap_face_pid_hide><video_sensor_flip>2</video_sensor_flip>"
                  "<sys_cap_video_h265ex>1</sys_cap_video_h265ex><sys_cap_stitch_distance_max>300"
                  "</sys_cap_stitch_distance_max></root>",
                  &cap),
              0);
    // 0x101 is 257, of which the byte keeps 1.
    EXPECT_EQ(+cap.ftp, 1);
    EXPECT_EQ(+cap.ieee8021x, 1);
    EXPECT_EQ(static_cast<uint32_t>(cap.ptzcfg), 0xFFFFFFFFu);
    // A leading zero selects octal, so '010' is 8.
    EXPECT_EQ(+cap.webtype, 8);
    EXPECT_EQ(+cap.onvif, 9);
    EXPECT_EQ(+cap.face_pid_hide, 1);
    EXPECT_EQ(+cap.sensor_flip, 2);
    EXPECT_EQ(+cap.video_h265ex, 1);
    // 300 does not fit into a byte, so this field, unlike ftp, must be wider.
    EXPECT_EQ(+cap.stitch_distance_max, 300);
    // The unaligned numbers sit where the record says.
    const auto *bytes = reinterpret_cast<const unsigned char *>(&cap);
    // None of the offsets 38, 70 and 98 is a multiple of 4, so natural alignment would move a
    // 32-bit number away from them. The 8 belongs to webtype and the 0xFF to ptzcfg, which was
    // read as -1. Adding or reordering fields in the record breaks these checks.
    EXPECT_EQ(bytes[70], 8);
    EXPECT_EQ(bytes[98], 1);
    EXPECT_EQ(bytes[38], 0xFF);

    NETSDK::CParamSysCapability converter;
    std::string xml;
    // Refused even with a valid record: capabilities can be read but not set.
    EXPECT_EQ(converter.Build(&cap, &xml, 0, 0), NETSDK_ERR_FAILED);
}
