#pragma once

#include <QString>
#include <QStringList>

#include <limits>

// What a style sheet asks of Qt, read with Qt's own style-sheet parser (QtSheetReader): every rule
// and declaration it yields, whatever precedes them.
class SheetCost
{
public:
    // Past `maxTokens` tokens the text is left unparsed: only the tokens and escapes are counted.
    static SheetCost of(const QString &sheet, int maxTokens = std::numeric_limits<int>::max());
    // The hex escapes ("\7b") Qt replaces, each with a pass over the whole text, before it parses.
    static int hexEscapesOf(const QString &sheet);

    int tokens = 0; // as Qt's scanner finds them, spaces and comments aside
    int selectors = 0; // a rule with several selectors counts each
    int compounds = 0; // the compound selectors of all selectors: "QFrame > QLabel#x" holds 2
    qint64 declarations = 0; // a rule's declarations, once per selector of the rule
    qint64 declarationChars = 0; // their property names and values, once per selector of the rule
    int hexEscapes = 0;
    QStringList images; // the name in each url() value, as Qt's parser takes it
    // "qproperty-*" declarations that hand a widget a document: a style sheet, HTML, Markdown or a
    // source to load whatever the text, rich text, or a text format other than plain or automatic.
    int carriedTexts = 0;
    // The largest length in pixels that grows a widget, a font's size aside: sizes, borders, margins,
    // padding, spacing, icon sizes, numbers handed to a widget's size property, quoted or not;
    // maxima and radii grow nothing.
    double largestLength = 0;
    double largestFont = 0; // the largest font size in pixels
};
