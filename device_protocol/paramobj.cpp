#include "device_protocol/paramobj.h"

#include "core_base/strutil.h"
#include "core_base/tinyxml/hxml.h"
#include "device_protocol/paramability.h"
#include "device_protocol/paramkindtable.h"
#include "device_protocol/sdkcontext.h"
#include "device_protocol/xmlwriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace NETSDK {

namespace {

constexpr int kSendTries = 1;
constexpr int kSendTimeoutMs = 500;

// Read bodies of the two kinds that carry XML in "data".
constexpr int kUserLinksKind = 179;
constexpr int kHttpsFileListKind = 180;
constexpr const char *kUserLinksBody
    = "<?xml version=\"1.0\"?><root><userlink  channel=\"0xff\" from=\"0xff\" /></root>";

constexpr int kDeviceInfoKind = 1;
constexpr int kOnvifExKind = 172;

std::string PercentEncoded(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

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
    return text.size() < buffer ? text : std::string();
}

// Owns a converter for the length of one request.
using ConverterPtr = std::unique_ptr<CBaseParam>;

} // namespace

CParamObj::CParamObj()
    : CNetBase(NSD_OBJ_PARAM)
{
}

std::string CParamObj::UserFolder()
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PUBLIC"));
    const QString documents = value.isEmpty() ? QString() : QDir(value).filePath(QStringLiteral("Documents"));
    return (documents + QStringLiteral("/Velmora")).toStdString();
}

int CParamObj::ReadRounds(const AnswerHandler &onAnswer, bool *unparsed)
{
    *unparsed = false;
    const int timeoutMs = CSdkContext::Instance().RequestTimeoutMs();
    std::vector<char> buffer(kAnswerBuffer, 0);
    int fill = 0;
    for (int round = 0; round < kReadRounds; ++round) {
        const int n = ReceiveOnRequestChannel(buffer.data() + fill, kAnswerBuffer - fill, 1, timeoutMs);
        if (n < 1)
            return NETSDK_ERR_CONNECT;
        fill += n;
        const std::string text(buffer.data(), static_cast<size_t>(fill));
        const size_t headerEnd = text.find("\r\n\r\n");
        if (headerEnd == std::string::npos)
            return NETSDK_ERR_FAILED;
        const std::string body = Utf8Body(text.substr(headerEnd + 4));
        MERZAN::CHXml doc;
        if (doc.Parse(body.c_str(), 1))
            return onAnswer(doc, body);
        // Not complete yet: read on, unless the buffer is full.
        if (fill >= kAnswerBuffer)
            return NETSDK_ERR_FAILED;
    }
    *unparsed = true;
    return NETSDK_ERR_FAILED;
}

int CParamObj::ReadExchange(const std::string &pathAndQuery, const AnswerHandler &onAnswer)
{
    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0)
        return r;
    r = SendHttpGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), kSendTries, kSendTimeoutMs);
    if (r == 0) {
        bool unparsed = false;
        r = ReadRounds(onAnswer, &unparsed);
    }
    CloseRequestChannel();
    return r;
}

int CParamObj::WriteExchange(const std::string &pathAndQuery, const AnswerHandler &onAnswer)
{
    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0)
        return r;
    r = SendHttpGet(pathAndQuery.c_str(), static_cast<int>(pathAndQuery.size()), kSendTries, kSendTimeoutMs);
    if (r != 0) {
        CloseRequestChannel();
        return r;
    }
    std::vector<char> buffer(kWriteAnswerBuffer, 0);
    const int n = ReceiveOnRequestChannel(buffer.data(), kWriteAnswerBuffer, 1,
                                          CSdkContext::Instance().RequestTimeoutMs());
    CloseRequestChannel();
    if (n < 1)
        return NETSDK_ERR_CONNECT;
    const std::string text(buffer.data(), static_cast<size_t>(n));
    const size_t headerEnd = text.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return NETSDK_ERR_FAILED;
    const std::string body = Utf8Body(text.substr(headerEnd + 4));
    MERZAN::CHXml doc;
    if (!doc.Parse(body.c_str(), 1))
        return NETSDK_ERR_FAILED;
    return onAnswer(doc, body);
}

int CParamObj::GetParam(int kind, void *record, int channel, int sub)
{
    if (!record || !HasAuthId())
        return NETSDK_ERR_FAILED;
    const ParamKindEntry *entry = FindParamKind(kind);
    if (!entry || !entry->getPath)
        return NETSDK_ERR_FAILED;

    std::string data;
    if (kind == kUserLinksKind) {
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
    return ReadExchange(path, [&](MERZAN::CHXml &doc, const std::string &) {
        return converter->Parse(&doc, record, channel, sub, 0);
    });
}

namespace {

// The camera's code of a write answer: "root/code" as a signed decimal.
int AnswerCode(MERZAN::CHXml &doc)
{
    MERZAN::CHXmlElement *code = doc.SelectNode("root/code", nullptr, 0);
    if (!code)
        return NETSDK_ERR_FAILED;
    return MERZAN::StrToInt(MERZAN::CHXml::GetText(code), 10);
}

// The request XML of a record, percent-encoded into "<path>&auth=<id>&data=<xml>".
int BuildWritePath(const ParamKindEntry &entry, const char *setPath, const void *record, int channel, int sub,
                   const std::string &authId, std::string *path)
{
    ConverterPtr converter(entry.create());
    if (!converter)
        return NETSDK_ERR_EXCEPTION;
    std::string xml;
    const int r = converter->Build(record, &xml, channel, sub);
    converter.reset();
    if (r != 0)
        return r;
    *path = CParamObj::WritePath(setPath, authId, xml);
    return path->empty() ? NETSDK_ERR_FAILED : 0;
}

} // namespace

std::string CParamObj::WritePath(const char *setPath, const std::string &authId, const std::string &xml)
{
    return Fitting(std::string(setPath) + "&auth=" + authId + "&data=" + PercentEncoded(xml),
                   kWritePathBuffer);
}

int CParamObj::SetParam(int kind, const void *record, int channel, int sub)
{
    if (!record || !HasAuthId())
        return NETSDK_ERR_FAILED;
    const ParamKindEntry *entry = FindParamKind(kind);
    if (!entry || !entry->setPath)
        return NETSDK_ERR_FAILED;
    std::string path;
    const int r = BuildWritePath(*entry, entry->setPath, record, channel, sub, AuthId(), &path);
    if (r != 0)
        return r;
    return WriteExchange(path, [](MERZAN::CHXml &doc, const std::string &) { return AnswerCode(doc); });
}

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
    return WriteExchange(path, [describe](MERZAN::CHXml &doc, const std::string &) {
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
    const std::string value = data ? PercentEncoded(data) : NowSeconds();
    const std::string path = Fitting(
        "/cgi/ability.cgi?ability=" + names + "&ch=" + MERZAN::IntToStr(request->channel)
            + "&stream=" + MERZAN::IntToStr(request->stream) + "&data=" + value + "&auth=" + AuthId(),
        kReadPathBuffer);
    if (path.empty())
        return NETSDK_ERR_FAILED;

    CParamAbility converter;
    return ReadExchange(path, [&](MERZAN::CHXml &doc, const std::string &) {
        return converter.ParseAbility(&doc, out, outSize, request);
    });
}

void CParamObj::WriteExportFile(int kind, const char *file, MERZAN::CHXml &doc, const std::string &body)
{
    if (!file || !*file)
        return;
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
            if (!value.empty())
                content += std::string(key) + "=" + value + "\n";
        }
    } else {
        content = body;
    }
    QFile out(QString::fromStdString(UserFolder() + "/devConfigFile/" + file));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return; // missing folder: skipped
    out.write(content.data(), static_cast<qint64>(content.size()));
    out.close();
}

int CParamObj::ExportParam(const int *kinds, int count, int, int)
{
    if (!kinds || count < 0 || !HasAuthId())
        return NETSDK_ERR_FAILED;

    std::lock_guard<std::recursive_mutex> lock(RequestLock());
    int r = ConnectRequestChannel(Host().c_str(), GetPort());
    if (r != 0)
        return r;
    for (int i = 0; i < count && kinds[i] != -1; ++i) {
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
        r = ReadRounds(
            [&](MERZAN::CHXml &doc, const std::string &body) {
                WriteExportFile(entry->kind, entry->exportFile, doc, body);
                return 0;
            },
            &unparsed);
        if (r != 0 && !unparsed) {
            CloseRequestChannel();
            return r;
        }
    }
    CloseRequestChannel();
    return 0;
}

} // namespace NETSDK
