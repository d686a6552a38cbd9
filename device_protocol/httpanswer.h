#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace NETSDK {

// One HTTP answer collected as it arrives. It is whole once the header end and
// the Content-Length body bytes are in; without a length, once the body's root
// element has ended (raw or percent-encoded), or the peer has closed before any
// markup began (a body cut inside its XML is broken). Nothing is
// kept beyond the capacity: an answer larger than it is a failure, never a cut
// success.
class CHttpAnswer
{
public:
    enum class State {
        Partial, // more bytes are needed
        Complete,
        Oversized, // larger than the capacity, or announcing a body over the body limit
        Broken, // the peer closed before the answer was whole
    };

    // capacity: header and body together; bodyLimit: the largest announced body taken.
    explicit CHttpAnswer(size_t capacity, size_t bodyLimit = static_cast<size_t>(-1));

    // Adds received bytes; at most Room() of them are kept.
    State Add(const char *data, size_t size);
    // The peer closed the connection.
    State Closed();
    // Bytes that may still be added.
    size_t Room() const { return m_capacity - m_data.size(); }
    State CurrentState() const { return m_state; }
    size_t Size() const { return m_data.size(); }

    bool HasHeaderEnd() const { return m_headerEnd != kNone; }
    // The announced body length; -1 when the answer gives none.
    long long ContentLength() const { return m_contentLength; }
    // The body: the bytes after the header end, up to the announced length.
    std::string Body() const;
    // The body percent-decoded (the authentication answers come encoded).
    std::string DecodedBody() const;

    // The announced length of a header block ("Content-Length", any case);
    // -1 when absent, -2 when it is not a number or too large to hold.
    static long long ParseContentLength(const std::string &header);
    // True when text holds an XML root element that has ended.
    static bool RootEnded(const std::string &text);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    State Evaluate();
    // The body holds markup, raw or percent-encoded ('<' or '%').
    bool MarkupStarted() const;

    size_t m_capacity;
    size_t m_bodyLimit;
    std::vector<char> m_data;
    size_t m_headerEnd = kNone; // offset of the first body byte
    long long m_contentLength = -1;
    State m_state = State::Partial;
};

} // namespace NETSDK
