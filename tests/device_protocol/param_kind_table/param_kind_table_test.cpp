/*
 * Compares the library's table of parameter kinds with a second, hand-written copy of it. One
 * parameterized test walks a range of kind numbers, looks each up on both sides and compares
 * request paths, export file and converter class; numbers without an expected row must have no
 * entry. Small helpers expand the shorthand of the expected rows into full strings before the
 * comparison. A second test checks the table as a whole: named constants, kinds that share
 * requests, ascending order, writable kinds and the number of entries. A change to the table
 * therefore needs the same change in the expected rows.
 */
#include "device_protocol/baseparam.h"
#include "device_protocol/paramkindtable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The kind table as the cameras define it. set: "yes" is the get path with
// "?get=" replaced by "?set="; export: "" fetched without a file; from: the path
// an export fetches instead of the get path.
struct Expected
{
    int kind;
    // Null for kind 100, which has a set path and an export but cannot be read.
    const char *get;
    // Null means the kind is read only. A full path stands here when replacing the query word
    // would not give it, as for kind 54 with its user_edit request.
    const char *set;
    // Held without its directory; ExpectedExport adds that.
    const char *exportFile;
    const char *exportFrom;
    // Class name without its namespace, in the form IsConverter expects.
    const char *converter;
};

// Lookup takes the first row of a kind, and the count check at the end compares the number of
// rows, so each kind may stand here once.
const Expected kExpected[] = {
    { 0, "/cgi/devicemanage.cgi?get=sysinfo", nullptr, "", nullptr, "CParamSys" },
    { 1, "/cgi/devicemanage.cgi?get=deviceinfo", "yes", "sys.def", nullptr, "CParamDeviceInfo" },
    { 2, "/cgi/network.cgi?get=time", "yes", "", nullptr, "CParamTime" },
    { 3, "/cgi/media.cgi?get=video", "yes", "video.def", nullptr, "CParamVideo" },
    { 4, "/cgi/media.cgi?get=audio", "yes", "audio.def", nullptr, "CParamAudio" },
    { 5, "/cgi/media.cgi?get=osd", "yes", "osd.def", nullptr, "CParamOsd" },
    { 6, "/cgi/media.cgi?get=img", "yes", "img.def", nullptr, "CParamImg" },
    { 7, "/cgi/media.cgi?get=mask", "yes", "mask.def", nullptr, "CParamMask" },
    { 8, "/cgi/media.cgi?get=roi", "yes", "roi.def", nullptr, "CParamRoi" },
    { 9, "/cgi/event.cgi?get=motion", "yes", "motion.def", nullptr, "CParamMotion" },
    { 10, "/cgi/media.cgi?get=awb", "yes", "awb.def", nullptr, "CParamAWB" },
    { 11, "/cgi/media.cgi?get=awb", "yes", "awb.def", nullptr, "CParamAWB" },
    { 12, "/cgi/media.cgi?get=ae", "yes", "ae.def", nullptr, "CParamAE" },
    { 13, "/cgi/media.cgi?get=isp", "yes", "isp.def", nullptr, "CParamIsp" },
    { 14, "/cgi/media.cgi?get=isp", "yes", "isp.def", nullptr, "CParamIsp" },
    { 17, "/cgi/media.cgi?get=stitch", "yes", "stitch.def", nullptr, "CParamStitch" },
    { 25, "/cgi/network.cgi?get=net", "yes", "net.def", nullptr, "CParamNet" },
    { 26, "/cgi/network.cgi?get=ddns", "yes", "ddns.def", nullptr, "CParamDdns" },
    { 27, "/cgi/network.cgi?get=eth", "yes", "eth.def", nullptr, "CParamEth" },
    { 28, "/cgi/network.cgi?get=ntp", "yes", "ntp.def", nullptr, "CParamNtp" },
    { 29, "/cgi/network.cgi?get=ftp", "yes", "ftp.def", nullptr, "CParamFtp" },
    { 30, "/cgi/network.cgi?get=smtp", "yes", "smtp.def", nullptr, "CParamSmtp" },
    { 31, "/cgi/network.cgi?get=uart", "yes", "uart.def", nullptr, "CParamUart" },
    { 32, "/cgi/network.cgi?get=alarm_center", "yes", "alarmcenter.def", nullptr, "CParamAlarmCenter" },
    { 33, "/cgi/network.cgi?get=nas", "yes", "nas.def", nullptr, "CParamNas" },
    { 35, "/cgi/network.cgi?get=oem_eth", "yes", nullptr, nullptr, "CParamOemEth" },
    { 36, "/cgi/network.cgi?get=https", "yes", nullptr, nullptr, "CParamHttps" },
    { 37, "/cgi/network.cgi?get=ipfilter", "yes", "ipfilter.def", nullptr, "CParamIpFilter" },
    { 38, "/cgi/network.cgi?get=wifiap", "yes", "wifiap.def", nullptr, "CParamWifiAP" },
    { 39, "/cgi/network.cgi?get=wifista", "yes", "wifista.def", nullptr, "CParamWifiSTA" },
    { 50, "/cgi/event.cgi?get=action", "yes", "action.def", nullptr, "CParamAction" },
    { 51, "/cgi/event.cgi?get=scheme", "yes", "scheme.def", nullptr, "CParamScheme" },
    { 52, "/cgi/event.cgi?get=alarm_io", "yes", "io.def", nullptr, "CParamIO" },
    { 53, "/cgi/media.cgi?get=awb", "yes", "awb.def", nullptr, "CParamAWB" },
    { 54, "/cgi/devicemanage.cgi?get=user", "/cgi/devicemanage.cgi?act=user_edit", "user.def", nullptr,
      "CParamUser" },
    { 55, "/cgi/event.cgi?get=scheme", "yes", "scheme.def", nullptr, "CParamScheme" },
    { 59, "/cgi/event.cgi?get=alarm_do", "yes", "docfg.def", nullptr, "CParamDoAlarm" },
    { 60, "/cgi/devicemanage.cgi?get=reboot_scheme", "yes", nullptr, nullptr, "CParamRebootScheme" },
    { 75, "/cgi/network.cgi?get=onvif", "yes", "onvif.def", nullptr, "CParamOnvif" },
    { 76, "/cgi/network.cgi?get=rtsp", "yes", "rtsp.def", nullptr, "CParamRtsp" },
    { 78, "/cgi/network.cgi?get=rtp", "yes", "rtp.def", nullptr, "CParamRtp" },
    { 79, "/cgi/network.cgi?get=mobile", "yes", "rtp.def", "/cgi/network.cgi?get=rtp", "CParamMobile" },
    { 80, "/cgi/network.cgi?get=rtmp", "yes", "rtmp.def", nullptr, "CParamRTMP" },
    { 81, "/cgi/network.cgi?get=hik", "yes", "hik.def", nullptr, "CParamHik" },
    { 82, "/cgi/network.cgi?get=meari", "yes", "meari.def", nullptr, "CParamMeari" },
    { 100, nullptr, "/cgi/ai.cgi?set=perimeter", "perimeter.def", "/cgi/ai.cgi?get=perimeter",
      "CParamPerimeter" },
    { 101, "/cgi/ai.cgi?get=perimeter", "yes", "perimeter.def", nullptr, "CParamPerimeter" },
    { 102, "/cgi/ai.cgi?get=linecrossing", "yes", "linecrossing.def", nullptr, "CParamLineCrossing" },
    { 105, "/cgi/ai.cgi?get=perimeterintrusion", "yes", "perimeterintrusion.def", nullptr,
      "CParamPerimeterIntrusion" },
    { 106, "/cgi/ai.cgi?get=face", "yes", "face.def", nullptr, "CParamFace" },
    { 125, "/cgi/ptz.cgi?get=ptz", "yes", "user.def", "/cgi/devicemanage.cgi?get=user", "CParamPtz" },
    { 126, "/cgi/ptz.cgi?get=preset", "/cgi/ptz.cgi?act=preset_add", nullptr, nullptr, "CParamPreset" },
    { 127, "/cgi/ptz.cgi?get=tour", "/cgi/ptz.cgi?act=tour_add", nullptr, nullptr, "CParamTour" },
    { 128, "/cgi/ptz.cgi?get=track", nullptr, nullptr, nullptr, "CParamTrack" },
    { 136, "/cgi/media.cgi?get=digitptz", "yes", "digitptz.def", nullptr, "CParamDigitPtz" },
    { 170, "/cgi/storage.cgi?get=sd", nullptr, nullptr, nullptr, "CParamStorage" },
    { 171, "/cgi/event.cgi?act=alarm_voice_file_list", nullptr, nullptr, nullptr, "CParamVoiceFile" },
    { 172, "/cgi/network.cgi?get=onvifex", "yes", "sysinfo.ini", nullptr, "CParamOnvifEx" },
    { 173, "/cgi/network.cgi?get=mobile_cuid", nullptr, nullptr, nullptr, "CParamMobileCUID" },
    { 174, "/cgi/devicemanage.cgi?get=sysmodule", nullptr, nullptr, nullptr, "CParamSysModule" },
    { 175, "/cgi/network.cgi?get=ftp_test", nullptr, nullptr, nullptr, "CParamFtpTest" },
    { 176, "/cgi/network.cgi?get=smtp_test", nullptr, nullptr, nullptr, "CParamSmtpTest" },
    { 177, "/cgi/devicemanage.cgi?get=resource_monitor", nullptr, nullptr, nullptr, "CParamResourceMonitor" },
    { 178, "/cgi/ability.cgi?ability=sys_cap_all", nullptr, nullptr, nullptr, "CParamSysCapability" },
    { 179, "/cgi/network.cgi?act=user_links", nullptr, nullptr, nullptr, "CParamUserLink" },
    { 180, "/cgi/event.cgi?act=https_file_list", nullptr, nullptr, nullptr, "CParamHttpsFile" },
    { 181, "/cgi/storage.cgi?get=nasinfo", nullptr, nullptr, nullptr, "CParamNasInfo" },
    { 182, "/cgi/ai.cgi?get=faceex", "yes", "face.def", nullptr, "CParamFace" },
    { 183, "/cgi/ai.cgi?get=perimeter_def", nullptr, nullptr, nullptr, "CParamPerimeter" },
    { 184, "/cgi/ai.cgi?get=linecrossing_def", nullptr, nullptr, nullptr, "CParamLineCrossing" },
    { 185, "/cgi/ai.cgi?get=perimeterintrusion_def", nullptr, nullptr, nullptr, "CParamPerimeterIntrusion" },
    { 186, "/cgi/ai.cgi?get=face_def", nullptr, nullptr, nullptr, "CParamFace" },
    { 187, "/cgi/ai.cgi?get=workingstatus", "yes", nullptr, nullptr, "CParamWorkingStatus" },
    { 188, "/cgi/ability.cgi?ability=max_ai_vg_rule,max_ai_region_rule,max_ai_pv_rule,max_ai_face_rule",
      nullptr, nullptr, nullptr, "CParamAiAreaRuleNum" },
    { 189, "/cgi/event.cgi?act=oem_file_list", nullptr, nullptr, nullptr, "CParamOemFiles" },
    { 190, "/cgi/ptz.cgi?get=ptz_type", nullptr, nullptr, nullptr, "CParamPtzType" },
    { 191, "/cgi/network.cgi?get=wifi_apconnect", nullptr, nullptr, nullptr, "CParamWifiApConnect" },
    { 192, "/cgi/network.cgi?get=wifi_scan", nullptr, nullptr, nullptr, "CParamWifiScan" },
};

// Null tells the caller that the kind must be absent from the library's table too.
const Expected *ExpectedRow(int kind)
{
    for (const Expected &row : kExpected) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// Turns null into visible text, so that two paths can be compared as strings even when one is
// missing. An empty string stays empty and thus differs from null, which matters for the export
// file.
std::string Str(const char *text)
{
    return text ? text : "(none)";
}

// Kind 2 shows the shorthand: "/cgi/network.cgi?get=time" with "yes" becomes
// "/cgi/network.cgi?set=time".
std::string ExpectedSet(const Expected &row)
{
    if (!row.set)
        return Str(nullptr);
    if (std::strcmp(row.set, "yes") != 0)
        return row.set;
    // A row with "yes" must have a get path that contains "?get=". Without it, find gives npos and
    // replace throws.
    std::string path = row.get;
    path.replace(path.find("?get="), 5, "?set=");
    return path;
}

// Null and "" pass through unchanged as two different answers. Other names get a directory:
// "video.def" becomes "000/video.def", and "sysinfo.ini" of kind 172 becomes "fixed/sysinfo.ini".
std::string ExpectedExport(const Expected &row)
{
    if (!row.exportFile || !*row.exportFile)
        return Str(row.exportFile);
    return std::string(std::strcmp(row.exportFile, "sysinfo.ini") == 0 ? "fixed/" : "000/") + row.exportFile;
}

// The class name inside a converter's type name ("N6NETSDK9CParamAWBE" holds "9CParamAWB").
bool IsConverter(const NETSDK::CBaseParam &converter, const char *className)
{
    // Taken through the base reference, typeid gives the class of the object itself. The text form
    // relies on the name encoding that GCC and Clang use.
    const std::string mangled = typeid(converter).name();
    // The length in front and the "E" behind make the match exact: "9CParamFtpE" is not found in a
    // name that holds "13CParamFtpTestE".
    return mangled.find(std::to_string(std::strlen(className)) + className + "E") != std::string::npos;
}

// The parameter is the kind number, so each kind is reported as a test of its own.
class KindTable : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(KindTable, PathsExportAndConverter)
{
    const int kind = GetParam();
    const Expected *expected = ExpectedRow(kind);
    const NETSDK::ParamKindEntry *entry = NETSDK::FindParamKind(kind);
    // A number without an expected row must be unknown to the library as well. The test ends here
    // because the checks below read the row.
    if (!expected) {
        EXPECT_EQ(entry, nullptr) << "kind " << kind << " has no entry";
        return;
    }
    // Stops the test on a missing entry, since the next lines read through the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, kind);
    EXPECT_EQ(Str(entry->getPath), Str(expected->get));
    EXPECT_EQ(Str(entry->setPath), ExpectedSet(*expected));
    EXPECT_EQ(Str(entry->exportFile), ExpectedExport(*expected));
    // The export path is asked for only when the entry has an export file, and "" counts as having
    // one. Kind 79 shows the override: it reads "?get=mobile" but exports from "?get=rtp". Kind 35
    // has no export, so both sides become "(none)".
    EXPECT_EQ(
        Str(entry->exportFile ? entry->ExportPath() : nullptr),
        Str(expected->exportFile ? (expected->exportFrom ? expected->exportFrom : expected->get) : nullptr));

    // Both assertions guard a dereference: first the function pointer that is called, then the
    // object it returns, which the test owns.
    ASSERT_NE(entry->create, nullptr);
    std::unique_ptr<NETSDK::CBaseParam> converter(entry->create());
    ASSERT_NE(converter, nullptr);
    EXPECT_TRUE(IsConverter(*converter, expected->converter))
        << "kind " << kind << " makes " << typeid(*converter).name() << ", expected " << expected->converter;
}

// The end of Range is excluded, so this runs -1 to 193: one number beyond each end of the expected
// rows, and the gaps between them, such as 15 and 16.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindTable, ::testing::Range(-1, 194));

TEST(KindTableShape, NamedKindsAndSharedRequests)
{
    // Ties the public constants to the numbers used as table keys. Callers pass the names, so a
    // renumbered constant would select another request.
    const struct
    {
        int kind;
        int value;
    } names[] = {
        { NSD_PARAM_SYSINFO, 0 },
        { NSD_PARAM_DEVICEINFO, 1 },
        { NSD_PARAM_TIME, 2 },
        { NSD_PARAM_AWB, 11 },
        { NSD_PARAM_ISP, 14 },
        { NSD_PARAM_SCHEME, 51 },
        { NSD_PARAM_USER, 54 },
        { NSD_PARAM_PTZ, 125 },
        { NSD_PARAM_SYS_CAP_ALL, 178 },
        { NSD_PARAM_FACEEX, 182 },
        { NSD_PARAM_PERIMETER_DEF, 183 },
        { NSD_PARAM_AI_RULE_NUM, 188 },
        { NSD_PARAM_WIFI_SCAN, 192 },
    };
    for (const auto &n : names)
        EXPECT_EQ(n.kind, n.value);

    // Kinds that select the same request share their paths and converter.
    const std::initializer_list<int> groups[] = { { 10, 11, 53 }, { 13, 14 }, { 51, 55 }, { 106, 182 } };
    // The first kind of a group is the yardstick for the rest. Kinds listed here must exist in the
    // table, as the entries are read directly.
    for (const auto &group : groups) {
        const NETSDK::ParamKindEntry *first = NETSDK::FindParamKind(*group.begin());
        for (int kind : group) {
            const NETSDK::ParamKindEntry *entry = NETSDK::FindParamKind(kind);
            // Equal function pointers mean the same converter class. Get paths are not compared,
            // because 106 reads "face" while 182 reads "faceex".
            EXPECT_EQ(entry->create, first->create) << kind;
            // Compares the text, so the entries need not point to the same string.
            EXPECT_STREQ(entry->exportFile, first->exportFile) << kind;
        }
    }
    // Kind 100 is the write side of 101: same set path and same converter, but no get path of its
    // own.
    EXPECT_STREQ(NETSDK::FindParamKind(100)->setPath, NETSDK::FindParamKind(101)->setPath);
    EXPECT_EQ(NETSDK::FindParamKind(100)->create, NETSDK::FindParamKind(101)->create);

    // Of the kinds from 170 on only 172, 182 and 187 can be written.
    size_t count = 0;
    // Walks the raw table in place of looking up numbers, so entries outside the range of the
    // parameterized test are seen too.
    const NETSDK::ParamKindEntry *table = NETSDK::ParamKindTable(&count);
    std::string writable;
    for (size_t i = 0; i < count; ++i) {
        // Collects the kinds in table order, each followed by a space, which is why the expected
        // text ends in one.
        if (table[i].kind >= 170 && table[i].setPath)
            writable += std::to_string(table[i].kind) + " ";
        // Strictly rising numbers rule out duplicates as well as disorder. The first entry has no
        // predecessor to compare with.
        if (i > 0) {
            EXPECT_LT(table[i - 1].kind, table[i].kind);
        }
    }
    EXPECT_EQ(writable, "172 182 187 ");
    // Equal counts catch an entry whose kind lies outside the tested range.
    EXPECT_EQ(count, sizeof(kExpected) / sizeof(kExpected[0]));
    EXPECT_EQ(NETSDK::kCheckParamKind, 2);
    EXPECT_STREQ(NETSDK::kCheckParamPath, "/cgi/network.cgi?check=time");
}
