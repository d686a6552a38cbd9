/*
 * Runs one read, one write and one export for the kind numbers -1 to 193 against a simulated
 * camera and compares the requests it logs with a table of expected paths and files. A number
 * without a row must be refused without traffic in all three phases. The phases share one session,
 * one record buffer and one log; the log is cleared between them, so a phase sees just its own
 * requests. SetPath derives a write path from the read path, while an export may fetch a different
 * path from the one a read uses.
 */
#include "device_protocol/netsdk_def.h"
#include "device_protocol/paramkindtable.h"
#include "tests/device_protocol/param_object/paramcamera.h"

#include <QFileInfo>

#include <vector>

namespace {

// What the camera should see for each kind, from the kind table: the get path,
// the set path ("yes": the get path with "?set="), the export file ("" fetched
// without a file) and the path an export fetches instead of the get path.
struct KindRequests
{
    // Handed to the session as it stands. Find returns the first match, so a second row with the
    // same number would have no effect.
    int kind;
    // Ends where the request's "&data=" begins. nullptr means a read is refused, as for kind 100;
    // such a row needs a full path in set and an exportFrom if it is to be written and exported.
    const char *get;
    // nullptr means the kind cannot be written. Text other than "yes" is taken as the complete
    // path, as for kind 54, whose write goes to user_edit.
    const char *set;
    // Relative to exportDir. nullptr and "" differ: with nullptr the export is refused without a
    // request, with "" the request goes out and the export succeeds but leaves no file.
    const char *exportFile;
    // nullptr makes the export fetch the get path.
    const char *exportFrom;
};

// Kinds may share a path and a file: 10, 11 and 53 all use awb and 000/awb.def. The gaps count as
// well, since a number left out, such as 15 or 103, is expected to be refused.
const KindRequests kKinds[] = {
    { 0, "/cgi/devicemanage.cgi?get=sysinfo", nullptr, "", nullptr },
    { 1, "/cgi/devicemanage.cgi?get=deviceinfo", "yes", "000/sys.def", nullptr },
    { 2, "/cgi/network.cgi?get=time", "yes", "", nullptr },
    { 3, "/cgi/media.cgi?get=video", "yes", "000/video.def", nullptr },
    { 4, "/cgi/media.cgi?get=audio", "yes", "000/audio.def", nullptr },
    { 5, "/cgi/media.cgi?get=osd", "yes", "000/osd.def", nullptr },
    { 6, "/cgi/media.cgi?get=img", "yes", "000/img.def", nullptr },
    { 7, "/cgi/media.cgi?get=mask", "yes", "000/mask.def", nullptr },
    { 8, "/cgi/media.cgi?get=roi", "yes", "000/roi.def", nullptr },
    { 9, "/cgi/event.cgi?get=motion", "yes", "000/motion.def", nullptr },
    { 10, "/cgi/media.cgi?get=awb", "yes", "000/awb.def", nullptr },
    { 11, "/cgi/media.cgi?get=awb", "yes", "000/awb.def", nullptr },
    { 12, "/cgi/media.cgi?get=ae", "yes", "000/ae.def", nullptr },
    { 13, "/cgi/media.cgi?get=isp", "yes", "000/isp.def", nullptr },
    { 14, "/cgi/media.cgi?get=isp", "yes", "000/isp.def", nullptr },
    { 17, "/cgi/media.cgi?get=stitch", "yes", "000/stitch.def", nullptr },
    { 25, "/cgi/network.cgi?get=net", "yes", "000/net.def", nullptr },
    { 26, "/cgi/network.cgi?get=ddns", "yes", "000/ddns.def", nullptr },
    { 27, "/cgi/network.cgi?get=eth", "yes", "000/eth.def", nullptr },
    { 28, "/cgi/network.cgi?get=ntp", "yes", "000/ntp.def", nullptr },
    { 29, "/cgi/network.cgi?get=ftp", "yes", "000/ftp.def", nullptr },
    { 30, "/cgi/network.cgi?get=smtp", "yes", "000/smtp.def", nullptr },
    { 31, "/cgi/network.cgi?get=uart", "yes", "000/uart.def", nullptr },
    { 32, "/cgi/network.cgi?get=alarm_center", "yes", "000/alarmcenter.def", nullptr },
    { 33, "/cgi/network.cgi?get=nas", "yes", "000/nas.def", nullptr },
    { 35, "/cgi/network.cgi?get=oem_eth", "yes", nullptr, nullptr },
    { 36, "/cgi/network.cgi?get=https", "yes", nullptr, nullptr },
    { 37, "/cgi/network.cgi?get=ipfilter", "yes", "000/ipfilter.def", nullptr },
    { 38, "/cgi/network.cgi?get=wifiap", "yes", "000/wifiap.def", nullptr },
    { 39, "/cgi/network.cgi?get=wifista", "yes", "000/wifista.def", nullptr },
    { 50, "/cgi/event.cgi?get=action", "yes", "000/action.def", nullptr },
    { 51, "/cgi/event.cgi?get=scheme", "yes", "000/scheme.def", nullptr },
    { 52, "/cgi/event.cgi?get=alarm_io", "yes", "000/io.def", nullptr },
    { 53, "/cgi/media.cgi?get=awb", "yes", "000/awb.def", nullptr },
    { 54, "/cgi/devicemanage.cgi?get=user", "/cgi/devicemanage.cgi?act=user_edit", "000/user.def", nullptr },
    { 55, "/cgi/event.cgi?get=scheme", "yes", "000/scheme.def", nullptr },
    { 59, "/cgi/event.cgi?get=alarm_do", "yes", "000/docfg.def", nullptr },
    { 60, "/cgi/devicemanage.cgi?get=reboot_scheme", "yes", nullptr, nullptr },
    { 75, "/cgi/network.cgi?get=onvif", "yes", "000/onvif.def", nullptr },
    { 76, "/cgi/network.cgi?get=rtsp", "yes", "000/rtsp.def", nullptr },
    { 78, "/cgi/network.cgi?get=rtp", "yes", "000/rtp.def", nullptr },
    { 79, "/cgi/network.cgi?get=mobile", "yes", "000/rtp.def", "/cgi/network.cgi?get=rtp" },
    { 80, "/cgi/network.cgi?get=rtmp", "yes", "000/rtmp.def", nullptr },
    { 81, "/cgi/network.cgi?get=hik", "yes", "000/hik.def", nullptr },
    { 82, "/cgi/network.cgi?get=meari", "yes", "000/meari.def", nullptr },
    { 100, nullptr, "/cgi/ai.cgi?set=perimeter", "000/perimeter.def", "/cgi/ai.cgi?get=perimeter" },
    { 101, "/cgi/ai.cgi?get=perimeter", "yes", "000/perimeter.def", nullptr },
    { 102, "/cgi/ai.cgi?get=linecrossing", "yes", "000/linecrossing.def", nullptr },
    { 105, "/cgi/ai.cgi?get=perimeterintrusion", "yes", "000/perimeterintrusion.def", nullptr },
    { 106, "/cgi/ai.cgi?get=face", "yes", "000/face.def", nullptr },
    { 125, "/cgi/ptz.cgi?get=ptz", "yes", "000/user.def", "/cgi/devicemanage.cgi?get=user" },
    { 126, "/cgi/ptz.cgi?get=preset", "/cgi/ptz.cgi?act=preset_add", nullptr, nullptr },
    { 127, "/cgi/ptz.cgi?get=tour", "/cgi/ptz.cgi?act=tour_add", nullptr, nullptr },
    { 128, "/cgi/ptz.cgi?get=track", nullptr, nullptr, nullptr },
    { 136, "/cgi/media.cgi?get=digitptz", "yes", "000/digitptz.def", nullptr },
    { 170, "/cgi/storage.cgi?get=sd", nullptr, nullptr, nullptr },
    { 171, "/cgi/event.cgi?act=alarm_voice_file_list", nullptr, nullptr, nullptr },
    { 172, "/cgi/network.cgi?get=onvifex", "yes", "fixed/sysinfo.ini", nullptr },
    { 173, "/cgi/network.cgi?get=mobile_cuid", nullptr, nullptr, nullptr },
    { 174, "/cgi/devicemanage.cgi?get=sysmodule", nullptr, nullptr, nullptr },
    { 175, "/cgi/network.cgi?get=ftp_test", nullptr, nullptr, nullptr },
    { 176, "/cgi/network.cgi?get=smtp_test", nullptr, nullptr, nullptr },
    { 177, "/cgi/devicemanage.cgi?get=resource_monitor", nullptr, nullptr, nullptr },
    { 178, "/cgi/ability.cgi?ability=sys_cap_all", nullptr, nullptr, nullptr },
    { 179, "/cgi/network.cgi?act=user_links", nullptr, nullptr, nullptr },
    { 180, "/cgi/event.cgi?act=https_file_list", nullptr, nullptr, nullptr },
    { 181, "/cgi/storage.cgi?get=nasinfo", nullptr, nullptr, nullptr },
    { 182, "/cgi/ai.cgi?get=faceex", "yes", "000/face.def", nullptr },
    { 183, "/cgi/ai.cgi?get=perimeter_def", nullptr, nullptr, nullptr },
    { 184, "/cgi/ai.cgi?get=linecrossing_def", nullptr, nullptr, nullptr },
    { 185, "/cgi/ai.cgi?get=perimeterintrusion_def", nullptr, nullptr, nullptr },
    { 186, "/cgi/ai.cgi?get=face_def", nullptr, nullptr, nullptr },
    { 187, "/cgi/ai.cgi?get=workingstatus", "yes", nullptr, nullptr },
    { 188, "/cgi/ability.cgi?ability=max_ai_vg_rule,max_ai_region_rule,max_ai_pv_rule,max_ai_face_rule",
      nullptr, nullptr, nullptr },
    { 189, "/cgi/event.cgi?act=oem_file_list", nullptr, nullptr, nullptr },
    { 190, "/cgi/ptz.cgi?get=ptz_type", nullptr, nullptr, nullptr },
    { 191, "/cgi/network.cgi?get=wifi_apconnect", nullptr, nullptr, nullptr },
    { 192, "/cgi/network.cgi?get=wifi_scan", nullptr, nullptr, nullptr },
};

// Returns nullptr for a number without a row, which the test takes as "no read, no write, no
// export".
const KindRequests *Find(int kind)
{
    for (const KindRequests &k : kKinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// Call it only for a row whose set is not nullptr. For kind 28, "yes" turns
// /cgi/network.cgi?get=ntp into /cgi/network.cgi?set=ntp.
QString SetPath(const KindRequests &k)
{
    // QLatin1String compares the characters; comparing the two pointers would depend on how
    // literals are stored.
    if (QLatin1String(k.set) != QLatin1String("yes"))
        return QString::fromLatin1(k.set);
    return QString::fromLatin1(k.get).replace(QStringLiteral("?get="), QStringLiteral("?set="));
}

// GoogleTest builds a new fixture for each parameter, so what one kind leaves behind in its
// session is not carried into the next.
class KindRequestsTest : public ParamCamera, public ::testing::WithParamInterface<int>
{
protected:
    KindRequestsTest()
        : ParamCamera(22)
    {
    }
};

} // namespace

// An ASSERT that fails in one phase ends the test for that kind, so the later phases then report
// nothing.
TEST_P(KindRequestsTest, ReadWriteAndExportGoWhereTheTableSays)
{
    // This is GoogleTest's GetParam, which yields the test parameter, not the session's method of
    // the same name.
    const int kind = GetParam();
    const KindRequests *expected = Find(kind);
    // One buffer stands in for the record of whichever kind is tested, so it must be at least as
    // large as the largest of them. It is not reset between the phases: the write takes what the
    // read left in it.
    std::vector<char> record(65536, 0);

    // Read.
    const int read = session->GetParam(kind, record.data(), 0, 0);
    QList<SimLogEntry> seen = Requests();
    if (expected && expected->get) {
        // Must hold before seen[0] is touched; it also rules out a repeated request.
        ASSERT_EQ(seen.size(), 1) << "read of kind " << kind;
        // The text after "&data=" varies, so only the start is compared. Including "&data=" keeps
        // get=face from also matching get=faceex.
        EXPECT_TRUE(seen[0].target.startsWith(QString::fromLatin1(expected->get) + "&data="))
            << qPrintable(seen[0].target);
        // The value is not pinned to 0, because the camera may answer with a code of its own, as
        // it does for the face extension. Only a failed exchange is ruled out.
        EXPECT_NE(read, NETSDK_ERR_CONNECT);
    } else {
        EXPECT_EQ(read, NETSDK_ERR_FAILED);
        EXPECT_TRUE(seen.isEmpty()) << "kind " << kind << " cannot be read";
    }

    // Write.
    camera->log().clear();
    const int written = session->SetParam(kind, record.data(), 0, 0);
    seen = Requests();
    if (expected && expected->set) {
        // Every writable kind's converter builds a zeroed record.
        ASSERT_EQ(seen.size(), 1) << "write of kind " << kind;
        // A write puts auth before data; a read has them the other way round.
        EXPECT_TRUE(seen[0].target.startsWith(SetPath(*expected) + "&auth=" + authId + "&data="))
            << qPrintable(seen[0].target);
        // The simulated camera has no face-extension fixture and answers that write with its code.
        EXPECT_EQ(written, kind == NSD_PARAM_FACEEX ? NSD_CODE_URL_PATH_ERROR : 0);
    } else {
        EXPECT_EQ(written, NETSDK_ERR_FAILED);
        EXPECT_TRUE(seen.isEmpty()) << "kind " << kind << " cannot be written";
    }

    // Export.
    camera->log().clear();
    const int kinds[] = { kind };
    const int exported = session->ExportParam(kinds, 1, 0, 0);
    seen = Requests();
    // This case has to come before the general one: the kind has an export file in its row and
    // would otherwise be expected to produce it.
    if (expected && expected->exportFile && kind == NSD_PARAM_FACEEX) {
        // The simulated camera lacks the face extension: its "not supported" is no settings file.
        EXPECT_EQ(exported, NSD_CODE_NO_SUCH_OPTION);
        EXPECT_TRUE(ExportFiles().isEmpty());
    } else if (expected && expected->exportFile) {
        EXPECT_EQ(exported, 0);
        ASSERT_EQ(seen.size(), 1) << "export of kind " << kind;
        // Kind 79 has a get path of its own but exports from get=rtp, and kind 125 exports from
        // get=user.
        const QString source
            = QString::fromLatin1(expected->exportFrom ? expected->exportFrom : expected->get);
        EXPECT_TRUE(seen[0].target.startsWith(source + "&data=")) << qPrintable(seen[0].target);
        const QStringList files = ExportFiles();
        // Tests the first character, so "" goes to the branch that expects no file.
        if (*expected->exportFile) {
            // Comparing the whole list also catches an extra file, not just a missing one.
            EXPECT_EQ(files, QStringList { QString::fromLatin1(expected->exportFile) });
            EXPECT_GT(QFileInfo(exportDir + "/" + expected->exportFile).size(), 0);
        } else {
            EXPECT_TRUE(files.isEmpty()) << qPrintable(files.join(' '));
        }
    } else {
        // -1 ends the list before anything is fetched.
        EXPECT_EQ(exported, kind == -1 ? 0 : NETSDK_ERR_FAILED);
        EXPECT_TRUE(seen.isEmpty()) << "kind " << kind << " cannot be exported";
        EXPECT_TRUE(ExportFiles().isEmpty());
    }
}

// Range leaves out its upper end: the last kind run is 193, one past the table's last row. A row
// numbered above 193 would not be tested until this bound is raised.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindRequestsTest, ::testing::Range(-1, 194));
