#include "core_base/tinyxml/hxmltext.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace MERZAN {

namespace {

// Zero bytes after the terminator: the model steps at most three bytes past it.
constexpr size_t kZeroPadding = 8;

bool IsSpace(unsigned char c)
{
    return std::isspace(c) || c == '\n' || c == '\r';
}

// Name rules of the document model: any byte from 127 up counts as a letter.
bool IsNameStart(unsigned char c)
{
    return c >= 127 || std::isalpha(c) || c == '_';
}

bool IsNameChar(unsigned char c)
{
    return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Follows the document model's tokenizer (TinyXML 2.6) without building anything, to learn
// how deep its recursive element parsing goes. It walks the text the same way: where the
// model steps over a multi-byte character or an entity, this steps over the same bytes, so
// the same "<" and ">" are seen as markup. It stops where the model stops.
class NestingScanner
{
public:
    NestingScanner(const char *text, bool declarationSelectsUtf8)
        : m_p(reinterpret_cast<const unsigned char *>(text))
        , m_declarationSelectsUtf8(declarationSelectsUtf8)
    {
    }

    int Run();
    bool SawDeclaration() const { return m_sawDeclaration; }

private:
    enum class Mode { Unknown, Utf8, Legacy };
    using Name = std::pair<const unsigned char *, size_t>;

    bool Starts(const char *tag, bool ignoreCase) const;
    bool Skip(int count);
    void SkipSpace();
    bool CharStep();
    bool EntityStep();
    bool Text();
    bool Attribute();
    bool StartTag(Name *name, bool *selfClosed);
    bool EndTag(const Name &name);
    bool Declaration();
    bool Through(size_t openLength, const char *end);
    void Unknown();

    const unsigned char *m_p;
    Mode m_mode = Mode::Unknown;
    bool m_declarationSelectsUtf8;
    bool m_sawDeclaration = false;
};

int NestingScanner::Run()
{
    if (m_p[0] == 0xef && m_p[1] == 0xbb && m_p[2] == 0xbf)
        m_mode = Mode::Utf8;

    std::vector<Name> open;
    size_t deepest = 0;
    for (;;) {
        SkipSpace();
        if (!*m_p)
            break;
        if (*m_p != '<') {
            // Text ends the document at the top level.
            if (open.empty() || !Text())
                break;
            continue;
        }
        if (!open.empty() && m_p[1] == '/') {
            if (!EndTag(open.back()))
                break;
            open.pop_back();
            continue;
        }
        if (Starts("<?xml", true)) {
            if (!Declaration())
                break;
            if (open.empty() && m_mode == Mode::Unknown) {
                m_sawDeclaration = true;
                m_mode = m_declarationSelectsUtf8 ? Mode::Utf8 : Mode::Legacy;
            }
        } else if (Starts("<!--", false)) {
            if (!Through(4, "-->"))
                break;
        } else if (Starts("<![CDATA[", false)) {
            if (!Through(9, "]]>"))
                break;
        } else if (Starts("<!", false) || !IsNameStart(m_p[1])) {
            Unknown();
        } else {
            deepest = std::max(deepest, open.size() + 1);
            Name name;
            bool selfClosed = false;
            if (!StartTag(&name, &selfClosed))
                break;
            if (!selfClosed)
                open.push_back(name);
        }
    }
    return static_cast<int>(deepest);
}

bool NestingScanner::Starts(const char *tag, bool ignoreCase) const
{
    const unsigned char *q = m_p;
    const auto *t = reinterpret_cast<const unsigned char *>(tag);
    for (; *q && *t; ++q, ++t) {
        if (*q == *t)
            continue;
        // Tags are ASCII; the model's case folding never maps a byte from 128 up onto one.
        if (!ignoreCase || *q >= 0x80 || std::tolower(*q) != std::tolower(*t))
            return false;
    }
    return *t == 0;
}

// Fails when a zero byte lies within the bytes the model would step over.
bool NestingScanner::Skip(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!*m_p)
            return false;
        ++m_p;
    }
    return true;
}

void NestingScanner::SkipSpace()
{
    if (m_mode != Mode::Utf8) {
        while (IsSpace(*m_p))
            ++m_p;
        return;
    }
    while (*m_p) {
        // Byte-order marks and the two UTF-8 non-characters count as white space.
        if (m_p[0] == 0xef
            && ((m_p[1] == 0xbb && m_p[2] == 0xbf)
                || (m_p[1] == 0xbf && (m_p[2] == 0xbe || m_p[2] == 0xbf)))) {
            m_p += 3;
            continue;
        }
        if (!IsSpace(*m_p))
            break;
        ++m_p;
    }
}

// One character of text or of an attribute value.
bool NestingScanner::CharStep()
{
    const int length = m_mode == Mode::Utf8 ? TiXmlBase::utf8ByteTable[*m_p] : 1;
    if (length == 1) {
        if (*m_p == '&')
            return EntityStep();
        ++m_p;
        return true;
    }
    return length > 1 && Skip(length);
}

// A numeric reference reaches to the next ";" and is accepted when the digits right before
// it back to the last "x" (or "#") are valid, whatever lies in front of those.
bool NestingScanner::EntityStep()
{
    const char *p = reinterpret_cast<const char *>(m_p);
    if (p[1] == '#' && p[2]) {
        const char *semicolon = nullptr;
        if (p[2] == 'x') {
            if (!p[3])
                return false;
            semicolon = std::strchr(p + 3, ';');
            if (!semicolon)
                return false;
            for (const char *r = semicolon - 1; *r != 'x'; --r) {
                if (!IsHexDigit(*r))
                    return false;
            }
        } else {
            semicolon = std::strchr(p + 2, ';');
            if (!semicolon)
                return false;
            for (const char *r = semicolon - 1; *r != '#'; --r) {
                if (*r < '0' || *r > '9')
                    return false;
            }
        }
        m_p = reinterpret_cast<const unsigned char *>(semicolon + 1);
        return true;
    }
    static const char *const kEntities[] = { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" };
    for (const char *entity : kEntities) {
        const size_t length = std::strlen(entity);
        if (std::strncmp(entity, p, length) == 0) {
            m_p += length;
            return true;
        }
    }
    ++m_p;
    return true;
}

// Element text up to the next "<".
bool NestingScanner::Text()
{
    while (*m_p && *m_p != '<') {
        if (IsSpace(*m_p))
            ++m_p;
        else if (!CharStep())
            return false;
    }
    return *m_p != 0;
}

bool NestingScanner::Attribute()
{
    SkipSpace();
    if (!IsNameStart(*m_p))
        return false;
    while (*m_p && IsNameChar(*m_p))
        ++m_p;
    if (!*m_p)
        return false;
    SkipSpace();
    if (*m_p != '=')
        return false;
    ++m_p;
    SkipSpace();
    if (!*m_p)
        return false;
    if (*m_p == '\'' || *m_p == '"') {
        const unsigned char quote = *m_p++;
        while (*m_p && *m_p != quote) {
            if (!CharStep())
                return false;
        }
        if (!*m_p)
            return false;
        ++m_p;
        return true;
    }
    while (*m_p && !IsSpace(*m_p) && *m_p != '/' && *m_p != '>') {
        if (*m_p == '\'' || *m_p == '"')
            return false;
        ++m_p;
    }
    return true;
}

bool NestingScanner::StartTag(Name *name, bool *selfClosed)
{
    ++m_p;
    SkipSpace();
    if (!IsNameStart(*m_p))
        return false;
    const unsigned char *start = m_p;
    while (*m_p && IsNameChar(*m_p))
        ++m_p;
    *name = Name(start, static_cast<size_t>(m_p - start));
    if (!*m_p)
        return false;
    for (;;) {
        SkipSpace();
        if (!*m_p)
            return false;
        if (*m_p == '/') {
            ++m_p;
            if (*m_p != '>')
                return false;
            ++m_p;
            *selfClosed = true;
            return true;
        }
        if (*m_p == '>') {
            ++m_p;
            *selfClosed = false;
            return true;
        }
        if (!Attribute() || !*m_p)
            return false;
    }
}

// "</name" with white space before its ">" closes the element; anything else ends the parse.
bool NestingScanner::EndTag(const Name &name)
{
    m_p += 2;
    for (size_t i = 0; i < name.second; ++i, ++m_p) {
        if (*m_p != name.first[i])
            return false;
    }
    SkipSpace();
    if (*m_p != '>')
        return false;
    ++m_p;
    return true;
}

bool NestingScanner::Declaration()
{
    m_p += 5;
    while (*m_p) {
        if (*m_p == '>') {
            ++m_p;
            return true;
        }
        SkipSpace();
        if (!*m_p)
            return false;
        if (Starts("version", true) || Starts("encoding", true) || Starts("standalone", true)) {
            if (!Attribute())
                return false;
        } else {
            while (*m_p && *m_p != '>' && !IsSpace(*m_p))
                ++m_p;
        }
    }
    return false;
}

// Comments and CDATA sections run to their end marker, byte by byte.
bool NestingScanner::Through(size_t openLength, const char *end)
{
    m_p += openLength;
    while (*m_p && !Starts(end, false))
        ++m_p;
    if (!*m_p)
        return false;
    m_p += std::strlen(end);
    return true;
}

void NestingScanner::Unknown()
{
    ++m_p;
    while (*m_p && *m_p != '>')
        ++m_p;
    if (*m_p)
        ++m_p;
}

} // namespace

std::string NormalizeXmlText(const char *text)
{
    std::string out;
    if (text) {
        const size_t length = std::strlen(text);
        out.reserve(length + kZeroPadding);
        for (size_t i = 0; i < length; ++i) {
            if (text[i] == '\r') {
                out.push_back('\n');
                if (text[i + 1] == '\n')
                    ++i;
            } else {
                out.push_back(text[i]);
            }
        }
    }
    out.append(kZeroPadding, '\0');
    return out;
}

int XmlNestingDepth(const char *text)
{
    if (!text)
        return 0;
    // The encoding a first declaration names changes how later bytes are stepped over;
    // taking the deeper of both readings covers whichever the model picks.
    NestingScanner asUtf8(text, true);
    const int depth = asUtf8.Run();
    if (!asUtf8.SawDeclaration())
        return depth;
    NestingScanner asLegacy(text, false);
    return std::max(depth, asLegacy.Run());
}

int XmlElementDepth(const CHXmlNode *node)
{
    int deepest = 0;
    std::vector<std::pair<const CHXmlNode *, int>> pending;
    if (node)
        pending.emplace_back(node, 0);
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const CHXmlNode *child = current->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement())
                pending.emplace_back(child, depth + 1);
        }
    }
    return deepest;
}

bool XmlNestingExceeds(const char *text, int limit)
{
    if (!text)
        return false;
    // Every element the model opens starts with "<" and a name character, so few of
    // those bound the depth without a closer look.
    int starts = 0;
    for (const char *p = text; *p; ++p) {
        if (*p == '<' && IsNameStart(static_cast<unsigned char>(p[1])) && ++starts > limit)
            return XmlNestingDepth(text) > limit;
    }
    return false;
}

} // namespace MERZAN
