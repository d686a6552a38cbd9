#include "device_tools/skin/sheetcost.h"

#include "device_tools/skin/qtsheetreader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Value = QtSheetReader::Value;
using Declaration = QtSheetReader::Declaration;

bool isHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Pixels in a point on the screen with the most dots an inch (at least 96 of them).
double pixelsPerPoint()
{
    double dpi = 96;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        for (const QScreen *screen : QGuiApplication::screens())
            dpi = std::max(dpi, screen->logicalDotsPerInch());
    }
    return dpi / 72;
}

// A number as Qt reads one from a value's text: "px", "pt", "em" or "ex" at its end (any case)
// taken off into `unit`, the rest read as a number, 0 when it is none. Past what a double holds
// it counts as infinite.
double numberOf(QString text, QString *unit = nullptr)
{
    const QString end = text.right(2).toLower();
    if (end == QLatin1String("px") || end == QLatin1String("pt") || end == QLatin1String("em")
        || end == QLatin1String("ex")) {
        if (unit)
            *unit = end;
        text.chop(2);
    }
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (std::isinf(number))
        return std::numeric_limits<double>::infinity();
    return ok ? std::fabs(number) : 0;
}

// A text format that draws no document: plain or chosen from the text.
bool isPlainFormat(const QString &text)
{
    static const QStringList plain { QStringLiteral("0"),
                                     QStringLiteral("2"),
                                     QStringLiteral("PlainText"),
                                     QStringLiteral("AutoText"),
                                     QStringLiteral("Qt::PlainText"),
                                     QStringLiteral("Qt::AutoText") };
    return plain.contains(text.trimmed());
}

// What Qt hands a widget property from a declaration's values: the first value, a function's
// arguments taken as its text.
QString handedText(const Declaration &declaration)
{
    if (declaration.values.isEmpty())
        return QString();
    const Value &first = declaration.values.first();
    return first.kind == Value::Function ? first.arguments : first.text;
}

// A "qproperty-*" declaration's property: Qt strips the prefix and looks the rest up as it is
// written, as a C string.
QString propertyName(const Declaration &declaration)
{
    QString name = declaration.property.mid(10);
    name.truncate(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
    return name;
}

// Whether a "qproperty-*" declaration hands its widget a document Qt would load or draw.
bool carriesDocument(const Declaration &declaration)
{
    const QString name = propertyName(declaration);
    static const QStringList documents { QStringLiteral("styleSheet"), QStringLiteral("html"),
                                         QStringLiteral("markdown"), QStringLiteral("source") };
    if (documents.contains(name))
        return true;
    const QString text = handedText(declaration);
    if (name == QLatin1String("textFormat"))
        return !isPlainFormat(text);
    return Qt::mightBeRichText(text);
}

class Reader
{
public:
    explicit Reader(SheetCost *cost)
        : m_cost(cost)
        , m_pixelsPerPoint(pixelsPerPoint())
    {
    }

    void read(const QtSheetReader::Rule &rule);
    // Lengths in em or ex, once every font is known.
    void finish();

private:
    void property(const Declaration &declaration);
    void styleDeclaration(const Declaration &declaration);
    void length(double pixels) { m_cost->largestLength = std::max(m_cost->largestLength, pixels); }
    void font(double pixels) { m_cost->largestFont = std::max(m_cost->largestFont, pixels); }
    void lengthOf(const QString &text);
    void fontOf(const QString &text);

    SheetCost *m_cost;
    const double m_pixelsPerPoint;
    double m_largestEms = 0;
};

void Reader::read(const QtSheetReader::Rule &rule)
{
    // Qt keeps a rule's block once for each of its selectors.
    m_cost->selectors += rule.selectors;
    m_cost->compounds += rule.compounds;
    m_cost->declarations += qint64(rule.selectors) * rule.declarations.size();
    for (const Declaration &declaration : rule.declarations) {
        qint64 chars = declaration.property.size();
        for (const Value &value : declaration.values) {
            chars += value.text.size() + value.arguments.size();
            if (value.kind == Value::Uri)
                m_cost->images.append(value.text);
        }
        m_cost->declarationChars += qint64(rule.selectors) * chars;
        if (declaration.property.startsWith(QLatin1String("qproperty-"), Qt::CaseInsensitive))
            property(declaration);
        else
            styleDeclaration(declaration);
    }
}

void Reader::lengthOf(const QString &text)
{
    QString unit;
    const double number = numberOf(text, &unit);
    if (unit == QLatin1String("em") || unit == QLatin1String("ex"))
        m_largestEms = std::max(m_largestEms, number);
    else
        length(unit == QLatin1String("pt") ? number * m_pixelsPerPoint : number);
}

void Reader::fontOf(const QString &text)
{
    QString unit;
    const double number = numberOf(text, &unit);
    font(unit == QLatin1String("pt") ? number * m_pixelsPerPoint : number);
}

// Whether a widget property of this name sizes its widget: a minimum or fixed size, a width or
// height, a margin, indent or spacing, a geometry, an icon or a font. Maxima and numbers such as a
// spin box's maximum grow nothing.
bool isSizeProperty(const QString &name)
{
    if (name.startsWith(QLatin1String("maximum"), Qt::CaseInsensitive))
        return false;
    static const char *const parts[]
        = { "size", "width", "height", "margin", "indent", "spacing", "geometry", "font" };
    for (const char *part : parts) {
        if (name.contains(QLatin1String(part), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Qt sets a widget property from the first value: a number as it is, a text that a number
// property reads as a number, a size from the first two, a rectangle from "rect(x y w h)", a font
// from "family,points,pixels,...".
void Reader::property(const Declaration &declaration)
{
    if (carriesDocument(declaration))
        ++m_cost->carriedTexts;
    if (declaration.values.isEmpty() || !isSizeProperty(propertyName(declaration)))
        return;
    for (const Value &value : declaration.values) {
        if (value.kind == Value::Number || value.kind == Value::Length || value.kind == Value::Percentage)
            lengthOf(value.text);
    }
    const Value &first = declaration.values.first();
    if (first.kind == Value::Function && first.text == QLatin1String("rect")) {
        for (const QString &part : first.arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            length(numberOf(part));
    } else if (first.kind == Value::Text || first.kind == Value::Word) {
        length(numberOf(first.text));
        if (declaration.property.endsWith(QLatin1String("font"), Qt::CaseInsensitive)) {
            const QStringList fields = first.text.split(QLatin1Char(','));
            font(numberOf(fields.value(1)) * m_pixelsPerPoint);
            font(numberOf(fields.value(2)));
        }
    }
}

void Reader::styleDeclaration(const Declaration &declaration)
{
    if (declaration.growsNothing)
        return;
    const bool sized = declaration.lengthProperty
        || declaration.property.compare(QLatin1String("icon-size"), Qt::CaseInsensitive) == 0;
    for (const Value &value : declaration.values) {
        // Qt reads a size from the text of any value: a quoted text or a word counts by its number.
        const bool text = value.kind == Value::Text || value.kind == Value::Word;
        if (value.kind == Value::Length || (sized && text)) {
            if (declaration.fontProperty)
                fontOf(value.text);
            else
                lengthOf(value.text);
        } else if (sized && !declaration.fontProperty
                   && (value.kind == Value::Number || value.kind == Value::Percentage)) {
            lengthOf(value.text);
        }
    }
}

void Reader::finish()
{
    // An em is about a line of the largest font, and no font is taken below 16 pixels.
    const double em = std::max(m_cost->largestFont, 16.0) * 1.5;
    length(m_largestEms * em);
}

} // namespace

int SheetCost::hexEscapesOf(const QString &sheet)
{
    // As Qt's scanner replaces them: a backslash and one to six hex digits whose value fits 16
    // bits; a backslash before anything else stays.
    int count = 0;
    const int size = sheet.size();
    for (int i = 0; i < size; ++i) {
        if (sheet.at(i) != QLatin1Char('\\'))
            continue;
        int digits = 0;
        while (i + 1 + digits < size && digits < 6 && isHexDigit(sheet.at(i + 1 + digits)))
            ++digits;
        bool ok = false;
        if (digits > 0)
            sheet.midRef(i + 1, digits).toUShort(&ok, 16);
        if (ok) {
            ++count;
            i += digits;
        }
    }
    return count;
}

SheetCost SheetCost::of(const QString &sheet, int maxTokens)
{
    SheetCost cost;
    cost.hexEscapes = hexEscapesOf(sheet);
    Reader reader(&cost);
    for (const QtSheetReader::Rule &rule : QtSheetReader::read(sheet, maxTokens, &cost.tokens))
        reader.read(rule);
    reader.finish();
    return cost;
}
