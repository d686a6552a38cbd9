/*
 * Checks an HTTP parser that takes requests and responses piece by piece and picks the
 * authentication challenge out of the headers. The tests feed it whole messages, messages cut into
 * chunks of every smaller size, and broken streams, then read the result through its getters. Take
 * packs all getters and the last Parse result into one tuple, so that two runs can be compared at
 * once. A parser serves one stream: its state carries over from one Parse call to the next.
 */
#include "core_base/http/chttpparser.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace MERZAN;

namespace {

using Snapshot = std::tuple<int, std::string, std::string, std::string, std::string, std::string, std::string,
                            bool, bool, bool, int, int>;

// Values go in by position and must keep the order of the Snapshot types; two swapped strings
// would still compile.
Snapshot Take(const CHttpParser &p, int result)
{
    return { result,         p.GetContent(), p.GetBody(),           p.GetAuthScheme(),     p.GetRealm(),
             p.GetNonce(),   p.GetQop(),     p.IsHeadersComplete(), p.IsMessageComplete(), p.IsRequest(),
             p.StatusCode(), p.Method() };
}

// Keeps only the last result and goes on after a failure, so a broken message compares equal only
// if the parser goes on reporting the error. chunk must not be 0, or the loop would not advance.
Snapshot FeedInChunks(const std::string &message, size_t chunk)
{
    CHttpParser parser;
    int result = 0;
    for (size_t at = 0; at < message.size(); at += chunk) {
        const std::string part = message.substr(at, chunk);
        result = parser.Parse(part.data(), static_cast<int>(part.size()));
    }
    return Take(parser, result);
}

// headers must be empty or end in a line break. The zero Content-Length lets the message complete
// without a body or the end of the stream.
std::string Unauthorized(const std::string &headers)
{
    return "HTTP/1.1 401 Unauthorized\r\n" + headers + "Content-Length: 0\r\n\r\n";
}

} // namespace

TEST(HttpParser, AuthenticationChallenge)
{
    // Longer than the parser keeps: the long values below come back as empty strings, not cut
    // short, and parsing still succeeds.
    const std::string longValue(3000, 'x');
    struct Case
    {
        // Names and schemes are matched by case: a lower-case header name is not seen at all, and
        // "digest" is reported as Basic. Quoted values are read by their place, so with qop ahead
        // of nonce, "auth" comes back as the nonce. A value without its closing quote stays empty.
        std::string headers;
        const char *scheme;
        const char *realm;
        const char *nonce;
        const char *qop;
    } cases[] = {
        { "WWW-Authenticate: Digest realm=\"cam\", nonce=\"123\", qop=\"auth\"\r\n", "Digest", "cam", "123",
          "auth" },
        { "WWW-Authenticate: Digest realm=\"cam\", qop=\"auth\", nonce=\"123\"\r\n", "Digest", "cam", "auth",
          "123" },
        { "WWW-Authenticate: Basic realm=\"cam\"\r\n", "Basic", "", "", "" },
        { "www-authenticate: Digest realm=\"cam\", nonce=\"1\", qop=\"a\"\r\n", "", "", "", "" },
        { "WWW-Authenticate: Digest realm=\"\", nonce=\"n\"\r\n", "Digest", "", "n", "" },
        { "WWW-Authenticate: Digest realm=\"cam\", nonce=\"12\r\n", "Digest", "cam", "", "" },
        { "WWW-Authenticate: digest realm=\"cam\"\r\n", "Basic", "", "", "" },
        // A later Basic challenge keeps what the Digest one set.
        { "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", qop=\"q\"\r\nWWW-Authenticate: Basic "
          "realm=\"b\"\r\n",
          "Basic", "r", "n", "q" },
        { "WWW-Authenticate: Digest realm=\"cam\", opaque=\"" + longValue + "\", nonce=\"late\"\r\n",
          "Digest", "cam", "", "" },
        { "WWW-Authenticate: Digest realm=\"" + longValue + "\"\r\n", "Digest", "", "", "" },
        { "X-" + longValue + ": Digest realm=\"cam\"\r\n", "", "", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.headers.substr(0, 80));
        const std::string message = Unauthorized(c.headers);
        CHttpParser parser;
        EXPECT_EQ(parser.Parse(message.data(), static_cast<int>(message.size())), 0);
        EXPECT_EQ(parser.GetAuthScheme(), c.scheme);
        EXPECT_EQ(parser.GetRealm(), c.realm);
        EXPECT_EQ(parser.GetNonce(), c.nonce);
        EXPECT_EQ(parser.GetQop(), c.qop);
        EXPECT_EQ(parser.StatusCode(), 401);
        EXPECT_EQ(parser.Method(), CHttpParser::kNoMethod);
        EXPECT_FALSE(parser.IsRequest());
        EXPECT_TRUE(parser.IsMessageComplete());
    }
}

TEST(HttpParser, RequestTargetAndBody)
{
    const char request[] = "POST /a?b=1 HTTP/1.1\r\nHost: 127.0.0.2\r\nContent-Length: 3\r\n\r\nx\0z";
    // Subtracting 1 drops only the literal's terminator; the explicit length keeps the zero byte
    // inside the body, where a plain C string would end.
    const std::string message(request, sizeof request - 1);
    CHttpParser parser;
    EXPECT_FALSE(parser.IsRequest());
    EXPECT_EQ(parser.Method(), CHttpParser::kNoMethod);
    ASSERT_EQ(parser.Parse(message.data(), static_cast<int>(message.size())), 0);
    EXPECT_TRUE(parser.IsRequest());
    EXPECT_EQ(parser.Method(), HTTP_POST);
    EXPECT_EQ(parser.StatusCode(), 0);
    // The content is the request target directly followed by the body, with nothing between them.
    EXPECT_EQ(parser.GetContent(), "/a?b=1" + std::string("x\0z", 3));
    EXPECT_EQ(parser.GetBody(), std::string("x\0z", 3));
    EXPECT_TRUE(parser.IsHeadersComplete());
    EXPECT_TRUE(parser.IsMessageComplete());
}

TEST(HttpParser, ChunksGiveTheSameResult)
{
    // The set covers a request without a body, bodies with a length, a challenge, a chunked body
    // with a trailing header, a body two bytes short of its length, and a stream that is not HTTP.
    const std::string messages[] = {
        "GET /cgi/auth.cgi?act=auth&data=%3Croot%3E HTTP/1.1\r\nHost: 127.0.0.2\r\n\r\n",
        "POST /upload HTTP/1.1\r\nContent-Length: 11\r\n\r\nhello world",
        Unauthorized("WWW-Authenticate: Digest realm=\"cam\", nonce=\"0123456789abcdef\", qop=\"auth\"\r\n"),
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n<root\r\n7\r\n></root\r\n1\r\n>\r\n0\r\n"
        "WWW-Authenticate: Digest realm=\"t\", nonce=\"u\", qop=\"v\"\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab",
        "NOT HTTP AT ALL\r\n\r\n",
    };
    for (const std::string &message : messages) {
        SCOPED_TRACE(message);
        // The message fed in one piece is the reference; the smaller sizes put a break at every
        // position, even inside header names and line ends.
        const Snapshot whole = FeedInChunks(message, message.size());
        for (size_t chunk = 1; chunk < message.size(); ++chunk)
            ASSERT_EQ(FeedInChunks(message, chunk), whole) << "chunks of " << chunk;
    }
}

TEST(HttpParser, BadStreamsAreReported)
{
    CHttpParser parser;
    EXPECT_EQ(parser.Parse("NOT HTTP AT ALL\r\n", 17), -1);
    // A well-formed response is refused as well, because the earlier error stays with the parser.
    EXPECT_EQ(parser.Parse("HTTP/1.1 200 OK\r\n\r\n", 19), -1);

    // A challenge is read once its line is complete, whatever follows.
    CHttpParser broken;
    const std::string bad = "HTTP/1.1 401 No\r\nWWW-Authenticate: Digest realm=\"r\"\r\nBad\x01: x\r\n\r\n";
    EXPECT_EQ(broken.Parse(bad.data(), static_cast<int>(bad.size())), -1);
    EXPECT_EQ(broken.GetAuthScheme(), "Digest");
    EXPECT_EQ(broken.GetRealm(), "r");

    CHttpParser arguments;
    // A null pointer is an error only together with a length; null with length 0 is the signal for
    // the end of the stream.
    EXPECT_EQ(arguments.Parse(nullptr, 4), -1);
    EXPECT_EQ(arguments.Parse("x", -1), -1);
    EXPECT_EQ(arguments.Parse(nullptr, 0), 0);

    // The end of a response without a length completes it.
    CHttpParser open;
    const std::string response = "HTTP/1.1 200 OK\r\n\r\n<root/>";
    EXPECT_EQ(open.Parse(response.data(), static_cast<int>(response.size())), 0);
    // Without a length the body runs until the connection closes, so the parser cannot know yet
    // that it has everything.
    EXPECT_FALSE(open.IsMessageComplete());
    EXPECT_EQ(open.Parse(nullptr, 0), 0);
    EXPECT_TRUE(open.IsMessageComplete());
    EXPECT_EQ(open.GetBody(), "<root/>");
}
