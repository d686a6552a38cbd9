/*
 * Runs a simulated camera in-process and checks, over real sockets, what its HTTP side answers,
 * stores and logs. A fixture starts a fresh camera for each test; its helpers log in, then build
 * the query strings for reads and writes around the returned auth id. Most checks look at the XML
 * code in the answer, where "0" means accepted, and then at the camera's own log or config to see
 * what it took in. Tests that need another setup change the config, on the running camera or
 * between a stop and a start, and log in after a restart. Later parts cover reboot, the clock,
 * port changes, and records kept per channel.
 */
#include "tests/tools/simcam_support/simtestclient.h"
#include "tools/simcam/simcamera.h"
#include "tools/simcam/simfixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include <memory>

namespace {

// Sent as the data parameter of reads. No test here compares an answer with it, so the value is
// free to change as long as it needs no URL encoding.
const QByteArray kNow = "1745300000";

// googletest builds a new fixture object for each TEST_F, so sessions, stored writes and log
// entries do not pass from one test to the next. The unique_ptr destroys the camera with the
// fixture, which is why there is no TearDown.
class SimCamHttp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SimCameraConfig config = SimCameraConfig::loopback(8);
        config.password = QStringLiteral("secret");
        // DownloadsFiles compares the download with this same text, so the two must be changed
        // together.
        config.files.insert(QStringLiteral("/customer/fixed/sysinfo.ini"), "[onvif]\nmanufacturer=Test\n");
        // Makes one kind answer as absent: RefusesWhatItCannotServe expects 532229 for it, the
        // same code as for a kind with a made-up name.
        config.missingKinds.insert(QStringLiteral("/cgi/network.cgi?get=wifista"));
        camera = std::make_unique<SimCamera>(config);
        QString error;
        ASSERT_TRUE(camera->start(&error)) << qPrintable(error);
    }

    // Port 0 stands for the camera's current HTTP port. It is looked up at each call, so read()
    // and write() keep reaching the camera after a port write has moved the listener.
    SimTestReply get(const QByteArray &pathAndQuery, quint16 port = 0)
    {
        return simTestGetPath(camera->ip(), port ? port : camera->httpPort(), pathAndQuery);
    }

    // Yields a null id when the answer carries no authid, as after a wrong password. Nothing is
    // asserted here, so a failed login shows up later as 532227 in the calling test.
    QByteArray login(const QByteArray &password = "secret")
    {
        return simTestXmlText(get(simTestLoginPath("admin", password)).body(), "root/authid");
    }

    // The key must already hold its "?get=..." part, because the further parameters are joined on
    // with "&".
    QByteArray read(const QByteArray &key, const QByteArray &authId)
    {
        return get(key + "&data=" + kNow + "&auth=" + authId).body();
    }

    // A write is also a plain GET: the XML travels encoded in the data parameter, so no request
    // body is involved. The caller gets the answer's body and must check root/code itself.
    QByteArray write(const QByteArray &key, const QByteArray &xml, const QByteArray &authId)
    {
        return get(key + "&auth=" + authId + "&data=" + simTestEncode(xml)).body();
    }

    std::unique_ptr<SimCamera> camera;
};

TEST_F(SimCamHttp, LoginKeepAliveAndLogout)
{
    const SimTestReply reply = get(simTestLoginPath("admin", "secret"));
    ASSERT_GE(reply.headerEnd(), 0);
    EXPECT_TRUE(reply.bytes.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(reply.bytes.contains("Content-Length: " + QByteArray::number(reply.body().size()) + "\r\n"));
    EXPECT_EQ(simTestXmlText(reply.body(), "root/code"), "0");
    const QByteArray authId = simTestXmlText(reply.body(), "root/authid");
    // An assertion rather than an expectation, since each later step of the test sends this id and
    // would only repeat the same failure.
    ASSERT_EQ(authId.size(), 32);

    const QByteArray keepAlive = "/cgi/auth.cgi?set=keep_alive&data=" + simTestAuthIdData(authId);
    EXPECT_EQ(simTestXmlText(get(keepAlive).body(), "root/code"), "0");
    EXPECT_FALSE(simTestXmlText(read("/cgi/devicemanage.cgi?get=sysinfo", authId), "root/sysinfo").isNull());

    const QByteArray logout = "/cgi/auth.cgi?act=auth_logout&data=" + simTestAuthIdData(authId);
    EXPECT_EQ(simTestXmlText(get(logout).body(), "root/code"), "0");
    // The same keep-alive that got "0" before the logout must now get 532227. A read with the old
    // id is refused with the same code, so the id is dead for both kinds of request.
    EXPECT_EQ(simTestXmlText(get(keepAlive).body(), "root/code"), "532227");
    EXPECT_EQ(simTestXmlText(read("/cgi/devicemanage.cgi?get=sysinfo", authId), "root/code"), "532227");

    // The logout key starts with the same text, act=auth, so a log filter that matched by prefix
    // could count it as well. One entry is expected, for the login alone.
    const QList<SimLogEntry> logins = camera->log().http(QStringLiteral("/cgi/auth.cgi?act=auth"));
    ASSERT_EQ(logins.size(), 1);
    // The login sends a digest, not the password: the hex MD5 of "admin:secret" inside an encrypt
    // element. The log is compared with the plain XML, not with the encoded form used in the URL.
    EXPECT_EQ(logins[0].data,
              "<?xml version='1.0'?><root><encrypt>"
                  + QCryptographicHash::hash("admin:secret", QCryptographicHash::Md5).toHex()
                  + "</encrypt></root>");
    EXPECT_EQ(logins[0].answerCode, 0);
}

TEST_F(SimCamHttp, LoginAnswersByAccount)
{
    struct Row
    {
        const char *password;
        bool weak;
        const char *code;
        bool authId;
        const char *keepAliveCode;
    };
    // A weak password is not a refusal: the answer has 532379 in place of "0" but still hands out
    // an id, and a keep-alive with that id repeats 532379. A wrong password gives no id, so its
    // row has a null keepAliveCode and skips that step.
    const Row rows[] = {
        { "secret", false, "0", true, "0" },
        { "wrong", false, "532227", false, nullptr },
        { "secret", true, "532379", true, "532379" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        // All rows share one camera, so each sets the flag explicitly instead of relying on what
        // the row before left behind.
        camera->updateConfig([&](SimCameraConfig &c) { c.weakPassword = row.weak; });
        const QByteArray body = get(simTestLoginPath("admin", row.password)).body();
        EXPECT_EQ(simTestXmlText(body, "root/code"), row.code);
        const QByteArray authId = simTestXmlText(body, "root/authid");
        EXPECT_EQ(!authId.isNull(), row.authId);
        if (row.keepAliveCode) {
            const QByteArray keepAlive = "/cgi/auth.cgi?set=keep_alive&data=" + simTestAuthIdData(authId);
            EXPECT_EQ(simTestXmlText(get(keepAlive).body(), "root/code"), row.keepAliveCode);
        }
    }
}

TEST_F(SimCamHttp, EveryFixtureAnswersItsReads)
{
    const QByteArray authId = login();
    QStringList problems;
    const QList<SimFixture> fixtures = SimFixture::loadAll({}, &problems);
    // Loading reports trouble through the list, so a fixture that could not be read properly fails
    // the test here and is not just missing from the loop below.
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QLatin1Char('\n')));
    ASSERT_FALSE(fixtures.isEmpty());
    for (const SimFixture &fixture : fixtures) {
        for (const QString &key : fixture.gets) {
            if (!key.contains(QLatin1Char('?')))
                continue; // the ability answer, asked by name below
            SCOPED_TRACE(qPrintable(key));
            const QByteArray body = read(key.toLatin1(), authId);
            TiXmlDocument doc;
            doc.Parse(body.constData(), nullptr, TIXML_ENCODING_UTF8);
            EXPECT_FALSE(doc.Error()) << body.constData();
            // Must be an assertion, because the next line dereferences the root. It leaves the
            // whole test at the first answer without one, so the remaining keys are then not
            // tried.
            ASSERT_NE(doc.RootElement(), nullptr);
            EXPECT_NE(doc.RootElement()->FirstChildElement(), nullptr);
            // Fixture text must not reach a client with a "${" marker still in it.
            EXPECT_FALSE(body.contains("${")) << body.constData();
        }
    }
}

TEST_F(SimCamHttp, AnswersCarryTheCameraIdentityAndPorts)
{
    const QByteArray authId = login();
    const QByteArray info = read("/cgi/devicemanage.cgi?get=deviceinfo", authId);
    const QByteArray net = read("/cgi/network.cgi?get=net", authId);
    const QByteArray oem = read("/cgi/network.cgi?get=oem_eth", authId);
    const SimCameraConfig config = camera->config();
    EXPECT_EQ(simTestXmlAttribute(info, "root/deviceinfo", "ip"), config.ip.toLatin1());
    EXPECT_EQ(simTestXmlAttribute(info, "root/deviceinfo", "mac_addr"), config.mac.toLatin1());
    // The OEM MAC record answers in the hyphen form.
    EXPECT_EQ(simTestXmlAttribute(oem, "root/oemeth", "mac"), "00-1a-2b-00-00-0a");
    EXPECT_EQ(simTestXmlAttribute(info, "root/deviceinfo", "version"), config.firmware.toLatin1());
    // The expected ports come from the running camera, not from fixed numbers: clients learn from
    // this answer where to connect, so it has to name the ports really in use.
    EXPECT_EQ(simTestXmlAttribute(net, "root/net/port", "http"), QByteArray::number(camera->httpPort()));
    EXPECT_EQ(simTestXmlAttribute(net, "root/net/port", "update"), QByteArray::number(camera->uploadPort()));
}

// The reads a device worker makes at login, in its order: each must get a usable answer.
TEST_F(SimCamHttp, ServesTheReadsOfALogin)
{
    const QByteArray authId = login();
    const QByteArray tail = "&data=" + kNow + "&auth=" + authId;
    struct Row
    {
        const char *pathAndQuery; // before data and auth
        const char *element; // expected in the answer; null: any answer but an auth or path error
    };
    // sys_cap_all is asked twice, as in the login order, and each time another element is looked
    // for. The root/qulity spelling is what the camera answers for the ability asked as quality;
    // correcting it here would break the row.
    const Row rows[] = {
        { "/cgi/ability.cgi?ability=sys_cap_all", "root/sys_cap_rotate" },
        { "/cgi/devicemanage.cgi?get=sysinfo", "root/sysinfo" },
        { "/cgi/devicemanage.cgi?get=sysmodule", "root/sysinfo" },
        { "/cgi/network.cgi?get=rtsp", "root/rtsp" },
        { "/cgi/network.cgi?get=net", "root/net/port" },
        { "/cgi/ability.cgi?ability=ai_vg,ai_region,ai_face,ai_pv,ai_face_recognition,ai_pet&ch=0&stream=0",
          "root/ai_pv" },
        { "/cgi/ability.cgi?ability=vi,venc,res,vbitrate,gov,quality&ch=0&stream=1", "root/venclist/venc" },
        { "/cgi/ability.cgi?ability=vi,venc,res,vbitrate,gov,quality&ch=0&stream=2", "root/qulity" },
        { "/cgi/ability.cgi?ability=awb,ae,shutter,photometry,color,wdr,img_profile,icr_mode,wdr_type,gain,"
          "saturation,contrast,brightness,sharpness,nr,ir_brightness,white_brightness,img_ae_flicker&ch=0&"
          "stream=0",
          "root/awblist/awb" },
        { "/cgi/ability.cgi?ability=sys_cap_all", "root/sys_cap_webtype" },
        { "/cgi/ai.cgi?get=faceex", nullptr },
        { "/cgi/ai.cgi?get=perimeter_def", nullptr },
        { "/cgi/ability.cgi?ability=max_ai_vg_rule,max_ai_region_rule,max_ai_pv_rule,max_ai_face_rule",
          "root/max_ai_pv_rule" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pathAndQuery);
        const QByteArray body = get(QByteArray(row.pathAndQuery) + tail).body();
        // The check is isNull, not isEmpty: an element that is present but holds only attributes
        // or children has no text of its own and must still pass. Null means that the path was not
        // found.
        if (row.element) {
            EXPECT_FALSE(simTestXmlText(body, row.element).isNull()) << body.constData();
        } else {
            TiXmlDocument doc;
            doc.Parse(body.constData(), nullptr, TIXML_ENCODING_UTF8);
            EXPECT_FALSE(doc.Error());
            const QByteArray code = simTestXmlText(body, "root/code");
            // 532227 is the answer to a bad or missing id, and 532228 the one to an unknown
            // action. Another code, such as 532229 for a kind the camera does not have, is
            // accepted for these rows.
            EXPECT_NE(code, "532227");
            EXPECT_NE(code, "532228");
        }
    }
}

TEST_F(SimCamHttp, AbilitiesAnswerOnlyTheNamedOnes)
{
    const QByteArray authId = login();
    const QByteArray body
        = get("/cgi/ability.cgi?ability=vbitrate,gov,quality&ch=0&stream=1&data=" + kNow + "&auth=" + authId)
              .body();
    TiXmlDocument doc;
    doc.Parse(body.constData(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_NE(doc.RootElement(), nullptr);
    QStringList names;
    for (const TiXmlElement *e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        names << QString::fromUtf8(e->Value());
    // Three abilities are asked for and four elements come back: vbitrate is answered by two
    // elements, and quality appears as qulity. Joining the names checks order, count and spelling
    // at once.
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("vbitrate,vbitrate,gov,qulity"));
}

TEST_F(SimCamHttp, RefusesWhatItCannotServe)
{
    const QByteArray authId = login();
    struct Row
    {
        QByteArray pathAndQuery;
        const char *code;
    };
    // Each code has its own cause: 532227 for an unknown or absent id, 532229 for a get of a kind
    // that is not there, 532228 for an unknown set or act, and 532225 for XML that does not parse.
    // The auth.cgi row carries no id and still expects 532228, so that path is judged by its
    // action first.
    const Row rows[] = {
        { "/cgi/devicemanage.cgi?get=sysinfo&data=" + kNow + "&auth=0123456789abcdef0123456789abcdef",
          "532227" },
        { "/cgi/devicemanage.cgi?get=sysinfo&data=" + kNow, "532227" },
        { "/cgi/network.cgi?get=wifista&data=" + kNow + "&auth=" + authId, "532229" },
        { "/cgi/media.cgi?get=nosuchkind&data=" + kNow + "&auth=" + authId, "532229" },
        { "/cgi/media.cgi?set=nosuchkind&auth=" + authId + "&data=" + simTestEncode("<root><x/></root>"),
          "532228" },
        { "/cgi/auth.cgi?act=nosuch&data=x", "532228" },
        { "/cgi/network.cgi?set=ntp&auth=" + authId + "&data=" + simTestEncode("<root><ntp on='1'"),
          "532225" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pathAndQuery.constData());
        EXPECT_EQ(simTestXmlText(get(row.pathAndQuery).body(), "root/code"), row.code);
    }
}

TEST_F(SimCamHttp, WritesAreStoredAndLogged)
{
    const QByteArray authId = login();
    const QByteArray xml
        = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<ntp on='0' timezone='5.75'>\n"
          "<summer on='1'>\n</summer>\n</ntp>\n</root>\n";
    EXPECT_EQ(simTestXmlText(write("/cgi/network.cgi?set=ntp", xml, authId), "root/code"), "0");

    const QList<SimLogEntry> writes = camera->log().http(QStringLiteral("/cgi/network.cgi?set=ntp"));
    ASSERT_EQ(writes.size(), 1);
    // Compared byte for byte, line breaks included: the log must hold the XML as the client wrote
    // it, not a parsed and reprinted copy.
    EXPECT_EQ(writes[0].data, xml);
    EXPECT_EQ(writes[0].auth, QString::fromLatin1(authId));
    EXPECT_EQ(writes[0].answerCode, 0);

    const QByteArray ntp = read("/cgi/network.cgi?get=ntp", authId);
    // The write is merged into the stored record. It sent on, timezone and the summer switch;
    // server and advancetime were not in it and must still be there with their earlier values,
    // "pool.ntp.org" and "60".
    EXPECT_EQ(simTestXmlAttribute(ntp, "root/ntp", "timezone"), "5.75");
    EXPECT_EQ(simTestXmlAttribute(ntp, "root/ntp", "server"), "pool.ntp.org");
    EXPECT_EQ(simTestXmlAttribute(ntp, "root/ntp/summer", "on"), "1");
    EXPECT_EQ(simTestXmlAttribute(ntp, "root/ntp/summer", "advancetime"), "60");

    // A new device name is what the camera announces from then on.
    const QByteArray name
        = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<deviceinfo name='Gate &amp; Yard'>\n"
          "</deviceinfo>\n</root>\n";
    EXPECT_EQ(simTestXmlText(write("/cgi/devicemanage.cgi?set=deviceinfo", name, authId), "root/code"), "0");
    // The XML carries "Gate &amp; Yard", so the config must hold the unescaped text. The read
    // after it escapes the name again on the way out, and parsing gives back the same "Gate &
    // Yard".
    EXPECT_EQ(camera->config().name, QStringLiteral("Gate & Yard"));
    const QByteArray info = read("/cgi/devicemanage.cgi?get=deviceinfo", authId);
    EXPECT_EQ(simTestXmlAttribute(info, "root/deviceinfo", "name"), "Gate & Yard");
    EXPECT_EQ(simTestXmlAttribute(info, "root/deviceinfo", "ip"), camera->ip().toLatin1());
}

TEST_F(SimCamHttp, DeviceCommandsAnswerAndAreRecorded)
{
    const QByteArray authId = login();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    struct Row
    {
        const char *path;
        QByteArray data; // empty: form without data
        int command;
    };
    // The two relay rows use the same path and differ only in data: state 0 with duration 10 is
    // logged as 745, state 1 with duration 0 as 746. The command number thus depends on the XML as
    // well as the path.
    const Row rows[] = {
        { "/cgi/devicemanage.cgi?act=reboot", {}, 701 },
        { "/cgi/devicemanage.cgi?act=reset", head + "<reset filter='' module='3' reboot='1' />\n</root>\n",
          702 },
        { "/cgi/ptz.cgi?act=ptz_ctrl", head + "<ptz_ctrl cmd='14' data1='5' data2='0' />\n</root>\n", 705 },
        { "/cgi/storage.cgi?act=sd_format", {}, 706 },
        { "/cgi/devicemanage.cgi?act=user_del", head + "<user username='guest' /></root>", 733 },
        { "/cgi/event.cgi?act=alarm_voice_file_del", head + "<file id='2' name='a.mp3' /></root>", 739 },
        { "/cgi/ptz.cgi?act=track_del", head + "<track id='1' />\n</root>\n", 742 },
        { "/cgi/event.cgi?act=relay_output_test", head + "<relay ch='0' state='0' duration='10' /></root>",
          745 },
        { "/cgi/event.cgi?act=relay_output_test", head + "<relay ch='0' state='1' duration='0' /></root>",
          746 },
    };
    // A user the delete can remove.
    camera->users().reset(head + "<user id='0' name='admin' /><user id='3' name='guest' /></root>", "admin",
                          "secret", {});
    // The reboot row runs first and the rows after it go on with the same id. That relies on
    // rebootDowntimeMs being left at its default here; the reboot test sets it to get an outage
    // that ends sessions.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        QByteArray pathAndQuery = QByteArray(row.path) + "&auth=" + authId;
        // Commands without XML must go out with no data parameter at all, and the log is then
        // expected to show empty data.
        if (!row.data.isEmpty())
            pathAndQuery += "&data=" + simTestEncode(row.data);
        EXPECT_EQ(simTestXmlText(get(pathAndQuery).body(), "root/code"), "0");
        // Taking the last entry works because the request has been answered before the log is read
        // and nothing else is talking to this camera.
        const SimLogEntry last = camera->log().http().last();
        EXPECT_EQ(last.command, row.command);
        EXPECT_EQ(last.data, row.data);
    }

    // The text-form upload is a POST whose body the camera takes in and counts.
    const QByteArray body(3000, 'a');
    const QByteArray target = "/cgi/event.cgi?act=alarm_voice_file_add&auth=" + authId
        + "&data=" + simTestEncode(head + "<file name='a.mp3' /></root>");
    const QByteArray post = "POST " + target + " HTTP/1.1\r\nHost: " + camera->ip().toLatin1() + ':'
        + QByteArray::number(camera->httpPort())
        + "\r\nAccept: */*\r\ncache-control: no-cache\r\nContent-Length: 3000\r\n"
          "content-type: multipart/form-data\r\n\r\n"
        + body;
    EXPECT_EQ(simTestXmlText(simTestExchange(camera->ip(), camera->httpPort(), post).body(), "root/code"),
              "0");
    const SimLogEntry last = camera->log().http().last();
    EXPECT_EQ(last.method, QStringLiteral("POST"));
    EXPECT_EQ(last.command, 738);
    // The count is of body bytes as sent. The 3000 letters are also hex digits, standing for 1500
    // bytes of content, but 3000 is what must be logged.
    EXPECT_EQ(last.bodySize, 3000);
}

TEST_F(SimCamHttp, DownloadsFiles)
{
    const QByteArray authId = login();
    auto request = [&](const QByteArray &name) {
        return get("/cgi/event.cgi?act=download_file&auth=" + authId + "&data="
                   + simTestEncode("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<file filename='"
                                   + name + "' />\n</root>\n"));
    };
    const QByteArray content = "[onvif]\nmanufacturer=Test\n";
    const SimTestReply file = request("/customer/fixed/sysinfo.ini");
    EXPECT_TRUE(file.bytes.contains("Content-Length: " + QByteArray::number(content.size()) + "\r\n"));
    EXPECT_EQ(file.body(), content);
    // A missing file is reported by a code in an XML answer, in the place where the file's bytes
    // would otherwise be, so a client has to look at the body to tell the two apart.
    EXPECT_EQ(simTestXmlText(request("/customer/fixed/none.ini").body(), "root/code"), "532424");
}

// Voice files: the list, an upload by hex body, the plain GETs of both folders, and delete.
TEST_F(SimCamHttp, VoiceFilesAreListedUploadedServedAndDeleted)
{
    const QByteArray authId = login();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    const QByteArray listKey = "/cgi/event.cgi?act=alarm_voice_file_list";
    // Collects the names in list order by text search. The marker name=" is 6 characters long, so
    // a value starts at at + 6 and its length is the closing quote's index minus at minus 6. For
    // name="x" found at 0, the quote is at 7 and the length is 1.
    auto names = [&] {
        QList<QByteArray> found;
        const QByteArray list = read(listKey, authId);
        for (int at = list.indexOf("name=\""); at >= 0; at = list.indexOf("name=\"", at + 1))
            found << list.mid(at + 6, list.indexOf('"', at + 6) - at - 6);
        return found;
    };
    EXPECT_EQ(names(), QList<QByteArray>({ "doorbell", "warning", "leave now" }));

    // The length is given because the content has a zero byte in the middle, where a plain C
    // string would end. Its 7 bytes become 14 hex digits, which is the Content-Length below.
    const QByteArray content("\xff\xfb\x90\x00mp3", 7);
    const QByteArray target = "/cgi/event.cgi?act=alarm_voice_file_add&auth=" + authId
        + "&data=" + simTestEncode(head + "<file name='x.MP3' /></root>");
    const QByteArray post = "POST " + target + " HTTP/1.1\r\nHost: " + camera->ip().toLatin1()
        + "\r\nContent-Length: 14\r\ncontent-type: multipart/form-data\r\n\r\n" + content.toHex();
    EXPECT_EQ(simTestXmlText(simTestExchange(camera->ip(), camera->httpPort(), post).body(), "root/code"),
              "0");
    // Uploaded as x.MP3 but listed as x: the extension is dropped whatever its case. New files go
    // to the end of the list.
    EXPECT_EQ(names().last(), QByteArray("x"));

    // No login needed; the name is one percent-encoded segment.
    const struct
    {
        const char *path;
        QByteArray body; // empty: 404
    } files[] = {
        { "/customer_audio/x.mp3", content },
        { "/audio/x.mp3", {} },
        { "/audio/leave%20now.mp3", "ID3\x03 own leave now" },
        { "/customer_audio/leave%20now.mp3", {} },
        { "/audio/..%2Fdoorbell.mp3", {} },
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.path);
        const SimTestReply reply = get(file.path);
        if (file.body.isEmpty()) {
            EXPECT_TRUE(reply.bytes.startsWith("HTTP/1.1 404 Not Found\r\n"));
        } else {
            EXPECT_TRUE(reply.bytes.startsWith("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n"));
            EXPECT_EQ(reply.body(), file.body);
        }
        // The log keeps the target as it was sent, still percent-encoded, and has an entry for the
        // 404 answers too.
        EXPECT_EQ(camera->log().http().last().target, QString::fromLatin1(file.path));
    }

    EXPECT_EQ(simTestXmlText(write("/cgi/event.cgi?act=alarm_voice_file_del",
                                   head + "<file id='1' name='warning' /></root>", authId),
                             "root/code"),
              "0");
    EXPECT_EQ(names(), QList<QByteArray>({ "doorbell", "leave now", "x" }));
    // An empty name matches no file and gets the same code as a download of a missing one, even
    // though the request also has an id.
    EXPECT_EQ(simTestXmlText(write("/cgi/event.cgi?act=alarm_voice_file_del",
                                   head + "<file id='3' name='' /></root>", authId),
                             "root/code"),
              "532424");

    // At most 12 files: nine more fill the list, the tenth is refused.
    for (int i = 0; i < 10; ++i) {
        // The two-character body "00" is the hex form of a single zero byte, the smallest content
        // that can be sent this way.
        const QByteArray add = "POST /cgi/event.cgi?act=alarm_voice_file_add&auth=" + authId
            + "&data=" + simTestEncode(head + "<file name='f" + QByteArray::number(i) + ".mp3' /></root>")
            + " HTTP/1.1\r\nContent-Length: 2\r\n\r\n00";
        const SimTestReply reply = simTestExchange(camera->ip(), camera->httpPort(), add);
        EXPECT_EQ(simTestXmlText(reply.body(), "root/code"), i < 9 ? "0" : "532225") << i;
    }
    // Three files were left after the delete and nine were added, so the refused tenth must not
    // have changed the list.
    EXPECT_EQ(names().size(), 12);
}

TEST_F(SimCamHttp, ConnectionsCarryFurtherRequestsUnlessToldToClose)
{
    const QByteArray authId = login();
    for (const bool closeAfter : { false, true }) {
        SCOPED_TRACE(closeAfter);
        camera->updateConfig([&](SimCameraConfig &c) { c.closeAfterAnswer = closeAfter; });
        // Both HTTP listeners are tried, since the setting has to hold on each of them.
        for (const quint16 port : { camera->httpPort(), camera->altHttpPort() }) {
            SimTestSocket socket;
            ASSERT_TRUE(socket.connectTo(camera->ip(), port));
            const QByteArray request = simTestGet(
                "/cgi/network.cgi?get=rtsp&data=" + kNow + "&auth=" + authId, camera->ip(), port);
            ASSERT_TRUE(socket.send(request));
            EXPECT_FALSE(simTestXmlText(socket.readHttp(3000).body(), "root/rtsp").isNull());
            // The result of this send is left unchecked: with closeAfter set, the camera may
            // already have closed the connection, and either outcome is fine. What counts is
            // whether a second answer arrives.
            socket.send(request);
            const SimTestReply second = socket.readHttp(3000);
            // One comparison covers both cases: the element must be missing exactly when the
            // camera was told to close after its answer.
            EXPECT_EQ(simTestXmlText(second.body(), "root/rtsp").isNull(), closeAfter);
        }
    }
}

} // namespace

namespace {

TEST_F(SimCamHttp, RebootEndsSessionsAndKeepsTheCameraAwayForAWhile)
{
    // Long enough for the keep-alive below to fall inside the outage, and short enough for the
    // retry loop to outlast it.
    camera->updateConfig([](SimCameraConfig &c) { c.rebootDowntimeMs = 1500; });
    const QByteArray authId = login();
    EXPECT_EQ(simTestXmlText(get("/cgi/devicemanage.cgi?act=reboot&auth=" + authId).body(), "root/code"),
              "0");

    const QByteArray keepAlive = "/cgi/auth.cgi?set=keep_alive&data=" + simTestAuthIdData(authId);
    const SimTestReply away = get(keepAlive);
    // While away, the camera gives no bytes and the connection ends. An error answer would be
    // wrong here, as a rebooting device cannot send one.
    EXPECT_TRUE(away.bytes.isEmpty());
    EXPECT_TRUE(away.closed);

    SimTestReply back;
    // Tries up to 100 times with 50 ms between, so at least 5 seconds, against an outage of 1.5.
    // It stops at the first answer with any bytes.
    for (int attempt = 0; attempt < 100 && back.bytes.isEmpty(); ++attempt) {
        QThread::msleep(50);
        back = get(keepAlive);
    }
    // The camera is back but no longer knows the id from before the reboot; only a new login gives
    // a working one.
    EXPECT_EQ(simTestXmlText(back.body(), "root/code"), "532227");
    EXPECT_FALSE(login().isEmpty());
}

// A running clock starts at the host's time; a write sets it, and it runs on from there.
TEST_F(SimCamHttp, RunningClockStartsAtTheHostsTimeAndRunsOnFromAWrite)
{
    const QByteArray key = "/cgi/network.cgi?get=time";
    const QByteArray authId = login();
    const auto shown = [&] {
        const QByteArray body = read(key, authId);
        const auto number
            = [&](const char *name) { return simTestXmlAttribute(body, "root/time", name).toInt(); };
        // Qt counts Monday as 1 up to Sunday as 7, and the week attribute must agree. The written
        // time below has no week, so the camera has to work it out: 2 January 2030 is a Wednesday,
        // so 3.
        EXPECT_EQ(number("week"), QDate(number("year"), number("month"), number("day")).dayOfWeek());
        return QDateTime(QDate(number("year"), number("month"), number("day")),
                         QTime(number("hour"), number("minute"), number("second")), Qt::UTC);
    };
    camera->updateConfig([](SimCameraConfig &c) { c.clockRuns = true; });
    const QDateTime host = QDateTime::currentDateTime();
    // The answer has no time zone, so the host's local date and time are relabelled as UTC to
    // match shown(). The difference is then purely one of clock readings, and 2 seconds allow for
    // the request and for rounding.
    EXPECT_LE(qAbs(shown().secsTo(QDateTime(host.date(), host.time(), Qt::UTC))), 2);

    const QByteArray time = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<time year='2030' "
                            "month='1' day='2' hour='3' minute='4' second='5' />\n</root>\n";
    ASSERT_EQ(simTestXmlText(write("/cgi/network.cgi?set=time", time, authId), "root/code"), "0");
    // A little over one second, so that a clock shown in whole seconds must have moved on by at
    // least one. The upper limit of 3 below leaves room for a slow machine.
    QThread::msleep(1100);
    const QDateTime written(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const qint64 ran = written.secsTo(shown());
    EXPECT_GE(ran, 1);
    EXPECT_LE(ran, 3);
}

} // namespace

namespace {

// A port of the camera's address that nothing listens on.
quint16 FreePort(const QString &ip)
{
    // Binding with port 0 lets the system pick an unused port, and getsockname tells which. The
    // socket is closed before returning so that the camera can bind the port; a result of 0 means
    // that none was found.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, ip.toLatin1().constData(), &addr.sin_addr);
    socklen_t len = sizeof addr;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0;
    ::close(fd);
    return bound ? ntohs(addr.sin_port) : 0;
}

// A port write with a new http: answered or refused with a code, or closed unanswered; the HTTP
// listener follows the written port unless refused or told to stay.
TEST_F(SimCamHttp, PortWriteMovesTheHttpListener)
{
    struct Row
    {
        const char *fault;
        bool follows;
        const char *code; // empty: no answer
        bool moves;
    };
    // Whether the listener moves does not depend on the answer: with "close" the client hears
    // nothing, yet the port is taken and the listener follows if httpFollowsNet is set. The "code"
    // fault alone refuses the write.
    const Row rows[] = {
        { "none", true, "0", true },
        { "code:532225", true, "532225", false },
        { "close", true, "", true },
        { "close", false, "", false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fault);
        // googletest calls SetUp once per test, so it is called again here to give each row an
        // unchanged camera. The old one is destroyed first, so that two cameras with the same
        // config never run side by side.
        camera.reset();
        SetUp();
        camera->updateConfig([&](SimCameraConfig &c) { c.httpFollowsNet = row.follows; });
        camera->setFault(QStringLiteral("/cgi/network.cgi?set=net"),
                         *SimFault::parse(QString::fromLatin1(row.fault)));
        const quint16 old = camera->httpPort();
        const quint16 port = FreePort(camera->ip());
        ASSERT_NE(port, 0);
        const QByteArray authId = login();
        const QByteArray xml
            = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<net multicast_ttl=\"64\">\n"
              "<port listen=\"30001\" http=\""
            + QByteArray::number(port) + "\" update=\"60001\" https=\"443\" />\n</net>\n</root>\n";
        // A connection closed without an answer gives a null text, which compares equal to the
        // row's empty string.
        EXPECT_EQ(simTestXmlText(write("/cgi/network.cgi?set=net", xml, authId), "root/code"), row.code);

        const quint16 expected = row.moves ? port : old;
        // The listener may move only after the answer is sent, so it is given up to 100 waits of
        // 20 ms, about 2 seconds. Rows that expect the old port pass through at once.
        for (int attempt = 0; attempt < 100 && camera->httpPort() != expected; ++attempt)
            QThread::msleep(20);
        EXPECT_EQ(camera->httpPort(), expected);
        // Only the refused write is not taken.
        const quint16 stored = QByteArray(row.fault).startsWith("code") ? old : port;
        // Stored and real port can differ: in the last row the record shows the new port while the
        // camera still listens on the old one. The read goes to the port in use, so it works in
        // both cases.
        EXPECT_EQ(simTestXmlAttribute(read("/cgi/network.cgi?get=net", authId), "root/net/port", "http"),
                  QByteArray::number(stored));
        if (row.moves) {
            EXPECT_TRUE(get("/cgi/network.cgi?get=net", old).bytes.isEmpty());
        }
    }
}

} // namespace

namespace {

// The element `name` of that channel (attribute ch) under the answer's root, as text; empty when none.
QByteArray channelElement(const QByteArray &xml, const char *name, int channel)
{
    TiXmlDocument doc;
    doc.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    // XML that does not parse leaves the root null, so the loop is skipped and the caller gets an
    // empty result, the same as for a channel without a record.
    const TiXmlElement *root = doc.Error() ? nullptr : doc.RootElement();
    for (const TiXmlElement *e = root ? root->FirstChildElement(name) : nullptr; e;
         e = e->NextSiblingElement(name)) {
        // An element without a ch attribute, or with one that is not a number, is passed over. If
        // a channel has several elements of the name, the first is returned.
        int ch = -1;
        if (e->QueryIntAttribute("ch", &ch) == TIXML_SUCCESS && ch == channel) {
            TiXmlPrinter printer;
            // Prints without line breaks or indentation, so callers can search the text for pieces
            // such as sensitivity="80" or wrap it in a new root.
            printer.SetStreamPrinting();
            e->Accept(&printer);
            return QByteArray(printer.CStr());
        }
    }
    return QByteArray();
}

// Counts channels that have at least one such element, not the elements: the ae answer holds four
// elements on two channels and counts as 2. Channel numbers from 16 up are not looked at.
int channelCount(const QByteArray &xml, const char *name)
{
    int count = 0;
    for (int channel = 0; channel < 16; ++channel)
        count += channelElement(xml, name, channel).isEmpty() ? 0 : 1;
    return count;
}

} // namespace

// A camera of two channels and three alarm inputs: each channel and port has its own records,
// the eight action slots stay eight, and a write to one channel leaves the other as it was.
TEST_F(SimCamHttp, EachChannelHasItsOwnRecords)
{
    // The counts are changed while the camera is stopped, so that it comes up with them, and the
    // login follows the restart.
    camera->stop();
    camera->updateConfig([](SimCameraConfig &config) {
        config.channelCount = 2;
        config.alarmInCount = 3;
    });
    ASSERT_TRUE(camera->start());
    const QByteArray authId = login();
    EXPECT_EQ(channelCount(read("/cgi/media.cgi?get=video", authId), "video"), 2);
    EXPECT_EQ(channelCount(read("/cgi/media.cgi?get=ae", authId), "ae"), 2);
    EXPECT_EQ(channelCount(read("/cgi/event.cgi?get=motion", authId), "motion"), 2);
    EXPECT_EQ(channelCount(read("/cgi/ai.cgi?get=workingstatus", authId), "workingstatus"), 2);
    EXPECT_EQ(channelCount(read("/cgi/event.cgi?get=alarm_io", authId), "di"), 3);
    EXPECT_EQ(channelCount(read("/cgi/event.cgi?get=alarm_do", authId), "docfg"), 1);
    EXPECT_EQ(channelCount(read("/cgi/event.cgi?get=action", authId), "action"), 8);
    // Both day and night exposure sets on each channel.
    EXPECT_EQ(read("/cgi/media.cgi?get=ae", authId).count("<ae "), 4);

    const QByteArray motion = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<motion ch='1' on='1' "
                              "sensitivity='80'>\n</motion>\n</root>\n";
    EXPECT_EQ(simTestXmlText(write("/cgi/event.cgi?set=motion", motion, authId), "root/code"), "0");
    const QByteArray stored = read("/cgi/event.cgi?get=motion", authId);
    EXPECT_TRUE(channelElement(stored, "motion", 1).contains("sensitivity=\"80\""));
    // Channel 0 must still show its earlier 50. The count of 2 afterwards shows that the write
    // changed the existing record for channel 1 and did not add another.
    EXPECT_TRUE(channelElement(stored, "motion", 0).contains("sensitivity=\"50\""));
    EXPECT_EQ(channelCount(stored, "motion"), 2);
}

// The working status is stored when written and follows each detector's switch on its channel.
TEST_F(SimCamHttp, WorkingStatusFollowsTheDetectors)
{
    camera->stop();
    camera->updateConfig([](SimCameraConfig &config) { config.channelCount = 2; });
    ASSERT_TRUE(camera->start());
    const QByteArray authId = login();
    // Returns the four flags as one string in the order ai_pv, ai_vg, ai_region, ai_face, so
    // "0100" means that only ai_vg is set. The element is wrapped in a root because the text
    // lookup takes paths that start there.
    const auto status = [&](int channel) {
        const QByteArray e = channelElement(read("/cgi/ai.cgi?get=workingstatus", authId), "workingstatus", channel);
        QByteArray flags;
        for (const char *flag : { "ai_pv", "ai_vg", "ai_region", "ai_face" })
            flags += simTestXmlText("<root>" + e + "</root>", (QByteArray("root/workingstatus/") + flag).constData());
        return flags;
    };
    const auto setOn = [&](const char *key, const char *element, int channel, int on) {
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<") + element
            + " ch='" + QByteArray::number(channel) + "' on='" + QByteArray::number(on) + "'>\n</" + element
            + ">\n</root>\n";
        return simTestXmlText(write(key, xml, authId), "root/code");
    };
    EXPECT_EQ(status(0), "0000");
    EXPECT_EQ(status(1), "0000");

    // The steps build on each other, so their order matters. Channel 0 goes to 1000 with
    // perimeter, to 1010 with perimeterintrusion, and to 0010 when perimeter is switched off
    // again. Linecrossing sets the second flag and face the fourth, here on channel 1, and each
    // step also checks that the other channel did not move.
    const struct
    {
        const char *key;
        const char *element;
        int channel;
        int on;
        QByteArray channel0;
        QByteArray channel1;
    } steps[] = {
        { "/cgi/ai.cgi?set=linecrossing", "linecrossing", 1, 1, "0000", "0100" },
        { "/cgi/ai.cgi?set=perimeter", "perimeter", 0, 1, "1000", "0100" },
        { "/cgi/ai.cgi?set=perimeterintrusion", "perimeterintrusion", 0, 1, "1010", "0100" },
        { "/cgi/ai.cgi?set=face", "face", 1, 1, "1010", "0101" },
        { "/cgi/ai.cgi?set=perimeter", "perimeter", 0, 0, "0010", "0101" },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.element) + " on channel " + std::to_string(step.channel));
        EXPECT_EQ(setOn(step.key, step.element, step.channel, step.on), "0");
        EXPECT_EQ(status(0), step.channel0);
        EXPECT_EQ(status(1), step.channel1);
    }

    // A write of the status itself is stored, one channel at a time.
    const QByteArray only = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<workingstatus ch='1'>"
                            "<ai_pv>1</ai_pv><ai_vg>0</ai_vg><ai_region>0</ai_region><ai_face>0</ai_face>"
                            "</workingstatus>\n</root>";
    // Channel 1 stood at 0101 from the detector writes and becomes 1000, so a direct write
    // overrides flags that the detectors had set. Channel 0 is not in the XML and keeps 0010.
    EXPECT_EQ(simTestXmlText(write("/cgi/ai.cgi?set=workingstatus", only, authId), "root/code"), "0");
    EXPECT_EQ(status(0), "0010");
    EXPECT_EQ(status(1), "1000");
}
