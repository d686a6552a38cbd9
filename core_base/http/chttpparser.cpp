#include "core_base/http/chttpparser.h"

#include <algorithm>

namespace MERZAN {

namespace {

// Appends at most what fits below limit; true when something had to be left out.
bool AppendBounded(std::string *text, const char *at, size_t length, size_t limit)
{
    const size_t room = text->size() < limit ? limit - text->size() : 0;
    text->append(at, std::min(room, length));
    return length > room;
}

} // namespace

CHttpParser::CHttpParser()
{
    m_callbacks.on_message_begin = &CHttpParser::OnMessageBegin;
    m_callbacks.on_url = &CHttpParser::OnUrl;
    m_callbacks.on_header_field = &CHttpParser::OnHeaderField;
    m_callbacks.on_header_value = &CHttpParser::OnHeaderValue;
    m_callbacks.on_headers_complete = &CHttpParser::OnHeadersComplete;
    m_callbacks.on_body = &CHttpParser::OnBody;
    m_callbacks.on_message_complete = &CHttpParser::OnMessageComplete;
    // The reason text, chunk headers and chunk ends are not kept.
    m_callbacks.on_status = nullptr;
    m_callbacks.on_chunk_header = nullptr;
    m_callbacks.on_chunk_complete = nullptr;
    m_parser.type = HTTP_BOTH;
}

int CHttpParser::Parse(const char *data, int len)
{
    if (!m_started) {
        m_started = true;
        m_content.clear();
        m_body.clear();
        m_headersComplete = false;
        m_messageComplete = false;
        http_parser_init(&m_parser, HTTP_BOTH);
        m_parser.data = this;
    }
    if (len < 0 || (len > 0 && !data))
        return -1;
    if (HTTP_PARSER_ERRNO(&m_parser) == HPE_OK) {
        m_feedEnd = data ? data + len : nullptr;
        http_parser_execute(&m_parser, &m_callbacks, data, static_cast<size_t>(len));
        m_feedEnd = nullptr;
    }
    return HTTP_PARSER_ERRNO(&m_parser) == HPE_OK ? 0 : -1;
}

bool CHttpParser::IsRequest() const
{
    return m_started && m_parser.type == HTTP_REQUEST;
}

int CHttpParser::Method() const
{
    return IsRequest() ? static_cast<int>(m_parser.method) : kNoMethod;
}

int CHttpParser::OnMessageBegin(http_parser *parser)
{
    CHttpParser *self = Self(parser);
    self->m_field.clear();
    self->m_fieldCut = false;
    self->m_value.clear();
    self->m_inValue = false;
    return 0;
}

int CHttpParser::OnUrl(http_parser *parser, const char *at, size_t length)
{
    Self(parser)->m_content.append(at, length);
    return 0;
}

int CHttpParser::OnHeaderField(http_parser *parser, const char *at, size_t length)
{
    CHttpParser *self = Self(parser);
    if (self->m_inValue)
        self->FinishHeader();
    if (AppendBounded(&self->m_field, at, length, kMaxHeaderName))
        self->m_fieldCut = true;
    return 0;
}

int CHttpParser::OnHeaderValue(http_parser *parser, const char *at, size_t length)
{
    CHttpParser *self = Self(parser);
    self->m_inValue = true;
    AppendBounded(&self->m_value, at, length, kMaxHeaderValue);
    // A value chunk that stops short of the fed bytes stops at its line end.
    if (at + length != self->m_feedEnd)
        self->FinishHeader();
    return 0;
}

int CHttpParser::OnHeadersComplete(http_parser *parser)
{
    CHttpParser *self = Self(parser);
    if (self->m_inValue)
        self->FinishHeader();
    self->m_headersComplete = true;
    return 0;
}

int CHttpParser::OnBody(http_parser *parser, const char *at, size_t length)
{
    CHttpParser *self = Self(parser);
    self->m_content.append(at, length);
    self->m_body.append(at, length);
    return 0;
}

int CHttpParser::OnMessageComplete(http_parser *parser)
{
    CHttpParser *self = Self(parser);
    // Trailer headers of a chunked body end here.
    if (self->m_inValue)
        self->FinishHeader();
    self->m_messageComplete = true;
    return 0;
}

void CHttpParser::FinishHeader()
{
    if (!m_fieldCut && m_field == "WWW-Authenticate")
        ReadChallenge();
    m_field.clear();
    m_fieldCut = false;
    m_value.clear();
    m_inValue = false;
}

// The first three quoted texts go to realm, nonce and qop by position; the names in front
// of them are not looked at. A text whose quotes are missing keeps its earlier value, and
// so do the ones after it.
void CHttpParser::ReadChallenge()
{
    const std::string value = m_value.substr(0, m_value.find('\0'));
    if (value.find("Digest") == std::string::npos) {
        m_authScheme = "Basic";
        return;
    }
    m_authScheme = "Digest";
    std::string *targets[] = { &m_realm, &m_nonce, &m_qop };
    size_t cursor = 0;
    for (std::string *target : targets) {
        const size_t open = value.find('"', cursor);
        if (open == std::string::npos)
            return;
        const size_t close = value.find('"', open + 1);
        if (close == std::string::npos)
            return;
        *target = value.substr(open + 1, close - open - 1);
        cursor = close + 1;
    }
}

} // namespace MERZAN
