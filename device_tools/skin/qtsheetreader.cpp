/*
 * Turns a sheet's text into plain records, so that callers need no QCss type. read() scans the
 * text, counts its tokens and, within the limit, parses it; it then feeds the parser's plain
 * rules, its two indexes and the @media and @page rules to one RuleList. For a block not met
 * before, the list has ruleOf() copy it, down through declarationOf() and valueOf(); for a known
 * block it only adds to the counts.
 */
#include "device_tools/skin/qtsheetreader.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QtGui/private/qcssparser_p.h>

#include <algorithm>

namespace {

bool isLengthProperty(QCss::Property id)
{
    switch (id) {
    case QCss::Width:
    case QCss::Height:
    case QCss::MinimumWidth:
    case QCss::MinimumHeight:
    case QCss::MaximumWidth:
    case QCss::MaximumHeight:
    case QCss::Margin:
    case QCss::MarginTop:
    case QCss::MarginRight:
    case QCss::MarginBottom:
    case QCss::MarginLeft:
    case QCss::Padding:
    case QCss::PaddingTop:
    case QCss::PaddingRight:
    case QCss::PaddingBottom:
    case QCss::PaddingLeft:
    case QCss::Border:
    case QCss::BorderTop:
    case QCss::BorderRight:
    case QCss::BorderBottom:
    case QCss::BorderLeft:
    case QCss::BorderWidth:
    case QCss::BorderTopWidth:
    case QCss::BorderRightWidth:
    case QCss::BorderBottomWidth:
    case QCss::BorderLeftWidth:
    case QCss::BorderRadius:
    case QCss::BorderTopLeftRadius:
    case QCss::BorderTopRightRadius:
    case QCss::BorderBottomLeftRadius:
    case QCss::BorderBottomRightRadius:
    case QCss::Outline:
    case QCss::OutlineWidth:
    case QCss::OutlineOffset:
    case QCss::OutlineRadius:
    case QCss::OutlineTopLeftRadius:
    case QCss::OutlineTopRightRadius:
    case QCss::OutlineBottomLeftRadius:
    case QCss::OutlineBottomRightRadius:
    case QCss::QtSpacing:
    case QCss::Left:
    case QCss::Right:
    case QCss::Top:
    case QCss::Bottom:
    case QCss::LineHeight:
    case QCss::TextIndent:
    case QCss::LetterSpacing:
    case QCss::WordSpacing:
    // Fonts belong here too, so a font declaration carries both lengthProperty and fontProperty: a
    // caller must test the latter to tell a font's size from other lengths.
    case QCss::Font:
    case QCss::FontSize:
        return true;
    default:
        return false;
    }
}

// Each id here is also a length property, so a maximum width carries both flags and a caller has
// to look at this one first, as SheetCost does.
bool growsNothing(QCss::Property id)
{
    switch (id) {
    case QCss::MaximumWidth:
    case QCss::MaximumHeight:
    case QCss::BorderRadius:
    case QCss::BorderTopLeftRadius:
    case QCss::BorderTopRightRadius:
    case QCss::BorderBottomLeftRadius:
    case QCss::BorderBottomRightRadius:
    case QCss::OutlineRadius:
    case QCss::OutlineTopLeftRadius:
    case QCss::OutlineTopRightRadius:
    case QCss::OutlineBottomLeftRadius:
    case QCss::OutlineBottomRightRadius:
        return true;
    default:
        return false;
    }
}

QtSheetReader::Value valueOf(const QCss::Value &value)
{
    QtSheetReader::Value out;
    switch (value.type) {
    case QCss::Value::String:
        out.kind = QtSheetReader::Value::Text;
        break;
    case QCss::Value::Identifier:
        out.kind = QtSheetReader::Value::Word;
        break;
    case QCss::Value::KnownIdentifier:
        out.kind = QtSheetReader::Value::KnownWord;
        break;
    case QCss::Value::Uri:
        out.kind = QtSheetReader::Value::Uri;
        break;
    case QCss::Value::Number:
        out.kind = QtSheetReader::Value::Number;
        break;
    case QCss::Value::Length:
        out.kind = QtSheetReader::Value::Length;
        break;
    case QCss::Value::Percentage:
        out.kind = QtSheetReader::Value::Percentage;
        break;
    case QCss::Value::Color:
        out.kind = QtSheetReader::Value::Color;
        // name() gives "#rrggbb": the alpha is lost.
        out.text = value.variant.value<QColor>().name();
        return out;
    case QCss::Value::Function: {
        out.kind = QtSheetReader::Value::Function;
        // The variant holds a list, name first: "rect(0 0 10 20)" gives the text "rect" and the
        // arguments "0 0 10 20". value() yields an empty string for a part that is absent.
        const QStringList parts = value.variant.toStringList();
        out.text = parts.value(0);
        out.arguments = parts.value(1);
        return out;
    }
    // Kept rather than skipped, so that the values hold the parser's count and order.
    default:
        out.kind = QtSheetReader::Value::Other;
        break;
    }
    out.text = value.variant.toString();
    return out;
}

QtSheetReader::Declaration declarationOf(const QCss::Declaration &declaration)
{
    QtSheetReader::Declaration out;
    out.property = declaration.d->property;
    // The flags come from the parser's id, not the name. A property it has no id for, such as a
    // "qproperty-*" one, gets none of them and is told by its name.
    out.lengthProperty = isLengthProperty(declaration.d->propertyId);
    out.fontProperty = declaration.d->propertyId == QCss::Font || declaration.d->propertyId == QCss::FontSize;
    out.growsNothing = growsNothing(declaration.d->propertyId);
    out.values.reserve(declaration.d->values.size());
    for (const QCss::Value &value : declaration.d->values)
        out.values.append(valueOf(value));
    return out;
}

// "QFrame > QLabel, QPushButton" gives 2 selectors and 3 compounds.
QtSheetReader::Rule ruleOf(const QVector<QCss::Selector> &selectors,
                           const QVector<QCss::Declaration> &declarations)
{
    QtSheetReader::Rule out;
    out.selectors = selectors.size();
    for (const QCss::Selector &selector : selectors)
        out.compounds += selector.basicSelectors.size();
    out.declarations.reserve(declarations.size());
    for (const QCss::Declaration &declaration : declarations)
        out.declarations.append(declarationOf(declaration));
    return out;
}

// Rules that share one block (the parser's indexes hold a rule once per selector) become one rule
// with all their selectors, so that a block is read once.
class RuleList
{
public:
    void add(const QVector<QCss::StyleRule> &rules)
    {
        for (const QCss::StyleRule &rule : rules) {
            // Copies of a QVector share their data until one is changed, so the address tells the
            // block. This holds only while the parsed sheet lives; constData() does not detach.
            const void *block = rule.declarations.constData();
            const auto seen = m_byBlock.constFind(block);
            // Empty vectors can share one address without being one block, so each empty rule is
            // added on its own.
            if (seen == m_byBlock.cend() || rule.declarations.isEmpty()) {
                // The size before the append is the index the new rule gets. An index stays right
                // when m_rules reallocates; a pointer would not.
                m_byBlock.insert(block, m_rules.size());
                m_rules.append(ruleOf(rule.selectors, rule.declarations));
                continue;
            }
            // For "QLabel, #x { ... }" the plain rule brings one selector and the index the other:
            // one rule with 2 selectors, its declarations copied once.
            QtSheetReader::Rule &same = m_rules[*seen];
            same.selectors += rule.selectors.size();
            for (const QCss::Selector &selector : rule.selectors)
                same.compounds += selector.basicSelectors.size();
        }
    }
    // An @page block has no selectors, so totals taken once per selector gain nothing from it, but
    // its values are still there to read.
    void add(const QVector<QCss::Declaration> &declarations) { m_rules.append(ruleOf({}, declarations)); }
    QVector<QtSheetReader::Rule> rules() const { return m_rules; }

private:
    QVector<QtSheetReader::Rule> m_rules;
    QHash<const void *, int> m_byBlock;
};

} // namespace

QVector<QtSheetReader::Rule> QtSheetReader::read(const QString &sheet, int maxTokens, int *tokens)
{
    // As the style-sheet style reads the application's sheet. Once the whole text is read, the
    // parser moves each selector that names a class or an object into an index of its own.
    QCss::StyleSheet parsed;
    {
        // The constructor already scans the text, so the tokens can be counted before any parsing.
        QCss::Parser parser(sheet);
        *tokens = int(std::count_if(parser.symbols.cbegin(), parser.symbols.cend(),
                                    [](const QCss::Symbol &symbol) { return symbol.token != QCss::S; }));
        // The count is stored by now, so a caller can tell this empty result from an empty
        // sheet's. Exactly maxTokens tokens are still parsed.
        if (*tokens > maxTokens)
            return {};
        parser.parse(&parsed);
    }
    RuleList rules;
    rules.add(parsed.styleRules);
    // The indexes are hashes: their rules come in no set order, so the result does not follow the
    // sheet's.
    rules.add(parsed.nameIndex.values().toVector());
    rules.add(parsed.idIndex.values().toVector());
    // The media a rule is meant for are not looked at: its rules count whatever they are.
    for (const QCss::MediaRule &media : parsed.mediaRules)
        rules.add(media.styleRules);
    for (const QCss::PageRule &page : parsed.pageRules)
        rules.add(page.declarations);
    return rules.rules();
}
