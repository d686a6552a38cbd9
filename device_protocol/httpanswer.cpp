/*
 * Gathers one HTTP answer from pieces of any size and decides when it is whole. Add stores bytes
 * until the blank line after the header shows up, reads the announced length once, and from then
 * on hands each piece to Evaluate. That counts body bytes when a length was given and otherwise
 * scans the body for the end of its root element. Closed settles what is still open when the peer
 * hangs up. The state leaves Partial once and never returns to it, so later calls to Add or Closed
 * only report the result.
 */
#include "device_protocol/httpanswer.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace NETSDK {

namespace {

const char kHeaderEnd[] = "\r\n\r\n";
// Kept in lower case and with its colon, because ParseContentLength lowers the header's letters
// before comparing.
const char kLengthName[] = "content-length:";

bool IsNameEnd(char c)
{
    return c == '>' || c == '/' || std::isspace(static_cast<unsigned char>(c));
}

// Offset just after the '>' that closes the tag opened at 'at', skipping quoted
// attribute values; npos when the tag has not ended yet.
size_t TagEnd(const std::string &text, size_t at)
{
    // Holds the quote character that is open, or 0. In <a t="x>y"> the first '>' is passed over
    // because the quote is still open, and the second one ends the tag.
    char quote = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string::npos;
}

// Offset after the end of a declaration, comment or other markup that opens at
// 'at' ("<?", "<!"); npos when it has not ended.
size_t MarkupEnd(const std::string &text, size_t at)
{
    // Reads the character after 'at', so the caller must already know that it exists. A comment
    // needs its own closing mark, since a '>' may stand inside it.
    const char *close = text.compare(at, 4, "<!--") == 0 ? "-->" : text[at + 1] == '?' ? "?>" : ">";
    const size_t end = text.find(close, at + 2);
    return end == std::string::npos ? end : end + std::strlen(close);
}

} // namespace

CHttpAnswer::CHttpAnswer(size_t capacity, size_t bodyLimit)
    : m_capacity(capacity)
    , m_bodyLimit(bodyLimit)
{
    // Reserves at most 64 KiB up front; with a larger capacity the buffer grows only as bytes
    // arrive.
    m_data.reserve(std::min<size_t>(capacity, 65536));
}

CHttpAnswer::State CHttpAnswer::Add(const char *data, size_t size)
{
    if (m_state != State::Partial || !data || size == 0)
        return m_state;
    // A piece larger than the room left is refused whole, which also keeps the subtraction in
    // Room() from wrapping.
    if (size > Room()) {
        m_state = State::Oversized;
        return m_state;
    }
    // The blank line may be split between two pieces, so the search steps back three bytes: with
    // 100 bytes held it resumes at offset 97.
    const size_t searchFrom = m_data.size() > 3 ? m_data.size() - 3 : 0;
    m_data.insert(m_data.end(), data, data + size);
    if (m_headerEnd == kNone) {
        const auto it = std::search(m_data.begin() + static_cast<long>(searchFrom), m_data.end(), kHeaderEnd,
                                    kHeaderEnd + 4);
        if (it == m_data.end())
            return m_state;
        m_headerEnd = static_cast<size_t>(it - m_data.begin()) + 4;
        m_contentLength = ParseContentLength(std::string(m_data.data(), m_headerEnd - 4));
        // Refuses a hopeless answer before its body is read. With a capacity of 1024 and a
        // 200-byte header, an announced 825 bytes fails at once because only 824 could follow.
        if (m_contentLength == -2
            || (m_contentLength >= 0
                && (static_cast<unsigned long long>(m_contentLength) > m_bodyLimit
                    || static_cast<unsigned long long>(m_contentLength) > m_capacity - m_headerEnd))) {
            m_state = State::Oversized;
            return m_state;
        }
    }
    return Evaluate();
}

CHttpAnswer::State CHttpAnswer::Evaluate()
{
    const size_t body = m_data.size() - m_headerEnd;
    if (m_contentLength >= 0) {
        // Surplus bytes do not hurt: Body() cuts them off at the announced length.
        if (body >= static_cast<unsigned long long>(m_contentLength))
            m_state = State::Complete;
    } else {
        // Without a length the whole body is scanned again after each piece. Decoding is tried
        // only when the raw text has no ended root and contains a '%'.
        const std::string text = Body();
        if (RootEnded(text) || (text.find('%') != std::string::npos && RootEnded(DecodedBody())))
            m_state = State::Complete;
        else if (Room() == 0)
            m_state = State::Oversized;
    }
    if (m_state == State::Partial && Room() == 0)
        m_state = State::Oversized;
    return m_state;
}

CHttpAnswer::State CHttpAnswer::Closed()
{
    if (m_state != State::Partial)
        return m_state;
    // Only an answer that gives no length may end with the connection, and only when its body
    // opened no element: a root cut before its end is a broken answer, not a short one.
    m_state = HasHeaderEnd() && m_contentLength < 0 && !MarkupStarted() ? State::Complete : State::Broken;
    return m_state;
}

bool CHttpAnswer::MarkupStarted() const
{
    // A '%' may be the start of an encoded '<' cut inside its escape.
    return Body().find_first_of("<%") != std::string::npos;
}

std::string CHttpAnswer::Body() const
{
    if (!HasHeaderEnd())
        return std::string();
    size_t size = m_data.size() - m_headerEnd;
    if (m_contentLength >= 0)
        size = std::min<size_t>(size, static_cast<size_t>(m_contentLength));
    return std::string(m_data.data() + m_headerEnd, size);
}

std::string CHttpAnswer::DecodedBody() const
{
    const std::string body = Body();
    return QByteArray::fromPercentEncoding(QByteArray(body.data(), static_cast<int>(body.size())))
        .toStdString();
}

// Goes through the header line by line; the first line that carries the name and a value decides
// the result.
long long CHttpAnswer::ParseContentLength(const std::string &header)
{
    size_t line = 0;
    while (line < header.size()) {
        size_t end = header.find("\r\n", line);
        if (end == std::string::npos)
            end = header.size();
        const size_t nameSize = std::strlen(kLengthName);
        bool named = end - line > nameSize;
        for (size_t i = 0; named && i < nameSize; ++i)
            named = std::tolower(static_cast<unsigned char>(header[line + i])) == kLengthName[i];
        if (named) {
            size_t at = line + nameSize;
            while (at < end && (header[at] == ' ' || header[at] == '\t'))
                ++at;
            if (at == end)
                return -2;
            long long value = 0;
            for (; at < end && std::isdigit(static_cast<unsigned char>(header[at])); ++at) {
                value = value * 10 + (header[at] - '0');
                // Checked after each digit, so the value is at most 2^40 before the next
                // multiplication and cannot overflow.
                if (value > (1LL << 40))
                    return -2;
            }
            while (at < end && (header[at] == ' ' || header[at] == '\t'))
                ++at;
            // Anything but blanks after the digits makes the length invalid: "12 " gives 12, while
            // "12abc" and "-5" give -2.
            return at == end ? value : -2;
        }
        line = end + 2;
    }
    return -1;
}

bool CHttpAnswer::RootEnded(const std::string &text)
{
    size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string::npos || at + 1 >= text.size())
            return false;
        if (text[at + 1] != '?' && text[at + 1] != '!')
            break;
        at = MarkupEnd(text, at);
        if (at == std::string::npos)
            return false;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < text.size() && !IsNameEnd(text[nameEnd]))
        ++nameEnd;
    // A name that runs to the end of the text may still be growing ("<roo" of "<root>"), so it is
    // not judged yet.
    if (nameEnd == text.size() || nameEnd == at + 1)
        return false;
    const std::string name = text.substr(at + 1, nameEnd - at - 1);
    size_t pos = TagEnd(text, nameEnd);
    if (pos == std::string::npos)
        return false;
    // pos is just past the '>', so pos - 2 is the character before it: a '/' there means an empty
    // root such as <root/>, which has no closing tag to wait for.
    if (text[pos - 2] == '/')
        return true;

    // Elements of the same name may nest inside the root.
    int depth = 1;
    while ((pos = text.find('<', pos)) != std::string::npos) {
        const bool closing = pos + 1 < text.size() && text[pos + 1] == '/';
        const size_t nameAt = pos + (closing ? 2 : 1);
        // The character after the name must end it, or <rooted> would count as a nested <root>.
        const bool same = text.compare(nameAt, name.size(), name) == 0 && nameAt + name.size() < text.size()
            && IsNameEnd(text[nameAt + name.size()]);
        // Comments and declarations are skipped to their own end, so that tags written inside a
        // comment do not change the depth.
        const bool markup = !closing && (text[nameAt] == '!' || text[nameAt] == '?');
        const size_t end = markup ? MarkupEnd(text, pos) : TagEnd(text, nameAt);
        if (end == std::string::npos)
            return false;
        if (same && closing) {
            if (--depth == 0)
                return true;
        } else if (same && text[end - 2] != '/') {
            // For <a><a></a></a> the depth runs 1, 2, 1, 0, and only the last closing tag ends the
            // root. A self-closing element is left out because no closing tag follows it.
            ++depth;
        }
        pos = end;
    }
    return false;
}

} // namespace NETSDK
