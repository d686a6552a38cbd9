/*
 * Translates between the separate server, port, application and stream id attributes of the
 * camera's XML and the single push address kept for each channel and stream type. Parse joins the
 * pieces with JoinAddress, and Build takes them apart with SplitAddress. The two helpers must
 * agree on the format, including the brackets around IPv6 servers. Reading fills any valid table
 * entry, whereas writing covers just two of them.
 */
#include "device_protocol/paramrtmp.h"

#include <cctype>
#include <cstring>

namespace NETSDK {

namespace {

// Only the length is used: SplitAddress skips this many characters without comparing them.
constexpr size_t kPrefixLength = 7; // "rtmp://"

// A "ch" or "streamtype" text as a table index, or -1 when it is empty, negative
// or not below size.
int IndexOf(const std::string &text, int size)
{
    if (text.empty())
        return -1;
    // Converted as a signed number, so that "-1" is seen as negative and rejected.
    const int32_t value = CBaseParam::ToInt(text, 0);
    return value >= 0 && value < size ? value : -1;
}

} // namespace

// Server "::1" with port 1935 becomes "[::1]:1935", while a server already in brackets is left
// alone. Calling front() is valid because it is reached only after a ':' was found, so the server
// is not empty.
std::string CParamRTMP::JoinAddress(const std::string &server, int port, const std::string &app,
                                    const std::string &stream)
{
    // An IPv6 literal is bracketed so that its colons stay apart from the port's.
    const bool bracket = server.find(':') != std::string::npos && server.front() != '[';
    return "rtmp://" + (bracket ? "[" + server + "]" : server) + ":" + std::to_string(port) + "/" + app + "/"
        + stream;
}

std::vector<std::string> CParamRTMP::Split(const std::string &text, char delimiter)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(delimiter, from);
        if (at == std::string::npos) {
            // The rest is added even when empty, so the result has at least one piece: "" gives
            // one empty piece, and "a,,b" split at ',' gives "a", "" and "b".
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// For "srv:1936/live/a/b" after the prefix, the slashes are found at 8 and 13. That gives host
// "srv:1936", application "live" and stream id "a/b", and the host then splits at 3 into "srv" and
// 1936.
CParamRTMP::Address CParamRTMP::SplitAddress(const std::string &url)
{
    Address address;
    if (url.size() < kPrefixLength)
        return address;
    // host[:port] / application / stream id, where the stream id may hold "/" itself.
    const std::string rest = url.substr(kPrefixLength);
    const size_t appAt = rest.find('/');
    // If there is no first slash, npos is carried over instead of searching from npos + 1, which
    // would wrap to 0. The single test below thus covers both missing slashes.
    const size_t streamAt = appAt == std::string::npos ? appAt : rest.find('/', appAt + 1);
    if (streamAt == std::string::npos)
        return address;
    const std::string host = rest.substr(0, appAt);
    address.app = rest.substr(appAt + 1, streamAt - appAt - 1);
    address.stream = rest.substr(streamAt + 1);

    // A bracketed IPv6 literal, else the last ':' divides server and port.
    size_t colon = std::string::npos;
    // In "[::1]:1935" the bracket closes at 4, so the server is "::1" and the port's colon is at
    // 5. For "[::1]" alone colon stays npos, which selects the default port.
    if (!host.empty() && host[0] == '[' && host.find(']') != std::string::npos) {
        const size_t close = host.find(']');
        address.server = host.substr(1, close - 1);
        if (close + 1 < host.size() && host[close + 1] == ':')
            colon = close + 1;
    } else {
        // Without a ':' rfind returns npos, and substr then takes the whole host as the server.
        colon = host.rfind(':');
        address.server = host.substr(0, colon);
    }
    if (colon == std::string::npos) {
        address.port = kDefaultPort;
        return address;
    }
    const std::string portText = host.substr(colon + 1);
    size_t digits = 0;
    // The cast is needed because isdigit is undefined for negative char values.
    while (digits < portText.size() && std::isdigit(static_cast<unsigned char>(portText[digits])))
        ++digits;
    // Only leading digits count, so "1936x" gives 1936. A colon with no digit after it gives 0,
    // not the default port.
    address.port = digits ? ToUInt(portText.substr(0, digits), 10) : 0;
    return address;
}

int CParamRTMP::Parse(MERZAN::CHXml *doc, void *record, int, int, int)
{
    if (!record || !doc)
        return NETSDK_ERR_FAILED;
    auto *rec = static_cast<NSD_RTMP_CFG_S *>(record);
    rec->on = UIntOr(doc->SelectAttribute("root/rtmp", "on"), rec->on);

    const NodeList urls(doc, "root/rtmp/url");
    for (int i = 0; i < urls.Count(); ++i) {
        const MERZAN::CHXmlElement *url = urls.Item(i);
        auto attr = [url](const char *name) { return MERZAN::CHXml::GetAttribute(url, name); };
        const int ch = IndexOf(attr("ch"), NSD_RTMP_CHANNELS);
        const int type = IndexOf(attr("streamtype"), NSD_RTMP_STREAMS);
        // Both values index the table below, so a child with a missing or out-of-range one is
        // skipped.
        if (ch < 0 || type < 0)
            continue;
        const std::string port = attr("port");
        // A missing port is stored as ":0", which SplitAddress gives back as 0 and not as the
        // default port.
        const std::string joined = JoinAddress(attr("serverip"), port.empty() ? 0 : ToInt(port, 0),
                                               attr("appname"), attr("streamid"));
        CopyText(rec->stream[ch][type].url, sizeof(rec->stream[ch][type].url), joined);
    }
    return 0;
}

int CParamRTMP::Build(const void *record, std::string *xml, int, int)
{
    if (!record || !xml)
        return NETSDK_ERR_FAILED;
    const auto *rec = static_cast<const NSD_RTMP_CFG_S *>(record);
    CXmlWriter w(xml);
    w.BeginRoot(XmlEncoding::Gbk);
    w.Open("rtmp").AttrU("on", rec->on).Raw(">\n");
    // The loop value is both the table index and the "streamtype" sent.
    for (uint32_t type = 1; type <= 2; ++type) {
        const char *url = rec->stream[0][type].url;
        // strnlen stops at the end of the field, so an address that fills it without a terminator
        // is not read past its end.
        const Address a = SplitAddress(std::string(url, strnlen(url, sizeof(rec->stream[0][type].url))));
        // An empty entry is still sent, with empty texts and port 0, since that is what
        // SplitAddress returns for it.
        w.Open("url")
            .AttrU("ch", 0)
            .AttrU("streamtype", type)
            .Attr("serverip", a.server)
            .AttrU("port", a.port)
            .Attr("appname", a.app)
            .Attr("streamid", a.stream)
            .Raw(" />");
    }
    w.Raw("</rtmp>\n").EndRoot(false);
    return 0;
}

} // namespace NETSDK
