#pragma once

#include <http_parser.h>

#include <string>

namespace MERZAN {

// Feeds an HTTP/1.x stream (requests or responses) to http-parser and keeps the request
// target, the body, the completion flags and the "WWW-Authenticate" challenge. Bytes may
// arrive in any chunks; the result is the same as for one feed.
class CHttpParser
{
public:
    // Longer header names are cut (and then match nothing); of a longer header value only
    // this many bytes are kept and scanned for the challenge.
    static constexpr size_t kMaxHeaderName = 256;
    static constexpr size_t kMaxHeaderValue = 1023;
    // Method() when the stream is not a request.
    static constexpr int kNoMethod = 100;

    CHttpParser();
    virtual ~CHttpParser() = default;
    CHttpParser(const CHttpParser &) = delete;
    CHttpParser &operator=(const CHttpParser &) = delete;

    // Continues the stream with len bytes (len 0 marks its end). 0, or -1 once the stream
    // is not valid HTTP or the arguments are bad.
    int Parse(const char *data, int len);

    // The request target followed by the body.
    std::string GetContent() const { return m_content; }
    std::string GetBody() const { return m_body; }
    // "Basic" or "Digest" after a "WWW-Authenticate" header; realm, nonce and qop are the
    // first three quoted texts of a Digest challenge, in that order.
    std::string GetAuthScheme() const { return m_authScheme; }
    std::string GetRealm() const { return m_realm; }
    std::string GetNonce() const { return m_nonce; }
    std::string GetQop() const { return m_qop; }

    bool IsHeadersComplete() const { return m_headersComplete; }
    bool IsMessageComplete() const { return m_messageComplete; }
    bool IsRequest() const;
    int StatusCode() const { return static_cast<int>(m_parser.status_code); }
    int Method() const;

private:
    static CHttpParser *Self(http_parser *parser) { return static_cast<CHttpParser *>(parser->data); }
    static int OnMessageBegin(http_parser *parser);
    static int OnUrl(http_parser *parser, const char *at, size_t length);
    static int OnHeaderField(http_parser *parser, const char *at, size_t length);
    static int OnHeaderValue(http_parser *parser, const char *at, size_t length);
    static int OnHeadersComplete(http_parser *parser);
    static int OnBody(http_parser *parser, const char *at, size_t length);
    static int OnMessageComplete(http_parser *parser);

    void FinishHeader();
    void ReadChallenge();

    http_parser_settings m_callbacks {};
    bool m_started = false;
    http_parser m_parser {};
    std::string m_content;
    std::string m_body;
    bool m_headersComplete = false;
    bool m_messageComplete = false;

    // The header being read; its name and value may arrive in several chunks.
    std::string m_field;
    bool m_fieldCut = false;
    std::string m_value;
    bool m_inValue = false;
    const char *m_feedEnd = nullptr;

    std::string m_authScheme;
    std::string m_realm;
    std::string m_nonce;
    std::string m_qop;
};

} // namespace MERZAN
