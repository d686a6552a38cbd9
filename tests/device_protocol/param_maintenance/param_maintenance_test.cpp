/*
 * Tests the records for the reboot schedule, the resource monitor and the OEM file list at two
 * levels. The first tests give XML text straight to a converter and check which fields change, how
 * numbers are read and what Build writes. The fixture at the end sends the same records through a
 * session with GetParam and SetParam, so kind lookup, request and converter are used together.
 * Marker values in the records show what a read leaves alone.
 */
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramoemfiles.h"
#include "device_protocol/paramrebootscheme.h"
#include "device_protocol/paramresourcemonitor.h"
#include "tests/device_protocol/param_object/paramcamera.h"
#include "tests/device_protocol/param_support/converterrules.h"

using namespace paramtest;

TEST(RebootSchemeRecord, ReadKeepsWhatTheAnswerLacks)
{
    // Each byte starts as 0x66, so a field that still holds it was not written.
    NSD_REBOOT_SCHEME_CFG_S rec = Filled<NSD_REBOOT_SCHEME_CFG_S>(0x66);
    ASSERT_EQ(ParseInto<NETSDK::CParamRebootScheme>(
                  "<root><rebootscheme on='1' everyday='1' hour='03' minute='0x1e' second=''/></root>", &rec),
              0);
    EXPECT_EQ(+rec.on, 1);
    EXPECT_EQ(+rec.everyday, 1);
    EXPECT_EQ(+rec.week, 0x66);
    EXPECT_EQ(+rec.hour, 3);
    // Hexadecimal input is accepted here: 0x1e is 30.
    EXPECT_EQ(+rec.minute, 30);
    // An empty attribute acts like a missing one, as with the absent week above.
    EXPECT_EQ(+rec.second, 0x66);
    EXPECT_EQ(+rec.reserved[0], 0x66);
    EXPECT_EQ(+rec.reserved[1], 0x66);
}

TEST(RebootSchemeRecord, BuildText)
{
    // The reserved bytes stay 0xFF, and the expected text shows that they are not sent.
    NSD_REBOOT_SCHEME_CFG_S rec = Filled<NSD_REBOOT_SCHEME_CFG_S>(0xFF);
    rec.on = 1;
    rec.everyday = 0;
    rec.week = 3;
    rec.hour = 2;
    rec.minute = 30;
    rec.second = 0;
    EXPECT_EQ(Built<NETSDK::CParamRebootScheme>(&rec),
              std::string(kUtf8Head)
                  + "<rebootscheme on='1' everyday='0' week='3' hour='2' minute='30' second='0'>\n"
                    "</rebootscheme>\n</root>\n");
}

TEST(ResourceRecord, ReadTable)
{
    const struct
    {
        const char *answer;
        float cpu;
        int32_t mem;
    } cases[] = {
        { "<root><resource cpu_occupy='12.5' mem_free='20480'/></root>", 12.5f, 20480 },
        { "<root><resource cpu_occupy='0.25'/></root>", 0.25f, -7 },
        { "<root><resource mem_free='-1'/></root>", 99.0f, -1 },
        { "<root><resource mem_free='0x10' cpu_occupy='abc'/></root>", 0.0f, 0 }, // decimal only
    };
    for (const auto &c : cases) {
        // 99 and -7 stand for "kept". In the last row both values are present but not readable as
        // decimal numbers, so they become 0 and do not keep the markers.
        NSD_RESOURCE_MONITOR_S rec { 99.0f, -7 };
        ASSERT_EQ(ParseInto<NETSDK::CParamResourceMonitor>(c.answer, &rec), 0);
        EXPECT_FLOAT_EQ(rec.cpuOccupy, c.cpu) << c.answer;
        EXPECT_EQ(+rec.memFree, c.mem) << c.answer;
    }
    // Read only, with the base's failing build.
    std::string xml = "unchanged";
    NSD_RESOURCE_MONITOR_S rec {};
    EXPECT_EQ(NETSDK::CParamResourceMonitor().Build(&rec, &xml, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(xml, "unchanged");
}

TEST(OemFileRecord, NamesByPosition)
{
    std::string answer = "<root><file name='sysinfo.ini'/><file/><file name='logo.png'/>";
    // Adds f3 to f129, making 130 elements with the three above. Each number equals the element's
    // position, so slot 127 must hold "f127" and two elements are left over.
    for (int i = 3; i < 130; ++i)
        answer += "<file name='f" + std::to_string(i) + "'/>";
    answer += "</root>";
    NSD_OEM_FILE_LIST_S rec = Filled<NSD_OEM_FILE_LIST_S>(0);
    ASSERT_EQ(ParseInto<NETSDK::CParamOemFiles>(answer, &rec), 0);
    EXPECT_STREQ(rec.name[0], "sysinfo.ini");
    EXPECT_STREQ(rec.name[1], ""); // the list is not packed
    EXPECT_STREQ(rec.name[2], "logo.png");
    EXPECT_STREQ(rec.name[127], "f127");

    // An element without a name keeps the caller's text; long names are cut.
    NSD_OEM_FILE_LIST_S kept = Filled<NSD_OEM_FILE_LIST_S>(0);
    std::strcpy(kept.name[0], "old");
    // The 70 characters are cut to 63, which leaves room for the terminator.
    ASSERT_EQ(ParseInto<NETSDK::CParamOemFiles>(
                  "<root><file name=''/><file name='" + std::string(70, 'x') + "'/></root>", &kept),
              0);
    EXPECT_STREQ(kept.name[0], "old");
    EXPECT_EQ(std::string(kept.name[1]), std::string(63, 'x'));

    std::string xml = "unchanged";
    // Unlike the resource monitor, this converter reports success from Build, yet it writes
    // nothing.
    EXPECT_EQ(NETSDK::CParamOemFiles().Build(&kept, &xml, 0, 0), 0);
    EXPECT_EQ(xml, "unchanged");
}

TEST(MaintenanceRecords, SharedRules)
{
    ExpectSharedRules({ Case<NETSDK::CParamRebootScheme, NSD_REBOOT_SCHEME_CFG_S>("rebootscheme"),
                        Case<NETSDK::CParamResourceMonitor, NSD_RESOURCE_MONITOR_S>("resource"),
                        Case<NETSDK::CParamOemFiles, NSD_OEM_FILE_LIST_S>("oemfiles") });
}

namespace {

class MaintenanceCamera : public ParamCamera
{
protected:
    MaintenanceCamera()
        : ParamCamera(96)
    {
    }
};

} // namespace

TEST_F(MaintenanceCamera, RebootSchemeRoundTripAndReads)
{
    // Zeroed at the start, like the record read back below, so the final byte comparison also
    // covers the reserved bytes.
    NSD_REBOOT_SCHEME_CFG_S rec {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_REBOOT_SCHEME, &rec, 0, 0), 0);
    EXPECT_EQ(+rec.everyday, 1);
    EXPECT_EQ(+rec.hour, 3);

    // Each value differs from what was set or read before where the test knows it, such as hour 3
    // becoming 4, so the second read cannot pass on the old schedule.
    rec.on = 1;
    rec.everyday = 0;
    rec.week = 6;
    rec.hour = 4;
    rec.minute = 45;
    rec.second = 10;
    ASSERT_EQ(session->SetParam(NSD_PARAM_REBOOT_SCHEME, &rec, 0, 0), 0);
    NSD_REBOOT_SCHEME_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_REBOOT_SCHEME, &back, 0, 0), 0);
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof(rec)), 0);

    NSD_RESOURCE_MONITOR_S resource {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RESOURCE_MONITOR, &resource, 0, 0), 0);
    EXPECT_FLOAT_EQ(resource.cpuOccupy, 12.5f);
    EXPECT_EQ(+resource.memFree, 20480);

    NSD_OEM_FILE_LIST_S files {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_OEM_FILE_LIST, &files, 0, 0), 0);
    EXPECT_STREQ(files.name[0], "sysinfo.ini");
    EXPECT_STREQ(files.name[1], "");
    // A record that was just read successfully still cannot be written back, so the refusal comes
    // from the kind and not from the data.
    EXPECT_EQ(session->SetParam(NSD_PARAM_RESOURCE_MONITOR, &resource, 0, 0), NETSDK_ERR_FAILED);
}
