/*
 * Exercises a session against a simulated camera: the form of its read, write, ability and export
 * requests, how answers reach the caller's records and files, and which error comes back when an
 * argument, an answer or the export folder is unusable. A typical test makes a call, checks its
 * return value and then looks at Requests() to see what reached the camera; for local refusals
 * that list must be empty. Configure supplies fixed answers for some paths, and setFault disturbs
 * the answer of a single path. A test that looks at a second call's requests clears the log first.
 */
#include "device_protocol/paramability.h"
#include "device_protocol/paramaiarearulenum.h"
#include "device_protocol/paramdeviceinfo.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/paramnet.h"
#include "device_protocol/paramrtsp.h"
#include "device_protocol/paramsys.h"
#include "device_protocol/paramsyscapability.h"
#include "device_protocol/paramsysmodule.h"
#include "device_protocol/paramworkingstatus.h"
#include "tests/device_protocol/param_object/paramcamera.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

// The fixed answers set here are matched character by character in the export tests below, so the
// two have to be changed together.
class ParamObject : public ParamCamera
{
protected:
    ParamObject()
        : ParamCamera(21)
    {
    }

    // The keys are path and query without the "&data=" and "&auth=" parts that the session adds.
    void Configure(SimCameraConfig &config) override
    {
        // Contains the characters that XML text in single quotes must escape, so the export of the
        // device name shows whether they are.
        config.name = QStringLiteral("Gate 'A' & <B>");
        // ExportStopsAtTheEndMark looks for the video element in the exported file with exactly
        // this spacing and these double quotes.
        config.fixtureBodies.insert(QStringLiteral("/cgi/media.cgi?get=video"),
                                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<video ch=\"0\" "
                                    "stream=\"1\" encodetype=\"1\" />\n</root>\n");
        // One attribute is empty and one holds an encoded line break, the two cases in which
        // writing an INI line needs more than a plain copy.
        config.fixtureBodies.insert(
            QStringLiteral("/cgi/network.cgi?get=onvifex"),
            "<?xml version=\"1.0\"?><root><onvif manufacturer=\"Acme\" hardware_name=\"\" "
            "hardware_id=\"HW&#10;x=1\" firmware=\"F\" /></root>");
        // An answer whose root closes only after 30000 bytes.
        config.fixtureBodies.insert(QStringLiteral("/cgi/devicemanage.cgi?get=resource_monitor"),
                                    "<?xml version=\"1.0\"?><root><code>0</code><pad>"
                                        + QByteArray(30000, 'x') + "</pad></root>");
    }

    // Returns a marker text when the file cannot be opened, so that a failed comparison tells a
    // missing file from an empty one.
    QByteArray Read(const QString &file) const
    {
        QFile f(exportDir + "/" + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

} // namespace

// The answer is not looked at; the return value of the read is dropped on purpose and the request
// alone is judged.
TEST_F(ParamObject, ReadOfKind3CarriesTheTimeAndTheAuthenticationId)
{
    std::vector<char> record(4096, 0);
    // The request carries a time in whole seconds. Taking the clock before and after the call
    // gives bounds that hold even if the second changes in between.
    const long before = static_cast<long>(std::time(nullptr));
    session->GetParam(NSD_PARAM_VIDEO, record.data(), 0, 0);
    const long after = static_cast<long>(std::time(nullptr));

    const QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    // Anchored at both ends, so an added parameter or a changed order fails the match.
    const QRegularExpression form(QStringLiteral("^/cgi/media\\.cgi\\?get=video&data=(\\d+)&auth=(\\w+)$"));
    const QRegularExpressionMatch m = form.match(requests[0].target);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(requests[0].target);
    EXPECT_GE(m.captured(1).toLong(), before);
    EXPECT_LE(m.captured(1).toLong(), after);
    EXPECT_EQ(m.captured(2), authId);
}

// The last argument of GetParam, 2, ends up as the file type in the body, and the body takes the
// place that the time has in other reads.
TEST_F(ParamObject, ReadOfKind180CarriesItsXmlBody)
{
    std::vector<char> record(4096, 0);
    session->GetParam(NSD_PARAM_HTTPS_FILE_LIST, record.data(), 0, 2);
    const QByteArray body = "<?xml version=\"1.0\"?><root><file type='2' /></root>";

    const QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    // The log holds the decoded text in data and the raw text in target, so both the content and
    // its encoding are checked.
    EXPECT_EQ(requests[0].data, body);
    EXPECT_EQ(requests[0].target,
              "/cgi/event.cgi?act=https_file_list&data=" + body.toPercentEncoding() + "&auth=" + authId);
}

// For each record one field with a known value is compared, taken from the camera's configuration
// where it has one.
TEST_F(ParamObject, LoginRecordsAreRead)
{
    NSD_SYS_INFO_S sys {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), 0);
    EXPECT_EQ(QString::fromLatin1(sys.machinetype), camera->config().model);
    EXPECT_EQ(sys.streamnum, 3);

    NSD_SYS_MODULE_S module {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SYSMODULE, &module, 0, 0), 0);
    EXPECT_EQ(QString::fromLatin1(module.machine_type), camera->config().model);

    NSD_NET_CFG_S net {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_NET, &net, 0, 0), 0);
    // Unary plus gives the macro a promoted copy of the value instead of a reference to the
    // struct's field.
    EXPECT_EQ(+net.http, camera->httpPort());

    NSD_RTSP_CFG_S rtsp {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_RTSP, &rtsp, 0, 0), 0);
    EXPECT_EQ(+rtsp.port, 554);

    SysCapability cap {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SYS_CAP_ALL, &cap, 0, 0), 0);
    EXPECT_EQ(cap.present, 1);

    NSD_AI_RULE_NUM_S rules {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_AI_RULE_NUM, &rules, 0, 0), 0);
    EXPECT_EQ(+rules.max_ai_face_rule, 1);

    // A camera without the face extension or the AI defaults answers 532229.
    std::vector<char> record(4096, 0x5A);
    // The record was filled with 0x5A beforehand; a refused read must not change a single byte of
    // it.
    EXPECT_EQ(session->GetParam(NSD_PARAM_FACEEX, record.data(), 0, 0), NSD_CODE_NO_SUCH_OPTION);
    EXPECT_EQ(session->GetParam(NSD_PARAM_PERIMETER_DEF, record.data(), 0, 0), NSD_CODE_NO_SUCH_OPTION);
    for (char c : record)
        ASSERT_EQ(c, 0x5A);
}

// The pieces come 100 ms apart, so the session has to go on reading after the first one instead of
// converting what it has.
TEST_F(ParamObject, AnswerInThreeSegmentsIsCompleted)
{
    SimFault fault;
    fault.segments = 3;
    fault.segmentPauseMs = 100;
    camera->setFault(QStringLiteral("/cgi/devicemanage.cgi?get=sysinfo"), fault);
    NSD_SYS_INFO_S sys {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), 0);
    EXPECT_EQ(QString::fromLatin1(sys.id), camera->config().deviceId);
    EXPECT_EQ(sys.wifi, 0);
    EXPECT_EQ(+sys.language_list, 3u); // one of the last attributes: the whole body arrived
}

// The results separate two groups: NETSDK_ERR_CONNECT when the connection closes on the request,
// NETSDK_ERR_FAILED when something arrived that cannot be used. A code sent by the camera is
// returned unchanged.
TEST_F(ParamObject, AnswerFaults)
{
    const struct
    {
        const char *fault;
        int expected;
    } cases[] = {
        { "nonxml", NETSDK_ERR_FAILED }, // whole by its length, and no XML
        { "close", NETSDK_ERR_CONNECT },
        { "noheaderend", NETSDK_ERR_FAILED },
        { "code:532229", NSD_CODE_NO_SUCH_OPTION },
    };
    // Set once before the loop, so it applies to all four cases.
    camera->updateConfig([](SimCameraConfig &c) { c.closeAfterAnswer = true; });
    for (const auto &c : cases) {
        const std::optional<SimFault> fault = SimFault::parse(QString::fromLatin1(c.fault));
        ASSERT_TRUE(fault.has_value());
        // Each round puts its fault on the same path, so the session reads one kind throughout and
        // only the answer differs.
        camera->setFault(QStringLiteral("/cgi/ai.cgi?get=faceex"), *fault);
        std::vector<char> record(4096, 0);
        EXPECT_EQ(session->GetParam(NSD_PARAM_FACEEX, record.data(), 0, 0), c.expected) << c.fault;
    }
}

// The body is well formed and carries code 0, so its length alone is the reason for the failure.
// Read and export are both tried, since both must refuse it.
TEST_F(ParamObject, AnswerOverTheBufferFails)
{
    std::vector<char> record(4096, 0);
    EXPECT_EQ(session->GetParam(NSD_PARAM_RESOURCE_MONITOR, record.data(), 0, 0), NETSDK_ERR_FAILED);
    const int kinds[] = { NSD_PARAM_RESOURCE_MONITOR };
    EXPECT_EQ(session->ExportParam(kinds, 1, 0, 0), NETSDK_ERR_FAILED);
}

TEST_F(ParamObject, ConverterFailureOnACompleteAnswerEndsTheRead)
{
    // The answer parses, but its blocks do not fit the output: no further read
    // waits on the open connection.
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_VENC;
    uint8_t out[8] = {};
    // The encoder part of this ability takes 60 bytes in AbilityNamesAndAnswer, so 8 bytes have
    // room for the leading count and little more.
    EXPECT_EQ(session->GetAbility(&request, out, sizeof(out), nullptr), NETSDK_ERR_FAILED);
    // A second request would mean that the conversion failure had been treated as a failed
    // exchange and tried again.
    EXPECT_EQ(Requests().size(), 1);
}

TEST_F(ParamObject, WritePassesTheCamerasCodeThrough)
{
    NSD_DEVICE_INFO_CFG_S info {};
    std::strcpy(info.name, "Lobby");
    EXPECT_EQ(session->SetParam(NSD_PARAM_DEVICEINFO, &info, 0, 0), 0);
    QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    // Cuts the target before the body, which is compared on its own in the next check.
    EXPECT_EQ(requests[0].target.left(requests[0].target.indexOf("&data=")),
              "/cgi/devicemanage.cgi?set=deviceinfo&auth=" + authId);
    EXPECT_EQ(requests[0].data,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<deviceinfo name='Lobby'>\n"
              "</deviceinfo>\n</root>\n");
    // Reading into a fresh record shows that the camera took the name over; the 0 from the write
    // alone would not.
    NSD_DEVICE_INFO_CFG_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_DEVICEINFO, &back, 0, 0), 0);
    EXPECT_STREQ(back.name, "Lobby");

    SimFault refusal;
    refusal.code = NSD_CODE_SET_PARAM_ERROR;
    camera->setFault(QStringLiteral("/cgi/devicemanage.cgi?set=deviceinfo"), refusal);
    // The number is written out on purpose: callers see this value, so a change to the constant
    // would fail here as well.
    EXPECT_EQ(session->SetParam(NSD_PARAM_DEVICEINFO, &info, 0, 0), 532274);
}

// Each call breaks one condition: a kind that is read only, a null record, a kind number out of
// range, a kind that cannot be checked, and a reserved kind. The single look at the log at the end
// covers them all.
TEST_F(ParamObject, WritesThatCannotBeSentAreRefusedLocally)
{
    NSD_SYS_INFO_S sys {};
    NSD_DEVICE_INFO_CFG_S info {};
    EXPECT_EQ(session->SetParam(NSD_PARAM_SYSINFO, &sys, 0, 0), NETSDK_ERR_FAILED); // read only
    EXPECT_EQ(session->SetParam(NSD_PARAM_DEVICEINFO, nullptr, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->SetParam(400, &info, 0, 0), NETSDK_ERR_FAILED);
    // Kind 3 can be written, yet checking it is refused; being writable does not imply a check.
    EXPECT_EQ(session->CheckParam(NSD_PARAM_VIDEO, &info, 0, 0, nullptr), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->GetParam(NSD_PARAM_SYSINFO, nullptr, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->GetParam(103, &sys, 0, 0), NETSDK_ERR_FAILED); // reserved
    EXPECT_TRUE(Requests().isEmpty());
}

// Needs no camera, because the functions called are static and work on text alone.
TEST(ParamObjectPaths, RequestsUpToTheLimitAreSent)
{
    // The largest host line: an IPv4 text of 15 characters and a five-digit port.
    const size_t fixed = NETSDK::CNetBase::FormatRequest("", "255.255.255.255", 65535).size();
    // With an empty path, FormatRequest gives the size of everything around the path. Filling the
    // rest makes a request of exactly kRequestLimit bytes, so one more character must be refused.
    const std::string fits(NETSDK::CNetBase::kRequestLimit - fixed, 'p');
    EXPECT_TRUE(NETSDK::CNetBase::FitsRequest(fits));
    EXPECT_FALSE(NETSDK::CNetBase::FitsRequest(fits + "p"));
    // Percent-encoding makes a write text up to three times its XML.
    const std::string written = NETSDK::CParamObj::WritePath("/cgi/network.cgi?set=net", "id", "<a b='1'/>");
    // Of the 10 characters 7 are encoded, which gives 7 * 3 + 3 = 24 characters after "&data=".
    EXPECT_EQ(written, "/cgi/network.cgi?set=net&auth=id&data=%3Ca%20b%3D%271%27%2F%3E");
}

// The limit applies to the encoded length, so a query can be refused although its plain text looks
// short.
TEST_F(ParamObject, QueryThatWouldNotFitIsNotSent)
{
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_VENC;
    std::vector<uint8_t> out(256, 0);
    const std::string query(400, '<'); // 1200 bytes once encoded
    EXPECT_EQ(session->GetAbility(&request, out.data(), 256, query.c_str()), NETSDK_ERR_FAILED);
    EXPECT_TRUE(Requests().isEmpty());
    // The length has to be checked before connecting; an empty request list alone would still
    // allow a connection that was opened and left unused.
    EXPECT_TRUE(
        camera->log().select([](const SimLogEntry &e) { return e.type == SimLogEntry::Connect; }).isEmpty());
}

TEST_F(ParamObject, WorkingStatusRoundTrip)
{
    // Filled by position: the third member is the one that must come back as ai_vg. Setting a
    // single flag lets ai_pv show that the others stay 0.
    NSD_AI_WORKING_STATUS_S status { 0, 0, 1, 0, 0 };
    ASSERT_EQ(session->SetParam(NSD_PARAM_WORKINGSTATUS, &status, 0, 0), 0);
    NSD_AI_WORKING_STATUS_S back {};
    ASSERT_EQ(session->GetParam(NSD_PARAM_WORKINGSTATUS, &back, 0, 0), 0);
    EXPECT_EQ(back.ai_vg, 1u);
    EXPECT_EQ(back.ai_pv, 0u);
}

// The zero between the two ids is skipped and does not end the list: the request still names both,
// as venc,res.
TEST_F(ParamObject, AbilityNamesAndAnswer)
{
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_VENC;
    request.id[1] = 0;
    request.id[2] = NSD_ABILITY_RES;
    request.stream = 1;
    std::vector<uint8_t> out(2048, 0);
    ASSERT_EQ(session->GetAbility(&request, out.data(), static_cast<int>(out.size()), nullptr), 0);

    const QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    const QRegularExpression form(
        QStringLiteral("^/cgi/ability\\.cgi\\?ability=venc,res&ch=0&stream=1&data=\\d+&auth=(\\w+)$"));
    const QRegularExpressionMatch m = form.match(requests[0].target);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(requests[0].target);
    EXPECT_EQ(m.captured(1), authId);

    int32_t encoders;
    // Copied out because the output is a plain byte buffer; reading an int32_t through a cast
    // pointer could break alignment and aliasing rules.
    std::memcpy(&encoders, out.data(), 4);
    EXPECT_EQ(encoders, 4);
    int32_t sizes;
    // The second ability follows the first directly: 4 bytes of count and 4 * 14 = 56 bytes of
    // entries put its own count at byte 60.
    std::memcpy(&sizes, out.data() + 4 + 4 * 14, 4);
    EXPECT_EQ(sizes, 2);

    // A query text travels percent-encoded in place of the time.
    camera->log().clear();
    // The equals sign must arrive as %3D, or the camera would see a further key and value in its
    // query string.
    ASSERT_EQ(session->GetAbility(&request, out.data(), static_cast<int>(out.size()), "res=1920x1080"), 0);
    ASSERT_EQ(Requests().size(), 1);
    EXPECT_TRUE(Requests()[0].target.contains("&data=res%3D1920x1080&auth="))
        << qPrintable(Requests()[0].target);
}

TEST_F(ParamObject, UnknownAbilityIsRefusedWithoutARequest)
{
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_VENC;
    // The unknown id comes after four zeros, so the list has to be examined past its gaps. One
    // unknown id refuses the whole request, although the first id is valid.
    request.id[5] = 114;
    std::vector<uint8_t> out(256, 0);
    EXPECT_EQ(session->GetAbility(&request, out.data(), 256, nullptr), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->GetAbility(nullptr, out.data(), 256, nullptr), NETSDK_ERR_FAILED);
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(ParamObject, ExportStopsAtTheEndMark)
{
    // The count passed is 5, but -1 in second place ends the list, so the three kinds after it are
    // neither fetched nor written. Stopping there counts as success.
    const int kinds[] = { NSD_PARAM_VIDEO, -1, NSD_PARAM_AUDIO, NSD_PARAM_OSD, NSD_PARAM_IMG };
    ASSERT_EQ(session->ExportParam(kinds, 5, 0, 0), 0);
    const QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].target.startsWith("/cgi/media.cgi?get=video&data="));
    EXPECT_EQ(ExportFiles(), QStringList { "000/video.def" });
    EXPECT_TRUE(Read("000/video.def").contains("<video ch=\"0\" stream=\"1\" encodetype=\"1\" />"));
}

TEST_F(ParamObject, ExportUsesOneConnectionAndWritesSpecialFiles)
{
    // Four kinds give four requests but three files, since the system information is fetched
    // without being stored. The last kind fetches the user list and so produces user.def.
    const int kinds[] = { NSD_PARAM_DEVICEINFO, NSD_PARAM_SYSINFO, NSD_PARAM_ONVIFEX, NSD_PARAM_PTZ };
    ASSERT_EQ(session->ExportParam(kinds, 4, 0, 0), 0);

    const QList<SimLogEntry> requests = Requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_TRUE(
        requests[3].target.startsWith("/cgi/devicemanage.cgi?get=user&data=")); // kind 125 fetches users
    // All four requests must carry the connection number of the first; a reconnect between kinds
    // would show here.
    for (const SimLogEntry &r : requests)
        EXPECT_EQ(r.connection, requests[0].connection);

    // The expected list is ordered by path, not by the order in which the kinds were exported.
    EXPECT_EQ(ExportFiles(), (QStringList { "000/sys.def", "000/user.def", "fixed/sysinfo.ini" }));
    // This file is built from the device name with its special characters escaped. Unlike the body
    // of a write, it has no line break after the closing root tag.
    EXPECT_EQ(Read("000/sys.def"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo name='Gate "
              "&apos;A&apos; &amp; &lt;B&gt;' >\n</sysinfo>\n</root>");
    // The empty hardware_name gets no line. The line break inside hardware_id becomes a space;
    // kept as it was, it would make "x=1" a separate INI entry. The firmware value is not part of
    // the expected file.
    EXPECT_EQ(Read("fixed/sysinfo.ini"), "[onvif]\nmanufacturer=Acme\nhardware_id=HW x=1\n");
}

TEST_F(ParamObject, ExportRefusals)
{
    // The list is not checked as a whole beforehand: the valid first kind is exported, and the
    // error appears when 103 is reached.
    const int unknown[] = { NSD_PARAM_VIDEO, 103 };
    EXPECT_EQ(session->ExportParam(unknown, 2, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(Requests().size(), 1); // the first kind was fetched before the refusal
    EXPECT_EQ(session->ExportParam(nullptr, 1, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->ExportParam(unknown, -1, 0, 0), NETSDK_ERR_FAILED);

    // A missing export folder is made; one that cannot be written fails the export.
    ASSERT_TRUE(QDir(exportDir).removeRecursively());
    const int video[] = { NSD_PARAM_VIDEO };
    EXPECT_EQ(session->ExportParam(video, 1, 0, 0), 0);
    EXPECT_EQ(ExportFiles(), QStringList { "000/video.def" });
    ASSERT_TRUE(QDir(exportDir).removeRecursively());
    // A plain file with the folder's name stops the folder from being made. Unlike removed write
    // permission, this also works when the tests run as root.
    QFile blocker(exportDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(session->ExportParam(video, 1, 0, 0), NETSDK_ERR_FAILED);
}

TEST_F(ParamObject, NoRequestWithoutALogin)
{
    // Logging out comes before the log is cleared, so a request sent by the logout itself is not
    // counted against the four calls below.
    session->Logout();
    std::vector<char> record(4096, 0);
    const int kinds[] = { NSD_PARAM_VIDEO };
    NSD_ABILITY_REQUEST request {};
    request.id[0] = NSD_ABILITY_VENC;
    camera->log().clear();
    EXPECT_EQ(session->GetParam(NSD_PARAM_SYSINFO, record.data(), 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->SetParam(NSD_PARAM_DEVICEINFO, record.data(), 0, 0), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->GetAbility(&request, record.data(), 4096, nullptr), NETSDK_ERR_FAILED);
    EXPECT_EQ(session->ExportParam(kinds, 1, 0, 0), NETSDK_ERR_FAILED);
    EXPECT_TRUE(Requests().isEmpty());
}

// An answer handed to the wrong thread would show up as a failed read or as a wrong model or port.
TEST_F(ParamObject, TwoThreadsGetTheirOwnAnswers)
{
    // Each thread reads its own kind twenty times; requests take turns on the session.
    int sysFailures = 0;
    // Each counter is changed by one thread and read after both joins, so plain integers need no
    // lock.
    int netFailures = 0;
    std::thread a([&] {
        for (int i = 0; i < 20; ++i) {
            NSD_SYS_INFO_S sys {};
            // The model is compared only after a successful read, so a failing round adds one to
            // the count, not two.
            if (session->GetParam(NSD_PARAM_SYSINFO, &sys, 0, 0) != 0
                || QString::fromLatin1(sys.machinetype) != camera->config().model)
                ++sysFailures;
        }
    });
    std::thread b([&] {
        for (int i = 0; i < 20; ++i) {
            NSD_NET_CFG_S net {};
            if (session->GetParam(NSD_PARAM_NET, &net, 0, 0) != 0 || net.http != camera->httpPort())
                ++netFailures;
        }
    });
    a.join();
    b.join();
    EXPECT_EQ(sysFailures, 0);
    EXPECT_EQ(netFailures, 0);
    // Two threads with 20 reads each make 40 requests; a higher number would mean repeats, a lower
    // one a read that was never sent.
    EXPECT_EQ(Requests().size(), 40);
}
