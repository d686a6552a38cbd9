/*
 * Turns a device command or a file download into one HTTP exchange with the camera. BuildCommand
 * finds the path in a table and writes the data XML, which WithData puts into the query.
 * RunCommand sends the result as a GET, or as a POST when there is a body, and returns the code
 * that AnswerCode finds in the reply. Download sends the caller's request text the same way and
 * copies the body out. Both work on the session passed in: they need its auth id first and hold
 * its request lock from connecting until the channel is closed.
 */
#include "device_protocol/cdevicemanageobj.h"

#include "core_base/strutil.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/httpanswer.h"
#include "device_protocol/ptzcontrol.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/xmlwriter.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace NETSDK {

namespace {

constexpr int kSendTimeoutMs = 500;

struct CommandPath
{
    int number;
    const char *path;
};

// A number without a row here is refused before anything is built. Rows may share a path and
// differ only in their XML, as 745 and 746 do with state 0 and 1.
const CommandPath kCommandPaths[] = {
    { 701, "/cgi/devicemanage.cgi?act=reboot" },
    { 702, "/cgi/devicemanage.cgi?act=reset" },
    { 703, "/cgi/ptz.cgi?act=ptz_ctrl" },
    { 704, "/cgi/ptz.cgi?act=ptz_ctrl" },
    { 705, "/cgi/ptz.cgi?act=ptz_ctrl" },
    { 706, "/cgi/storage.cgi?act=sd_format" },
    { 719, "/cgi/event.cgi?act=upload_file" },
    { 732, "/cgi/event.cgi?act=alarm_voice_file_test" },
    { 733, "/cgi/devicemanage.cgi?act=user_del" },
    { 734, "/cgi/devicemanage.cgi?act=user_add" },
    { 735, "/cgi/devicemanage.cgi?act=user_edit" },
    { 736, "/cgi/network.cgi?act=ftp_test" },
    { 737, "/cgi/network.cgi?act=smtp_test" },
    { 738, "/cgi/event.cgi?act=alarm_voice_file_add" },
    { 739, "/cgi/event.cgi?act=alarm_voice_file_del" },
    { 740, "/cgi/ptz.cgi?act=preset_del" },
    { 741, "/cgi/ptz.cgi?act=tour_del" },
    { 742, "/cgi/ptz.cgi?act=track_del" },
    { 743, "/cgi/event.cgi?act=https_file_add" },
    { 744, "/cgi/event.cgi?act=https_file_del" },
    { 745, "/cgi/event.cgi?act=relay_output_test" },
    { 746, "/cgi/event.cgi?act=relay_output_test" },
};

const char kDownloadPath[] = "/cgi/event.cgi?act=download_file";

const char *PathOf(int cmd)
{
    for (const CommandPath &c : kCommandPaths) {
        if (c.number == cmd)
            return c.path;
    }
    return nullptr;
}

// Takes untyped command data as text. No length is known here, so the caller must have passed a
// zero-terminated string; null becomes an empty text.
std::string TextOf(const void *data)
{
    return data ? std::string(static_cast<const char *>(data)) : std::string();
}
std::string TextOf(const char *text)
{
    return text ? std::string(text) : std::string();
}

// Does no null check of its own; BuildCommand has already refused null data for the commands that
// come here.
const NSD_PTZ_CTRL_S &PtzRecord(const void *record)
{
    return *static_cast<const NSD_PTZ_CTRL_S *>(record);
}

std::string WithData(const std::string &path, const std::string &authId, const std::string &xml)
{
    // Encoding keeps the XML from being read as query syntax: "<" becomes "%3C" and "&" becomes
    // "%26", so an ampersand in a value cannot begin another parameter.
    const QByteArray encoded = QByteArray(xml.data(), static_cast<int>(xml.size())).toPercentEncoding();
    return path + "&auth=" + authId + "&data=" + std::string(encoded.constData(), encoded.size());
}

// "root/code" of an answer body after percent-decoding; false when the body is
// not XML or has no code.
bool AnswerCode(const char *body, size_t size, int &code)
{
    const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray(body, static_cast<int>(size)));
    MERZAN::CHXml doc;
    if (!doc.Parse(decoded.constData(), 1))
        return false;
    MERZAN::CHXmlElement *element = doc.SelectNode("root/code", nullptr, 0);
    if (!element)
        return false;
    // Written only on success; a false return leaves the caller's variable as it was.
    code = MERZAN::StrToInt(MERZAN::CHXml::GetText(element));
    return true;
}

} // namespace

CDeviceManageObj::CDeviceManageObj()
    : CNetBase(NSD_OBJ_DEVICE_MANAGE)
{
}

CDeviceManageObj::~CDeviceManageObj()
{
    // Has to run in this destructor, while the object is still a CDeviceManageObj for virtual
    // calls.
    EndSession();
}

int CDeviceManageObj::DeviceCommand(int cmd, const void *data, const char *name, int id, int length,
                                    uint16_t port)
{
    return RunCommand(*this, cmd, data, name, id, length, port);
}

int CDeviceManageObj::DownloadFile(const char *request, char *buffer, unsigned size, unsigned *length,
                                   int port)
{
    return Download(*this, request, buffer, size, length, port);
}

int CDeviceManageObj::BuildCommand(int cmd, const void *data, const char *name, int id, int length,
                                   const std::string &authId, Request &request)
{
    const char *path = PathOf(cmd);
    if (!path)
        return NETSDK_ERR_FAILED;
    // Clears what an earlier build left in the object, because post and body are set below only
    // for some commands.
    request = Request();

    // Form A: no data.
    if (cmd == 701 || cmd == 706 || cmd == 736 || cmd == 737) {
        request.pathAndQuery = std::string(path) + "&auth=" + authId;
        return 0;
    }

    // Commands 745 and 746 take their values from cmd and length, so null data is accepted for
    // them. Commands 719, 738 and 743 need data although their XML does not use it, because it
    // becomes the POST body.
    const bool needsData = cmd != 745 && cmd != 746;
    if (needsData && !data)
        return NETSDK_ERR_FAILED;

    std::string xml;
    CXmlWriter w(&xml);
    w.BeginRoot(XmlEncoding::Utf8);
    switch (cmd) {
    // The general parameters change meaning per command: here name is the filter, data the module
    // and length the reboot value.
    case 702:
        w.Open("reset").Attr("filter", TextOf(name)).Attr("module", TextOf(data));
        w.AttrU("reboot", static_cast<uint32_t>(length)).Raw(" />\n").EndRoot(true);
        break;
    case 703:
    case 704:
    case NSD_CMD_PTZ_CTRL: {
        const NSD_PTZ_CTRL_S &ptz = PtzRecord(data);
        w.Open("ptz_ctrl").AttrU("cmd", ptz.cmd).AttrU("data1", ptz.data1);
        w.AttrU("data2", ptz.data2).Raw(" />\n").EndRoot(true);
        break;
    }
    // A preset takes its id from data2 of the record, whereas tour and track below take theirs
    // from data1.
    case NSD_CMD_PRESET_DEL:
        w.Open("preset").AttrU("id", PtzRecord(data).data2).Raw(" />\n").EndRoot(true);
        break;
    case NSD_CMD_TOUR_DEL:
        w.Open("tour").AttrU("id", PtzRecord(data).data1).Raw(" />\n").EndRoot(true);
        break;
    case NSD_CMD_TRACK_DEL:
        w.Open("track").AttrU("id", PtzRecord(data).data1).Raw(" />\n").EndRoot(true);
        break;
    case 732: {
        int fileId = 0;
        // Copied bytewise so that data needs no int alignment; it must point to at least
        // sizeof(int) readable bytes.
        std::memcpy(&fileId, data, sizeof(fileId));
        w.Open("file").AttrU("id", static_cast<uint32_t>(fileId)).Raw(" />").EndRoot(false);
        break;
    }
    case 733:
        w.Open("user").Attr("username", TextOf(data)).Raw(" />").EndRoot(false);
        break;
    // The assignment also discards the root element begun above, which is why no EndRoot follows.
    case 734:
    case 735:
        // The whole XML text comes from the caller.
        xml = TextOf(data);
        break;
    case 738:
    case 743:
        w.Open("file").Attr("name", TextOf(name)).Raw(" />").EndRoot(false);
        break;
    // Here the file name comes from data and the name parameter is ignored, the reverse of 738 and
    // 743.
    case 739:
        w.Open("file")
            .AttrU("id", static_cast<uint32_t>(id))
            .Attr("name", TextOf(data))
            .Raw(" />")
            .EndRoot(false);
        break;
    case 719:
        w.Open("file").Attr("filename", TextOf(name)).Raw(" />").EndRoot(false);
        break;
    case 744:
        w.Open("file").Attr("name", TextOf(data)).Raw(" />").EndRoot(false);
        break;
    case 745:
    case 746:
        // Command 745 with length 5 gives state 0 and duration 5; 746 gives state 1 and duration 0
        // whatever length is.
        w.Open("relay").Raw(" ch='0'").AttrI("state", cmd == 745 ? 0 : 1);
        w.AttrI("duration", cmd == 745 ? length : 0).Raw(" />").EndRoot(false);
        break;
    // Reached by a number that has a path but no case, so a new command needs both a table row and
    // a case.
    default:
        return NETSDK_ERR_FAILED;
    }
    request.pathAndQuery = WithData(path, authId, xml);

    if (cmd == 719) {
        // A negative length would turn into a huge size_t in the assign below.
        if (length < 0)
            return NETSDK_ERR_FAILED;
        request.post = true;
        request.multipart = true;
        // Copies exactly length bytes, zero bytes included, so data must hold that many.
        request.body.assign(static_cast<const char *>(data), static_cast<size_t>(length));
    } else if (cmd == 738 || cmd == 743) {
        if (length < 0)
            return NETSDK_ERR_FAILED;
        // The text at data, never past its zero byte nor past length.
        const char *text = static_cast<const char *>(data);
        request.post = true;
        // A length of 10 over the text "abc" gives a body of 3 bytes.
        request.body.assign(text, strnlen(text, static_cast<size_t>(length)));
    }
    return 0;
}

std::string CDeviceManageObj::PostHeader(const std::string &pathAndQuery, const std::string &host,
                                         uint16_t port, size_t bodySize)
{
    // The header ends with the blank line, so the caller appends the body directly; Content-Length
    // counts only the bytes after that line.
    return "POST " + pathAndQuery + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port)
        + "\r\nAccept: */*\r\ncache-control: no-cache\r\nContent-Length: " + std::to_string(bodySize)
        + "\r\ncontent-type: multipart/form-data\r\n\r\n";
}

int CDeviceManageObj::RunCommand(CNetBase &session, int cmd, const void *data, const char *name, int id,
                                 int length, uint16_t port)
{
    const std::string authId = session.AuthId();
    if (authId.empty())
        return NETSDK_ERR_FAILED;

    Request request;
    try {
        const int built = BuildCommand(cmd, data, name, id, length, authId, request);
        if (built != 0)
            return built;
    } catch (const std::bad_alloc &) {
        return NETSDK_ERR_EXCEPTION;
    }
    // A GET that does not fit is refused before the lock is taken or a connection opened.
    if (!request.post && !CNetBase::FitsRequest(request.pathAndQuery))
        return NETSDK_ERR_FAILED;

    // Held until return, so exchanges of other threads on the same session cannot mix with this
    // one on the shared request channel.
    std::lock_guard<std::recursive_mutex> lock(session.RequestLock());
    // Taken after the lock, so waiting for another exchange uses up none of this time, while
    // connecting and sending do.
    const QDeadlineTimer deadline(CNetBase::ExchangeDeadline());
    const std::string host = session.Host();
    const uint16_t sessionPort = session.GetPort();
    int r = session.ConnectRequestChannel(host.c_str(), port ? port : sessionPort);
    if (r != 0)
        return r;
    if (request.post) {
        // The Host header names the session's own port, also for another port.
        std::string message;
        try {
            message = PostHeader(request.pathAndQuery, host, sessionPort, request.body.size()) + request.body;
        } catch (const std::bad_alloc &) {
            // The channel is already open at this point, so this early return has to close it as
            // well.
            session.CloseRequestChannel();
            return NETSDK_ERR_EXCEPTION;
        }
        r = session.SendRequestData(message.data(), static_cast<int>(message.size()), 1, kSendTimeoutMs);
    } else {
        r = session.SendHttpGet(request.pathAndQuery.c_str(), static_cast<int>(request.pathAndQuery.size()),
                                1, kSendTimeoutMs);
    }
    if (r != 0) {
        session.CloseRequestChannel();
        return r;
    }
    CHttpAnswer answer(kCommandAnswerSize);
    r = session.ReceiveAnswer(answer, deadline);
    // Closed before the result is looked at, so success and failure both leave the channel closed.
    session.CloseRequestChannel();
    if (r != 0)
        return r;
    int code = 0;
    const std::string body = answer.Body();
    // An answer without a readable code counts as a failure, so the initial 0 in code is never
    // mistaken for the camera's "done".
    if (!AnswerCode(body.data(), body.size(), code))
        return NETSDK_ERR_FAILED;
    return code;
}

int CDeviceManageObj::Download(CNetBase &session, const char *request, char *buffer, unsigned size,
                               unsigned *length, int port)
{
    const std::string authId = session.AuthId();
    if (authId.empty() || !request || !buffer)
        return NETSDK_ERR_FAILED;

    std::string pathAndQuery;
    try {
        pathAndQuery = WithData(kDownloadPath, authId, request);
    } catch (const std::bad_alloc &) {
        return NETSDK_ERR_EXCEPTION;
    }
    if (!CNetBase::FitsRequest(pathAndQuery))
        return NETSDK_ERR_FAILED;

    std::lock_guard<std::recursive_mutex> lock(session.RequestLock());
    const QDeadlineTimer deadline(CNetBase::ExchangeDeadline());
    // The range is checked before the cast, which would cut 70000 to 4464; a port outside 1 to
    // 65535 means the session's own.
    const uint16_t target = port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : session.GetPort();
    int r = session.ConnectRequestChannel(session.Host().c_str(), target);
    if (r != 0)
        return r;
    r = session.SendHttpGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), 1, kSendTimeoutMs);
    if (r != 0) {
        session.CloseRequestChannel();
        return r;
    }
    // A body larger than the caller's buffer is not read at all.
    std::unique_ptr<CHttpAnswer> answer;
    try {
        // Leaves 1024 bytes for the header on top of the caller's buffer: a size of 4096 allows an
        // answer of 5120 bytes, with the body limited to 4096.
        answer = std::make_unique<CHttpAnswer>(static_cast<size_t>(size) + kDownloadHeaderSize, size);
        r = session.ReceiveAnswer(*answer, deadline);
    } catch (const std::bad_alloc &) {
        // Records the error instead of returning, so that the close below still runs.
        r = NETSDK_ERR_EXCEPTION;
    }
    session.CloseRequestChannel();
    if (r != 0)
        return r;
    // An answer without a positive content length is a failure, so an empty file is never reported
    // as a success.
    if (answer->ContentLength() <= 0)
        return NETSDK_ERR_FAILED;
    const std::string body = answer->Body();

    // A short XML answer carries the camera's code.
    if (answer->Size() < 256) {
        int code = 0;
        // A short body that is not XML, or has no root/code, is taken as the file itself and falls
        // through to the copy.
        if (AnswerCode(body.data(), body.size(), code))
            return code;
    }
    // Relies on the body limit given to the answer above; the two must stay in step if either
    // changes.
    std::memcpy(buffer, body.data(), body.size());
    // The size is optional for the caller and is set only when a file was copied.
    if (length)
        *length = static_cast<unsigned>(body.size());
    return 0;
}

} // namespace NETSDK
