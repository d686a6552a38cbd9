/*
 * Carries settings between records and the camera: it looks up a kind's path and converter, puts
 * the query together, sends it as an HTTP GET and hands the parsed XML answer to a handler.
 * GetParam, SetParam, CheckParam and GetAbility go through Exchange, which connects, sends, reads
 * and closes for one request. ExportParam keeps one connection for a list of kinds and calls
 * ReadAnswer itself. Both hold the request lock from connecting to closing, so requests do not mix
 * on the shared channel. Results are 0, a local NETSDK_ERR code or the camera's own code.
 */
#include "device_protocol/paramobj.h"

#include "core_base/documentsfolder.h"
#include "core_base/strutil.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/httpanswer.h"
#include "device_protocol/netsdk.h"
#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/xmlwriter.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace NETSDK {

namespace {

constexpr int kSendTries = 1;
// This limit is for sending alone; waiting for the answer is bounded by a separate deadline.
constexpr int kSendTimeoutMs = 500;

// Read bodies of the two kinds that carry XML in "data".
constexpr int kUserLinksKind = 179;
constexpr int kHttpsFileListKind = 180;
constexpr const char *kUserLinksBody
    = "<?xml version=\"1.0\"?><root><userlink  channel=\"0xff\" from=\"0xff\" /></root>";

constexpr int kDeviceInfoKind = 1;
constexpr int kOnvifExKind = 172;

// Makes a text fit for one query parameter: a less-than sign becomes %3C and an ampersand %26, so
// XML cannot break the query apart.
std::string PercentEncoded(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

// Fills the data parameter of requests that have no body of their own.
std::string NowSeconds()
{
    return MERZAN::IntToStr(static_cast<int>(std::time(nullptr)));
}

// The body with invalid UTF-8 sequences replaced.
std::string Utf8Body(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size())).toUtf8().toStdString();
}

// Path and query that fit their buffer with its terminating zero, else empty.
std::string Fitting(std::string text, size_t buffer)
{
    // With a buffer of 8, seven characters pass and eight give an empty string. Callers treat
    // empty as failure, so a path is never cut short.
    return text.size() < buffer ? text : std::string();
}

// "root/code" of an answer as a signed decimal; false when the answer has none.
bool ReadCode(MERZAN::CHXml &doc, int *code)
{
    MERZAN::CHXmlElement *element = doc.SelectNode("root/code", nullptr, 0);
    if (!element)
        return false;
    *code = MERZAN::StrToInt(MERZAN::CHXml::GetText(element), 10);
    return true;
}

// The camera's code of a write answer; NETSDK_ERR_FAILED when it has none.
int AnswerCode(MERZAN::CHXml &doc)
{
    int code = 0;
    return ReadCode(doc, &code) ? code : NETSDK_ERR_FAILED;
}

// True when the answer's root holds an element other than its code: settings to keep.
bool HoldsSettings(MERZAN::CHXml &doc)
{
    // An answer without a root, or with nothing but a code in it, gives false.
    const MERZAN::CHXmlElement *root = doc.RootElement();
    for (const MERZAN::CHXmlElement *e = root ? root->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        if (std::string(e->Value()) != "code")
            return true;
    }
    return false;
}

// Owns a converter for the length of one request.
using ConverterPtr = std::unique_ptr<CBaseParam>;

} // namespace

CParamObj::CParamObj()
    : CNetBase(NSD_OBJ_PARAM)
{
}

CParamObj::~CParamObj()
{
    EndSession();
}

// Receives one answer on the open channel, parses it and returns what onAnswer makes of it. The
// document lives only for that call, so a handler must copy what it wants to keep. unparsed, when
// given, becomes true only if a body arrived but was no XML, which sets that case apart from a
// failed receive.
int CParamObj::ReadAnswer(const QDeadlineTimer &deadline, size_t capacity, const AnswerHandler &onAnswer,
                          bool *unparsed)
{
    if (unparsed)
        *unparsed = false;
    CHttpAnswer answer(capacity);
    const int r = ReceiveAnswer(answer, deadline);
    if (r != 0)
        return r;
    const std::string body = Utf8Body(answer.Body());
    MERZAN::CHXml doc;
    if (!doc.Parse(body.c_str(), 1)) {
        if (unparsed)
            *unparsed = true;
        return NETSDK_ERR_FAILED;
    }
    return onAnswer(doc, body);
}

// Performs one whole request, from connecting to closing. notConnected is only ever set to true
// here, so the caller has to start it at false. The handler runs while the lock is held and the
// channel is still open.
int CParamObj::Exchange(const std::string &pathAndQuery, size_t capacity, const AnswerHandler &onAnswer,
                        bool *notConnected)
{
    if (!FitsRequest(pathAndQuery))
        return NETSDK_ERR_FAILED;
    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    // The deadline starts after the lock is taken, so waiting for another request costs nothing,
    // while connecting and sending use up part of it.
    const QDeadlineTimer deadline(ExchangeDeadline());
    int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0) {
        if (notConnected)
            *notConnected = true;
        return r;
    }
    r = SendHttpGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), kSendTries, kSendTimeoutMs);
    if (r == 0)
        r = ReadAnswer(deadline, capacity, onAnswer, nullptr);
    // Reached after a failed send or read as well, so each connection made above is closed.
    CloseRequestChannel();
    return r;
}

int CParamObj::GetParam(int kind, void *record, int channel, int sub)
{
    if (!record || !HasAuthId())
        return NETSDK_ERR_FAILED;
    // A kind without a read path cannot be fetched.
    const ParamKindEntry *entry = FindParamKind(kind);
    if (!entry || !entry->getPath)
        return NETSDK_ERR_FAILED;

    std::string data;
    if (kind == kUserLinksKind) {
        // Two kinds send XML as their data; for the file list, sub is the type, so 2 gives
        // type='2' before encoding. The other kinds send the time.
        data = PercentEncoded(kUserLinksBody);
    } else if (kind == kHttpsFileListKind) {
        data = PercentEncoded("<?xml version=\"1.0\"?><root><file type='"
                              + MERZAN::UIntToStr(static_cast<unsigned>(sub)) + "' /></root>");
    } else {
        data = NowSeconds();
    }
    const std::string path
        = Fitting(std::string(entry->getPath) + "&data=" + data + "&auth=" + AuthId(), kReadPathBuffer);
    if (path.empty())
        return NETSDK_ERR_FAILED;

    ConverterPtr converter(entry->create());
    if (!converter)
        return NETSDK_ERR_EXCEPTION;
    return Exchange(path, kAnswerBuffer, [&](MERZAN::CHXml &doc, const std::string &) {
        // A refused read leaves the record alone; "not supported" is the converters' to judge.
        int code = 0;
        // Parsing goes on when the code is missing, 0 or NSD_CODE_NO_SUCH_OPTION; other codes are
        // returned as they are.
        if (ReadCode(doc, &code) && code != 0 && code != NSD_CODE_NO_SUCH_OPTION) {
            // A new login is asked for, but this read is not repeated: the caller gets the code.
            if (code == NSD_CODE_AUTH_FAILED)
                RequestNewLogin();
            return code;
        }
        return converter->Parse(&doc, record, channel, sub, 0);
    });
}

namespace {

// The request XML of a record, percent-encoded into "<path>&auth=<id>&data=<xml>".
int BuildWritePath(const ParamKindEntry &entry, const char *setPath, const void *record, int channel, int sub,
                   const std::string &authId, std::string *path)
{
    // The path is assigned only after Build has succeeded, so on failure the caller's string stays
    // as it was.
    ConverterPtr converter(entry.create());
    if (!converter)
        return NETSDK_ERR_EXCEPTION;
    std::string xml;
    const int r = converter->Build(record, &xml, channel, sub);
    converter.reset();
    if (r != 0)
        return r;
    *path = CParamObj::WritePath(setPath, authId, xml);
    return 0;
}

} // namespace

// Joins the parts of a write request. setPath must already contain its question mark, because the
// parameters are appended with ampersands; only the XML is encoded. The length is not judged here
// but by FitsRequest in Exchange.
std::string CParamObj::WritePath(const char *setPath, const std::string &authId, const std::string &xml)
{
    return std::string(setPath) + "&auth=" + authId + "&data=" + PercentEncoded(xml);
}

int CParamObj::SetParam(int kind, const void *record, int channel, int sub, int *notSent)
{
    int unused = NSD_SENT;
    // The reference spares the code below a null test each time it sets the reason.
    int &why = notSent ? *notSent : unused;
    // Only a missing session and a failed connection change this value. Other failures, such as an
    // unknown kind, leave NSD_SENT, so it has to be read together with the result.
    why = NSD_SENT;
    if (!record)
        return NETSDK_ERR_FAILED;
    if (!HasAuthId()) {
        why = NSD_NOT_SENT_NO_SESSION;
        return NETSDK_ERR_FAILED;
    }
    const ParamKindEntry *entry = FindParamKind(kind);
    if (!entry || !entry->setPath)
        return NETSDK_ERR_FAILED;
    std::string path;
    const int r = BuildWritePath(*entry, entry->setPath, record, channel, sub, AuthId(), &path);
    if (r != 0)
        return r;
    bool notConnected = false;
    const int result = Exchange(
        path, kWriteAnswerBuffer, [](MERZAN::CHXml &doc, const std::string &) { return AnswerCode(doc); },
        &notConnected);
    if (notConnected)
        why = NSD_NOT_SENT_NO_CONNECTION;
    return result;
}

// Sends a record the way SetParam does, but to kCheckParamPath and for a single kind. describe is
// filled whenever the answer holds a verdict, even beside a nonzero code, and is otherwise left
// alone, so the caller should set it beforehand.
int CParamObj::CheckParam(int kind, const void *record, int channel, int sub, int *describe)
{
    if (!record || !HasAuthId() || kind != kCheckParamKind)
        return NETSDK_ERR_FAILED;
    const ParamKindEntry *entry = FindParamKind(kind);
    if (!entry)
        return NETSDK_ERR_FAILED;
    std::string path;
    const int r = BuildWritePath(*entry, kCheckParamPath, record, channel, sub, AuthId(), &path);
    if (r != 0)
        return r;
    return Exchange(path, kWriteAnswerBuffer, [describe](MERZAN::CHXml &doc, const std::string &) {
        MERZAN::CHXmlElement *verdict = doc.SelectNode("root/describe", nullptr, 0);
        if (verdict && describe)
            *describe = static_cast<int>(MERZAN::StrToUInt(MERZAN::CHXml::GetText(verdict), 10));
        MERZAN::CHXmlElement *code = doc.SelectNode("root/code", nullptr, 0);
        if (!code)
            return NETSDK_ERR_FAILED;
        return static_cast<int>(MERZAN::StrToUInt(MERZAN::CHXml::GetText(code), 10));
    });
}

int CParamObj::GetAbility(const NSD_ABILITY_REQUEST *request, void *out, int outSize, const char *data)
{
    if (!request || !out || !HasAuthId())
        return NETSDK_ERR_FAILED;
    std::string names;
    // Zero marks an unused slot and may stand anywhere: two ids with a zero between them still
    // give two names joined by one comma. An id without a name fails the whole request.
    for (uint16_t id : request->id) {
        if (id == 0)
            continue;
        const char *name = CParamAbility::RequestName(id);
        if (!name)
            return NETSDK_ERR_FAILED;
        if (!names.empty())
            names += ',';
        names += name;
    }
    // Text from the caller is encoded here, so it has to come in plain.
    const std::string value = data ? PercentEncoded(data) : NowSeconds();
    const std::string path = Fitting(
        "/cgi/ability.cgi?ability=" + names + "&ch=" + MERZAN::IntToStr(request->channel)
            + "&stream=" + MERZAN::IntToStr(request->stream) + "&data=" + value + "&auth=" + AuthId(),
        kReadPathBuffer);
    if (path.empty())
        return NETSDK_ERR_FAILED;

    CParamAbility converter;
    // The request goes along to the converter because the answer is read against the ids that were
    // asked for.
    return Exchange(path, kAnswerBuffer, [&](MERZAN::CHXml &doc, const std::string &) {
        return converter.ParseAbility(&doc, out, outSize, request);
    });
}

// Stores one exported answer in a form chosen by kind: device information shrinks to the name in a
// sysinfo element, the second special kind becomes key=value lines, and the rest keep the body as
// received by the handler. A nonzero result makes ExportParam stop.
int CParamObj::WriteExportFile(int kind, const char *file, MERZAN::CHXml &doc, const std::string &body)
{
    if (!file || !*file)
        return 0; // fetched, but kept in no file
    // A refusal (also "not supported") or an answer without settings is never a settings file.
    int code = 0;
    if (ReadCode(doc, &code) && code != 0)
        return code;
    if (!HoldsSettings(doc))
        return NETSDK_ERR_NO_RECORD;
    std::string content;
    if (kind == kDeviceInfoKind) {
        content = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n<sysinfo name='"
            + CXmlWriter::Escape(doc.SelectAttribute("root/deviceinfo", "name", nullptr, 0))
            + "' >\n</sysinfo>\n</root>";
    } else if (kind == kOnvifExKind) {
        content = "[onvif]\n";
        for (const char *key : { "manufacturer", "hardware_name", "hardware_id" }) {
            std::string value = doc.SelectAttribute("root/onvif", key, nullptr, 0);
            // One line per key: line breaks inside a value would start new keys.
            for (char &c : value) {
                if (c == '\r' || c == '\n')
                    c = ' ';
            }
            // An empty value leaves its key out altogether.
            if (!value.empty())
                content += std::string(key) + "=" + value + "\n";
        }
    } else {
        content = body;
    }
    const QString path = ExportFolder() + QStringLiteral("/") + QString::fromUtf8(file);
    QFile out(path);
    // The folders must exist before the file is opened, since opening does not create them. An
    // existing file is emptied first.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return NETSDK_ERR_FAILED;
    const bool written = out.write(content.data(), static_cast<qint64>(content.size()))
        == static_cast<qint64>(content.size());
    // QFile buffers its output, so a write error may show up only at the flush.
    return written && out.flush() ? 0 : NETSDK_ERR_FAILED;
}

QString CParamObj::ExportFolder()
{
    return MERZAN::UserDataFolder() + QStringLiteral("/devConfigFile");
}

// Fetches the listed kinds over one connection and stores each in its file. The list ends after
// count entries or at the first -1. Files written before a failure stay in place.
int CParamObj::ExportParam(const int *kinds, int count, int, int)
{
    if (!kinds || count < 0 || !HasAuthId())
        return NETSDK_ERR_FAILED;

    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0)
        return r;
    for (int i = 0; i < count && kinds[i] != -1; ++i) {
        // An unknown kind leaves source null, which also keeps the next statement from reading
        // through a null entry. A null file name fails the export, while an empty one passes and
        // is fetched without being stored.
        const ParamKindEntry *entry = FindParamKind(kinds[i]);
        const char *source = entry ? entry->ExportPath() : nullptr;
        const std::string path = source && entry->exportFile
            ? Fitting(std::string(source) + "&data=" + NowSeconds() + "&auth=" + AuthId(), kReadPathBuffer)
            : std::string();
        if (path.empty()) {
            CloseRequestChannel();
            return NETSDK_ERR_FAILED;
        }
        r = SendHttpGet(path.c_str(), static_cast<int>(path.size()), kSendTries, kSendTimeoutMs);
        if (r != 0) {
            CloseRequestChannel();
            return r;
        }
        bool unparsed = false;
        // Each kind gets a fresh deadline, so the time a whole export may take grows with the
        // list: ten kinds can wait up to ten times the timeout for their answers.
        r = ReadAnswer(
            QDeadlineTimer(CSdkContext::Instance().RequestTimeoutMs()), kAnswerBuffer,
            [&](MERZAN::CHXml &doc, const std::string &body) {
                return WriteExportFile(entry->kind, entry->exportFile, doc, body);
            },
            &unparsed);
        // An answer that is no XML skips its kind; anything else ends the export.
        if (r != 0 && !unparsed) {
            CloseRequestChannel();
            return r;
        }
    }
    // The result is 0 even if some kinds were skipped for an answer that was no XML.
    CloseRequestChannel();
    return 0;
}

} // namespace NETSDK
