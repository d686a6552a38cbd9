#include "device_tools/sheetcost.h"

#include <QVector>

#include <algorithm>

namespace {

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool isSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f';
}

// A character that continues a name (an identifier) in Qt's scanner.
bool isNameChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-'
        || u > 127;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Text as Qt's parser takes a token's text: each backslash that escapes a character dropped.
QString withoutEscapes(const QStringRef &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// Where the spaces and comments from `at` end.
int skipSpaces(const QString &text, int at)
{
    while (at < text.size()) {
        if (isSpace(text.at(at))) {
            ++at;
        } else if (text.midRef(at, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

// From just after a function's "(": where Qt's parser ends its argument, at the ")" that closes it
// (`closed`), or where one closes more than was opened, or at the text's end. Parentheses, brackets
// and braces nest; quoted texts and comments hold none.
int argumentEnd(const QString &text, int from, bool *closed)
{
    *closed = false;
    int parens = 1;
    int brackets = 0;
    int braces = 0;
    QChar quote;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            i += text.midRef(i + 1, 2) == QLatin1String("\r\n") ? 2 : 1;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote || isLineEnd(c))
                quote = QChar();
            continue;
        }
        if (text.midRef(i, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return text.size();
            i = end + 1;
            continue;
        }
        switch (c.unicode()) {
        case '"':
        case '\'':
            quote = c;
            break;
        case '(':
            ++parens;
            break;
        case ')':
            *closed = --parens <= 0 && brackets <= 0 && braces <= 0;
            if (*closed)
                return i;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case '{':
            ++braces;
            break;
        case '}':
            --braces;
            break;
        default:
            break;
        }
        if (parens < 0 || brackets < 0 || braces < 0)
            return i;
    }
    return text.size();
}

// At the start of a name: when the name reads "url" (escapes taken) and "(" follows at once, the
// argument as Qt's parser takes it: from the first character that is no space or comment to the
// closing ")", escapes dropped, and a leading quote removed with the last character. `*scanned`
// becomes where the argument's tokens end: a "url(" before it is part of them, no image to Qt.
bool readUrl(const QString &text, int at, QString *name, int *scanned)
{
    QString word;
    int i = at;
    for (; i < text.size() && word.size() <= 3; ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
            word += text.at(++i);
        else if (isNameChar(text.at(i)))
            word += text.at(i);
        else
            break;
    }
    if (i >= text.size() || text.at(i) != QLatin1Char('(')
        || word.compare(QLatin1String("url"), Qt::CaseInsensitive) != 0)
        return false;
    const int from = skipSpaces(text, i + 1);
    bool closed = false;
    const int end = argumentEnd(text, from, &closed);
    *scanned = end;
    if (!closed)
        return false;
    *name = withoutEscapes(text.midRef(from, end - from));
    if (name->startsWith(QLatin1Char('"')) || name->startsWith(QLatin1Char('\''))) {
        name->remove(0, 1);
        name->chop(1);
    }
    return true;
}

// Qt's first pass: a backslash and one to six hex digits become the character they code when it fits
// in 16 bits; a backslash before anything else stays, and the character after it is read afresh.
// `at` gets where each replaced character stands in the result.
QString replaceHexEscapes(const QString &sheet, QVector<int> *at)
{
    QString out;
    out.reserve(sheet.size());
    const int size = sheet.size();
    int i = 0;
    while (i < size) {
        const QChar c = sheet.at(i++);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        int digits = 0;
        while (i + digits < size && digits < 6 && isHexDigit(sheet.at(i + digits)))
            ++digits;
        bool ok = false;
        const ushort code = digits ? sheet.mid(i, digits).toUShort(&ok, 16) : 0;
        if (ok) {
            at->append(out.size());
            out += QChar(code);
            i += digits;
        } else {
            out += c;
        }
    }
    return out;
}

// A character a quoted text handed to a widget property may hold: names, flag lists, plain words.
bool isPlainValueChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-')
        || c == QLatin1Char('.') || c == QLatin1Char('|');
}

// A declaration's property name as Qt takes it: comments, spaces and escapes left out.
QString propertyName(const QStringRef &text)
{
    QString name;
    for (int i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
        } else if (!isSpace(text.at(i))) {
            name += text.at(i);
        }
    }
    return withoutEscapes(QStringRef(&name));
}

// One pass over the replaced text. A segment is the text since the last "{", ";" or "}": ended by
// "{" it is a selector list, by ";" or "}" inside a block a declaration.
class Reader
{
public:
    Reader(SheetCost *cost, const QVector<int> &escapes)
        : m_cost(cost)
        , m_escapes(escapes)
    {
    }

    void read(const QString &text);

private:
    void onChar(QChar c, int at);
    void beginBlock(int at);
    void endSegment(bool blockEnds, int at);
    void endBlock(int at);
    void beginValue(int at);
    void endValue(int at);
    void quotedText(const QStringRef &text, bool closed);

    SheetCost *m_cost;
    const QVector<int> &m_escapes; // where hex escapes were replaced, in order
    const QString *m_text = nullptr;
    bool m_inBlock = false;
    int m_blockSelectors = 0; // selectors of the rule whose block is open
    int m_blockDeclarations = 0;
    int m_blockStart = 0; // where the open block's text starts
    // The current segment.
    int m_commas = 0;
    int m_compounds = 0;
    int m_nesting = 0; // inside "[...]" or "(...)", where spaces part no compound selectors
    bool m_inCompound = false;
    bool m_hasText = false;
    int m_segmentStart = 0;
    bool m_colonSeen = false;
    bool m_inPropertyValue = false; // after the ":" of a "qproperty-*" declaration
    int m_valueStart = 0;
    bool m_valueCarries = false;
};

void Reader::read(const QString &text)
{
    m_text = &text;
    QChar quote;
    int quoteStart = 0;
    bool inName = false; // the last character read belongs to a name
    int urlScanned = 0; // where the last url()'s argument ends
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\')) {
                // An escaped line end continues the text; "\r\n" is one line end.
                if (i + 2 < size && text.at(i + 1) == QLatin1Char('\r')
                    && text.at(i + 2) == QLatin1Char('\n'))
                    ++i;
                ++i;
                m_valueCarries = m_valueCarries || m_inPropertyValue;
            } else if (c == quote || isLineEnd(c)) {
                quotedText(text.midRef(quoteStart + 1, i - quoteStart - 1), c == quote);
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < size && text.at(i + 1) == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? size : end + 1;
            onChar(QLatin1Char(' '), i); // a comment parts compound selectors as a space does
            inName = false;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            quoteStart = i;
            onChar(QLatin1Char('a'), i);
            inName = false;
            continue;
        }
        const bool nameChar = c == QLatin1Char('\\') || isNameChar(c);
        QString image;
        if (nameChar && !inName && i >= urlScanned && readUrl(text, i, &image, &urlScanned)) {
            m_cost->images.append(image);
            if (m_inPropertyValue)
                m_cost->propertyImages.append(image);
        }
        inName = nameChar;
        if (c == QLatin1Char('\\')) {
            m_valueCarries = m_valueCarries || m_inPropertyValue;
            ++i; // one escaped character, part of a name
            onChar(QLatin1Char('a'), i);
            continue;
        }
        onChar(c, i);
    }
    if (!quote.isNull())
        quotedText(text.midRef(quoteStart + 1), false);
    endValue(size);
}

void Reader::beginValue(int at)
{
    m_colonSeen = true;
    const QString name = propertyName(m_text->midRef(m_segmentStart, at - m_segmentStart));
    m_inPropertyValue = name.startsWith(QLatin1String("qproperty-"), Qt::CaseInsensitive);
    m_valueStart = at + 1;
    m_valueCarries = false;
}

void Reader::endValue(int at)
{
    if (m_inPropertyValue) {
        const auto escape = std::lower_bound(m_escapes.begin(), m_escapes.end(), m_valueStart);
        if (escape != m_escapes.end() && *escape < at)
            m_valueCarries = true;
        if (m_valueCarries)
            ++m_cost->carriedTexts;
    }
    m_segmentStart = at + 1;
    m_colonSeen = m_inPropertyValue = m_valueCarries = false;
}

void Reader::quotedText(const QStringRef &text, bool closed)
{
    if (!m_inPropertyValue)
        return;
    if (!closed || !std::all_of(text.begin(), text.end(), isPlainValueChar))
        m_valueCarries = true;
}

void Reader::onChar(QChar c, int at)
{
    if (c == QLatin1Char(':') && m_inBlock && !m_colonSeen)
        beginValue(at);
    switch (c.unicode()) {
    case '{':
        beginBlock(at);
        return;
    case ';':
        endSegment(false, at);
        return;
    case '}':
        endSegment(true, at);
        return;
    case '[':
    case '(':
        ++m_nesting;
        break;
    case ']':
    case ')':
        if (m_nesting > 0)
            --m_nesting;
        break;
    case ',':
        ++m_commas;
        m_inCompound = m_nesting > 0;
        m_hasText = true;
        return;
    case '>':
    case '+':
    case '~':
        m_inCompound = m_nesting > 0;
        m_hasText = true;
        return;
    default:
        break;
    }
    if (isSpace(c)) {
        m_inCompound = m_inCompound && m_nesting > 0;
        return;
    }
    m_hasText = true;
    if (!m_inCompound) {
        m_inCompound = true;
        ++m_compounds;
    }
}

void Reader::beginBlock(int at)
{
    endValue(at);
    // A block inside a block (Qt refuses it, or skips it while recovering) is counted as a rule.
    if (m_inBlock)
        endBlock(at);
    m_blockStart = at + 1;
    m_blockSelectors = m_commas + 1;
    m_blockDeclarations = 0;
    m_cost->selectors += m_blockSelectors;
    m_cost->compounds += m_compounds;
    m_inBlock = true;
    m_commas = m_compounds = m_nesting = 0;
    m_inCompound = m_hasText = false;
}

void Reader::endBlock(int at)
{
    m_cost->declarations += qint64(m_blockSelectors) * m_blockDeclarations;
    m_cost->declarationChars += qint64(m_blockSelectors) * (at - m_blockStart);
    m_inBlock = false;
}

void Reader::endSegment(bool blockEnds, int at)
{
    endValue(at);
    if (m_inBlock && m_hasText)
        ++m_blockDeclarations;
    if (blockEnds && m_inBlock)
        endBlock(at);
    m_commas = m_compounds = m_nesting = 0;
    m_inCompound = m_hasText = false;
}

} // namespace

SheetCost SheetCost::of(const QString &sheet)
{
    SheetCost cost;
    QVector<int> escapes;
    const QString text = replaceHexEscapes(sheet, &escapes);
    cost.hexEscapes = escapes.size();
    Reader(&cost, escapes).read(text);
    return cost;
}
